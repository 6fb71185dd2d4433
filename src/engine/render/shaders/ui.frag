// Shapes are a rounded box's signed distance (radius 0: a rectangle), antialiased over one pixel.
// In the stencil pass fragments outside the shape are dropped so the hole keeps its outline.
in vec2 vUV;
in vec4 vColor;
in vec2 vShapePoint;
in vec4 vShape;
uniform sampler2D uRegular;
uniform sampler2D uBold;
uniform int uStencilPass;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    if (vShape.w > 1.5) coverage = texture(uBold, vUV).r;
    else if (vShape.w > 0.5) coverage = texture(uRegular, vUV).r;
    else if (vShape.z > 0.0) {
        vec2 half_ = vShape.xy * 0.5;
        vec2 q = abs(vShapePoint - half_) - half_ + vec2(vShape.z);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    if (uStencilPass != 0 && coverage < 0.5) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
