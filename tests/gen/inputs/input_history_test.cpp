// Input history readers: the index arithmetic over both logs (far reads past the head
// included), every selector, the chord over two updates, the run lengths after a change-log
// restart, selector 7's unset frame word and the last-direction scan.
#include <gtest/gtest.h>

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_history.h"
#include "gen/tavun_part_06/input_records.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannel = 2;
const u32 kRecord = input::live_record(kChannel);

class InputHistory : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c07a1d0);  // the translated channel hook runs
    }
    void put_entry(u32 log, u32 index, u16 count, u16 state) {
        mem.put16(kRecord + log + 4 * index, count);
        mem.put16(kRecord + log + 4 * index + 2, state);
    }
    u32 read(sh4::GuestFn fn, u32 selector, u32 distance) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = selector;
        ctx.r[6] = distance;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3});
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(InputHistory, IndexArithmeticOfBothLogs) {
    // Entry i holds the state word 0x100 + i; the far entries 65536 - 64 + i hold 0x4000 + i.
    for (u32 i = 0; i < 64; ++i) {
        put_entry(input::kFrameLog, i, 1, u16(0x100 + i));
        put_entry(input::kChangeLog, i, u16(i + 1), u16(0x100 + i));
        put_entry(input::kFrameLog, 65536 - 64 + i, 1, u16(0x4000 + i));
        put_entry(input::kChangeLog, 65536 - 64 + i, u16(0x70 + i), u16(0x4000 + i));
    }
    const struct {
        u16 head;
        u32 distance;
        u32 entry, older;  // state words read
    } cases[] = {
        {10, 0, 0x10a, 0x109},   {10, 10, 0x100, 0x13f}, {10, 11, 0x13f, 0x13e},
        {0, 0, 0x100, 0x13f},    {63, 63, 0x100, 0x13f}, {5, 69, 0x100, 0x13f},
        {0, 65, 0x403f, 0x13e}, {0, 127, 0x4001, 0x100},  // the entry before stays in the log
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head << " back " << c.distance);
        mem.put16(kRecord + input::kFrameHead, c.head);
        mem.put16(kRecord + input::kChangeHead, c.head);
        for (sh4::GuestFn fn : {fn_8c07a920, fn_8c07a5ba}) {
            EXPECT_EQ(read(fn, input::kSelectState, c.distance), c.entry);
            EXPECT_EQ(read(fn, input::kSelectPrevious, c.distance), c.older);
            EXPECT_EQ(read(fn, input::kSelectPress, c.distance), (c.entry ^ c.older) & c.entry);
            EXPECT_EQ(read(fn, input::kSelectRelease, c.distance), (c.entry ^ c.older) & c.older);
        }
        // The run length of that entry.
        EXPECT_EQ(read(fn_8c07a5ba, input::kSelectRunLength, c.distance),
                  c.entry >= 0x4000 ? 0x70 + (c.entry & 63) : (c.entry & 63) + 1);
    }
}

TEST_F(InputHistory, SelectorsWithoutAnEntryField) {
    mem.put16(kRecord + input::kFrameHead, 3);
    mem.put16(kRecord + input::kChangeHead, 3);
    mem.put16(kRecord + input::kFrameFill, 6);
    put_entry(input::kFrameLog, 3, 1, 0x8001);
    put_entry(input::kChangeLog, 3, 0x9000, 0x8001);
    const struct {
        u32 selector;
        u32 frame_log, change_log;
    } cases[] = {
        {4, 0, 0},        {5, 6, 0}, {6, 0, 0xffff9000}, {9, 0, 0},
        {0xffffffff, 0, 0}, {1, 0xffff8001, 0xffff8001},  // sign-extended from 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(read(fn_8c07a920, c.selector, 0), c.frame_log);
        EXPECT_EQ(read(fn_8c07a5ba, c.selector, 0), c.change_log);
    }
}

