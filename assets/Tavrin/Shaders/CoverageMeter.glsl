// The coverage meter's last step: turns the exact totals of the reduction (covered amount and
// 255 per glass pixel) into the fraction, written in red. A step of 1/255 rounded down, and 255
// only when every glass pixel is fully covered, so "perfect" means perfect.
#pragma vertex
layout(location = 0) in vec3 a_Position;
uniform mat4 u_MVP;
void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }

#pragma fragment
precision highp float;
precision highp int;
uniform highp usampler2D _SumTex;
out vec4 fragColor;
void main() {
    uvec2 sums = texelFetch(_SumTex, ivec2(0, 0), 0).rg;
    float step = 0.0;
    if (sums.y > 0u) {
        if (sums.x >= sums.y) {
            step = 255.0;
        } else {
            step = min(254.0, floor(float(sums.x) / float(sums.y) * 255.0 + 0.001));
        }
    }
    fragColor = vec4(step / 255.0, 0.0, 0.0, 1.0);
}
