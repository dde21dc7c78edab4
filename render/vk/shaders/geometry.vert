#version 450
// Guest screen coordinates map linearly onto the target; colours and texture coordinates are
// multiplied by z (= 1/w) here and divided again per fragment, which makes them perspective-correct.

layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_base;
layout(location = 3) in vec4 in_offset;

layout(push_constant) uniform Push {
    vec2 scale;
    vec2 offset;
    int flags;
    float alpha_ref;
    int layer;
} pc;

layout(location = 0) out vec4 out_base;
layout(location = 1) out vec4 out_offset;
layout(location = 2) out vec3 out_uvz;

void main() {
    float z = in_position.z;
    gl_Position = vec4(in_position.xy * pc.scale + pc.offset, 0.0, 1.0);
    out_base = in_base * z;
    out_offset = in_offset * z;
    out_uvz = vec3(in_uv * z, z);
}
