#version 450
// Texture shading, offset colour, punch-through alpha test, the guest's depth (log of 1/w) and the
// per-layer rejection of depth peeling.

layout(set = 0, binding = 0) uniform sampler2D polygon_texture;
layout(set = 1, binding = 0) uniform sampler2D opaque_depth;
layout(set = 1, binding = 1) uniform sampler2D previous_depth;

layout(push_constant) uniform Push {
    vec2 scale;
    vec2 offset;
    int flags;
    float alpha_ref;
    int layer;
} pc;

layout(location = 0) in vec4 in_base;
layout(location = 1) in vec4 in_offset;
layout(location = 2) in vec3 in_uvz;

layout(location = 0) out vec4 out_color;

void main() {
    float z = in_uvz.z;
    vec4 base = in_base / z;
    vec4 offs = in_offset / z;
    if ((pc.flags & 0x40) == 0) base.a = 1.0;

    vec4 color = base;
    if ((pc.flags & 4) != 0) {
        vec4 t = texture(polygon_texture, in_uvz.xy / z);
        if ((pc.flags & 8) != 0) t.a = 1.0;
        int shading = pc.flags & 3;
        if (shading == 0)
            color = t;
        else if (shading == 1)
            color = vec4(t.rgb * base.rgb, t.a);
        else if (shading == 2)
            color = vec4(base.rgb * (1.0 - t.a) + t.rgb * t.a, base.a);
        else
            color = vec4(t.rgb * base.rgb, t.a * base.a);
    }
    if ((pc.flags & 0x10) != 0) color.rgb += offs.rgb;
    if ((pc.flags & 0x20) != 0 && color.a < pc.alpha_ref) discard;
    out_color = clamp(color, 0.0, 1.0);

    // Nearer fragments (larger 1/w) get larger depths. Clamped so that no z can leave the
    // attachment's range.
    float depth = log2(1.0 + max(100000.0 * z, -0.99999899)) * 0.029411765;
    depth = clamp(depth, 0.0, 1.0);

    if (pc.layer != 0) {
        ivec2 pixel = ivec2(gl_FragCoord.xy);
        if (depth <= texelFetch(opaque_depth, pixel, 0).r + 0.000001) discard;
        if (pc.layer > 1 && depth <= texelFetch(previous_depth, pixel, 0).r + 0.000001) discard;
    }
    gl_FragDepth = depth;
}