TEST_F(InputHistory, ChordJoinsThePressesOfTwoUpdates) {
    const struct {
        const char* name;
        u16 states[4];  // frame-log entries 0..3, the head at 3
        u32 distance;
        u32 chord;
    } cases[] = {
        {"press now and one update earlier", {0, 0, 0x100, 0x300}, 0, 0x300},
        {"press now, none one update earlier", {0, 0x100, 0x100, 0x300}, 0, 0x200},
        {"no press now", {0, 0x100, 0x100, 0x100}, 0, 0},
        {"no press now, one before", {0, 0, 0x100, 0x100}, 0, 0},
        {"press now only", {0, 0x100, 0x100, 0x500}, 0, 0x400},
        {"one update back", {0, 0x100, 0x300, 0x300}, 1, 0x300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 64; ++i) put_entry(input::kFrameLog, i, 1, 0);
        for (u32 i = 0; i < 4; ++i) put_entry(input::kFrameLog, i, 1, c.states[i]);
        mem.put16(kRecord + input::kFrameHead, 3);
        EXPECT_EQ(read(fn_8c07a920, input::kSelectChord, c.distance), c.chord);
    }
}

TEST_F(InputHistory, ChangeLogChordCountsBackFromTheFrameHead) {
    for (u32 i = 0; i < 64; ++i) put_entry(input::kChangeLog, i, 1, 0);
    put_entry(input::kChangeLog, 7, 1, 0x0100);
    put_entry(input::kChangeLog, 8, 1, 0x0300);
    mem.put16(kRecord + input::kChangeHead, 20);
    mem.put16(kRecord + input::kFrameHead, 8);
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectChord, 0), 0x300u);
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectState, 0), 0u);  // entry 20
}

TEST_F(InputHistory, RunLengthsAfterAChangeLogRestart) {
    put_entry(input::kChangeLog, 0, 0x8000, 0xffff);
    put_entry(input::kChangeLog, 1, 5, 0x0104);
    mem.put16(kRecord + input::kChangeHead, 1);
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectRunLength, 0), 5u);
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectState, 0), 0x104u);
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectRunLength, 1), u32(-32768));
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectState, 1), u32(-1));
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectPress, 0), 0u);
    EXPECT_EQ(read(fn_8c07a5ba, input::kSelectRelease, 0), 0xfffffefbu);  // sign-extended
}

TEST_F(InputHistory, SelectorSevenAnswersTheUnsetFrameWord) {
    // pr pushed, then the 80-byte frame: +50 lies at the top of the stack - 4 - 80 + 50.
    const u32 slot = kStackTop - 4 - 80 + 50;
    for (sh4::GuestFn fn : {fn_8c07a920, fn_8c07a5ba}) {
        mem.put16(slot, 0x9abc);
        EXPECT_EQ(read(fn, input::kSelectRepeat, 0), 0xffff9abcu);
        for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address <= slot + 1 && s.address + s.size > slot);
    }
}

TEST_F(InputHistory, ChordPassesPollAtTheirLoopHead) {
    mem.put16(kRecord + input::kFrameHead, 3);
    put_entry(input::kFrameLog, 3, 1, 0x100);
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    read(fn_8c07a920, input::kSelectChord, 0);
    const std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c07aa10u), 2);
}

TEST_F(InputHistory, DirectionScanFindsTheNewestRunWithADirection) {
    const struct {
        const char* name;
        u16 head;
        std::vector<std::pair<u32, u16>> entries;  // index, state
        u32 result;
    } cases[] = {
        {"none", 5, {}, 0},
        {"newest", 5, {{5, 0x0108}}, 0x08},
        {"behind button runs", 5, {{5, 0x0100}, {4, 0x0300}, {3, 0x2000}, {2, 0x0104}, {1, 0x0001}}, 0x04},
        {"wraps", 1, {{1, 0x0100}, {0, 0x0200}, {63, 0x00f2}}, 0xf2},
        {"only the oldest", 5, {{6, 0x0001}}, 0x01},
        {"beyond 64 entries", 5, {{5 + 64, 0x0001}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 70; ++i) put_entry(input::kChangeLog, i, 1, 0);
        for (const auto& [i, s] : c.entries) put_entry(input::kChangeLog, i, 1, s);
        mem.put16(kRecord + input::kChangeHead, c.head);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = 0x1234;
        ASSERT_TRUE(run(fn_8c07a834));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
