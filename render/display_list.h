#pragma once

// Turns the tile accelerator's parameter stream of one render into a Frame. Malformed streams are
// absorbed (counted in the Frame's counters), never reported.
//
// Use for one render: reset(), feed_stream() over every collected word, then add_background().

#include "render/frame.h"

namespace orvex::render {

// Fields of the parameter control word.
namespace pcw {
constexpr u32 type(u32 w) { return w >> 29; }
constexpr bool end_of_strip(u32 w) { return (w >> 28) & 1; }
constexpr u32 list_type(u32 w) { return (w >> 24) & 7; }
constexpr u32 user_clip(u32 w) { return (w >> 16) & 3; }
constexpr bool two_volumes(u32 w) { return (w >> 6) & 1; }
constexpr u32 color_type(u32 w) { return (w >> 4) & 3; }
constexpr bool textured(u32 w) { return (w >> 3) & 1; }
constexpr bool offset(u32 w) { return (w >> 2) & 1; }
constexpr bool uv16(u32 w) { return w & 1; }

enum ParamType : u32 {
    kEndOfList = 0,
    kUserClip = 1,
    kObjectListSet = 2,
    kPolygonHeader = 4,  // polygon or modifier-volume header
    kSpriteHeader = 5,
    kVertex = 7,
};
enum ColorType : u32 { kPacked = 0, kFloating = 1, kIntensity = 2, kIntensityPrevious = 3 };
}  // namespace pcw

class DisplayList {
public:
    Frame frame;  // first member: handed to the renderer as is

    // Parser state.
    u32 list_type = kListCount;  // open list 0-4; 5 when none is open
    Polygon current;             // the record being filled
    u8 header_valid = 0;         // a polygon or modifier-volume header is open
    u32 pending = 0;             // what the next block completes (Pending)
    u32 pending_words[8] = {};   // first half of the pending 64-byte parameter
    u32 face_color = 0xffffffff;
    u32 face_offset_color = 0;
    u32 sprite_base_color = 0xffffffff;
    u32 sprite_offset_color = 0;
    u8 sprite_mode = 0;  // the open header is a sprite header

    enum Pending : u32 {
        kNothing = 0,
        kFaceColors = 1,    // face colours of a 64-byte intensity header
        kVertexHalf = 2,    // second half of a 64-byte vertex
        kSpriteHalf = 3,    // second half of a sprite
        kModifierHalf = 4,  // second half of a modifier-volume parameter
    };

    void reset();
    // Feeds whole 8-word parameters; a tail of fewer than eight words is ignored.
    void feed_stream(const u32* words, u64 count);
    // One 32-byte block.
    void feed(const u32* block);

    void handle_header(const u32* w);
    // `second` is the second half of a 64-byte vertex when `has_second` is set.
    void handle_vertex(const u32* first, bool has_second, const u32* second);
    void handle_sprite_vertex(const u32* first, const u32* second);
    void handle_modifier_vertex(const u32* first, const u32* second);
    // Commits the open strip when it has three or more vertices, then starts a new one.
    void end_strip();
    // Same as an end-of-list parameter.
    void close_list();
    void note_z(float z) { frame.note_z(z); }

private:
    bool vertex_is_64() const;
    void set_face_colors(const u32* block);
    void append_vertex(const Vertex& v);
};

// Float colour channel to a byte: clamp(truncate(f * 255 + 0.5), 0, 255), NaN giving 0.
u32 float_channel(float f);
// Four floats alpha, red, green, blue packed into ARGB8888.
u32 pack_float_color(const u32* argb_words);

}  // namespace orvex::render
