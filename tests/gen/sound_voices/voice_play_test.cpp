// Voice play control: play over a running voice, stop, the idempotent input and output switches
// with the outstanding transfer finished first, and the end of input.
#include <gtest/gtest.h>

#include "gen/records/voice.h"
#include "gen/tavun_part_02/voice_play.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace voice;

constexpr u32 kMessage = 0x8c04ea0e;
constexpr u32 kVoice = 0x8c1430c0;
constexpr u32 kOutputRecord = 0x8c2a0000, kOutputOps = 0x8c2a0100;
constexpr u32 kStart = 0x8c2a1000, kStopOp = 0x8c2a1004;
constexpr u32 kWait = 0x8c036f18, kCommitData = 0x8c036dd2, kCommitSilence = 0x8c036ecc;

class VoicePlay : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04e9c0u, 0x8c04e9d8u, 0x8c0378a4u, 0x8c0378cau, 0x8c036becu, 0x8c036f5eu,
                      0x8c037036u, 0x8c036be8u})
            stubs.allow(a);
        for (u32 a : {kMessage, kStart, kStopOp, kCommitData, kCommitSilence}) stubs.stub(a);
        stubs.stub(kWait, returns(1));
        mem.put32(kOutputRecord, kOutputOps);
        mem.put32(kOutputOps + kOutStart, kStart);
        mem.put32(kOutputOps + kOutStop, kStopOp);
        mem.record(kVoice).byte(kInUse, 1).byte(kChannels, 2).word(kOutput, kOutputRecord)
            .word(kStartThresholdSetting, 0x1800);
        ctx.sr = 0x40000000;
    }
    void call(GuestFn fn, u32 mode = 0, u32 voice = kVoice) {
        stubs.calls.clear();
        ctx.r[4] = voice;
        ctx.r[5] = mode;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ((ctx.sr >> 4) & 15, 0u);
    }
    std::vector<u32> targets(std::initializer_list<u32> of) const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls)
            for (u32 t : of)
                if (c.target == t) out.push_back(t);
        return out;
    }
    u8 bits() const { return mem.get8(kVoice + kStateBits); }
    s32 field(u32 off) const { return s32(mem.get32(kVoice + off)); }
};

TEST_F(VoicePlay, PlayOverARunningVoice) {
    mem.record(kVoice).byte(kStateBits, 7).word(kFilled, 500).word(kWritePos, 64).byte(kPaused, 1);
    call(fn_8c036b9a);
    EXPECT_EQ(targets({kStart, kStopOp}), std::vector<u32>{kStopOp});
    EXPECT_EQ(bits(), 5u);
    EXPECT_EQ(field(kFilled), 0);
    EXPECT_EQ(field(kWritePos), 0);
    EXPECT_EQ(field(kStartThreshold), 0x1800);
    EXPECT_EQ(mem.get8(kVoice + kPaused), 0u);
}

TEST_F(VoicePlay, StopOfAnIdleVoiceDoesNothing) {
    ctx.sr |= 0x30;
    stubs.calls.clear();
    ctx.r[4] = kVoice;
    ASSERT_TRUE(run(fn_8c036bec));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ((ctx.sr >> 4) & 15, 3u);
}

TEST_F(VoicePlay, SwitchesAreIdempotent) {
    call(fn_8c037036, 1);
    call(fn_8c037036, 1);
    EXPECT_EQ(bits(), 2u);
    mem.put8(kVoice + kStateBits, 2);
    call(fn_8c037036, 7);
    EXPECT_TRUE(targets({kStart, kStopOp}).empty());
    call(fn_8c037036, 0);
    EXPECT_EQ(targets({kStart, kStopOp}), std::vector<u32>{kStopOp});
    call(fn_8c037036, 0);
    EXPECT_TRUE(targets({kStart, kStopOp}).empty());
    EXPECT_EQ(bits(), 0u);
    // Input on keeps the bookkeeping of an active input.
    mem.record(kVoice).byte(kStateBits, 1).word(kWritePos, 96).word(kFilled, 32).word(kWrittenTotal, 9);
    call(fn_8c036f5e, 1);
    EXPECT_EQ(field(kWritePos), 96);
    EXPECT_EQ(field(kWrittenTotal), 9);
    // Input off starts the silence cursor where the data ends.
    call(fn_8c036f5e, 0);
    EXPECT_EQ(bits(), 0u);
    EXPECT_EQ(field(kSilencePos), 96);
    mem.put32(kVoice + kSilencePos, 5);
    call(fn_8c036f5e, 0);
    EXPECT_EQ(field(kSilencePos), 5) << "input already off";
}

TEST_F(VoicePlay, InputSwitchFinishesTheOutstandingTransfer) {
    struct Case {
        u8 state;
        u32 commit;
    };
    for (const Case& c : {Case{1, kCommitData}, Case{6, kCommitSilence}}) {
        mem.record(kVoice).byte(kStateBits, c.state).byte(kTransferPending, 1).word(kBusy, 0);
        call(fn_8c036f5e, 9);
        EXPECT_EQ(targets({kWait, kCommitData, kCommitSilence}), (std::vector<u32>{kWait, c.commit}));
        EXPECT_EQ(mem.get8(kVoice + kTransferPending), 0u);
        EXPECT_EQ(field(kBusy), 0);
        EXPECT_EQ(bits(), c.state) << "mode 9 changes nothing else";
    }
}

TEST_F(VoicePlay, EndOfInputAndNullVoices) {
    call(fn_8c036c3c);
    EXPECT_EQ(mem.get8(kVoice + kEndRequested), 1u);
    call(fn_8c036c3c);
    EXPECT_EQ(mem.get8(kVoice + kEndRequested), 1u);
    for (GuestFn fn : {fn_8c036b9a, fn_8c036bec, fn_8c036c3c, fn_8c036f5e, fn_8c037036}) {
        call(fn, 1, 0);
        ASSERT_EQ(stubs.calls_to(kMessage).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kMessage)[0].stack[0], kMsgNullVoice);
    }
}

}  // namespace
}  // namespace orvex::gen::test
