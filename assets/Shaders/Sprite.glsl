// Sprites and sprite batches: the texture tinted by the vertex colour (each sprite's own
// colour, baked into the batch) and by the material's _Color.
precision mediump float;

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
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) * v_Color * _Color; }
