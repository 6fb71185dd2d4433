in vec3 vNormal;
uniform vec4 uColor;
uniform vec4 uShadowColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 rgb = uColor.rgb * (uLightColor * lambert + uShadowColor.rgb * uAmbient);
    fragColor = vec4(rgb, uColor.a);
}
