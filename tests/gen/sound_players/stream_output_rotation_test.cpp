// Stream output ring rotation over a fake sound RAM: the memory-block set-up and start stubs copy
// into it at once (immediate transfers) and the sound-RAM reader copies out of it. Reclaim, skip
// and the partial rotation are checked by the rings' contents against a plain rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "gen/records/libc.h"
#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/stream_output_rotation.h"
#include "gen/tavun_part_04/stream_output_transfers.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace stream_output;

constexpr u32 kOut = 0x8c15911c;
constexpr u32 kMessage = 0x8c04ea0e, kSetUp = 0x8c01bb58, kStartCopy = 0x8c0320dc, kRead = 0x8c055908,
              kModeRead = 0x8c0558c8, kModeSet = 0x8c01bbf8;
constexpr u32 kRingBytes = 0x4000;
constexpr u32 kBuffers[2] = {0x1fbfc0, 0x1f7f80};

class RingRotation : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04d910u, 0x8c04dae0u, 0x8c04dc2eu, 0x8c04dc74u, 0x8c0fc218u, 0x8c0fc374u})
            stubs.allow(a);
        stubs.stub(kMessage, returns(0));
        stubs.stub(kSetUp, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory&) { setups[c.r[4]] = {c.r[5], c.r[6]}; }});
        stubs.stub(kStartCopy, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                                    const auto [source, bytes] = setups.at(c.r[4]);
                                    for (u32 i = 0; i < bytes; ++i) sound_ram.at(c.r[5] + i) = m.read8(source + i);
                                }});
        stubs.stub(kRead, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                               for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[5] + i, sound_ram.at(c.r[4] + i));
                           }});
        stubs.stub(kModeRead, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], mode); }});
        stubs.stub(kModeSet, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory&) { mode = c.r[4]; }});
        reset();
    }
    // A two-channel 16-bit output whose rings hold a pattern that differs per byte and chunk.
    void reset() {
        stubs.calls.clear();
        mem.record(kOut).word(kChannels, 2).word(kBits, 16).word(kBufferBytes, kRingBytes)
            .word(kBufferAddr, kBuffers[0]).word(kBufferAddr + 4, kBuffers[1])
            .word(kBlockA, 0x8c2d0010).word(kBlockA + 4, 0x8c2d0020).word(kPadSamples, 77);
        for (u32 c = 0; c < 2; ++c)
            for (u32 j = 0; j < kRingBytes + 32; ++j) sound_ram[kBuffers[c] + j] = u8(j * 7 + j / 256 + 3 * c);
    }
    std::vector<u8> ring(u32 channel) const {
        const auto begin = sound_ram.begin() + kBuffers[channel];
        return {begin, begin + kRingBytes};
    }
    // The ring rotated toward its start by `bytes`.
    std::vector<u8> rotated(const std::vector<u8>& before, u32 bytes) const {
        std::vector<u8> out = before;
        std::rotate(out.begin(), out.begin() + bytes % kRingBytes, out.end());
        return out;
    }
    std::size_t writes() const { return stubs.calls_to(kStartCopy).size(); }
    std::size_t reads() const { return stubs.calls_to(kRead).size(); }
    std::vector<u32> mode_sets() const {
        std::vector<u32> out;
        for (const StubCall& call : stubs.calls_to(kModeSet)) out.push_back(call.r[0]);
        return out;
    }

    std::vector<u8> sound_ram = std::vector<u8>(0x200000);
    std::map<u32, std::pair<u32, u32>> setups;  // handle: source, bytes
    u32 mode = 0;
};

TEST_F(RingRotation, PowerOfTwoDivisor) {
    constexpr u32 kWord = 0x8c310000;
    const std::vector<std::pair<s32, u32>> cases = {{12, 4}, {7, 1}, {64, 64}, {256, 128}, {-8, 8},
                                                    {0, 0}, {96, 32}, {128, 128}, {1, 1}};
    for (const auto& [n, want] : cases) {
        mem.put32(kWord, 0xdead);
        ctx.r[5] = u32(n);
        ctx.r[6] = kWord;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c04dc2e));
        EXPECT_EQ(mem.get32(kWord), want) << n;
        expect_kept(before, {0, 1});
    }
}

struct RotationCase {
    const char* name;
    bool reclaim;
    u32 bits, position, mode;
    u32 result, result_word, pad_samples, chunks, reads_per_channel;
};

