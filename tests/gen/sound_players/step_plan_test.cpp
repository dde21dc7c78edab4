// Kind-0 step planning and ring fold: the block count from chunk, file end, ring end and room;
// the decode requests for one and two channels; the accounting at the file's end; the fold of
// samples written past the ring's end.
#include <gtest/gtest.h>

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/sound_file_step_plan.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace sound::file_player::field;

constexpr u32 kPlayer = 0x8c159668;
constexpr u32 kBuffer = 0x8c400000;
constexpr u32 kRequest1 = 0x8c057f2a, kRequest2 = 0x8c057f48, kQueue = 0x8c057f66, kDecoded = 0x8c057f9c;

class StepPlan : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0fc218u, 0x8c0fc374u, 0x8c04e340u, 0x8c04e36cu, 0x8c04e45eu, 0x8c04e48cu, 0x8c04e4c0u})
            stubs.allow(a);
        for (u32 a : {kRequest1, kRequest2, kQueue}) stubs.stub(a, returns(1));
        stubs.stub(kDecoded, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = decoded; }});
        mem.record(kPlayer).word(kChannel, 0x8c15b66c).word(kChunkSource, 0x8c300000)
            .word(kStepBlockSamples, 32).word(kStepBlockBytes, 18).word(kStepBuffer, kBuffer)
            .word(kStepRing, 4096).word(kRingSamples, 4096).word(kStepStride, 4128).word(kChannelStride, 4128);
    }
    void plan(u32 channels, u32 units, u32 remaining, u32 write_pos, u32 free) {
        mem.record(kPlayer).word(kStepChannels, channels).word(kChunkUnits, units).word(kRemainingSamples, remaining)
            .word(kWritePos, write_pos).word(kFreeSamples, free);
        stubs.calls.clear();
        ctx.r[4] = kPlayer;
        ASSERT_TRUE(run(fn_8c04e3a2));
    }
    void account() {
        ctx.r[4] = kPlayer;
        ASSERT_TRUE(run(fn_8c04e4d8));
    }
    u32 decoded = 0;
};

TEST_F(StepPlan, BlockCounts) {
    struct Case {
        const char* name;
        u32 units, remaining, write_pos, free;
        u32 blocks;
    };
    const Case cases[] = {
        {"file end", 10, 100, 0, 4096, 4},
        {"chunk", 3, 10000, 0, 4096, 3},
        {"ring end", 10, 10000, 4090, 4096, 1},
        {"no room", 10, 10000, 0, 31, 0},
        {"nothing left", 10, 0, 0, 4096, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plan(1, c.units, c.remaining, c.write_pos, c.free);
        ASSERT_EQ(stubs.calls_to(kRequest1).size(), 1u);
        const StubCall q = stubs.calls_to(kRequest1)[0];
        EXPECT_EQ((std::vector<u32>{q.r[0], q.r[1], q.r[2], q.r[3]}),
                  (std::vector<u32>{0x8c15b66c, 0x8c300000, c.blocks, kBuffer + 2 * c.write_pos}));
        EXPECT_EQ(stubs.calls_to(kQueue).size(), 1u);
    }
    plan(2, 20, 10000, 8, 4096);
    ASSERT_EQ(stubs.calls_to(kRequest2).size(), 1u);
    const StubCall q = stubs.calls_to(kRequest2)[0];
    EXPECT_EQ(q.r[2], 20u) << "10 blocks per channel";
    EXPECT_EQ(q.stack[0], kBuffer + 16 + 2 * 4128);
    plan(0, 20, 10000, 0, 4096);
    EXPECT_EQ(stubs.calls_to(kRequest1).at(0).r[2], 0u) << "no channels: the runtime's division gives 0";
}

TEST_F(StepPlan, AccountingAndFold) {
    // File end: 4 blocks of 32 for 100 samples.
    mem.record(kPlayer).word(kStepChannels, 1).word(kRemainingSamples, 100).word(kWritePos, 0);
    decoded = 4;
    account();
    EXPECT_EQ(mem.get32(kPlayer + kStepSamples), 100u);
    EXPECT_EQ(mem.get32(kPlayer + kStepBytes), 72u);
    // Past the ring's end: 26 samples move to the start.
    for (u32 i = 0; i < 32; ++i) mem.put16(kBuffer + 2 * (4096 + i), u16(0x100 + i));
    mem.record(kPlayer).word(kRemainingSamples, 10000).word(kWritePos, 4090);
    decoded = 1;
    mem.clear_logs();
    account();
    EXPECT_EQ(mem.get32(kPlayer + kStepSamples), 32u);
    for (u32 i = 0; i < 26; ++i) EXPECT_EQ(mem.get16(kBuffer + 2 * i), 0x100 + i) << i;
    EXPECT_EQ(mem.get16(kBuffer + 2 * 26), 0u);
    // Two channels: 20 blocks decoded count 10 per channel.
    mem.record(kPlayer).word(kStepChannels, 2).word(kWritePos, 4000);
    for (u32 i = 0; i < 32; ++i) mem.put16(kBuffer + 2 * 4128 + 2 * (4096 + i), u16(0x200 + i));
    decoded = 20;
    account();
    EXPECT_EQ(mem.get32(kPlayer + kStepSamples), 320u);
    for (u32 i = 0; i < 224; i += 37) {
        if (i < 32) EXPECT_EQ(mem.get16(kBuffer + 2 * 4128 + 2 * i), 0x200 + i) << i;
    }
    // Ending exactly at the ring's end folds nothing.
    mem.record(kPlayer).word(kStepChannels, 1).word(kWritePos, 4096 - 32);
    decoded = 1;
    mem.clear_logs();
    account();
    for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address >= kBuffer && s.address < kBuffer + 0x10000);
}

}  // namespace
}  // namespace orvex::gen::test
