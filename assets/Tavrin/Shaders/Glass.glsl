// A level's pane of glass. Where nothing has touched it yet it is dusty, tinted and hazed by
// grime; under the spray stage's foam (the cleaner mask) it turns to soft white foam; once the
// wipe stage has begun (_Start = 1) it is clean wherever the wipe mask holds stamps: nearly
// clear, so the view behind shows through, with a diagonal sheen. Both masks span the mask
// cameras' square, so the fragment's world position projected by the glass camera's matrix
// finds its place in either; the grime, foam and sheen pictures are laid over the same square.
precision mediump float;

#pragma vertex
in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat4 paintCameraVP;
out vec2 v_MaskUV;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    vec4 clip = paintCameraVP * world;
    v_MaskUV = clip.xy * 0.5 + 0.5;  // orthographic: w is 1
    gl_Position = u_ViewProj * world;
}

#pragma fragment
uniform sampler2D _BlitTex;
uniform sampler2D _CleanerTex;
uniform sampler2D _GrimeTex;
uniform sampler2D _FoamTex;
uniform sampler2D _ShineTex;
uniform float _Start;
uniform vec4 _DirtColor;     // the haze over the whole pane, its opacity in a
uniform vec4 _GrimeTint;     // multiplies the grime's colour; a: how strongly it shows
uniform float _GrimeTiling;  // grime pictures across the mask square
uniform vec4 _CleanColor;    // clean glass's faint tint, its opacity in a
uniform float _MaskTexel;    // one texel of the mask targets in uv
in vec2 v_MaskUV;
out vec4 fragColor;

// Straight-alpha "over": b drawn on top of a.
vec4 Over(vec4 a, vec4 b) {
    float alpha = b.a + a.a * (1.0 - b.a);
    vec3 rgb = alpha > 0.0 ? (b.rgb * b.a + a.rgb * a.a * (1.0 - b.a)) / alpha : vec3(0.0);
    return vec4(rgb, alpha);
}

void main() {
    vec2 uv = v_MaskUV;
    vec4 shine = texture(_ShineTex, uv);

    // Dirty glass: an even haze with the grime picture over it, and a hint of sheen so it
    // still reads as glass.
    vec4 grime = texture(_GrimeTex, fract(uv * _GrimeTiling));
    vec4 dirty = Over(_DirtColor, vec4(grime.rgb * _GrimeTint.rgb, grime.a * _GrimeTint.a));
    dirty = Over(dirty, vec4(1.0, 1.0, 1.0, shine.a * 0.18));

    // Foam: the cleaner mask, softened at its edges, with the bubbles' rims and highlights and
    // a little relief from the mask's slope in a light from the top left.
    float foamMask = texture(_CleanerTex, uv).r;
    // Full foam from 0.55: the spray meter's "_CleanFrom" (CleanerProgress) counts from there.
    float foam = smoothstep(0.12, 0.55, foamMask);
    vec2 across = vec2(_MaskTexel * 3.0, 0.0);
    float slopeX = texture(_CleanerTex, uv + across.xy).r - texture(_CleanerTex, uv - across.xy).r;
    float slopeY = texture(_CleanerTex, uv + across.yx).r - texture(_CleanerTex, uv - across.yx).r;
    float relief = clamp(slopeY - slopeX, -1.0, 1.0);
    vec4 cells = texture(_FoamTex, fract(uv * 2.0));
    vec3 foamColour = vec3(0.97, 0.98, 1.0) * (0.9 + 0.07 * cells.b) - vec3(0.07, 0.06, 0.04) * cells.r +
                      vec3(0.08) * cells.g + vec3(0.1) * relief;
    vec4 base = mix(dirty, vec4(foamColour, 0.97), foam);

    // Clean glass where the wipe has been, with soft edges to every stroke; fully clean from
    // 0.7, where the wipe meter's "_CleanFrom" (GlassProgress) counts a pixel clean.
    float wiped = smoothstep(0.08, 0.7, texture(_BlitTex, uv).r) * step(0.5, _Start);
    vec4 clean = Over(_CleanColor, vec4(1.0, 1.0, 1.0, shine.a * 0.55));
    fragColor = mix(base, clean, wiped);
}
