// Clip setter: the material's group control bits, the clip parameter of each list in use (with
// the previous mode and the truncated rectangle), and the clip rectangle words.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/display_setup.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/clip_setter.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace th = ta_header;
namespace rc = render_context;
constexpr u32 kClipMode = 0x8c1164b8, kPassIndex = 0x8c15c984, kPassEntry = 0x8c15c988;
constexpr u32 kClipListWriter = 0x8c029bc0;
constexpr u32 kEntry = 0x8c300000, kRect = 0x8c300100;

class ClipSetter : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_float(0x8c01096c, 2.0f);   // K1
        mem.put_float(0x8c010970, 0.5f);   // K2
        mem.record(th::kViewBlock)
            .real(th::kViewCentreX, 320)
            .real(th::kViewCentreY, 240)
            .real(th::kViewWidth, 640)
            .real(th::kViewHeight, 480);
        mem.put32(rc::kCurrent, rc::record(0));
        mem.put32(kPassIndex, 1);
        mem.put32(kPassEntry, kEntry);
        mem.put_words(kEntry, {0x1000, 0, 0x800, 0, 0});
        mem.put32(display_setup::pass_record(1) + display_setup::kRemainderList, 4);
        mem.record(kRect).real(0, 3.7f).real(4, -3.7f).real(8, 100.25f).real(12, 50.5f);
        stubs.stub(kClipListWriter);
    }
    void clip(u32 mode, u32 previous, u32 pcw) {
        mem.put32(kClipMode, previous);
        mem.put32(rc::record(0) + rc::kPcw, pcw);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = mode;
        ctx.r[5] = kRect;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c010758));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(mem.get32(kClipMode), mode);
    }
    std::vector<float> rect() const {
        std::vector<float> out;
        for (u32 k = 0; k < 4; ++k) out.push_back(mem.get_float(th::kClipRect + 4 * k));
        return out;
    }
    std::vector<float> edges() const {
        std::vector<float> out;
        for (u32 k = 0; k < 4; ++k) out.push_back(mem.get_float(th::kClipEdges + 4 * k));
        return out;
    }
};

TEST_F(ClipSetter, ModesSetGroupControlAndRectangle) {
    const std::vector<float> screen = {0, 0, 639, 479};
    const std::vector<float> scaled = {7.4f, -7.4f, std::fmaf(2, 100.25f, 0.5f), std::fmaf(2, 50.5f, 0.5f)};
    struct Case {
        u32 mode, pcw;
        std::vector<float> rect;
    };
    const Case cases[] = {
        {0, 0xa28f0009 & 0xff70ffff | 0x00800000, screen},
        {1, 0xa20c0009 & 0xff70ffff, screen},
        {2, 0xa28f0009 & 0xff70ffff | 0x00820000, scaled},
        {3, 0xa28f0009 & 0xff70ffff | 0x00830000, screen},
        {7, 0xa20c0009 & 0xff70ffff, screen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clip(c.mode, 9, c.mode == 1 || c.mode == 7 ? 0xa28c0009 : 0xa28f0009);
        EXPECT_EQ(mem.get32(rc::record(0) + rc::kPcw), c.pcw);
        EXPECT_EQ(rect(), c.rect);
        EXPECT_EQ(edges(), (std::vector<float>{c.rect[2] - 320, c.rect[0] - 320, c.rect[3] - 240,
                                               c.rect[1] - 240}));
    }
}

TEST_F(ClipSetter, ListsInUseAndTheRemainderGetTheClipWithThePreviousMode) {
    clip(2, 3, 0);
    ASSERT_EQ(stubs.calls.size(), 3u);
    const u32 types[3] = {0, 2, 4};  // sizes non-zero, and the remainder list 4
    for (u32 k = 0; k < 3; ++k) {
        const StubCall& call = stubs.calls[k];
        EXPECT_EQ(call.r[0], th::kWritePositionPtr);
        EXPECT_EQ(call.r[1], 3u);
        EXPECT_EQ(call.r[2], types[k]);
        EXPECT_EQ(call.r[3], kStackTop - 7 * 4 - 20);
        EXPECT_EQ(call.pr, 0x8c0107fcu);
        // The rectangle truncated toward zero, on the stack.
        EXPECT_EQ(mem.get32(call.r[3]), 3u);
        EXPECT_EQ(mem.get32(call.r[3] + 4), u32(-3));
        EXPECT_EQ(mem.get32(call.r[3] + 8), 100u);
        EXPECT_EQ(mem.get32(call.r[3] + 12), 50u);
    }
    // The next call hands on this call's mode.
    clip(0, 2, 0);
    EXPECT_EQ(stubs.calls[0].r[1], 2u);
}

TEST_F(ClipSetter, NoListInUseAndNoRemainder) {
    mem.put_words(kEntry, {0, 0, 0, 0, 0});
    mem.put32(display_setup::pass_record(1) + display_setup::kRemainderList, u32(-1));
    clip(0, 0, 0);
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
