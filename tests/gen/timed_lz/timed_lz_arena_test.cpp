// The arena instance of the time-sliced LZ decoder on a synthetic length table: slice by slice
// with budget 0, in one call with a large budget, its edge cases and its bounds.
#include <gtest/gtest.h>

#include <vector>

#include "gen/guest.h"
#include "gen/records/timed_lz.h"
#include "gen/tavun_part_14/timed_lz_arena.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace timed_lz;

constexpr u32 kBlock = 0x8c400000, kBuffer = 0x8c410000, kArena = 0x8c420000, kDone = 0x8c430000;
constexpr u32 kAlloc = 0x8c02364e, kTicks = 0x8c021dfe, kElapsed = 0x8c021e08;
// Length of match nibble n: n + 1 for 0 to 15, except nibble 14 (0) and 13 (20).
constexpr u8 kLengths[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 0, 16};

struct Group {
    u8 flags;
    std::vector<u8> items;
};

class TimedLzArena : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 k = 0; k < 16; ++k) mem.put8(kLengthTable + k, kLengths[k]);
        mem.put32(kFrameStartTick, 1000);
        stubs.stub(kAlloc, {.r0 = kBuffer});
        stubs.stub(kTicks, {.r0 = 5000});
    }
    void block(u32 size, const std::vector<Group>& groups) {
        std::vector<u8> bytes;
        for (const Group& g : groups) {
            bytes.push_back(g.flags);
            bytes.insert(bytes.end(), g.items.begin(), g.items.end());
        }
        mem.put32(kBlock, size);
        mem.put_bytes(kBlock + 4, bytes);
        for (u32 k = 0; k < 512; ++k) mem.put8(kBuffer - 64 + k, 0xcc);
    }
    // One call; the elapsed tick count the timer pair reports.
    void call(u32 buffer, u32 budget, u32 elapsed = 0) {
        stubs.stub(kElapsed, {.r0 = elapsed});
        fill_registers();
        ctx.r[4] = kBlock;
        ctx.r[5] = buffer;
        ctx.r[6] = budget;
        ctx.r[7] = kArena;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], kDone);
        mem.put8(kDone, 0x55);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ee75c));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
        ctx.r[15] += 4;
    }
    std::vector<u8> out(u32 n) const { return mem.get_bytes(kBuffer, n); }
    static Group literals(u8 first) {
        Group g{0x00, {}};
        for (u8 k = 0; k < 8; ++k) g.items.push_back(u8(first + k));
        return g;
    }
};

TEST_F(TimedLzArena, BudgetZeroDecodesOneGroupPerCall) {
    block(24, {literals(1), literals(9), literals(17)});
    call(0, 0);
    EXPECT_EQ(ctx.r[0], kBuffer);
    EXPECT_EQ(mem.get8(kDone), 0);
    const auto allocs = stubs.calls_to(kAlloc);
    ASSERT_EQ(allocs.size(), 1u);
    EXPECT_EQ(allocs[0].r[0], kArena);
    EXPECT_EQ(allocs[0].r[1], 32u + 0);  // (24 & ~31) + 32
    EXPECT_EQ(mem.get32(kArenaRemaining), 16u);
    // Later calls ignore r4 and r7 and give r5 back.
    mem.put32(kBlock + 0x100, 0);
    call(kBuffer, 0, 1);
    EXPECT_EQ(mem.get8(kDone), 0);
    call(kBuffer, 0, 0xffffffff);
    EXPECT_EQ(ctx.r[0], kBuffer);
    EXPECT_EQ(mem.get8(kDone), 1);
    EXPECT_EQ(mem.get32(kArenaSrc), 0u);
    EXPECT_EQ(mem.get32(kArenaOut), kBuffer + 24);
    std::vector<u8> want;
    for (u8 k = 1; k <= 24; ++k) want.push_back(k);
    EXPECT_EQ(out(24), want);
    EXPECT_EQ(stubs.calls_to(kAlloc).size(), 1u);
    // The elapsed count is taken from this call's start tick, the frame's start.
    const auto elapsed = stubs.calls_to(kElapsed);
    ASSERT_EQ(elapsed.size(), 2u);
    EXPECT_EQ(elapsed[0].r[0], 1000u);
    EXPECT_EQ(elapsed[0].r[1], 5000u);
}

