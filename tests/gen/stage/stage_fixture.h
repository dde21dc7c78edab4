#pragma once

// Stage data for tests of the stage code: a StageDescription (lists 1 to 11 and 13), a
// StageScriptIndex (lists 0 and 1) and a StageScriptTable, laid out as the stage loader leaves
// them and pointed at from the stage globals. Every list holds one item more than its count, a
// filler of kFillerByte bytes, because the readers accept an index equal to the count.

#include <array>
#include <vector>

#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test {

struct FloorSegment {
    u16 x_from, x_to;
    u16 level[2];
};
struct StageBackground {
    u32 fill_colour[3];
    u8 shade_mode;
    u16 shade_word;
};
struct LayerItem {
    float parallax_x, parallax_y;
    u16 layer_word;
    u8 object_depth_step, piece_depth_step;
};
struct ColourRectItem {
    u16 width, height;
    u32 corner_colour[4];
};

struct StageData {
    // StageDescription
    std::vector<FloorSegment> floor;                        // list 1
    u16 width = 0, height = 0;                              // list 2
    StageBackground background{};                           // list 3
    std::vector<std::array<u8, 16>> textures;               // list 4
    std::vector<std::array<u8, 16>> unread;                 // list 5
    std::vector<std::array<u16, 2>> texture_sizes;          // list 6
    std::vector<LayerItem> layers;                          // list 7
    std::vector<std::array<u16, 5>> texture_pieces;         // list 8
    std::vector<ColourRectItem> colour_rects;               // list 9
    std::vector<std::array<u16, 7>> pieces;                 // list 10
    std::vector<std::array<u16, 5>> objects;                // list 11
    std::vector<std::vector<u8>> layer_scripts;             // list 13: each entry's bytes
    // StageScriptIndex
    std::vector<std::array<u16, 4>> groups;                 // list 0
    std::vector<u16> script_numbers;                        // list 1
    // StageScriptTable
    std::vector<std::vector<u8>> scripts;
};

inline constexpr u8 kFillerByte = 0xee;

struct StageBlocks {
    u32 description, script_index, script_table;
    u32 list[14];   // description lists
    u32 index_list[2];
    u32 end;        // first byte after the three blocks
};

// Writes the three blocks from `base` on (each 4-aligned) and sets stage_description,
// stage_script_index and stage_script_table.
StageBlocks install_stage(FixtureMemory& mem, const StageData& data, u32 base = 0x8c400000);

}  // namespace orvex::gen::test
