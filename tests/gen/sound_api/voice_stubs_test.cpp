// The entry routines into the voice module.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

class SoundVoiceStubs : public SoundTest {
protected:
    void start_case() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 0x8c300000;
        ctx.r[5] = 5;
        ctx.r[6] = 6;
        ctx.r[7] = 7;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], 0x5151);
    }
};

TEST_F(SoundVoiceStubs, TailJumpsPassEverythingOn) {
    struct Case {
        GuestFn fn;
        u32 self, target;
    };
    const Case cases[] = {
        {fn_8c03423c, 0x8c03423c, 0x8c036808}, {fn_8c034242, 0x8c034242, 0x8c0368b0},
        {fn_8c034248, 0x8c034248, 0x8c036a14}, {fn_8c03426c, 0x8c03426c, 0x8c036f5e},
        {fn_8c034272, 0x8c034272, 0x8c037036}, {fn_8c034278, 0x8c034278, 0x8c037844},
        {fn_8c03427e, 0x8c03427e, 0x8c03791c}, {fn_8c034290, 0x8c034290, 0x8c037458},
        {fn_8c03429c, 0x8c03429c, 0x8c03795c}, {fn_8c0342a2, 0x8c0342a2, 0x8c037a78},
        {fn_8c0342a8, 0x8c0342a8, 0x8c037ab2}, {fn_8c0342ae, 0x8c0342ae, 0x8c037afc},
        {fn_8c0342b4, 0x8c0342b4, 0x8c037a20}, {fn_8c0342d2, 0x8c0342d2, 0x8c03767c},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.self);
        stubs.stub(c.target, returns(c.target ^ 0xffff));
        start_case();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(call_targets(), std::vector<u32>{c.target});
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(std::vector<u32>(call.r, call.r + 4), (std::vector<u32>{0x8c300000, 5, 6, 7}));
        EXPECT_EQ(call.stack[0], 0x5151u);
        EXPECT_EQ(call.pr, kCallerPr);
        EXPECT_EQ(ctx.r[0], c.target ^ 0xffff);
        EXPECT_EQ(ctx.r[3], c.target);
        expect_kept(before, {0, 3});
    }
}

TEST_F(SoundVoiceStubs, StopThenReleaseTheSameVoiceSet) {
    StubResult stop;
    stop.r0 = 0;
    stop.action = [](sh4::Ctx& c, Memory&) { c.r[4] = 0xdead; };
    stubs.stub(0x8c036bec, stop);
    stubs.stub(0x8c036b02, returns(0x42));
    start_case();
    ASSERT_TRUE(run(fn_8c03424e));
    ASSERT_EQ(call_targets(), (std::vector<u32>{0x8c036bec, 0x8c036b02}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c300000u);
    EXPECT_EQ(stubs.calls[1].r[0], 0x8c300000u);
    EXPECT_EQ(stubs.calls[1].pr, kCallerPr);
    EXPECT_EQ(ctx.r[0], 0x42u);
}

TEST_F(SoundVoiceStubs, ConstantEmptyAndParameterEntries) {
    start_case();
    ASSERT_TRUE(run(fn_8c034284));
    EXPECT_EQ(ctx.r[0], 0x7fffffffu);

    start_case();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0342e0));
    expect_kept(before, {});

    StubResult hand;
    hand.r0 = 0x99;
    hand.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[6], 0x1234); };
    stubs.stub(0x8c037e4c, hand);
    start_case();
    const sh4::Ctx before_hand = regs();
    ASSERT_TRUE(run(fn_8c0342e8));
    ASSERT_EQ(call_targets(), std::vector<u32>{0x8c037e4c});
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c300000u);
    EXPECT_EQ(stubs.calls[0].r[1], 5u);
    EXPECT_EQ(stubs.calls[0].r[2], before_hand.r[15] - 8);  // below the saved pr
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.r[15], before_hand.r[15]);
}

}  // namespace
}  // namespace orvex::gen::test
