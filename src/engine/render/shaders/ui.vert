layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShapePoint;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec2 vShapePoint;
out vec4 vShape;
void main() {
    vUV = aUV;
    vColor = aColor;
    vShapePoint = aShapePoint;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
