// Voice skip and reclaim, pause and resume, over a stubbed output and scripted sources.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/libc.h"
#include "gen/records/voice.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_skip.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace voice;

constexpr u32 kMessage = 0x8c04ea0e;
constexpr u32 kVoice = 0x8c1430c0;
constexpr u32 kOutputRecord = 0x8c2a0000, kOutputOps = 0x8c2a0100;
constexpr u32 kSkipOp = 0x8c2a1000, kReclaimOp = 0x8c2a1004, kStartOp = 0x8c2a1008, kStopOp = 0x8c2a100c;
constexpr u32 kSourceA = 0x8c2b0000, kSourceB = 0x8c2b0100, kSourceOps = 0x8c2b1000,
              kTake = 0x8c2b2000, kReturn = 0x8c2b2004, kPut = 0x8c2b2008;
constexpr u32 kPosition = 0x8c036d48, kWait = 0x8c036f18, kCommitData = 0x8c036dd2, kCommitSilence = 0x8c036ecc;

class VoiceSkip : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04e9c0u, 0x8c04e9d8u, 0x8c0fc218u, 0x8c0fc374u, 0x8c0378a4u, 0x8c0378cau,
                      0x8c038bd4u, 0x8c0fc4f4u, 0x8c037036u, 0x8c0375acu})
            stubs.allow(a);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        for (u32 a : {kMessage, kStartOp, kStopOp, kPosition, kWait, kCommitData, kCommitSilence, kReturn, kPut})
            stubs.stub(a);
        stubs.stub(kSkipOp, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 512; }});
        stubs.stub(kReclaimOp, {.action = [](sh4::Ctx& c, Memory& m) {
                                    m.write32(c.r[6], 48);
                                    c.r[0] = 80;
                                }});
        mem.put32(kOutputRecord, kOutputOps);
        mem.put32(kOutputOps + kOutSkip, kSkipOp);
        mem.put32(kOutputOps + kOutReclaim, kReclaimOp);
        mem.put32(kOutputOps + kOutStart, kStartOp);
        mem.put32(kOutputOps + kOutStop, kStopOp);
        for (u32 s : {kSourceA, kSourceB}) mem.put32(s, kSourceOps);
        mem.put_words(kSourceOps + voice_source::kOpTakeRegion, {kTake, kReturn, kPut});
        stubs.stub(kTake, {.action = [this](sh4::Ctx& c, Memory& m) {
                               const u32 n = std::min(c.r[6], offered[c.r[4]]);
                               m.write32(c.r[7], n ? 0x8c300000 : 0);
                               m.write32(c.r[7] + 4, n);
                           }});
        mem.record(kVoice).byte(kInUse, 1).byte(kChannels, 2).word(kBits, 16).word(kCapacity, 8192)
            .word(kOutput, kOutputRecord).word(kSources, kSourceA).word(kSources + 4, kSourceB);
        ctx.sr = 0x40000000;
    }
    u32 call(GuestFn fn, u32 r5 = 0, u32 voice = kVoice) {
        stubs.calls.clear();
        ctx.r[4] = voice;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ((ctx.sr >> 4) & 15, 0u);
        return ctx.r[0];
    }
    s32 field(u32 off) const { return s32(mem.get32(kVoice + off)); }
    std::map<u32, u32> offered;
};

TEST_F(VoiceSkip, SkipWithinTheRing) {
    mem.record(kVoice).word(kFilled, 1000).word(kPlayPos, 8000).word(kWritePos, 1);
    EXPECT_EQ(call(fn_8c03767c, 512), 512u);
    ASSERT_EQ(stubs.calls_to(kSkipOp).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kSkipOp)[0].r[1], (8000u + 512) % 8192);
    EXPECT_EQ(field(kPlayPos), 0);
    EXPECT_EQ(field(kFilled), 488);
    EXPECT_EQ(field(kWritePos), 488);
    mem.record(kVoice).word(kFilled, 1000).word(kPlayPos, 0);
    call(fn_8c03767c, 100);
    EXPECT_EQ(stubs.calls_to(kSkipOp)[0].r[1], 96u) << "whole 16-sample units";
}

