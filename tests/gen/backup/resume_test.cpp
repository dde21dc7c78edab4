// Runs resumed at a loop head or a call's return address continue where the native stack was
// unwound: the loops' state lies in guest registers and the frames on the guest stack.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/stats_rollover.h"
#include "tests/gen/backup/stats_fixture.h"

namespace orvex::gen::test {
namespace {

class Resume : public StatsTest {
protected:
    // Lays out the words of a frame from r15 upward and points r15 at them.
    void frame(const std::vector<u32>& words) {
        ctx.r[15] = kStackTop - 4 * u32(words.size());
        mem.put_words(ctx.r[15], words);
    }
};

TEST_F(Resume, ChecksumContinuesAtItsLoopHead) {
    constexpr u32 kData = 0x8c400000;
    mem.put_bytes(kData, {1, 2, 3, 4, 5, 6, 7, 8});
    // The register after three bytes, then the rest from the loop head.
    const u32 whole = call(fn_8c0fd38a, kData, 8);
    u32 c = 0xffffffff;
    for (u32 i = 0; i < 3; ++i) {
        c ^= mem.get8(kData + i);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    ctx.r[2] = c;
    ctx.r[4] = kData + 3;
    ctx.r[5] = 5;
    fn_8c0fd38a__resume(ctx, mem, 0x8c0fd39c);
    EXPECT_EQ(ctx.r[0], whole);
}

TEST_F(Resume, CompareContinuesAtItsLoopHeadAndRestoresItsFrame) {
    mem.add_device(backup::kArea, backup::kArea + 16, 0);
    for (u32 i = 0; i < 4; ++i) mem.queue_reads(backup::kArea + 0x40 + i, {u8(0x10 + i)});
    mem.put_bytes(0x8c400000, {0x10, 0x11, 0x12, 0x99});
    // The frame as the compare left it: pr, r12, r13, r14 from r15 up; two bytes compared.
    frame({0x8c0f0004, 0x1212, 0x1313, 0x1414});
    ctx.r[12] = 4, ctx.r[13] = 0x8c400000, ctx.r[14] = 0x40, ctx.r[1] = 2;
    fn_8c0fd19c__resume(ctx, mem, 0x8c0fd19c + 0x54);
    EXPECT_EQ(ctx.r[0], backup::kRefused);  // the last byte differs
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, 0x8c0f0004u);
    EXPECT_EQ(ctx.r[14], 0x1414u);
}

TEST_F(Resume, RollOverContinuesItsDropLoop) {
    build_stats(28, 2);
    build_play_time(0);
    mem.put8(S::kBlock + S::kDayCount, 28);
    mem.put8(S::kBlock + S::kCurrentDaily, 28);
    // Entries 0 to 4 already moved down; entry 5 is next. Words: new-month 0, new-day 1, then
    // the pushes pr, r10, r13, r14.
    std::vector<std::vector<u8>> entries;
    for (u32 j = 0; j < 28; ++j) entries.push_back(mem.get_bytes(daily(j), 40));
    today.day = 8;
    frame({0, 1, 0x8c0f0004, 0xa0a0, 0x1313, 0x1414});
    ctx.r[10] = 0, ctx.r[13] = 1, ctx.r[14] = 5;
    fn_8c10072c__resume(ctx, mem, 0x8c1007a0);
    for (u32 j = 5; j < 27; ++j) {
        std::vector<u8> moved = mem.get_bytes(daily(j) + 4, 36);
        EXPECT_EQ(moved, std::vector<u8>(entries[j + 1].begin() + 4, entries[j + 1].end())) << j;
    }
    EXPECT_EQ(mem.get32(daily(27) + D::kDate), today.word());
    EXPECT_EQ(write_offsets().size(), 4u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.r[14], 0x1414u);
    EXPECT_EQ(ctx.r[10], 0xa0a0u);
}

}  // namespace
}  // namespace orvex::gen::test