TEST_F(TimedLzArena, OneLongCallKeepsTheStackDepth) {
    plain_only("measures the native guest depth at each timer read");
    std::vector<Group> groups;
    for (u32 g = 0; g < 40; ++g) groups.push_back(literals(u8(g * 8)));
    block(320, groups);
    std::vector<u32> depths;
    stubs.stub(kTicks, {.action = [&](sh4::Ctx& c, Memory&) {
                            depths.push_back(guest_depth());
                            c.r[0] = 5000;
                        }});
    call(0, 1000000, 10);
    EXPECT_EQ(mem.get8(kDone), 1);
    ASSERT_EQ(depths.size(), 39u);
    for (u32 d : depths) EXPECT_EQ(d, depths[0]);
    for (u32 k = 0; k < 320; ++k) ASSERT_EQ(mem.get8(kBuffer + k), u8(k)) << k;
    EXPECT_EQ(mem.get8(kBuffer + 320), 0xcc);
}

TEST_F(TimedLzArena, MatchesAndEdgeCases) {
    struct Case {
        const char* name;
        u32 size;
        std::vector<Group> groups;
        std::vector<u8> output;
        s32 remaining;
    };
    const Case cases[] = {
        {"size 0 still decodes the first group", 0, {literals(1)}, {1, 2, 3, 4, 5, 6, 7, 8}, -8},
        {"distance 1 length 16 repeats the last byte",
         24, {{0x40, {7, 0xff, 1, 2, 3, 4, 5, 6}}},
         {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1, 2, 3, 4, 5, 6}, 1},
        {"lengths 0 and 20 copy nothing but count", 28, {{0x60, {9, 0xfe, 0xfd, 1, 2, 3, 4, 5}}},
         {9, 1, 2, 3, 4, 5}, 28 - 1 - 0 - 20 - 5},
        {"distance 2 length 3 overlaps its output", 11, {{0x20, {1, 2, 0xe2, 3, 4, 5, 6, 7}}},
         {1, 2, 1, 2, 1, 3, 4, 5, 6, 7}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Group> groups = c.groups;
        groups.push_back(literals(100));  // a second group, not reached by budget 0
        block(c.size, groups);
        call(0, 0, 5);
        EXPECT_EQ(out(u32(c.output.size())), c.output);
        EXPECT_EQ(s32(mem.get32(kArenaRemaining)), c.remaining);
        EXPECT_EQ(mem.get8(kDone), c.remaining <= 0 ? 1 : 0);
    }
}

TEST_F(TimedLzArena, BoundsOfTheBuffer) {
    // A match reaching before the buffer reads 0; writes past (size & ~31) + 32 are dropped while
    // the output position still advances.
    block(8, {{0x80, {0x00, 1, 2, 3, 4, 5, 6, 7}}});  // distance 16 at the start, length 1
    call(0, 0);
    EXPECT_EQ(out(8), (std::vector<u8>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(mem.get8(kBuffer - 16), 0xcc);
    // 40 bytes of matches into a 32-byte buffer.
    block(1, {{0xff, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}}});
    call(0, 0);
    EXPECT_EQ(mem.get32(kArenaOut), kBuffer + 128);
    for (u32 k = 0; k < 32; ++k) EXPECT_EQ(mem.get8(kBuffer + k), 0) << k;
    for (u32 k = 32; k < 160; ++k) EXPECT_EQ(mem.get8(kBuffer + k), 0xcc) << k;
    EXPECT_EQ(mem.get8(kDone), 1);
}

TEST_F(TimedLzArena, FailedAllocation) {
    stubs.stub(kAlloc, {.r0 = 0});
    block(64, {literals(1)});
    call(0, 0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kDone), 1);
    EXPECT_EQ(mem.get32(kArenaBlock), kBlock);
    EXPECT_EQ(mem.get32(kArenaRemaining), 64u);
    EXPECT_EQ(mem.get32(kArenaSrc), kBlock + 4);
    EXPECT_EQ(mem.get32(kArenaOut), 0u);
    EXPECT_TRUE(stubs.calls_to(kTicks).empty());
}

}  // namespace
}  // namespace orvex::gen::test
