// Meshes that show a texture as it is, tinted by _Color; no lighting.
precision mediump float;

#pragma vertex
in vec3 a_Position;
in vec2 a_UV;
uniform mat4 u_MVP;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}

#pragma fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) * _Color; }
