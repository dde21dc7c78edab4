// Sound-file player allocation, release and open: the table filling up, the kind-0 header parsed
// into the player, the dispatch by kind, and the default callbacks.
#include <gtest/gtest.h>

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/sound_file_player_open.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace sound::file_player::field;
using sound::file_player::kRecordSize;
using sound::file_player::kTable;

constexpr u32 kData = 0x8c300000;
constexpr u32 kDecodeChannels = 0x8c15b66c;

class PlayerOpen : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_02" || unit.name == "tavun_part_04" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    }
    u32 allocate() {
        ctx.r[4] = 0x0a0a;
        ctx.r[5] = 0x8c400000;
        ctx.r[6] = 8192;
        ctx.r[7] = 8192 + 32;
        EXPECT_TRUE(run(fn_8c04df10));
        return ctx.r[0];
    }
    // A kind-0 header of `bytes` bytes.
    void header(u16 length_field, u8 block, u8 bits, u8 channels, u16 loop_flag, u32 bytes = 48) {
        std::vector<u8> h(bytes, 0);
        h[0] = 0x80;
        h[2] = u8(length_field >> 8);
        h[3] = u8(length_field);
        h[4] = 3;
        h[5] = block;
        h[6] = bits;
        h[7] = channels;
        h[10] = 0xac;  // 44100
        h[11] = 0x44;
        h[14] = 0x10;  // 4096 samples
        h[16] = 0x01;  // cutoff 500
        h[17] = 0xf4;
        h[21] = 0x20;
        h[23] = u8(loop_flag);
        h[31] = 0x40;
        mem.put_bytes(kData, h);
    }
    u32 open(u32 player, u32 bytes = 48) {
        ctx.r[4] = player;
        ctx.r[5] = kData;
        ctx.r[6] = bytes;
        EXPECT_TRUE(run(fn_8c04e0f2));
        return ctx.r[0];
    }
    s32 word(u32 p, u32 off) const { return s32(mem.get32(p + off)); }
};

TEST_F(PlayerOpen, AllocationFillsTheTableAndReleaseFreesIt) {
    const u32 p = allocate();
    ASSERT_EQ(p, kTable);
    EXPECT_EQ(mem.get16(p + kInUse), 1u);
    EXPECT_NE(mem.get32(p + kChannel), 0u);
    EXPECT_EQ(mem.get32(p + kOwnerWord), 0x0a0au);
    EXPECT_EQ(mem.get32(p + kBuffer), 0x8c400000u);
    EXPECT_EQ(mem.get32(p + kPlanFn), 0x8c04dee0u);
    EXPECT_EQ(mem.get32(p + kPlanCtx), p);
    EXPECT_EQ(mem.get32(p + kReportFn), 0x8c04defeu);
    for (u32 k = 1; k < 8; ++k) EXPECT_EQ(allocate(), kTable + kRecordSize * k);
    EXPECT_EQ(allocate(), 0u);
    const u32 channel = mem.get32(p + kChannel);
    ctx.r[4] = p;
    ASSERT_TRUE(run(fn_8c04df9c));
    for (u32 i = 0; i < kRecordSize; i += 4) ASSERT_EQ(mem.get32(p + i), 0u);
    EXPECT_EQ(mem.get32(channel), 0u) << "its decode channel freed";
    mem.clear_logs();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c04df9c));
    EXPECT_TRUE(mem.stores.empty());
    ctx.r[4] = p;
    ctx.r[5] = 0x8c2a0000;
    ctx.r[6] = 0x55;
    ASSERT_TRUE(run(fn_8c04e1e8));
    EXPECT_EQ(mem.get32(p + kPlanFn), 0x8c2a0000u);
    EXPECT_EQ(mem.get32(p + kPlanCtx), 0x55u);
}

TEST_F(PlayerOpen, KindZeroHeader) {
    const u32 p = allocate();
    mem.put32(p + kLoopStartSample, 0x1111);
    header(0x20, 18, 4, 2, 0);
    EXPECT_EQ(open(p), 0x24u);
    EXPECT_EQ(mem.get16(p + sound::file_player::kOpened), 1u);
    EXPECT_EQ(mem.get8(p + kEncoding), 3u);
    EXPECT_EQ(mem.get8(p + kSampleBits), 4u);
    EXPECT_EQ(mem.get8(p + kChannelCount), 2u);
    EXPECT_EQ(mem.get8(p + kBlockBytes), 18u);
    EXPECT_EQ(mem.get32(p + kBlockSamples), 32u);
    EXPECT_EQ(mem.get32(p + kSampleRate), 44100u);
    EXPECT_EQ(mem.get32(p + kTotalSamples), 4096u);
    EXPECT_EQ(mem.get16(p + kCutoffHz), 500u);
    EXPECT_EQ(mem.get16(p + kLoopFlag), 0u);
    EXPECT_EQ(mem.get32(p + kLoopStartSample), 0x1111u) << "untouched without the loop part";
    EXPECT_EQ(mem.get32(p + kStepChannels), 2u);
    EXPECT_EQ(mem.get32(p + kStepBlockSamples), 32u);
    EXPECT_EQ(mem.get32(p + kStepRing), 8192u);
    EXPECT_EQ(mem.get32(p + kStepStride), 8192u + 32);
    EXPECT_EQ(mem.get32(p + 128), p + 76);
    EXPECT_EQ(mem.get16(p + kKind), 0u);
    // The default plan callback then reports the whole ring and file.
    ctx.r[4] = p;
    ctx.r[5] = 0x8c2b0000;
    ctx.r[6] = 0x8c2b0004;
    ctx.r[7] = 0x8c2b0008;
    ASSERT_TRUE(run(fn_8c04dee0));
    EXPECT_EQ(ctx.r[0], 0x8c400000u);
    EXPECT_EQ(mem.get_bytes(0x8c2b0000, 12), (std::vector<u8>{0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x10, 0, 0}));
    ctx.r[4] = p;
    ctx.r[6] = 100;
    ASSERT_TRUE(run(fn_8c04defe));
    EXPECT_EQ(word(p, kBufferPos), 100);
    EXPECT_EQ(word(p, kProducedTotal), 100);
    // Too short for the cutoff.
    EXPECT_EQ(open(p, 17), 0u);
}

TEST_F(PlayerOpen, DispatchByKind) {
    const u32 p = allocate();
    for (u32 a : {0x8c057812u, 0x8c057e08u, 0x8c0569feu, 0x8c05702cu}) stubs.stub(a, returns(1));
    stubs.stub(0x8c057638, returns(0x40));
    header(0x20, 18, 4, 1, 0);
    stubs.calls.clear();
    EXPECT_EQ(open(p), 0x24u) << "0x80 0x00 is kind 0 before any test";
    EXPECT_TRUE(stubs.calls_to(0x8c057812).empty());
    mem.put8(kData, 0x52);
    EXPECT_EQ(open(p), 0x40u);
    EXPECT_EQ(stubs.calls_to(0x8c057638).at(0).r[1], kData);
    for (u32 a : {0x8c057812u, 0x8c057e08u, 0x8c0569feu, 0x8c05702cu}) stubs.stub(a, returns(0));
    EXPECT_EQ(open(p), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
