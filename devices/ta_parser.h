#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "runtime/memory.h"

namespace orvex::pvr {

// Follows the tile accelerator's parameter stream 32 bytes at a time. It keeps every word in
// order (the stream handed to video output at render start), finds each parameter control word
// to tell 32-byte from 64-byte parameters, counts per list type and reports each end of list.
// It decodes no vertex data.
class Ta {
public:
    // List types.
    static constexpr u32 kOpaque = 0;
    static constexpr u32 kOpaqueModifier = 1;
    static constexpr u32 kTranslucent = 2;
    static constexpr u32 kTranslucentModifier = 3;
    static constexpr u32 kPunchThrough = 4;
    static constexpr u32 kListTypes = 5;
    static constexpr u32 kNoList = 7;

    // Parse states: what the next block is expected to be.
    enum : u32 {
        kGlobal = 0,            // a global parameter
        kPolygon32 = 1,         // in a polygon whose vertices are 32 bytes
        kPolygon64 = 2,         // in a polygon or sprite whose vertices are 64 bytes
        kModifier = 3,          // in a modifier volume (64-byte parameters)
        kHeaderThen32 = 4,      // second half of a 64-byte header, then 32-byte vertices
        kHeaderThen64 = 5,      // second half of a 64-byte header, then 64-byte vertices
        kVertexSecondHalf = 6,  // second half of a 64-byte vertex
        kModifierSecondHalf = 7 // second half of a 64-byte modifier-volume parameter
    };

    struct ListStats {
        u32 polygons;
        u32 sprites;
        u32 modvols;
        u32 vertices;
        u32 params;  // every parameter counted in the list: globals, sprites and vertices alike
        u32 ends;
        bool operator==(const ListStats&) const = default;
    };
    static_assert(sizeof(ListStats) == 24);
    static_assert(std::has_unique_object_representations_v<ListStats>);

    Ta() { reset(); }

    std::function<void(u32 list_type)> on_list_end;
    ListStats lists[kListTypes] = {};
    u64 blocks = 0;        // 32-byte blocks fed
    u64 unclassified = 0;  // reserved parameter types, and vertices outside any polygon
    u32 list = kNoList;    // the open list type
    std::vector<u32> stream;  // every word fed since the last reset
    u32 state = kGlobal;
    u8 reserved = 0;

    // One 32-byte block.
    void feed(const u32* words);
    // Back to the start of a stream; `blocks` and `unclassified` keep counting.
    void reset();

    static bool header_is_64(u32 pcw);
    static bool vertex_is_64(u32 pcw);

private:
    ListStats* open_stats() { return list < kListTypes ? &lists[list] : nullptr; }
    void open_list(u32 pcw);
    void end_of_list(u32 pcw);
};

}  // namespace orvex::pvr
