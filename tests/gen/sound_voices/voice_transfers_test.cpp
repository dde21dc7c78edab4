// Voice ring transfers over scripted sources and output: transfer sizes cut to room, ring end and
// whole units; regions given back when nothing fits; commits that consume what was copied; the
// silence source and cap; completion polls and the bounded wait; the play position with its
// wrap and underrun.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/libc.h"
#include "gen/records/voice.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_transfers.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace voice;

constexpr u32 kVoice = 0x8c1430c0;
constexpr u32 kOutputRecord = 0x8c2a0000, kOutputOps = 0x8c2a0100, kOutStubs = 0x8c2a1000;
constexpr u32 kSourceA = 0x8c2b0000, kSourceB = 0x8c2b0100, kSourceOps = 0x8c2b1000,
              kTake = 0x8c2b2000, kReturn = 0x8c2b2004, kPut = 0x8c2b2008;
constexpr u32 kDataA = 0x8c300000, kDataB = 0x8c310000;

class VoiceTransfers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04e9c0u, 0x8c04e9d8u, 0x8c0fc218u, 0x8c0fc374u, 0x8c021dfeu, 0x8c0378a4u,
                      0x8c036c64u, 0x8c036cbau, 0x8c038bd4u, 0x8c0fc4f4u})
            stubs.allow(a);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.add_device(0xffd8000c, 0xffd80010, 0x1000);  // TCNT0
        mem.put32(kOutputRecord, kOutputOps);
        for (u32 op : {kOutTransfer, kOutChannelDone, kOutPlayPosition}) {
            mem.put32(kOutputOps + op, kOutStubs + op);
            stubs.stub(kOutStubs + op, {.action = [this, op](sh4::Ctx& c, Memory&) {
                                            if (op == kOutChannelDone) c.r[0] = done[c.r[5]];
                                            if (op == kOutPlayPosition) c.r[0] = play_position;
                                        }});
        }
        for (u32 s : {kSourceA, kSourceB}) mem.put32(s, kSourceOps);
        mem.put_words(kSourceOps + voice_source::kOpTakeRegion, {kTake, kReturn, kPut});
        stubs.stub(kTake, {.action = [this](sh4::Ctx& c, Memory& m) {
                               const u32 n = std::min(c.r[6], offered[c.r[4]]);
                               m.write32(c.r[7], n ? (c.r[4] == kSourceA ? kDataA : kDataB) : 0);
                               m.write32(c.r[7] + 4, n);
                           }});
        stubs.stub(kReturn);
        stubs.stub(kPut);
        mem.record(kVoice).byte(kInUse, 1).byte(kMaxChannels, 2).byte(kChannels, 2).word(kBits, 16)
            .word(kCapacity, 8192).word(kOutput, kOutputRecord).word(kSources, kSourceA)
            .word(kSources + 4, kSourceB);
        offered = {{kSourceA, 0x10000}, {kSourceB, 0x10000}};
    }
    u32 start(GuestFn fn) {
        stubs.calls.clear();
        ctx.r[4] = kVoice;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    // The output transfers requested: {channel, ring position, source, samples}.
    std::vector<std::vector<u32>> transfers() const {
        std::vector<std::vector<u32>> out;
        for (const StubCall& c : stubs.calls_to(kOutStubs + kOutTransfer)) out.push_back({c.r[1], c.r[2], c.r[3], c.stack[0]});
        return out;
    }
    s32 field(u32 off) const { return s32(mem.get32(kVoice + off)); }
    std::map<u32, u32> offered;
    u32 done[2] = {1, 1};
    u32 play_position = 0;
};

TEST_F(VoiceTransfers, DataTransferSizes) {
    struct Case {
        const char* name;
        u32 channels, bits, filled, write_pos, offered_a, offered_b;
        u32 samples;
    };
    const Case cases[] = {
        {"plenty", 2, 16, 0, 0, 0x10000, 0x10000, 8192},
        {"no room after units", 2, 16, 8181, 0, 0x10000, 0x10000, 0},
        {"ring end", 2, 16, 0, 8192 - 16, 0x10000, 0x10000, 16},
        {"smaller source", 2, 16, 0, 0, 100, 60, 16},
        {"8-bit piece", 1, 8, 0, 0, 40, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kVoice).byte(kChannels, u8(c.channels)).word(kBits, c.bits).word(kFilled, c.filled)
            .word(kWritePos, c.write_pos).word(kXferCount, 0x77);
        offered = {{kSourceA, c.offered_a}, {kSourceB, c.offered_b}};
        EXPECT_EQ(start(fn_8c0370b0), c.samples);
        const auto t = transfers();
        if (c.samples == 0) {
            EXPECT_TRUE(t.empty());
            EXPECT_EQ(stubs.calls_to(kReturn).size(), c.channels) << "regions given back unread";
            EXPECT_EQ(field(kXferCount), 0x77);
        } else {
            ASSERT_EQ(t.size(), c.channels);
            EXPECT_EQ(t[0], (std::vector<u32>{0, c.write_pos, kDataA, c.samples}));
            if (c.channels == 2) EXPECT_EQ(t[1], (std::vector<u32>{1, c.write_pos, kDataB, c.samples}));
            EXPECT_EQ(u32(field(kXferCount)), c.samples);
            EXPECT_EQ(field(kCompletionPending), 1);
        }
    }
}

