#include "render/display_list.h"

#include <algorithm>
#include <bit>

namespace orvex::render {

namespace {

float as_float(u32 w) { return std::bit_cast<float>(w); }

// Scales the red, green and blue of an ARGB8888 colour by an intensity; alpha is kept.
u32 scale_color(u32 color, float intensity) {
    u32 out = color & 0xff000000u;
    for (u32 shift = 0; shift <= 16; shift += 8) {
        const float c = float((color >> shift) & 0xff);
        out |= float_channel(c / 255.0f * intensity) << shift;
    }
    return out;
}

// A 16-bit UV word: u in the high half, v in the low half, each the top of an f32.
void unpack_uv16(u32 w, float& u, float& v) {
    u = as_float(w & 0xffff0000u);
    v = as_float(w << 16);
}

}  // namespace

u32 float_channel(float f) {
    const float scaled = f * 255.0f + 0.5f;
    if (!(scaled >= 1.0f)) return 0;  // also NaN; truncation of [0, 1) is 0
    if (scaled >= 255.0f) return 255;
    return u32(scaled);
}

u32 pack_float_color(const u32* argb) {
    return float_channel(as_float(argb[0])) << 24 | float_channel(as_float(argb[1])) << 16 |
           float_channel(as_float(argb[2])) << 8 | float_channel(as_float(argb[3]));
}

void DisplayList::reset() {
    frame.clear();
    list_type = kListCount;
    current = Polygon{};
    header_valid = 0;
    sprite_mode = 0;
    pending = kNothing;
    face_color = 0xffffffff;
    face_offset_color = 0;
    sprite_base_color = 0xffffffff;
    sprite_offset_color = 0;
}

void DisplayList::feed_stream(const u32* words, u64 count) {
    if (!words) return;
    for (u64 i = 0; i + 8 <= count; i += 8) feed(words + i);
}

void DisplayList::feed(const u32* block) {
    if (pending != kNothing) {
        const u32 what = pending;
        pending = kNothing;
        switch (what) {
        case kFaceColors: set_face_colors(block); break;
        case kVertexHalf: handle_vertex(pending_words, true, block); break;
        case kSpriteHalf: handle_sprite_vertex(pending_words, block); break;
        case kModifierHalf: handle_modifier_vertex(pending_words, block); break;
        }
        return;
    }
    switch (pcw::type(block[0])) {
    case pcw::kEndOfList: close_list(); break;
    case pcw::kUserClip:
    case pcw::kObjectListSet: break;
    case pcw::kPolygonHeader:
    case pcw::kSpriteHeader: handle_header(block); break;
    case pcw::kVertex: {
        if (!sprite_mode && !header_valid) {
            ++frame.orphan_vertex_count;
            break;
        }
        u32 wait_for = kNothing;
        if (list_type == kListOpaqueModifier || list_type == kListTranslucentModifier)
            wait_for = kModifierHalf;
        else if (sprite_mode)
            wait_for = kSpriteHalf;
        else if (vertex_is_64())
            wait_for = kVertexHalf;
        if (wait_for == kNothing) {
            handle_vertex(block, false, nullptr);
        } else {
            std::copy(block, block + 8, pending_words);
            pending = wait_for;
        }
        break;
    }
    default: ++frame.skipped_count; break;  // reserved types 3 and 6
    }
}

bool DisplayList::vertex_is_64() const {
    const u32 w = current.pcw;
    if (!pcw::textured(w)) return false;
    return pcw::two_volumes(w) || pcw::color_type(w) == pcw::kFloating;
}

void DisplayList::handle_header(const u32* w) {
    end_strip();
    header_valid = 0;
    const u32 type = pcw::list_type(w[0]);
    if (type >= kListCount) {
        ++frame.skipped_count;
        return;
    }
    list_type = type;
    current = Polygon{};
    current.first_vertex = u32(frame.vertices.size());
    current.pcw = w[0];
    current.isp = w[1];
    current.tsp = w[2];
    current.tcw = w[3];
    current.user_clip = pcw::user_clip(w[0]);

    if (pcw::type(w[0]) == pcw::kSpriteHeader) {
        sprite_base_color = w[4];
        sprite_offset_color = w[5];
        sprite_mode = 1;
        return;
    }
    sprite_mode = 0;
    if (type == kListOpaqueModifier || type == kListTranslucentModifier) {
        header_valid = 1;
        return;
    }
    const bool two = pcw::two_volumes(w[0]);
    if (two) {
        current.tsp1 = w[4];
        current.tcw1 = w[5];
    }
    if (pcw::color_type(w[0]) == pcw::kIntensity) {
        if (two || (pcw::textured(w[0]) && pcw::offset(w[0]))) {
            pending = kFaceColors;  // the face colours fill the next block
        } else {
            face_color = pack_float_color(w + 4);
            face_offset_color = 0;
        }
    }
    header_valid = 1;
}

void DisplayList::set_face_colors(const u32* block) {
    face_color = pack_float_color(block);
    // With two volumes these words are the second volume's face colour, which is not drawn.
    face_offset_color = pcw::two_volumes(current.pcw) ? 0 : pack_float_color(block + 4);
}

void DisplayList::append_vertex(const Vertex& v) {
    note_z(v.z);
    frame.vertices.push_back(v);
}

void DisplayList::handle_vertex(const u32* first, bool has_second, const u32* second) {
    const u32 w = current.pcw;
    Vertex v;
    v.x = as_float(first[1]);
    v.y = as_float(first[2]);
    v.z = as_float(first[3]);
    u32 color_word = 4;
    if (pcw::textured(w)) {
        if (pcw::uv16(w)) {
            unpack_uv16(first[4], v.u, v.v);
        } else {
            v.u = as_float(first[4]);
            v.v = as_float(first[5]);
        }
        color_word = 6;
    }
    switch (pcw::color_type(w)) {
    case pcw::kIntensity:
    case pcw::kIntensityPrevious:
        v.base_color = scale_color(face_color, as_float(first[color_word]));
        if (pcw::offset(w))
            v.offset_color = scale_color(face_offset_color, as_float(first[color_word + 1]));
        break;
    case pcw::kPacked:
        v.base_color = first[6];
        v.offset_color = pcw::offset(w) ? first[7] : 0;
        break;
    case pcw::kFloating:
        if (has_second && second) {
            v.base_color = pack_float_color(second);
            v.offset_color = pcw::offset(w) ? pack_float_color(second + 4) : 0;
        } else {
            v.base_color = pack_float_color(first + 4);
        }
        break;
    }
    append_vertex(v);
    ++current.vertex_count;
    if (pcw::end_of_strip(first[0])) end_strip();
}

void DisplayList::handle_sprite_vertex(const u32* first, const u32* second) {
    const bool textured = pcw::textured(current.pcw);
    Vertex a, b, c, d;
    a.x = as_float(first[1]), a.y = as_float(first[2]), a.z = as_float(first[3]);
    b.x = as_float(first[4]), b.y = as_float(first[5]), b.z = as_float(first[6]);
    c.x = as_float(first[7]), c.y = as_float(second[0]), c.z = as_float(second[1]);
    d.x = as_float(second[2]), d.y = as_float(second[3]);
    if (textured) {
        unpack_uv16(second[5], a.u, a.v);
        unpack_uv16(second[6], b.u, b.v);
        unpack_uv16(second[7], c.u, c.v);
    }
    for (Vertex* corner : {&a, &b, &c, &d}) {
        corner->base_color = sprite_base_color;
        corner->offset_color = textured ? sprite_offset_color : 0;
    }

    // D is not given a depth or texture coordinates: solve them on the plane through A, B, C.
    const float det = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
    if (det == 0.0f) {
        d.z = a.z;
        d.u = d.v = 0;
    } else {
        const float t = ((d.x - a.x) * (b.y - a.y) - (d.y - a.y) * (b.x - a.x)) / det;
        float s = 0;
        if (b.x != a.x)
            s = ((d.x - a.x) - (c.x - a.x) * t) / (b.x - a.x);
        else if (b.y != a.y)
            s = ((d.y - a.y) - (c.y - a.y) * t) / (b.y - a.y);
        d.z = a.z + (b.z - a.z) * s + (c.z - a.z) * t;
        d.u = a.u + (b.u - a.u) * s + (c.u - a.u) * t;
        d.v = a.v + (b.v - a.v) * s + (c.v - a.v) * t;
    }

    current.first_vertex = u32(frame.vertices.size());
    current.vertex_count = 4;
    for (const Vertex* corner : {&d, &c, &a, &b}) append_vertex(*corner);
    ++frame.sprite_count;
    if (list_type < kListCount) frame.polygons[list_type].push_back(current);
    current.vertex_count = 0;
}

void DisplayList::handle_modifier_vertex(const u32* first, const u32* second) {
    ModifierTriangle t;
    t.x[0] = as_float(first[1]), t.y[0] = as_float(first[2]), t.z[0] = as_float(first[3]);
    t.x[1] = as_float(first[4]), t.y[1] = as_float(first[5]), t.z[1] = as_float(first[6]);
    t.x[2] = as_float(first[7]), t.y[2] = as_float(second[0]), t.z[2] = as_float(second[1]);
    t.isp = current.isp;
    // Widen by all three corners; on an empty frame the range becomes theirs alone.
    if (frame.empty()) frame.z_min = frame.z_max = t.z[0];
    for (float z : t.z) {
        frame.z_min = std::min(frame.z_min, z);
        frame.z_max = std::max(frame.z_max, z);
    }
    frame.modifier_triangles.push_back(t);
}

void DisplayList::end_strip() {
    if (current.vertex_count >= 3 && list_type < kListCount) {
        frame.polygons[list_type].push_back(current);
        ++frame.strip_count;
    }
    current.vertex_count = 0;
    current.first_vertex = u32(frame.vertices.size());
}

void DisplayList::close_list() {
    end_strip();
    sprite_mode = 0;
    header_valid = 0;
    list_type = kListCount;
}

}  // namespace orvex::render
