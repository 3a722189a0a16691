// One flat colour, _Color, over the whole mesh.
precision mediump float;

#pragma vertex
in vec3 a_Position;
uniform mat4 u_MVP;
void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }

#pragma fragment
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
