// The two resets of the computer-opponent block: their stores in the guest's order, what they
// keep, and the frame count moving to the previous-frames field.
#include "gen/tavun_part_13/cpu_work_area.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

class CpuWorkArea : public CpuTest {
protected:
    void fill_block(u8 v) {
        for (u32 off = 0x208; off < 0x264; ++off) mem.put8(kFighter + off, v);
    }
};

TEST_F(CpuWorkArea, BlockResetStoresInOrderAndKeepsTheRest) {
    fill_block(0xa5);
    reset_run();
    ctx.r[4] = kFighter;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0e23bc));
    const u32 pc = 0x8c0e23bc;
    auto at = [&](u32 off, u32 size, u64 v) { return store(kFighter + off, size, v, pc); };
    EXPECT_EQ(effects(), (std::vector<StoreRecord>{
                             at(0x208, 4, 0), at(0x20c, 2, 0), at(0x20e, 2, 0), at(0x210, 1, 0),
                             at(0x211, 1, 0), at(0x214, 4, 1), at(0x218, 4, 1), at(0x21c, 1, 255),
                             at(0x220, 4, 0), at(0x224, 2, 0), at(0x226, 2, 0), at(0x230, 4, 0),
                             at(0x234, 2, 0), at(0x238, 4, 0), at(0x23c, 4, 0), at(0x240, 2, 0),
                             at(0x242, 2, 0), at(0x244, 2, 0), at(0x228, 2, 0), at(0x22a, 2, 0),
                             at(0x248, 2, 0), at(0x24a, 2, 0), at(0x22c, 2, 0), at(0x254, 1, 0),
                             at(0x24c, 2, 0), at(0x25e, 1, 0), at(0x25f, 1, 0), at(0x260, 1, 0)}));
    EXPECT_EQ(mem.get32(kFighter + kScan), 0xa5a5a5a5u);
    EXPECT_EQ(mem.get16(kFighter + kReactionTimer), 0xa5a5u);
    for (u32 off = 0x255; off <= 0x25d; ++off) EXPECT_EQ(mem.get8(kFighter + off), 0xa5u) << off;
    expect_kept(before, {0, 1, 2});
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(CpuWorkArea, CommandEndMovesTheFrameCountFirstAndClearsOnlyTheWatchBit) {
    struct Case {
        u16 frames;
        u32 flags23c;
    };
    for (const Case& c : {Case{2401, 0xffffffff}, Case{0, 0x20000}, Case{0x8000, 0x1234}}) {
        SCOPED_TRACE(c.frames);
        fill_block(0x5a);
        mem.put16(kFighter + kCommandFrames, c.frames);
        set_flags23c(c.flags23c);
        reset_run();
        ctx.r[4] = kFighter;
        ASSERT_TRUE(run(fn_8c0e2a4a));
        const u32 pc = 0x8c0e2a4a;
        auto at = [&](u32 off, u32 size, u64 v) { return store(kFighter + off, size, v, pc); };
        EXPECT_EQ(effects(), (std::vector<StoreRecord>{
                                 at(0x244, 2, c.frames), at(0x242, 2, 0), at(0x211, 1, 0),
                                 at(0x214, 4, 1), at(0x226, 2, 0), at(0x228, 2, 0), at(0x22a, 2, 0),
                                 at(0x22c, 2, 0), at(0x234, 2, 0), at(0x238, 4, 0),
                                 at(0x23c, 4, c.flags23c & ~0x20000u), at(0x248, 2, 0),
                                 at(0x24a, 2, 0), at(0x24c, 2, 0), at(0x25f, 1, 0), at(0x260, 1, 0)}));
        EXPECT_EQ(mem.get8(kFighter + kStartDelay), 0x5au);
        EXPECT_EQ(mem.get32(kFighter + kScript), 0x5a5a5a5au);
    }
}

}  // namespace
}  // namespace orvex::gen::test
