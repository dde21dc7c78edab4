// RAM arenas: set-up, next-fit allocation from the tail, release with merges, resize with its
// pre-check, zeroed allocation, statistics and the table entries.
#include <gtest/gtest.h>

#include "gen/records/arena.h"
#include "gen/tavun_part_01/arena.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

using namespace arena;

constexpr u32 kRecord = 0x8c300000;
constexpr u32 kPool = 0x8c310000;
constexpr u32 kPoolBytes = 0x1000;  // 128 units

class Arenas : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_words(kDefaultTable, {kAllocate, kRelease, kAllocateZeroed, kResize});
        for (u32 own : {0x8c0235c4u, 0x8c0236fcu, 0x8c02364eu, 0x8c0fc4f4u}) stubs.allow(own);
        // The block move's entry table of the program image (count n enters step 16 - n / 4).
        for (u32 n = 4; n <= 64; n += 4) mem.put32(0x8c0fc554 + n, 0x8c0fc512 + 4 * (16 - n / 4));
    }

    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    void set_up(u32 record = kRecord, u32 pool = kPool, u32 size = kPoolBytes) {
        call(fn_8c023584, record, pool, size);
    }
    u32 alloc(u32 bytes, u32 record = kRecord) { return call(fn_8c02364e, record, bytes); }
    void release(u32 payload, u32 record = kRecord) { call(fn_8c0236fc, record, payload); }
    u32 resize(u32 payload, u32 bytes) { return call(fn_8c0237a2, kRecord, payload, bytes); }
    std::pair<u32, u32> stats(u32 record = kRecord) {
        call(fn_8c0235da, record, 0x8c3f0000, 0x8c3f0004);
        return {mem.get32(0x8c3f0000), mem.get32(0x8c3f0004)};
    }
    u32 cursor(u32 record = kRecord) { return mem.get32(record + kCursor); }
};

TEST_F(Arenas, SetUpMakesOneBlockOfTheWholePool) {
    ctx.sr = 0x40000000 | (5 << 4);
    set_up(kRecord, kPool + 5, kPoolBytes + 0x10);
    const u32 start = kPool + 32;
    EXPECT_EQ(mem.get32(kRecord + kPoolStart), start);
    EXPECT_EQ(mem.get32(kRecord + kPoolSize), kPoolBytes) << "size rounded down, not reduced";
    EXPECT_EQ(mem.get32(kRecord + kTable), kDefaultTable);
    EXPECT_EQ(mem.get32(kRecord + kSentinelNext), start);
    EXPECT_EQ(mem.get32(kRecord + kSentinelSize), 0u);
    EXPECT_EQ(mem.get32(start + kBlockSize), kPoolBytes / 32);
    EXPECT_EQ(mem.get32(start + kBlockNext), kRecord);
    EXPECT_EQ(cursor(), kRecord);
    EXPECT_EQ(stats(), (std::pair<u32, u32>{kPoolBytes - 32, kPoolBytes - 32}));
    EXPECT_EQ((ctx.sr >> 4) & 15, 5u) << "the caller's mask level comes back";
}

TEST_F(Arenas, AllocationsComeFromTheTailAndMergeBackOnRelease) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        set_up();
        const u32 a = alloc(100);  // 5 units
        EXPECT_EQ(a, kPool + (128 - 5) * 32 + 32);
        EXPECT_EQ(cursor(), kRecord);
        const u32 b = alloc(0);  // the header alone
        EXPECT_EQ(b, a - 32);
        EXPECT_EQ(mem.get32(b - 32 + kBlockSize), 1u);
        EXPECT_EQ(mem.get32(kPool + kBlockSize), 128u - 6) << "the front keeps its header";
        EXPECT_EQ(stats(), (std::pair<u32, u32>{(128 - 7) * 32, (128 - 7) * 32}));
        release(reverse ? b : a);
        release(reverse ? a : b);
        EXPECT_EQ(stats(), (std::pair<u32, u32>{kPoolBytes - 32, kPoolBytes - 32}));
        EXPECT_EQ(mem.get32(kPool + kBlockSize), 128u);
    }
}