TEST_F(VoiceTransfers, DataCommitConsumesTheCopiedBytes) {
    offered = {{kSourceA, 100}, {kSourceB, 60}};
    mem.record(kVoice).word(kWritePos, 8192 - 16).word(kFilled, 40).word(kWrittenTotal, 1000);
    ASSERT_EQ(start(fn_8c0370b0), 16u);
    start(fn_8c036dd2);
    const auto puts = stubs.calls_to(kPut);
    const auto returns_ = stubs.calls_to(kReturn);
    ASSERT_EQ(puts.size(), 2u);
    ASSERT_EQ(returns_.size(), 2u);
    // The put region (first) is 32 bytes; the rest goes back.
    EXPECT_EQ(field(kWritePos), 0) << "wrapped";
    EXPECT_EQ(field(kFilled), 56);
    EXPECT_EQ(field(kWrittenTotal), 1016);
    EXPECT_EQ(field(kXferCount), 0);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(VoiceTransfers, SilenceTransfers) {
    struct Case {
        u32 bits;
        u32 samples, source;
    };
    for (const Case& c : {Case{4, 4096, kSilenceAdpcmRead}, Case{16, 1024, kSilencePcmRead}}) {
        mem.record(kVoice).word(kBits, c.bits).word(kCapacity, 16384).word(kFilled, 0)
            .word(kSilencePos, 0).word(kSilenceTotal, 0);
        EXPECT_EQ(start(fn_8c03725c), c.samples);
        const auto t = transfers();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0], (std::vector<u32>{0, 0, c.source, c.samples}));
        EXPECT_EQ(u32(field(kSilenceXferCount)), c.samples);
        start(fn_8c036ecc);
        EXPECT_EQ(u32(field(kSilencePos)), c.samples % 16384);
        EXPECT_EQ(u32(field(kSilenceTotal)), c.samples);
    }
    mem.record(kVoice).word(kFilled, 16384 - 8).word(kSilenceTotal, 0);
    EXPECT_EQ(start(fn_8c03725c), 0u);
    EXPECT_TRUE(transfers().empty());
}

TEST_F(VoiceTransfers, PollsAndTheBoundedWait) {
    mem.put32(kVoice + kCompletionPending, 0);
    EXPECT_EQ(start(fn_8c036cba), 0u);
    EXPECT_TRUE(stubs.calls.empty());
    mem.put32(kVoice + kCompletionPending, 1);
    done[1] = 0;
    EXPECT_EQ(start(fn_8c036cba), 0u);
    EXPECT_EQ(field(kCompletionPending), 1);
    mem.put8(kVoice + kChannels, 1);
    EXPECT_EQ(start(fn_8c036cba), 1u) << "a mono voice asks channel 0 only";
    EXPECT_EQ(field(kCompletionPending), 0);
    mem.put8(kVoice + kChannels, 2);
    mem.put32(kVoice + kCompletionPending, 1);
    EXPECT_EQ(start(fn_8c036f18), 0u);
    EXPECT_EQ(mem.get32(kWaitSpins), 200u);
    EXPECT_EQ(stubs.calls_to(kOutStubs + kOutChannelDone).size(), 400u);
}

TEST_F(VoiceTransfers, PlayPosition) {
    struct Case {
        const char* name;
        u32 old_pos, reported, filled, write_pos, input;
        s32 filled_after, played_after, write_after;
        u8 underrun;
    };
    const Case cases[] = {
        {"forward", 100, 250, 1000, 2000, 1, 1000 - 140, 140, 2000, 0},
        {"wrap", 8176, 16, 1000, 500, 1, 968, 32, 500, 0},
        {"underrun", 0, 512, 100, 96, 1, 0, 96, 512, 1},
        {"underrun, input ended", 0, 512, 100, 96, 0, 0, 96, 96, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kVoice).word(kPlayPos, c.old_pos).word(kFilled, c.filled).word(kWritePos, c.write_pos)
            .word(kPlayedTotal, 0).byte(kStateBits, u8(c.input)).byte(kUnderrun, 0);
        play_position = c.reported;
        start(fn_8c036d48);
        EXPECT_EQ(u32(field(kPlayPos)), c.reported / 16 * 16);
        EXPECT_EQ(field(kFilled), c.filled_after);
        EXPECT_EQ(field(kPlayedTotal), c.played_after);
        EXPECT_EQ(field(kWritePos), c.write_after);
        EXPECT_EQ(mem.get8(kVoice + kUnderrun), c.underrun);
    }
}

}  // namespace
}  // namespace orvex::gen::test
