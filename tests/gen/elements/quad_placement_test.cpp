// Quad positions with a drawn size of their own: halving toward zero, flips, the origin modes
// with the camera and the layer scroll, 16-bit wrapping, and the fields left alone.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/quad_vertex.h"
#include "gen/tavun_part_05/quad_placement.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace quad_vertex;

constexpr u32 kQuad = 0x8c380000;
constexpr u32 kLayerScroll = 0x8c08651c;

struct Corner {
    float x, y;
    bool operator==(const Corner&) const = default;
};

class QuadPlacement : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put16(0x8c27cab8, 300);
        mem.put16(0x8c27cab4, 200);
        StubResult scroll;
        scroll.action = [](sh4::Ctx& c, Memory&) {
            c.r[0] = c.r[5] == 0 ? 0x12340007 : 0xffff0003;  // only the low halves count
            c.fr[4] = -99.0f;                                  // a scratch register
        };
        stubs.stub(kLayerScroll, scroll);
    }
    std::vector<Corner> place(u32 x, u32 y, u32 aw, u32 ah, u32 dw, u32 dh, u32 flags, u32 mode) {
        for (u32 k = 0; k < kSize * kCount; k += 4) mem.put32(kQuad + k, 0xc0de0000 + k);
        fill_registers();
        ctx.r[4] = kQuad;
        ctx.r[5] = x;
        ctx.r[6] = y;
        ctx.r[7] = aw;
        ctx.fr[4] = 1.5f;
        ctx.r[15] = kStackTop - 24;
        const u32 args[] = {ah, dw, dh, flags, mode, 6};
        for (u32 i = 0; i < 6; ++i) mem.put32(kStackTop - 24 + 4 * i, args[i]);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c061dae));
        for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        std::vector<Corner> out;
        for (u32 i = 0; i < kCount; ++i) {
            const u32 v = kQuad + kSize * i;
            out.push_back({get_float(v + kX), get_float(v + kY)});
            EXPECT_EQ(get_float(v + kZ), 1.5f);
            for (u32 k : {kU, kV, kBaseColour, kOffsetColour}) EXPECT_EQ(mem.get32(v + k), 0xc0de0000 + kSize * i + k);
        }
        return out;
    }
    float get_float(u32 a) const {
        const u32 b = mem.get32(a);
        float v;
        std::memcpy(&v, &b, 4);
        return v;
    }
};

TEST_F(QuadPlacement, CornersFromAnchorSizeFlipsAndOrigin) {
    struct Case {
        const char* name;
        u32 x, y, aw, ah, dw, dh, flags, mode;
        std::vector<Corner> corners;
        std::size_t scroll_calls;
    };
    const Case cases[] = {
        {"plain", 100, 50, 20, 10, 20, 10, 0, 0, {{90, 45}, {90, 55}, {110, 45}, {110, 55}}, 0},
        {"both flips", 100, 50, 20, 10, 20, 10, 3, 0, {{110, 55}, {110, 45}, {90, 55}, {90, 45}}, 0},
        {"own drawn size", 100, 50, 20, 10, 40, 30, 0, 0, {{90, 45}, {90, 75}, {130, 45}, {130, 75}}, 0},
        {"odd and negative sizes", 100, 50, 5, 0xfffb, 5, 1, 0x7ffc, 0, {{98, 52}, {98, 53}, {103, 52}, {103, 53}}, 0},
        {"camera origin", 100, 50, 20, 10, 20, 10, 0, 1, {{390, 245}, {390, 255}, {410, 245}, {410, 255}}, 0},
        {"no origin for 3", 100, 50, 20, 10, 20, 10, 0, 3, {{90, 45}, {90, 55}, {110, 45}, {110, 55}}, 0},
        {"no origin for -1", 100, 50, 20, 10, 20, 10, 0, 0xffff, {{90, 45}, {90, 55}, {110, 45}, {110, 55}}, 0},
        {"layer scroll", 100, 50, 20, 10, 20, 10, 0, 0x10002, {{97, 48}, {97, 58}, {117, 48}, {117, 58}}, 2},
        {"16-bit wrap", 32767, 0, 0, 0, 2, 0, 0, 0, {{32767, 0}, {32767, 0}, {-32767, 0}, {-32767, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        EXPECT_EQ(place(c.x, c.y, c.aw, c.ah, c.dw, c.dh, c.flags, c.mode), c.corners);
        const std::vector<StubCall> calls = stubs.calls_to(kLayerScroll);
        ASSERT_EQ(calls.size(), c.scroll_calls);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].r[0], 6u);
            EXPECT_EQ(calls[i].r[1], i);
            EXPECT_EQ(calls[i].pc + 4, calls[i].pr);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
