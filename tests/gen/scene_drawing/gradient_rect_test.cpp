// Gradient rectangles: the translucent shade object left undrawn, the screen culling edges, the
// darkening below a shade, the corner colours of each gradient direction with their blends,
// mirroring and the turn about the pivot.
#include "gen/tavun_part_13/gradient_rect.h"

#include <vector>

#include "gen/records/scene_object.h"
#include "tests/gen/scene_drawing/strip_capture.h"

namespace orvex::gen::test {
namespace {

using namespace scene_object;

constexpr u32 kDraw = 0x8c013554;
constexpr u32 kRotate = 0x8c0d130c;
constexpr u32 kRecord = 0x8c3a0000;
constexpr float kDepth = float(203) * 0.001f;  // slot 3

class GradientRect : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_float(0x8c0e10e4, 0.001f);
        mem.put_float(0x8c0e1248, 255.0f);
        StubResult draw;
        draw.action = [this](sh4::Ctx& c, Memory& m) {
            Strip s{c.r[6], {}};
            for (u32 i = 0; i < c.r[5]; ++i) {
                const u32 v = c.r[4] + 16 * i;
                s.corners.push_back({fpu::from_bits(m.read32(v)), fpu::from_bits(m.read32(v + 4)),
                                     fpu::from_bits(m.read32(v + 8)), m.read32(v + 12)});
            }
            strips.push_back(s);
        };
        stubs.stub(kDraw, draw);
        stubs.stub(kRotate);
        put_rect(100, 50, 40, 20);
    }
    // A rectangle with its pivot at its top-left corner, unscaled, red to blue.
    void put_rect(float x, float y, s16 w, s16 h) {
        mem.put_bytes(kRecord, std::vector<u8>(kSize, 0));
        mem.put8(kRecord + kSlot, 3);
        mem.put_float(kRecord + kX, x);
        mem.put_float(kRecord + kY, y);
        mem.put_float(kRecord + kZ, 9.0f);
        mem.put16(kRecord + kWidth, u16(w));
        mem.put16(kRecord + kHeight, u16(h));
        mem.put16(kRecord + kScaleX, 256);
        mem.put16(kRecord + kScaleY, 256);
        mem.put8(kRecord + kAlpha, 255);
        mem.put16(kRecord + kBaseWidth, 10);
        mem.put16(kRecord + kBaseHeight, 10);
        const u8 c1[3] = {255, 0, 0}, c2[3] = {0, 0, 255};
        for (u32 k = 0; k < 3; ++k) {
            mem.put8(kRecord + kColour1 + k, c1[k]);
            mem.put8(kRecord + kColour2 + k, c2[k]);
        }
    }
    bool draw() {
        strips.clear();
        stubs.calls.clear();
        ctx.r[4] = kRecord;
        EXPECT_TRUE(run(fn_8c0e0fa8));
        return !strips.empty();
    }
    std::vector<u32> colours() const {
        std::vector<u32> out;
        for (const Corner& c : strips.at(0).corners) out.push_back(c.colour);
        return out;
    }
    std::vector<Strip> strips;
};

