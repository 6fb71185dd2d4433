// Each instance's model and normal matrices are seven texels of uInstances from uFirstInstance on,
// laid in rows of 1024 texels (SceneRenderer's kInstanceRow).
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform highp sampler2D uInstances;
uniform int uFirstInstance;
uniform mat4 uViewProjection;
out vec3 vNormal;
vec4 InstanceTexel(int i) { return texelFetch(uInstances, ivec2(i % 1024, i / 1024), 0); }
void main() {
    int at = (uFirstInstance + gl_InstanceID) * 7;
    mat4 model = mat4(InstanceTexel(at), InstanceTexel(at + 1), InstanceTexel(at + 2), InstanceTexel(at + 3));
    mat3 normalMatrix = mat3(InstanceTexel(at + 4).xyz, InstanceTexel(at + 5).xyz, InstanceTexel(at + 6).xyz);
    vNormal = normalMatrix * aNormal;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
