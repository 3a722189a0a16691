// Each vertex's own colour, blended between the vertices, tinted by _Color; no texture, no lighting.
precision mediump float;

#pragma vertex
in vec3 a_Position;
in vec4 a_Color;
uniform mat4 u_MVP;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}

#pragma fragment
uniform vec4 _Color;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = v_Color * _Color; }
