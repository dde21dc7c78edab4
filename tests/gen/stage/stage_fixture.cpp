#include "tests/gen/stage/stage_fixture.h"

#include <cstring>

#include "gen/records/stage_globals.h"

namespace orvex::gen::test {
namespace {

using Bytes = std::vector<u8>;

void add16(Bytes& b, u16 v) {
    b.push_back(u8(v));
    b.push_back(u8(v >> 8));
}
void add32(Bytes& b, u32 v) {
    add16(b, u16(v));
    add16(b, u16(v >> 16));
}
void add_float(Bytes& b, float v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    add32(b, bits);
}
void add_filler(Bytes& b, std::size_t size) { b.insert(b.end(), size, kFillerByte); }

// A counted list: u16 count, the items, one filler item.
template <class T, class Put>
Bytes counted(const std::vector<T>& items, std::size_t item_size, Put put) {
    Bytes b;
    add16(b, u16(items.size()));
    for (const T& item : items) put(b, item);
    add_filler(b, item_size);
    return b;
}

// A directory of u16 offsets (2-aligned lists) followed by the lists; the offsets of the lists
// come back in `at`.
Bytes directory(const std::vector<Bytes>& lists, std::vector<u32>& at) {
    Bytes b(2 * lists.size(), 0);
    for (std::size_t n = 0; n < lists.size(); ++n) {
        if (b.size() & 1) b.push_back(0);
        at.push_back(u32(b.size()));
        b[2 * n] = u8(b.size());
        b[2 * n + 1] = u8(b.size() >> 8);
        b.insert(b.end(), lists[n].begin(), lists[n].end());
    }
    return b;
}

Bytes description(const StageData& d) {
    std::vector<Bytes> lists(14);
    lists[1] = counted(d.floor, 8, [](Bytes& b, const FloorSegment& s) {
        add16(b, s.x_from);
        add16(b, s.x_to);
        add16(b, s.level[0]);
        add16(b, s.level[1]);
    });
    add16(lists[2], d.width);
    add16(lists[2], d.height);
    for (u32 c : d.background.fill_colour) add32(lists[3], c);
    lists[3].push_back(d.background.shade_mode);
    lists[3].push_back(0);
    add16(lists[3], d.background.shade_word);
    auto raw16 = [](Bytes& b, const std::array<u8, 16>& item) { b.insert(b.end(), item.begin(), item.end()); };
    lists[4] = counted(d.textures, 16, raw16);
    lists[5] = counted(d.unread, 16, raw16);
    auto words = [](Bytes& b, const auto& item) {
        for (u16 w : item) add16(b, w);
    };
    lists[6] = counted(d.texture_sizes, 4, words);
    lists[7].push_back(u8(d.layers.size()));
    lists[7].push_back(kFillerByte);
    for (const LayerItem& l : d.layers) {
        add_float(lists[7], l.parallax_x);
        add_float(lists[7], l.parallax_y);
        add16(lists[7], l.layer_word);
        lists[7].push_back(l.object_depth_step);
        lists[7].push_back(l.piece_depth_step);
    }
    add_filler(lists[7], 12);
    lists[8] = counted(d.texture_pieces, 10, words);
    lists[9] = counted(d.colour_rects, 20, [](Bytes& b, const ColourRectItem& c) {
        add16(b, c.width);
        add16(b, c.height);
        for (u32 w : c.corner_colour) add32(b, w);
    });
    lists[10] = counted(d.pieces, 14, words);
    lists[11] = counted(d.objects, 10, words);
    // List 13: offsets from the list start, then the scripts' bytes.
    Bytes& l13 = lists[13];
    add16(l13, u16(d.layer_scripts.size()));
    u32 offset = 2 + 2 * u32(d.layer_scripts.size() + 1);
    for (const Bytes& s : d.layer_scripts) {
        add16(l13, u16(offset));
        offset += u32(s.size() + (s.size() & 1));
    }
    add16(l13, u16(offset));
    for (const Bytes& s : d.layer_scripts) {
        l13.insert(l13.end(), s.begin(), s.end());
        if (s.size() & 1) l13.push_back(0);
    }
    std::vector<u32> at;
    return directory(lists, at);
}

Bytes script_index(const StageData& d) {
    auto words = [](Bytes& b, const auto& item) {
        for (u16 w : item) add16(b, w);
    };
    std::vector<Bytes> lists(2);
    lists[0] = counted(d.groups, 8, words);
    lists[1] = counted(d.script_numbers, 2, [](Bytes& b, u16 n) { add16(b, n); });
    std::vector<u32> at;
    return directory(lists, at);
}

Bytes script_table(const StageData& d) {
    Bytes b;
    add16(b, u16(d.scripts.size()));
    // Offsets count from the end of the first `count` entries; the extra entry sits there, so the
    // first script begins 2 bytes further on.
    u32 offset = 2;
    for (const Bytes& s : d.scripts) {
        add16(b, u16(offset));
        offset += u32(s.size() + (s.size() & 1));
    }
    add16(b, u16(offset));  // the entry after the last: the end of the scripts
    for (const Bytes& s : d.scripts) {
        b.insert(b.end(), s.begin(), s.end());
        if (s.size() & 1) b.push_back(0);
    }
    return b;
}

u32 place(FixtureMemory& mem, u32 at, const Bytes& b) {
    mem.put_bytes(at, b);
    return (at + u32(b.size()) + 3) & ~3u;
}

}  // namespace

StageBlocks install_stage(FixtureMemory& mem, const StageData& data, u32 base) {
    StageBlocks out{};
    out.description = base;
    u32 next = place(mem, base, description(data));
    out.script_index = next;
    next = place(mem, next, script_index(data));
    out.script_table = next;
    out.end = place(mem, next, script_table(data));
    for (u32 n = 0; n < 14; ++n) out.list[n] = out.description + mem.get16(out.description + 2 * n);
    for (u32 n = 0; n < 2; ++n) out.index_list[n] = out.script_index + mem.get16(out.script_index + 2 * n);
    mem.put32(stage::kDescription, out.description);
    mem.put32(stage::kScriptIndex, out.script_index);
    mem.put32(stage::kScriptTable, out.script_table);
    return out;
}

}  // namespace orvex::gen::test
