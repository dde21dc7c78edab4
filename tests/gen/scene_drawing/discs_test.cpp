// Filled discs: the strips of five, three or four vertices and the rim points they carry, the
// alpha factor's wrap, the matrix push and pop, and a scene object's disc arguments.
#include "gen/tavun_part_13/discs.h"

#include <cmath>
#include <vector>

#include "gen/records/scene_object.h"
#include "tests/gen/scene_drawing/strip_capture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCos = 0x8c0fc740;
constexpr u32 kSin = 0x8c0fc8e4;
constexpr u32 kPush = 0x8c0131b8;
constexpr u32 kPop = 0x8c013188;
constexpr u32 kDrawer = 0x8c0e1d52;
constexpr u32 kRecord = 0x8c3a0000;
constexpr float kPi = 3.14159265f;

class Discs : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        capture.install(stubs);
        stubs.stub(kPush);
        stubs.stub(kPop);
        stubs.allow(0x8c0fc374);
        // cos answers the angle, sin twice the angle: the rim index shows in x and y.
        StubResult cosine;
        cosine.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = c.fr[4]; };
        stubs.stub(kCos, cosine);
        StubResult sine;
        sine.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = 2.0f * c.fr[4]; };
        stubs.stub(kSin, sine);
        mem.put_float(0x8c0e1dfc, kPi);
        mem.put_float(0x8c0e1e04, 3.0f);
        mem.put_float(0x8c0e1d34, 0.001f);
    }
    void disc(u32 colour, u32 count, float factor, float radius) {
        capture.strips.clear();
        stubs.calls.clear();
        ctx.r[4] = colour;
        ctx.r[5] = 0xabcd0000 | count;
        ctx.fr[4] = factor;
        ctx.fr[5] = 100.0f;
        ctx.fr[6] = 50.0f;
        ctx.fr[7] = 0.5f;
        ctx.fr[8] = radius;
        ASSERT_TRUE(run(fn_8c0e1d52));
    }
    // The rim vertex of index k (or the centre for k < 0) as the stubs make it.
    static Corner rim(int k, u32 count, float radius, u32 colour) {
        if (k < 0) return {100.0f, 50.0f, 0.5f, colour};
        const float step = (kPi * 2.0f) / float(count);
        const float a = float(k) * step;
        return {std::fmaf(radius, a, 100.0f), std::fmaf(radius, 2.0f * a, 50.0f), 0.5f, colour};
    }
    StripCapture capture;
};

TEST_F(Discs, StripsCoverEverySegment) {
    struct Case {
        u32 count;
        std::vector<std::vector<int>> strips;  // rim indexes, -1 the centre
    };
    std::vector<std::vector<int>> fifty_six;
    for (int s = 0; s < 18; ++s) fifty_six.push_back({3 * s, 3 * s + 1, -1, 3 * s + 2, 3 * s + 3});
    fifty_six.push_back({54, 55, -1, 56});
    const Case cases[] = {
        {56, fifty_six}, {3, {{0, 1, -1, 2, 3}}}, {1, {{0, 1, -1}}}, {4, {{0, 1, -1, 2, 3}, {3, 4, -1}}}, {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        disc(0x80123456, c.count, 1.0f, 2.0f);
        ASSERT_EQ(capture.strips.size(), c.strips.size());
        for (std::size_t s = 0; s < c.strips.size(); ++s) {
            std::vector<Corner> want;
            for (int k : c.strips[s]) want.push_back(rim(k, c.count, 2.0f, 0x80123456));
            EXPECT_EQ(capture.strips[s].corners, want) << "strip " << s;
            EXPECT_EQ(capture.strips[s].mode, 0u);
        }
        EXPECT_EQ(stubs.calls.front().target, kPush);
        EXPECT_EQ(stubs.calls.back().target, kPop);
        EXPECT_EQ(stubs.calls_to(StripCapture::kEnd).size(), 1u);
    }
}

TEST_F(Discs, AlphaFactorWrapsAndZeroRadius) {
    struct Case {
        u32 colour;
        float factor;
        u32 drawn;
    };
    for (const Case& c : {Case{0xc8102030, 1.5f, 0x2c102030}, Case{0xc8102030, 1.0f, 0xc8102030},
                          Case{0xff000001, 0.5f, 0x7f000001}}) {
        disc(c.colour, 1, c.factor, 0.0f);
        ASSERT_EQ(capture.strips.size(), 1u);
        for (const Corner& v : capture.strips[0].corners) {
            EXPECT_EQ(v.colour, c.drawn);
            EXPECT_EQ(v.x, 100.0f);
            EXPECT_EQ(v.y, 50.0f);
        }
    }
}

TEST_F(Discs, SceneObjectDisc) {
    struct Case {
        u8 slot;
        s16 diameter;
        u16 scale;
        float radius;
    };
    float radius_seen = 0;
    StubResult drawer;
    drawer.action = [&radius_seen](sh4::Ctx& c, Memory&) { radius_seen = c.fr[8]; };
    stubs.stub(kDrawer, drawer);
    const Case cases[] = {{0, 100, 256, 50}, {19, 100, 384, 75}, {3, 101, 256, 50}, {3, -2, 256, 65535}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diameter);
        mem.put8(kRecord + scene_object::kSlot, c.slot);
        mem.put16(kRecord + scene_object::kBaseHeight, u16(c.diameter));
        mem.put16(kRecord + scene_object::kScaleX, c.scale);
        mem.put_float(kRecord + scene_object::kX, 320.0f);
        mem.put_float(kRecord + scene_object::kY, 240.0f);
        mem.put8(kRecord + scene_object::kFillRgb, 0x11);
        mem.put8(kRecord + scene_object::kFillRgb + 1, 0x22);
        mem.put8(kRecord + scene_object::kFillRgb + 2, 0x33);
        stubs.calls.clear();
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(fn_8c0e1ca0));
        const StubCall d = stubs.calls_to(kDrawer)[0];
        EXPECT_EQ(d.r[0], 0xff112233u);
        EXPECT_EQ(d.r[1], 56u);
        EXPECT_EQ(d.fr[0], 1.0f);
        EXPECT_EQ(d.fr[1], 320.0f);
        EXPECT_EQ(d.fr[2], 240.0f);
        EXPECT_EQ(d.fr[3], float(c.slot + 200) * 0.001f);
        EXPECT_EQ(radius_seen, c.radius);
    }
}

}  // namespace
}  // namespace orvex::gen::test
