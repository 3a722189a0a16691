// Interface batches: vertices are already in screen pixels, so u_MVP is the screen's projection.
// Labels are white glyphs with coverage in alpha, so the vertex colour tints them like sprites.
#pragma vertex
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;
uniform mat4 u_MVP;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}

#pragma fragment
precision mediump float;
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_UV) * v_Color;
}
