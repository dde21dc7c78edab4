// The voice service step with its transfer and play routines stubbed: which of them each state
// calls, in order, and what the step itself changes (pending flag, wait count, threshold), and
// the walk over the voices in use.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/voice.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_service.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace voice;

constexpr u32 kVoice = 0x8c1430c0 + 2 * 144;
constexpr u32 kPoll = 0x8c036cba, kCommitData = 0x8c036dd2, kCommitSilence = 0x8c036ecc,
              kPosition = 0x8c036d48, kStartData = 0x8c0370b0, kStartSilence = 0x8c03725c,
              kInputSwitch = 0x8c036f5e, kOutputSwitch = 0x8c037036, kEmpty = 0x8c036be8;
constexpr u32 kSource = 0x8c2b0000, kSourceOps = 0x8c2b0100, kLaneCount = 0x8c2b1000;

class VoiceService : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0378a4u, 0x8c0378cau, 0x8c04e9c0u, 0x8c04e9d8u, 0x8c037318u}) stubs.allow(a);
        stubs.stub(kPoll, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = poll; }});
        stubs.stub(kStartData, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = started; }});
        stubs.stub(kStartSilence, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = started; }});
        for (u32 a : {kCommitData, kCommitSilence, kPosition, kEmpty}) stubs.stub(a);
        stubs.stub(kInputSwitch, {.action = [](sh4::Ctx& c, Memory& m) {
                                      if (c.r[5] == 0) m.write8(c.r[4] + kStateBits, m.read8(c.r[4] + kStateBits) & 6);
                                  }});
        stubs.stub(kOutputSwitch, {.action = [](sh4::Ctx& c, Memory& m) {
                                       const u8 b = m.read8(c.r[4] + kStateBits);
                                       m.write8(c.r[4] + kStateBits, c.r[5] ? (b | 2) : (b & 5));
                                   }});
        mem.put32(kSource, kSourceOps);
        mem.put32(kSourceOps + voice_source::kOpLaneCount, kLaneCount);
        stubs.stub(kLaneCount, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = left; }});
        mem.record(kVoice).byte(kInUse, 1).word(kSources, kSource).word(kCapacity, 8192)
            .word(kStartThreshold, 0x2000);
        ctx.sr = 0x40000000;
    }
    std::vector<u32> step() {
        stubs.calls.clear();
        ctx.r[4] = kVoice;
        EXPECT_TRUE(run(fn_8c037318));
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    u8 byte(u32 off) const { return mem.get8(kVoice + off); }
    u32 poll = 1, started = 64, left = 1000;
};

TEST_F(VoiceService, FillingCommitsAndStartsTransfers) {
    mem.record(kVoice).byte(kStateBits, 5).byte(kTransferPending, 1).word(kFilled, 100);
    mem.put32(kTransferWaitCount, 7);
    EXPECT_EQ(step(), (std::vector<u32>{kPoll, kCommitData, kStartData}));
    EXPECT_EQ(byte(kTransferPending), 1u);
    EXPECT_EQ(mem.get32(kTransferWaitCount), 0u);
    poll = 0;
    EXPECT_EQ(step(), (std::vector<u32>{kPoll}));
    EXPECT_EQ(mem.get32(kTransferWaitCount), 1u);
    // Enough data: the output starts once, the threshold is disarmed.
    poll = 1;
    mem.put32(kVoice + kFilled, 0x2000);
    EXPECT_EQ(step(), (std::vector<u32>{kPoll, kCommitData, kStartData, kOutputSwitch}));
    EXPECT_EQ(byte(kStateBits), 7u);
    EXPECT_EQ(mem.get32(kVoice + kStartThreshold), 0x7fffffffu);
    EXPECT_EQ(step(), (std::vector<u32>{kPoll, kCommitData, kPosition, kStartData}));
}

TEST_F(VoiceService, PausedVoicesFillWithoutStarting) {
    mem.record(kVoice).byte(kStateBits, 5).byte(kPaused, 1).word(kFilled, 0x7000);
    EXPECT_EQ(step(), (std::vector<u32>{kStartData}));
    EXPECT_EQ(byte(kStateBits), 5u);
}

TEST_F(VoiceService, EndOfInputWaitsForTheSourceToRunDry) {
    mem.record(kVoice).byte(kStateBits, 7).byte(kEndRequested, 1).word(kFilled, 100);
    left = 32;
    EXPECT_EQ(step(), (std::vector<u32>{kLaneCount, kPosition, kStartData}));
    EXPECT_EQ(byte(kEndRequested), 1u);
    mem.put8(kVoice + kTransferPending, 0);
    left = 31;
    EXPECT_EQ(step(), (std::vector<u32>{kLaneCount, kInputSwitch, kPosition, kStartSilence}));
    EXPECT_EQ(byte(kEndRequested), 0u);
    EXPECT_EQ(byte(kStateBits), 6u);
}

TEST_F(VoiceService, SilencePadsThenTheDrainedOutputStops) {
    mem.record(kVoice).byte(kStateBits, 6).byte(kTransferPending, 0).word(kFilled, 100).word(kSilenceTotal, 8192);
    EXPECT_EQ(step(), (std::vector<u32>{kPosition})) << "one ring of silence is enough";
    mem.put32(kVoice + kFilled, 0);
    EXPECT_EQ(step(), (std::vector<u32>{kPosition, kOutputSwitch, kEmpty}));
    EXPECT_EQ(byte(kStateBits), 4u);
}

TEST_F(VoiceService, BusyVoicesAndTheWalk) {
    mem.record(kVoice).byte(kStateBits, 5).byte(kTransferPending, 1).word(kBusy, 1);
    mem.put32(kTransferWaitCount, 3);
    const auto before = mem.snapshot();
    EXPECT_TRUE(step().empty());
    for (const ByteChange& b : mem.diff(before)) EXPECT_GE(b.address, kStackTop - 64);
    mem.put32(kVoice + kBusy, 0);
    mem.put8(kVoice - 144, 2);  // in_use 2 is skipped
    mem.record(kVoice - 144).byte(kStateBits, 5);
    stubs.calls.clear();
    ctx.sr |= 0x20;
    ASSERT_TRUE(run(fn_8c037458));
    EXPECT_EQ(stubs.calls_to(kPoll).size(), 1u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 2u);
}

}  // namespace
}  // namespace orvex::gen::test