TEST_F(Arenas, ReleaseBetweenTwoFreeBlocksMergesAllThree) {
    set_up();
    const u32 a = alloc(32);  // 2 units each, from the tail: a above b above c
    const u32 b = alloc(32);
    const u32 c = alloc(32);
    (void)c;
    release(a);
    release(0);  // nothing
    EXPECT_EQ(stats().first, (128 - 6) * 32) << "the front block and a, not adjacent";
    release(c);
    release(b);
    EXPECT_EQ(stats(), (std::pair<u32, u32>{kPoolBytes - 32, kPoolBytes - 32}));
}

TEST_F(Arenas, ExhaustionGivesZeroAndKeepsTheCursor) {
    set_up();
    alloc(64);
    const u32 before = cursor();
    EXPECT_EQ(alloc(kPoolBytes), 0u);
    EXPECT_EQ(cursor(), before);
}

TEST_F(Arenas, ZeroedAllocationClearsWordsThenTheShortTail) {
    set_up();
    for (u32 i = 0; i < kPoolBytes; ++i) mem.put8(kPool + i, 0xcc);
    set_up();
    mem.clear_logs();
    const u32 p = call(fn_8c02393e, kRecord, 1, 3);
    ASSERT_NE(p, 0u);
    std::vector<std::pair<u32, u32>> payload_stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= p && s.address < p + 32) payload_stores.push_back({s.address, s.size});
    EXPECT_EQ(payload_stores,
              (std::vector<std::pair<u32, u32>>{{p, 4}, {p, 1}, {p + 1, 1}, {p + 2, 1}}));
    EXPECT_EQ(mem.get32(p), 0u);
    EXPECT_EQ(mem.get8(p + 4), 0xcc);

    mem.clear_logs();
    const u32 q = call(fn_8c02393e, kRecord, 5, 0);
    ASSERT_NE(q, 0u);
    EXPECT_EQ(mem.get32(q - 32 + kBlockSize), 1u);
    for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address >= q && s.address < q + 32);
}

// The clearing loops poll at their heads, as the heap's zeroed allocation does, and resume there.
TEST_F(Arenas, ZeroedAllocationResumesItsClearingLoops) {
    struct Case {
        u32 count, size, head;
    };
    for (const Case& c : {Case{1, 64, 0x8c02396a}, Case{1, 3, 0x8c02397e}}) {
        SCOPED_TRACE(c.head);
        for (u32 i = 0; i < kPoolBytes; ++i) mem.put8(kPool + i, 0xcc);
        set_up();
        ctx.r[4] = kRecord;
        ctx.r[5] = c.count;
        ctx.r[6] = c.size;
        ASSERT_TRUE(run_switched_at(hooks, ctx, mem, fn_8c02393e, fn_8c02393e__resume, c.head, 2));
        const u32 p = ctx.r[0];
        ASSERT_NE(p, 0u);
        for (u32 i = 0; i < std::max(c.size, 4u); ++i) EXPECT_EQ(mem.get8(p + i), 0) << i;
        if (c.size < 4) {
            EXPECT_EQ(mem.get8(p + 4), 0xcc) << "a short tail clears one word";
        }
        EXPECT_TRUE(hooks.resumed.empty());
        EXPECT_EQ(ctx.r[15], kStackTop);
        hooks.poll_every_check = false;
        ctx.deadline = sh4::kNoDeadline;
    }
}

TEST_F(Arenas, ResizeMovesThePayloadAndRefusesWhatCannotFit) {
    set_up();
    const u32 a = alloc(64);  // 3 units
    for (u32 i = 0; i < 64; ++i) mem.put8(a + i, u8(i + 1));
    const u32 grown = resize(a, 128);  // 5 units: fits in the free front block
    ASSERT_NE(grown, 0u);
    EXPECT_EQ(mem.get32(grown - 32 + kBlockSize), 5u);
    std::vector<u8> expected;
    for (u32 i = 0; i < 64; ++i) expected.push_back(u8(i + 1));
    EXPECT_EQ(mem.get_bytes(grown, 64), expected);
    EXPECT_EQ(call(fn_8c0237a2, kRecord, 0, 64), 0u) << "payload 0";

    // Too big for anything but the whole pool: refused, nothing changed.
    const std::vector<u8> ram = mem.snapshot();
    EXPECT_EQ(resize(grown, kPoolBytes), 0u);
    for (const ByteChange& c : mem.diff(ram)) EXPECT_GE(c.address, kStackTop - 64) << "only the stack";
}

