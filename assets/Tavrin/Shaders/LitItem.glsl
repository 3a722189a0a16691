// A reward item turning on a dialog: one warm key light from the upper left, a cool fill from
// below, and a tight highlight. Vertices tinted by _Color where their colour's alpha is 1 (the
// skin's body); alpha 0 keeps the vertex colour (caps, nozzles).
#pragma vertex
// High precision: the item's stage sits far out in the world.
precision highp float;
in vec3 a_Position;
in vec3 a_Normal;
in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
out vec3 v_Normal;
out vec4 v_Color;
void main() {
    v_Normal = mat3(u_Model) * a_Normal;
    v_Color = a_Color;
    gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
}

#pragma fragment
precision mediump float;
uniform vec4 _Color;
uniform vec3 _LightDir;  // towards the light, world space
in vec3 v_Normal;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    vec3 n = normalize(v_Normal);
    vec3 l = normalize(_LightDir);
    vec3 base = v_Color.rgb * mix(vec3(1.0), _Color.rgb, v_Color.a);
    float key = max(dot(n, l), 0.0);
    float fill = max(dot(n, vec3(0.3, -0.8, -0.4)), 0.0) * 0.25;
    // The camera looks along +z, so the eye lies towards -z.
    vec3 h = normalize(l + vec3(0.0, 0.0, -1.0));
    float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.6;
    vec3 lit = base * (0.32 + 0.68 * key + fill) + vec3(specular);
    fragColor = vec4(lit, 1.0);
}
