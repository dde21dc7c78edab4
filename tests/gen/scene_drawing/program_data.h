#pragma once

// Program-image data the scene drawing routines read, laid out for tests: the word copies' entry
// tables, a corner mapping table (code 0 keeps the corners, code 1 mirrors u) and a recorder of
// the StripVertex arrays handed to the textured strip writer.

#include <vector>

#include "gen/fpu.h"
#include "gen/records/libc.h"
#include "gen/records/sprite.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline void put_word_copy_tables(FixtureMemory& mem) {
    for (u32 n = 0; n <= 64; n += 4) {
        mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
    }
}

inline void put_corner_maps(FixtureMemory& mem) {
    const u32 maps[8][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {2, 0}, {3, 1}, {0, 2}, {1, 3}};
    for (u32 e = 0; e < 8; ++e) {
        mem.put32(sprite::kCornerMapTable + 8 * e, maps[e][0]);
        mem.put32(sprite::kCornerMapTable + 8 * e + 4, maps[e][1]);
    }
}

struct StripVertexRecord {
    float x, y, z, u, v;
    u32 base, offset;
    bool operator==(const StripVertexRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const StripVertexRecord& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.u << ", " << v.v << ", 0x" << std::hex
              << v.base << ", 0x" << v.offset << std::dec << ")";
}

// Stubs the textured strip writer; `vertices` holds the last array written.
class StripVertexCapture {
public:
    static constexpr u32 kWrite = 0x8c0155c4;
    void install(CalleeStubs& stubs) {
        StubResult write;
        write.action = [this](sh4::Ctx& c, Memory& m) {
            vertices.clear();
            for (u32 i = 0; i < c.r[5]; ++i) {
                const u32 v = c.r[4] + sprite::kVertexSize * i;
                auto fl = [&](u32 off) { return fpu::from_bits(m.read32(v + off)); };
                vertices.push_back({fl(sprite::kX), fl(sprite::kY), fl(sprite::kZ), fl(sprite::kU), fl(sprite::kV),
                                    m.read32(v + sprite::kBaseColour), m.read32(v + sprite::kOffsetColour)});
            }
        };
        stubs.stub(kWrite, write);
    }
    std::vector<StripVertexRecord> vertices;
};

}  // namespace orvex::gen::test
