// uSoftDisc turns each quad's texture coordinates into a round spot that fades to its rim.
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform int uSoftDisc;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor;
    if (uSoftDisc != 0) c.a *= 1.0 - smoothstep(0.3, 1.0, length(vUV * 2.0 - 1.0));
    fragColor = c;
}
