#pragma once

// One decoded guest render: the plain records the renderer draws. Everything here is filled by
// DisplayList (from the tile-accelerator parameter stream) and add_background (from the PVR
// registers and video memory).

#include <array>
#include <vector>

#include "runtime/memory.h"

namespace orvex::render {

// List types, as the parameter control word and Frame::polygons number them.
enum ListType : u32 {
    kListOpaque = 0,
    kListOpaqueModifier = 1,
    kListTranslucent = 2,
    kListTranslucentModifier = 3,
    kListPunchThrough = 4,
    kListCount = 5,
};

// One vertex as the parameter gave it: screen position in guest pixels, the guest's z unchanged.
struct Vertex {
    float x = 0, y = 0;
    float z = 0;
    float u = 0, v = 0;    // 0 for untextured vertices
    u32 base_color = 0;    // ARGB8888: alpha bits 24-31, red 16-23, green 8-15, blue 0-7
    u32 offset_color = 0;  // ARGB8888 offset (specular) colour, 0 when there is none
};
static_assert(sizeof(Vertex) == 28);

// One triangle strip, sprite quad or background quad: consecutive vertices plus the header words
// that opened it, kept raw so the renderer reads the state bits it needs.
struct Polygon {
    u32 first_vertex = 0;  // index into Frame::vertices
    u32 vertex_count = 0;  // at least 3; 4 for sprites and the background
    u32 pcw = 0;           // parameter control word of the header
    u32 isp = 0;           // ISP/TSP instruction word (depth compare, culling, z-write, ...)
    u32 tsp = 0;           // TSP instruction word
    u32 tcw = 0;           // texture control word
    u32 tsp1 = 0xffffffff;  // second volume's TSP word, all ones without two volumes
    u32 tcw1 = 0xffffffff;  // second volume's texture control word, likewise
    u32 user_clip = 0;     // pcw bits 16-17
};
static_assert(sizeof(Polygon) == 36);

// One modifier-volume triangle: corners A, B, C by coordinate, and the header's ISP/TSP word
// (bits 29-31 volume instruction, bits 27-28 culling).
struct ModifierTriangle {
    float x[3] = {};
    float y[3] = {};
    float z[3] = {};
    u32 isp = 0;
};
static_assert(sizeof(ModifierTriangle) == 40);

struct Frame {
    std::vector<Vertex> vertices;
    // Indexed by ListType; the two modifier lists stay empty (their geometry is below).
    std::array<std::vector<Polygon>, kListCount> polygons;
    std::vector<ModifierTriangle> modifier_triangles;  // both modifier lists, in stream order
    float z_min = 0, z_max = 0;  // depth range of everything added; 0 and 0 while empty
    // Informational counters.
    u32 strip_count = 0;          // strips committed to a list
    u32 sprite_count = 0;         // sprite parameters turned into quads
    u32 orphan_vertex_count = 0;  // vertices dropped because no header was open
    u32 skipped_count = 0;        // reserved parameter types and headers of list types 5-7

    // Empties the arrays (keeping their capacity) and zeroes the depth range and counters.
    void clear();
    u64 polygon_count() const;
    // Widens the depth range by z; the first z of an empty frame sets both ends.
    void note_z(float z);
    bool empty() const { return vertices.empty() && modifier_triangles.empty(); }
};

// True when a vertex of the polygon has u or v outside [-1/64, 65/64], i.e. the texture repeats
// or clamps visibly. NaN coordinates do not count.
bool polygon_tiles(const Frame& frame, const Polygon& polygon);

}  // namespace orvex::render
