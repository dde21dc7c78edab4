#pragma once

// Records the vertex arrays handed to the Gouraud strip writer at call time, with the mode of
// the strip begun before.

#include <vector>

#include "gen/fpu.h"
#include "gen/records/gouraud_vertex.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

struct Corner {
    float x, y, z;
    u32 colour;
    bool operator==(const Corner&) const = default;
};

struct Strip {
    u32 mode;
    std::vector<Corner> corners;
    bool operator==(const Strip&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Corner& c) {
    return os << "(" << c.x << ", " << c.y << ", " << c.z << ", 0x" << std::hex << c.colour << std::dec << ")";
}

class StripCapture {
public:
    static constexpr u32 kBegin = 0x8c014cd8;
    static constexpr u32 kWrite = 0x8c014d2c;
    static constexpr u32 kEnd = 0x8c014d06;

    void install(CalleeStubs& stubs) {
        StubResult begin;
        begin.action = [this](sh4::Ctx& c, Memory&) { mode_ = c.r[4]; };
        stubs.stub(kBegin, begin);
        StubResult write;
        write.action = [this](sh4::Ctx& c, Memory& m) {
            Strip s{mode_, {}};
            for (u32 i = 0; i < c.r[5]; ++i) {
                const u32 v = c.r[4] + gouraud_vertex::kSize * i;
                s.corners.push_back({fpu::from_bits(m.read32(v + gouraud_vertex::kX)),
                                     fpu::from_bits(m.read32(v + gouraud_vertex::kY)),
                                     fpu::from_bits(m.read32(v + gouraud_vertex::kZ)),
                                     m.read32(v + gouraud_vertex::kColour)});
            }
            strips.push_back(s);
        };
        stubs.stub(kWrite, write);
        stubs.stub(kEnd);
    }
    std::vector<Strip> strips;

private:
    u32 mode_ = 0xffffffff;
};

// The four corners of a rectangle in strip order, the first with its own depth.
inline std::vector<Corner> rectangle(float x, float y, float w, float h, float z0, float z, u32 colour) {
    return {{x, y, z0, colour}, {x, y + h, z, colour}, {x + w, y, z, colour}, {x + w, y + h, z, colour}};
}

}  // namespace orvex::gen::test
