#version 450
// One triangle covering the rectangle given by scale and offset; the scissor cuts the rest.

layout(push_constant) uniform Push {
    vec2 scale;
    vec2 offset;
    vec2 texel;
    vec2 ratio;
    vec2 mode;
} pc;

layout(location = 0) out vec2 out_uv;

void main() {
    out_uv = vec2((gl_VertexIndex << 1) & 2, gl_VertexIndex & 2);
    gl_Position = vec4((out_uv * 2.0 - 1.0) * pc.scale + pc.offset, 0.0, 1.0);
}
