// Fade transitions: the start from the table, the first frame and the phases of the later
// frames, frame by frame, with the drawn alpha and transition_flags.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/task.h"
#include "gen/records/transitions.h"
#include "gen/tavun_part_12/transitions.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace tr = transitions;
constexpr u32 kCreate = 0x8c079918, kDelete = 0x8c079a54, kInstall = 0x8c079b32;
constexpr u32 kBegin = 0x8c014cd8, kStrip = 0x8c014d2c, kEnd = 0x8c014d06;
constexpr u32 kTask = 0x8c300000, kWork = 0x8c300100;

class Fade : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kDelete, kInstall, kBegin, kStrip, kEnd}) stubs.stub(a);
        stubs.stub(kCreate, returns(kTask));
        mem.put32(kTask + task::kData, kWork);
        mem.put_float(tr::kFadeDepth, 0.5f);
        mem.put_float(tr::kFadeHeight, 480.0f);
        mem.put_float(tr::kFadeWidth, 640.0f);
    }
    void start(u8 step, u8 mode, u32 colour, u16 delay, u16 hold) {
        stubs.allow(0x8c0d15e0);
        const u32 e = tr::kFadeTable + 12 * 3;
        mem.put8(e, step);
        mem.put8(e + 1, mode);
        mem.put32(e + 4, colour);
        mem.put16(e + 8, delay);
        mem.put16(e + 10, hold);
        mem.put8(tr::kFlags, 0xff);
        fill_registers();
        ctx.r[4] = 0x103;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0d158c));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    void frame(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn));
    }
    u16 alpha() const { return mem.get16(kWork + tr::kFadeAlpha); }
    bool drew() const { return !stubs.calls_to(kBegin).empty(); }
};

TEST_F(Fade, StartFromTheTable) {
    start(25, 2, 0xab123456, 0xfffe, 7);
    EXPECT_EQ(ctx.r[0], kTask);
    const auto creates = stubs.calls_to(kCreate);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].r[0], 0x8c0d1668u);
    EXPECT_EQ(creates[0].r[1], tr::kFadeName);
    EXPECT_EQ(creates[0].r[2], 3u);
    EXPECT_EQ(creates[0].r[3], 92u);
    EXPECT_EQ(creates[0].stack[0], 0u);
    EXPECT_EQ(mem.get8(tr::kFlags), 0);
    EXPECT_EQ(mem.get16(kWork), 0);
    EXPECT_EQ(mem.get8(kWork + tr::kFadeStep), 25);
    EXPECT_EQ(mem.get8(kWork + tr::kFadeMode), 2);
    EXPECT_EQ(mem.get8(kWork + tr::kFadePhase), 0);
    EXPECT_EQ(mem.get32(kWork + tr::kFadeColour), 0xab123456u);
    EXPECT_EQ(mem.get16(kWork + tr::kFadeDelay), 0xfffe);
    EXPECT_EQ(mem.get16(kWork + tr::kFadeHold), 7);
}

TEST_F(Fade, FailedCreateWritesNothing) {
    stubs.stub(kCreate, returns(0));
    start(25, 1, 0xffffff, 0, 0);
    EXPECT_EQ(ctx.r[0], 0u);
    for (const StoreRecord& s : mem.stores)
        EXPECT_TRUE(s.address == tr::kFlags || s.address >= GuestTest::kStackTop - 64) << std::hex << s.address;
}

TEST_F(Fade, FirstFrameByMode) {
    struct Case {
        u8 mode;
        bool installs;
        u16 alpha;
    };
    const Case cases[] = {{1, true, 255}, {2, true, 0}, {0, false, 0x7777}, {3, false, 0x7777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        mem.put8(kWork + tr::kFadeMode, c.mode);
        mem.put16(kWork + tr::kFadeAlpha, 0x7777);
        mem.put8(kWork + tr::kFadePhase, 9);
        frame(fn_8c0d1668);
        EXPECT_FALSE(drew());
        EXPECT_EQ(alpha(), c.alpha);
        ASSERT_EQ(stubs.calls.size(), 1u);
        if (c.installs) {
            EXPECT_EQ(stubs.calls[0].target, kInstall);
            EXPECT_EQ(stubs.calls[0].r[0], 0x8c0d175cu);
            EXPECT_EQ(stubs.calls[0].r[1], kTask);
            EXPECT_EQ(mem.get8(kWork + tr::kFadePhase), 0);
        } else {
            EXPECT_EQ(stubs.calls[0].target, kDelete);
            EXPECT_EQ(stubs.calls[0].r[0], kTask);
        }
        const float want[4][3] = {{0, 0, 0.5f}, {0, 480, 0.5f}, {640, 0, 0.5f}, {640, 480, 0.5f}};
        for (u32 i = 0; i < 4; ++i)
            for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get_float(kWork + 0x14 + 16 * i + 4 * k), want[i][k]);
    }
}

TEST_F(Fade, FramesThroughDelayFadeAndHold) {
    // -1 in `drawn` means the task was deleted without drawing.
    struct Case {
        const char* name;
        u8 step, mode;
        u16 delay, hold;
        std::vector<int> drawn;
        int ended_at;  // frame whose flags get bit 2
    };
    const Case cases[] = {
        {"falls by 100", 100, 1, 0, 0, {255, 155, 55, 0, -1}, 3},
        {"rises by 100", 100, 2, 0, 1, {0, 100, 200, 255, 255, -1}, 3},
        {"delay 2", 100, 1, 2, 0, {255, 255, 255, 155, 55, 0, -1}, 5},
        {"negative delay as 0", 200, 1, 0xfff0, 0, {255, 55, 0, -1}, 2},
        {"step 0 never ends", 0, 1, 0, 0, {255, 255, 255, 255, 255, 255}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.step, c.mode, 0x00123456, c.delay, c.hold);
        frame(fn_8c0d1668);
        for (std::size_t n = 0; n < c.drawn.size(); ++n) {
            SCOPED_TRACE(n);
            mem.put8(tr::kFlags, 0);
            frame(fn_8c0d175c);
            if (c.drawn[n] < 0) {
                EXPECT_FALSE(drew());
                ASSERT_EQ(stubs.calls.size(), 1u);
                EXPECT_EQ(stubs.calls[0].target, kDelete);
                continue;
            }
            ASSERT_EQ(stubs.calls.size(), 3u);
            EXPECT_EQ(stubs.calls[0].r[0], 1u);
            EXPECT_EQ(stubs.calls[1].r[0], kWork + 0x14);
            EXPECT_EQ(stubs.calls[1].r[1], 4u);
            EXPECT_EQ(stubs.calls[2].target, kEnd);
            for (u32 i = 0; i < 4; ++i)
                EXPECT_EQ(mem.get32(kWork + 0x20 + 16 * i), 0x00123456u | u32(c.drawn[n]) << 24) << i;
            EXPECT_EQ(mem.get8(tr::kFlags), int(n) == c.ended_at ? tr::kFadeEnded : 0);
        }
    }
}

TEST_F(Fade, EndBitDeletesInAnyPhase) {
    for (u8 phase : {0, 1, 2, 7}) {
        SCOPED_TRACE(int(phase));
        mem.put8(kWork + tr::kFadePhase, phase);
        mem.put16(kWork + tr::kFadeAlpha, 99);
        mem.put8(tr::kFlags, tr::kEndFades);
        frame(fn_8c0d175c);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, kDelete);
        EXPECT_EQ(alpha(), 99);
    }
}

}  // namespace
}  // namespace orvex::gen::test
