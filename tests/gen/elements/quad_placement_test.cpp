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

class RotatedPlacement : public QuadPlacement {
protected:
    void SetUp() override {
        QuadPlacement::SetUp();
        const float divisor = 2.0f;
        u32 b;
        std::memcpy(&b, &divisor, 4);
        mem.put32(0x8c061cbc, b);
        // The rotation stub moves the point by (1000, angle) and leaves a z that must be ignored.
        StubResult rotate;
        rotate.action = [](sh4::Ctx& c, Memory& m) {
            auto f32 = [&](u32 a) {
                const u32 v = m.read32(a);
                float x;
                std::memcpy(&x, &v, 4);
                return x;
            };
            auto put = [&](u32 a, float x) {
                u32 v;
                std::memcpy(&v, &x, 4);
                m.write32(a, v);
            };
            put(c.r[7], f32(c.r[5]) + 1000.0f);
            put(c.r[7] + 4, f32(c.r[5] + 4) + float(s32(m.read32(c.r[6] + 8))));
            put(c.r[7] + 8, 77.0f);
        };
        stubs.stub(kRotate, rotate);
    }
    static constexpr u32 kRotate = 0x8c0d130c;
    std::vector<Corner> place_rotated(u32 flags, u32 mode, u32 angle) {
        for (u32 k = 0; k < kSize * kCount; k += 4) mem.put32(kQuad + k, 0xc0de0000 + k);
        fill_registers();
        ctx.r[4] = kQuad;
        ctx.r[5] = 100;
        ctx.r[6] = 50;
        ctx.r[7] = 21;
        ctx.fr[4] = 1.5f;
        ctx.r[15] = kStackTop - 20;
        const u32 args[] = {11, flags, mode, 6, angle};
        for (u32 i = 0; i < 5; ++i) mem.put32(kStackTop - 20 + 4 * i, args[i]);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0618ee));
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
};

TEST_F(RotatedPlacement, WithoutAngleTheAnchorSizeIsDrawn) {
    EXPECT_EQ(place_rotated(0, 0, 0), (std::vector<Corner>{{90, 45}, {90, 56}, {111, 45}, {111, 56}}));
    EXPECT_EQ(place_rotated(3, 1, 0x10000), (std::vector<Corner>{{411, 256}, {411, 245}, {390, 256}, {390, 245}}));
    EXPECT_TRUE(stubs.calls_to(kRotate).empty());
    EXPECT_EQ(place_rotated(0, 2, 0), (std::vector<Corner>{{97, 48}, {97, 59}, {118, 48}, {118, 59}}));
    EXPECT_EQ(stubs.calls_to(kLayerScroll).size(), 2u);
}

TEST_F(RotatedPlacement, AnAngleTurnsEachCornerAboutTheAnchor) {
    struct Case {
        u32 angle;
        float turn;  // what the stub adds to y: trunc(angle / 2)
    };
    for (const Case& c : {Case{0x1001, 2048}, Case{1, 0}, Case{0xffff, 0}, Case{0xfffd, -1}}) {
        SCOPED_TRACE(c.angle);
        stubs.calls.clear();
        EXPECT_EQ(place_rotated(0, 0, c.angle),
                  (std::vector<Corner>{{1090, 45 + c.turn}, {1090, 56 + c.turn}, {1111, 45 + c.turn},
                                       {1111, 56 + c.turn}}));
        const std::vector<StubCall> calls = stubs.calls_to(kRotate);
        ASSERT_EQ(calls.size(), 4u);
        const u32 pivot = calls[0].r[0];
        EXPECT_EQ(get_float(pivot), 100.0f);
        EXPECT_EQ(get_float(pivot + 4), 50.0f);
        EXPECT_EQ(get_float(pivot + 8), 1.5f);
        EXPECT_EQ(mem.get32(calls[0].r[2]), 0u);
        EXPECT_EQ(mem.get32(calls[0].r[2] + 4), 0u);
        for (u32 k = 0; k < 4; ++k) {
            EXPECT_EQ(calls[k].r[0], pivot);
            EXPECT_EQ(calls[k].r[1], calls[0].r[1] + kSize * k);  // the local corners in order
            EXPECT_EQ(calls[k].pr, calls[0].pr);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