TEST_F(RingRotation, ReclaimAndSkip) {
    constexpr u32 kWord = 0x8c310000;
    const std::vector<RotationCase> cases = {
        {"reclaim inside a chunk", true, 16, 1000, 0, 24, 1024, 24, 8, 64 + 8},
        {"reclaim on a boundary", true, 16, 1024, 0, 0, 1024, 0, 8, 64 + 8},
        {"reclaim of the last 8-bit sample", true, 8, 16383, 0, 1, 16384, 1, 64, 64 + 64},
        {"reclaim keeps queued transfers", true, 16, 1000, 1, 24, 1024, 24, 8, 64 + 8},
        {"reclaim at 0", true, 16, 0, 0, 0, 0, 0, 0, 0},
        {"skip inside a chunk", false, 16, 1000, 0, 896, 0, 24, 7, 64 + 1},
        {"skip to a boundary", false, 16, 1024, 1, 1024, 0, 128, 8, 64 + 8},
        {"skip of 4-bit data", false, 4, 1600, 0, 1536, 0, 448, 3, 64 + 1},
    };
    for (const RotationCase& t : cases) {
        SCOPED_TRACE(t.name);
        reset();
        mem.put32(kOut + kBits, t.bits);
        mem.put32(libc::kErrno, 0);
        mem.put32(kWord, 0xdead);
        mode = t.mode;
        const std::vector<u8> before[2] = {ring(0), ring(1)};
        stubs.calls.clear();
        ctx.r[4] = kOut;
        ctx.r[5] = t.position;
        ctx.r[6] = kWord;
        ASSERT_TRUE(run(t.reclaim ? fn_8c04dd88 : fn_8c04de28));
        EXPECT_EQ(ctx.r[0], t.result);
        EXPECT_EQ(ctx.r[15], kStackTop);
        if (t.reclaim) {
            EXPECT_EQ(mem.get32(kWord), t.result_word);
        }
        EXPECT_EQ(mem.get32(kOut + kPadSamples), t.pad_samples);
        for (u32 c = 0; c < 2; ++c) EXPECT_EQ(ring(c), rotated(before[c], 256 * t.chunks)) << c;
        EXPECT_EQ(writes(), t.reads_per_channel ? 2 * 64u : 0u);
        EXPECT_EQ(reads(), 2 * t.reads_per_channel);
        EXPECT_EQ(mode_sets(), (std::vector<u32>{0, t.mode}));
        EXPECT_EQ(mode, t.mode);
        // Reclaim at 0 divides the cycle's steps by 0: the runtime's mark stays behind.
        EXPECT_EQ(mem.get32(libc::kErrno), t.position == 0 ? libc::kErrZeroDivisor : 0u);
    }
}

TEST_F(RingRotation, SkipWithinTheFirstChunkChangesNothing) {
    mode = 1;
    const std::vector<u8> before = ring(0);
    ctx.r[4] = kOut;
    ctx.r[5] = 100;
    ASSERT_TRUE(run(fn_8c04de28));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kOut + kPadSamples), 77u);
    EXPECT_TRUE(stubs.calls_to(kModeRead).empty());
    EXPECT_TRUE(stubs.calls_to(kModeSet).empty());
    EXPECT_EQ(ring(0), before);
    EXPECT_EQ(reads() + writes(), 0u);
}

TEST_F(RingRotation, PartialRotation) {
    const std::vector<std::pair<u32, u32>> cases = {{1000, 104}, {1024, 0}, {127, 127}};
    for (const auto& [position, rest] : cases) {
        reset();
        const std::vector<u8> before = ring(1), other = ring(0);
        stubs.calls.clear();
        ctx.r[4] = kOut;
        ctx.r[5] = 1;
        ctx.r[6] = position;
        ASSERT_TRUE(run(fn_8c04db68));
        EXPECT_EQ(ring(1), rotated(before, 2 * rest)) << position;
        EXPECT_EQ(ring(0), other);
        EXPECT_EQ(writes(), rest ? 65u : 0u);
        EXPECT_EQ(reads(), rest ? 65u : 0u);
        EXPECT_TRUE(stubs.calls_to(kModeSet).empty());
        if (rest) {
            // The last chunk is short by the saved samples, which go to the end of the ring.
            EXPECT_EQ(stubs.calls_to(kSetUp).at(63).r[2], 2 * (128 - rest));
            EXPECT_EQ(stubs.calls_to(kStartCopy).at(64).r[1], kBuffers[1] + kRingBytes - 2 * rest);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