// A guest thread switch inside the resize's move loops (chunk by chunk, downwards or upwards)
// resumes the move where it was: the result is that of the run without the switch.
TEST_F(Arenas, ResizeMoveLoopsResumeAtTheirHeads) {
    struct Case {
        const char* name;
        u32 head;  // the loop head's poll
        bool grow_into_the_block_above;
    };
    const Case cases[] = {
        {"move up into the front block", 0x8c023884, false},
        {"move down into the block above", 0x8c023864, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prepare = [&] {
            for (u32 i = 0; i < kPoolBytes; ++i) mem.put8(kPool + i, 0xcc);
            set_up();
            const u32 top = alloc(320);
            const u32 a = alloc(160);
            for (u32 i = 0; i < 160; ++i) mem.put8(a + i, u8(i + 1));
            if (c.grow_into_the_block_above) release(top);
            ctx.r[4] = kRecord;
            ctx.r[5] = a;
            ctx.r[6] = 288;
        };
        prepare();
        ASSERT_TRUE(run(fn_8c0237a2));
        const u32 plain = ctx.r[0];
        const std::vector<u8> plain_ram = mem.snapshot();
        ASSERT_NE(plain, 0u);

        prepare();
        hooks.polls.clear();
        ASSERT_TRUE(run_switched_at(hooks, ctx, mem, fn_8c0237b0, fn_8c0237b0__resume, c.head, 2));
        EXPECT_EQ(ctx.r[0], plain);
        EXPECT_TRUE(mem.diff(plain_ram).empty());
        EXPECT_TRUE(hooks.resumed.empty());
        hooks.poll_every_check = false;
        ctx.deadline = sh4::kNoDeadline;
    }
}

TEST_F(Arenas, ResizeNeverLooksAtTheBlockAtTheCursor) {
    set_up();
    const u32 a = alloc(64);
    const u32 b = alloc(64);
    release(b);  // merges into the front block, where the cursor now stands
    EXPECT_EQ(cursor(), kPool);
    const std::vector<u8> ram = mem.snapshot();
    EXPECT_EQ(resize(a, 64 * 32), 0u) << "the front block would hold it";
    for (const ByteChange& c : mem.diff(ram)) EXPECT_GE(c.address, kStackTop - 64) << "only the stack";
}

TEST_F(Arenas, TwoArenasKeepTheirOwnBlocks) {
    constexpr u32 kOther = 0x8c300100;
    constexpr u32 kOtherPool = 0x8c320000;
    set_up();
    set_up(kOther, kOtherPool, 0x800);
    const u32 a = alloc(40);
    const u32 b = alloc(40, kOther);
    EXPECT_TRUE(a >= kPool && a < kPool + kPoolBytes);
    EXPECT_TRUE(b >= kOtherPool && b < kOtherPool + 0x800);
    EXPECT_EQ(stats(kOther).first, 0x800 - 32 - 3 * 32);
}

TEST_F(Arenas, EntriesJumpThroughTheRecordsTable) {
    set_up();
    constexpr u32 kCustomTable = 0x8c3e0000;
    mem.put_words(kCustomTable, {0x8c0b0000, 0x8c0b0100, 0, 0x8c0b0300});
    for (u32 t : {0x8c0b0000u, 0x8c0b0100u, 0x8c0b0300u}) stubs.stub(t, returns(0x1234));
    EXPECT_EQ(call(fn_8c0235c4, kRecord, kCustomTable), kDefaultTable) << "previous table";
    const u32 pr = ctx.pr;
    EXPECT_EQ(alloc(8), 0x1234u);
    release(0x8c310040);
    EXPECT_EQ(resize(0x8c310040, 8), 0x1234u);
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c0b0000u);
    EXPECT_EQ(stubs.calls[0].pr, pr) << "the caller's return address";
    EXPECT_EQ(stubs.calls[1].r[1], 0x8c310040u);
    EXPECT_EQ(stubs.calls[2].r[2], 8u);
    EXPECT_EQ(mem.get32(ctx.r[15] - 4), kRecord) << "the record word below the stack";
    EXPECT_EQ(call(fn_8c0235c4, kRecord, 0), kCustomTable);
    EXPECT_EQ(mem.get32(kRecord + kTable), kDefaultTable);
}

}  // namespace
}  // namespace orvex::gen::test
