#version 450
// Guest image and text layer: plain, sharp-bilinear magnification, averaged reduction, or the
// layer drawn texel for texel with its alpha.

layout(set = 0, binding = 0) uniform sampler2D image;

layout(push_constant) uniform Push {
    vec2 scale;
    vec2 offset;
    vec2 texel;
    vec2 ratio;
    vec2 mode;
} pc;

layout(location = 0) in vec2 in_uv;
layout(location = 0) out vec4 out_color;

void main() {
    if (pc.mode.x > 1.5) {
        out_color = texture(image, in_uv);
        return;
    }
    ivec2 taps = ivec2(clamp(ceil(pc.ratio - 0.05), vec2(1.0), vec2(4.0)));
    if (taps == ivec2(1, 1)) {
        if (pc.mode.x > 0.5) {
            vec2 s = max(floor(1.0 / max(pc.ratio, vec2(0.0001))), vec2(1.0));
            vec2 t = in_uv / pc.texel;
            vec2 f = fract(t) - 0.5;
            vec2 b = 0.5 - 0.5 / s;
            vec2 p = floor(t) + (f - clamp(f, -b, b)) * s + 0.5;
            out_color = vec4(texture(image, p * pc.texel).rgb, 1.0);
        } else {
            out_color = vec4(texture(image, in_uv).rgb, 1.0);
        }
        return;
    }
    vec2 first = in_uv - (vec2(taps) - 1.0) * 0.5 * pc.texel;
    vec3 sum = vec3(0.0);
    for (int y = 0; y < taps.y; ++y)
        for (int x = 0; x < taps.x; ++x)
            sum += texture(image, first + vec2(x, y) * pc.texel).rgb;
    out_color = vec4(sum / float(taps.x * taps.y), 1.0);
}
