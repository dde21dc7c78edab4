// Full-screen fades: the rectangle's corners as the strip writer gets them, the translucent
// begin, and the colour each level gives.
#include "gen/tavun_part_13/screen_fades.h"

#include <vector>

#include "tests/gen/scene_drawing/strip_capture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBegin = StripCapture::kBegin;
constexpr u32 kWrite = StripCapture::kWrite;
constexpr u32 kEnd = StripCapture::kEnd;

class ScreenFades : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_float(0x8c0e2330, 0.5f);
        mem.put_float(0x8c0e2334, 480.0f);
        mem.put_float(0x8c0e2338, 640.0f);
        capture.install(stubs);
        stubs.allow(0x8c0e22b8);
    }
    static Strip screen(u32 colour) { return {1, rectangle(0, 0, 640, 480, 0.5f, 0.5f, colour)}; }
    StripCapture capture;
    std::vector<Strip>& strips = capture.strips;
};

TEST_F(ScreenFades, RectangleIsOneTranslucentStripOverTheScreen) {
    ctx.r[4] = 0x80123456;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0e22b8));
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0], screen(0x80123456));
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, kBegin);
    EXPECT_EQ(stubs.calls[0].r[0], 1u) << "mode 1: blended";
    EXPECT_EQ(stubs.calls[1].target, kWrite);
    EXPECT_EQ(stubs.calls[1].r[1], 4u);
    EXPECT_EQ(stubs.calls[1].r[0], kStackTop - 4 - 64) << "the corners in the frame";
    EXPECT_EQ(stubs.calls[2].target, kEnd);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
    // Colours first, then the positions.
    std::vector<u32> offsets;
    for (const StoreRecord& s : mem.stores) offsets.push_back(s.address - (kStackTop - 68));
    EXPECT_EQ(offsets, (std::vector<u32>{64, 12, 28, 44, 60, 0, 4, 8, 16, 20, 24, 32, 36, 40, 48, 52, 56}));
}

TEST_F(ScreenFades, LevelsGiveTheAlpha) {
    struct Case {
        s32 level;
        u32 black, white;
    };
    const Case cases[] = {
        {0, 0x00000000, 0x00ffffff},   {128, 0x80000000, 0x80ffffff}, {255, 0xff000000, 0xffffffff},
        {256, 0xff000000, 0xffffffff}, {1000, 0xff000000, 0xffffffff}, {-1, 0xff000000, 0xffffffff},
        {-256, 0x00000000, 0x00ffffff}, {-200, 0x38000000, 0x38ffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        for (bool white : {false, true}) {
            strips.clear();
            mem.clear_logs();
            ctx.r[4] = u32(c.level);
            ASSERT_TRUE(run(white ? fn_8c0e2360 : fn_8c0e2398));
            ASSERT_EQ(strips.size(), 1u);
            EXPECT_EQ(strips[0], screen(white ? c.white : c.black));
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