TEST_F(GradientRect, ShadeObjectAndCulling) {
    // The registered shade, translucent: not drawn, z kept.
    mem.put8(kShadeSlot, 3);
    mem.put8(kShadeTable + 2 * 3, 1);
    mem.put8(kRecord + kAlpha, 128);
    EXPECT_FALSE(draw());
    EXPECT_EQ(mem.get_float(kRecord + kZ), 9.0f);
    mem.put8(kRecord + kAlpha, 255);
    ASSERT_TRUE(draw());
    EXPECT_EQ(strips[0].mode, 0u);
    EXPECT_EQ(colours(), std::vector<u32>(4, 0xffff0000));
    EXPECT_EQ(mem.get_float(kRecord + kZ), kDepth);
    mem.put8(kShadeTable + 2 * 3, 0);
    struct Case {
        float x, y;
        bool drawn;
    };
    const Case cases[] = {{640, 50, true},  {641, 50, false}, {-40, 50, true},  {-41, 50, false},
                          {100, 480, true}, {100, 481, false}, {100, -20, true}, {100, -21, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        put_rect(c.x, c.y, 40, 20);
        EXPECT_EQ(draw(), c.drawn);
    }
    put_rect(100, 50, 40, 20);
    mem.put8(kRecord + kAlpha, 0);
    EXPECT_FALSE(draw());
    EXPECT_EQ(mem.get_float(kRecord + kZ), kDepth) << "written before the tests";
    mem.put8(kRecord + kAlpha, 7);
    ASSERT_TRUE(draw());
    EXPECT_EQ(strips[0].mode, 1u);
    EXPECT_EQ(colours(), std::vector<u32>(4, 0x07ff0000));
    EXPECT_EQ(strips[0].corners, rectangle(100, 50, 40, 20, kDepth, kDepth, 0x07ff0000));
}

TEST_F(GradientRect, DarkeningBelowAnActiveShade) {
    struct Case {
        const char* what;
        u8 shade_slot, active, shade_alpha;
        u32 colour;
    };
    const Case cases[] = {
        {"shade alpha 255: black", 5, 1, 255, 0xff000000},
        {"shade alpha 0: factor 1", 5, 1, 0, 0xffff0000},
        {"half", 5, 1, 128, 0xff7f0000},
        {"shade not active", 5, 0, 255, 0xffff0000},
        {"object above the shade", 2, 1, 255, 0xffff0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kShadeSlot, c.shade_slot);
        mem.put8(kShadeTable + 2 * c.shade_slot, c.active);
        mem.put8(kShadeTable + 2 * c.shade_slot + 1, c.shade_alpha);
        ASSERT_TRUE(draw());
        EXPECT_EQ(colours(), std::vector<u32>(4, c.colour));
        mem.put8(kShadeTable + 2 * c.shade_slot, 0);
    }
}

TEST_F(GradientRect, GradientDirections) {
    const u32 c1 = 0xffff0000, c2 = 0xff0000ff, half = 0xff7f007f;
    struct Case {
        u32 on, angle;
        std::vector<u32> corners;
    };
    const Case cases[] = {
        {1, 0, {c1, c1, c2, c2}},         {1, 45, {c1, half, half, c2}},  {1, 90, {c1, c2, c1, c2}},
        {1, 135, {half, c2, c1, half}},   {1, 180, {c2, c2, c1, c1}},     {1, 225, {c2, half, half, c1}},
        {1, 270, {c2, c1, c2, c1}},       {1, 315, {half, c1, c2, half}}, {1, 30, {c1, c1, c1, c1}},
        {0, 90, {c1, c1, c1, c1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        mem.put8(kRecord + kGradientOn, u8(c.on));
        mem.put32(kRecord + kGradientAngle, c.angle);
        ASSERT_TRUE(draw());
        EXPECT_EQ(colours(), c.corners);
    }
    // Both sizes 0: mixA takes colour2, mixB colour1.
    mem.put8(kRecord + kGradientOn, 1);
    mem.put16(kRecord + kBaseWidth, 0);
    mem.put16(kRecord + kBaseHeight, 0);
    mem.put32(kRecord + kGradientAngle, 45);
    ASSERT_TRUE(draw());
    EXPECT_EQ(colours(), (std::vector<u32>{c1, c2, c1, c2}));
    // Darkened, the blends stay undarkened.
    mem.put16(kRecord + kBaseWidth, 10);
    mem.put16(kRecord + kBaseHeight, 10);
    mem.put8(kShadeSlot, 5);
    mem.put8(kShadeTable + 10, 1);
    mem.put8(kShadeTable + 11, 255);
    ASSERT_TRUE(draw());
    EXPECT_EQ(colours(), (std::vector<u32>{0xff000000, half, half, 0xff000000}));
}

TEST_F(GradientRect, MirroringAndTurning) {
    mem.put8(kRecord + kGradientOn, 1);
    mem.put8(kRecord + kFlipX, 1);
    ASSERT_TRUE(draw());
    EXPECT_EQ(strips[0].corners, (std::vector<Corner>{{140, 50, kDepth, 0xffff0000}, {140, 70, kDepth, 0xffff0000},
                                                     {100, 50, kDepth, 0xff0000ff}, {100, 70, kDepth, 0xff0000ff}}));
    EXPECT_TRUE(stubs.calls_to(kRotate).empty());
    mem.put32(kRecord + kAngle, 0x4000);
    ASSERT_TRUE(draw());
    const std::vector<StubCall> turns = stubs.calls_to(kRotate);
    ASSERT_EQ(turns.size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const StubCall& t = turns[i];
        EXPECT_EQ(mem.get_float(t.r[0]), 100.0f);
        EXPECT_EQ(mem.get_float(t.r[0] + 4), 50.0f);
        EXPECT_EQ(mem.get32(t.r[2] + 8), 0x4000u);
        EXPECT_EQ(mem.get32(t.r[2]), 0u);
        EXPECT_EQ(t.r[3], t.r[0] - 64 + 16 * i) << "the corner is the destination";
        EXPECT_EQ(mem.get_float(t.r[1] + 8), kDepth);
    }
}

}  // namespace
}  // namespace orvex::gen::test