TEST_F(VoiceSkip, SkipIntoTheSources) {
    offered = {{kSourceA, 128}, {kSourceB, 96}};
    mem.record(kVoice).word(kFilled, 0).word(kPlayPos, 32).word(kWritePos, 64);
    EXPECT_EQ(call(fn_8c03767c, 64), 8192u + 48);
    const auto takes = stubs.calls_to(kTake);
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[0].r[2], 128u);
    EXPECT_EQ(stubs.calls_to(kPut).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kReturn).size(), 2u);
    EXPECT_EQ(field(kFilled), 0);
    EXPECT_EQ(field(kWritePos), 0);
    EXPECT_EQ(field(kPlayPos), 0);
    // Nothing in the sources: the result is one ring.
    offered = {{kSourceA, 0}, {kSourceB, 0}};
    EXPECT_EQ(call(fn_8c03767c, 64), 8192u);
}

TEST_F(VoiceSkip, SkipRefusals) {
    mem.put8(kVoice + kStateBits, 2);
    EXPECT_EQ(call(fn_8c03767c, 64), 0u);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], kMsgSkipRunning);
    mem.put8(kVoice + kStateBits, 0);
    EXPECT_EQ(call(fn_8c03767c, 0), 0u);
    EXPECT_TRUE(stubs.calls_to(kSkipOp).empty());
    EXPECT_EQ(call(fn_8c03767c, 64, 0), 0u);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], kMsgNullVoice);
    // A pending transfer is waited for and committed first.
    mem.record(kVoice).byte(kTransferPending, 1).byte(kStateBits, 1).word(kFilled, 1000);
    call(fn_8c03767c, 64);
    EXPECT_EQ(stubs.calls_to(kWait).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kCommitData).size(), 1u);
    EXPECT_EQ(mem.get8(kVoice + kTransferPending), 0u);
    EXPECT_EQ(field(kBusy), 0);
}

TEST_F(VoiceSkip, Reclaim) {
    for (s32 saved : {2, 3}) {
        mem.record(kVoice).word(kPlayPos, 1000).word(kFilled, 500).word(kWritePos, 20).word(kSilencePos, 40)
            .word(kSavedState, u32(saved));
        call(fn_8c0375ac);
        EXPECT_EQ(field(kWritePos), 20 + 8192 - 48);
        EXPECT_EQ(field(kSilencePos), saved == 2 ? 40 + 8192 - 48 : 40);
        EXPECT_EQ(field(kPlayPos), 1000 + 80 - 48);
        EXPECT_EQ(field(kFilled), 420);
    }
    mem.record(kVoice).word(kPlayPos, 0).byte(kTransferPending, 1).byte(kStateBits, 0);
    call(fn_8c0375ac);
    EXPECT_TRUE(stubs.calls_to(kReclaimOp).empty());
    EXPECT_EQ(stubs.calls_to(kCommitSilence).size(), 1u) << "committed without waiting";
    EXPECT_TRUE(stubs.calls_to(kWait).empty());
}

TEST_F(VoiceSkip, PauseAndResume) {
    mem.record(kVoice).byte(kStateBits, 3).word(kPlayPos, 0);
    call(fn_8c0374a0);
    EXPECT_EQ(field(kSavedState), 3);
    EXPECT_EQ(mem.get8(kVoice + kPaused), 1u);
    EXPECT_EQ(stubs.calls_to(kStopOp).size(), 1u);
    EXPECT_EQ(call(fn_8c03758c), 1u);
    call(fn_8c0374a0);
    EXPECT_TRUE(stubs.calls_to(kStopOp).empty()) << "a second pause changes nothing";
    call(fn_8c03751e);
    EXPECT_EQ(stubs.calls_to(kStartOp).size(), 1u);
    EXPECT_EQ(mem.get8(kVoice + kPaused), 0u);
    call(fn_8c03751e);
    EXPECT_TRUE(stubs.calls_to(kStartOp).empty());
    // Paused before the output started: the resume only clears the flag.
    mem.put8(kVoice + kStateBits, 1);
    call(fn_8c0374a0);
    EXPECT_EQ(field(kSavedState), 1);
    call(fn_8c03751e);
    EXPECT_TRUE(stubs.calls_to(kStartOp).empty());
    EXPECT_EQ(call(fn_8c03758c, 0, 0), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
