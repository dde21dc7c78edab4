// View settings: the reset's stores, the flag word and setting pair, and the projection scales
// for field-of-view angles.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/view_settings.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace th = ta_header;
constexpr u32 kTangent = 0x8c025664;
constexpr u32 kSettingVectorStart = 0x8c01473c;

class ViewSettings : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kTangent);
        mem.put_float(kSettingVectorStart, 0.75f);
    }
    void view(float width, float aspect_x, float aspect_y) {
        mem.record(th::kViewBlock)
            .real(th::kViewWidth, width)
            .real(th::kViewAspectX, aspect_x)
            .real(th::kViewAspectY, aspect_y)
            .real(th::kViewCentreX, 320)
            .real(th::kViewCentreY, 240);
        mem.clear_logs();
    }
    float view_word(u32 offset) const { return mem.get_float(th::kViewBlock + offset); }
};

TEST_F(ViewSettings, ResetStoresInOrderAndLeavesTheViewBlock) {
    view(640, 1, 1);
    const std::vector<u8> view_before = mem.get_bytes(th::kViewBlock, 48);
    fill_registers();
    ctx.r[4] = 0x8c400000;
    ASSERT_TRUE(run(fn_8c0146b0));
    const std::vector<StoreRecord> expected = {
        {th::kPointScratch, 4, 0x8c400000, 0x8c0146b0}, {th::kRenderFlags, 4, 0, 0x8c0146b0},
        {th::kSettingPair, 4, 0xffffffff, 0x8c0146b0},  {th::kSettingPair + 4, 4, 0, 0x8c0146b0},
        {th::kSettingVector, 4, fpu::bits(0.75f), 0x8c0146b0},
        {th::kSettingVector + 4, 4, 0, 0x8c0146b0},     {th::kSettingVector + 8, 4, 0, 0x8c0146b0},
        {th::kSettingVector + 12, 4, 0, 0x8c0146b0},
    };
    EXPECT_EQ(mem.stores, expected);
    EXPECT_EQ(mem.get_bytes(th::kViewBlock, 48), view_before);
}

TEST_F(ViewSettings, FlagWordAndPairAreWrittenWhole) {
    ctx.r[4] = 0x1000;
    ASSERT_TRUE(run(fn_8c0146dc));
    ctx.r[4] = 0x400;
    mem.clear_logs();
    EXPECT_EQ(run_cycles(fn_8c0146dc), 1u + 1 + 2);
    EXPECT_EQ(mem.get32(th::kRenderFlags), 0x400u);
    ctx.r[4] = 0x20;
    ctx.r[5] = 0x800;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0146e2));
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{th::kSettingPair, 4, 0x20, 0x8c0146e2},
                                                    {th::kSettingPair + 4, 4, 0x800, 0x8c0146e2}}));
}

TEST_F(ViewSettings, ProjectionFromTheHalfAngleTangent) {
    struct Case {
        const char* name;
        u32 angle;
        float aspect_y;
        float focal, scale_x, scale_y;
    };
    const Case cases[] = {
        {"quarter turn", 0x4000, 1, 320, 320, -320},
        {"odd angle loses its low bit", 0x4001, 1, 320, 320, -320},
        {"y aspect 0.5", 0x4000, 0.5f, 320, 320, -160},
        {"negative angle", u32(-0x4000), 1, -320, -320, 320},
        {"negative odd angle rounds towards zero", u32(-0x4001), 1, -320, -320, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view(640, 1, c.aspect_y);
        fill_registers();
        ctx.r[4] = c.angle;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c014750));
        EXPECT_EQ(view_word(th::kViewFocal), c.focal);
        EXPECT_EQ(view_word(th::kViewScaleX), c.scale_x);
        EXPECT_EQ(view_word(th::kViewScaleY), c.scale_y);
        EXPECT_EQ(view_word(th::kViewInvScaleX), 1.0f / c.scale_x);
        EXPECT_EQ(view_word(th::kViewInvScaleY), 1.0f / c.scale_y);
        EXPECT_EQ(view_word(th::kViewCentreX), 320.0f);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (int n = 8; n < 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= th::kViewBlock && s.address < th::kViewBlock + 48) order.push_back(s.address - th::kViewBlock);
        EXPECT_EQ(order, (std::vector<u32>{24, 0, 4, 16, 20}));
        ASSERT_EQ(stubs.calls.size(), 0u);
    }
}

TEST_F(ViewSettings, ProjectionHandsTheHalvedAngleToTheTangent) {
    for (u32 angle : {0x4001u, u32(-1), u32(-3)}) {
        SCOPED_TRACE(angle);
        stubs.calls.clear();
        StubResult t;
        t.fr0 = 2.0f;
        stubs.stub(kTangent, t);
        view(640, 1, 1);
        ctx.r[4] = angle;
        ASSERT_TRUE(run(fn_8c014750));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], u32(s32(angle) / 2));
        EXPECT_EQ(stubs.calls[0].pr, 0x8c014760u);
        EXPECT_EQ(view_word(th::kViewFocal), 160.0f);
    }
}

TEST_F(ViewSettings, ZeroTangentMakesTheScalesInfinite) {
    view(640, 1, 1);
    ctx.r[4] = 0x10000;
    ASSERT_TRUE(run(fn_8c014750));
    EXPECT_TRUE(std::isinf(view_word(th::kViewFocal)));
    EXPECT_TRUE(std::isinf(view_word(th::kViewScaleX)));
    EXPECT_EQ(view_word(th::kViewInvScaleX), 0.0f);
}

}  // namespace
}  // namespace orvex::gen::test
