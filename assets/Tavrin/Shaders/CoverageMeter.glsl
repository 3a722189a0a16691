// The coverage meter's materials carry its two masks ("_SourceTex", "_MaskTex") and the mask
// value from which a glass pixel counts as clean ("_CleanFrom"); the reading itself is counted
// by CoverageReducer and never drawn. Drawn for a look, the material shows the stage mask in red
// over the glass and the pixels that count as clean in white.
#pragma vertex
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
uniform mat4 u_MVP;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}

#pragma fragment
precision mediump float;
uniform sampler2D _SourceTex;
uniform sampler2D _MaskTex;
uniform float _CleanFrom;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    float glass = step(0.5, texture(_SourceTex, v_UV).r);
    float mask = texture(_MaskTex, v_UV).r;
    fragColor = mask >= _CleanFrom ? vec4(glass) : vec4(mask * glass, 0.0, 0.0, 1.0);
}
