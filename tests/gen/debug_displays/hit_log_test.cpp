// Hit log and debug display control: the debug-word clear and the reset, the append past
// sixteen entries with its field order, the chain total and highest chain number, and the
// display's text calls (cells, stack words, colours) under its flag; the dispatcher's order.
#include <gtest/gtest.h>

#include "gen/records/debug_flags.h"
#include "gen/records/hit_log.h"
#include "gen/tavun_part_10/hit_log.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace hit_log;

constexpr u32 kSetColour = 0x8c01386e;
constexpr u32 kText = 0x8c01401c;
constexpr u32 kEntryArg = 0x8c200000;

class HitLog : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        StubResult copy;  // the word block move: r0 bytes from r2 to r1
        copy.action = [this](sh4::Ctx& c, Memory&) {
            for (u32 i = 0; i < c.r[0]; i += 4) mem.put32(c.r[1] + i, mem.get32(c.r[2] + i));
        };
        stubs.stub(0x8c0fc4f4, copy);
    }
    void append(u32 side, s16 amount, s16 chain, u8 kind = 0, s16 stun = 0, s16 guard = 0) {
        for (u32 i = 0; i < kEntrySize; ++i) mem.put8(kEntryArg + i, u8(0x60 + i));
        mem.put16(kEntryArg + kAmount, u16(amount));
        mem.put16(kEntryArg + kValue2, u16(amount + 1));
        mem.put16(kEntryArg + kChain, u16(chain));
        mem.put8(kEntryArg + kKind, kind);
        mem.put16(kEntryArg + kStun, u16(stun));
        mem.put16(kEntryArg + kGuard, u16(guard));
        ctx.r[4] = side;
        ctx.r[5] = kEntryArg;
        ASSERT_TRUE(run(fn_8c0ba50c));
    }
    u32 entry(u32 side, u32 k) const { return record_of(side) + kEntries + kEntrySize * k; }
};

TEST_F(HitLog, ClearOfTheDebugWordsResetsTheLog) {
    for (u32 i = 0; i < 5; ++i) mem.put32(debug_flags::kWords + 4 * i, 0xffffffff);
    for (u32 a = kRecords; a < kRecords + kRecordSize * kSides; ++a) mem.put8(a, 0x5a);
    stubs.allow(0x8c0ba330);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0b91d4));
    std::vector<StoreRecord> words;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= debug_flags::kWords && s.address < kRecords) words.push_back(s);
    std::vector<StoreRecord> want;
    for (u32 i = 0; i < 5; ++i) want.push_back({debug_flags::kWords + 4 * i, 4, 0, 0x8c0b91d4});
    EXPECT_EQ(words, want);
    for (u32 s = 0; s < kSides; ++s) {
        for (u32 o : {kCount, kHighestChain, kChainTotal}) EXPECT_EQ(mem.get16(record_of(s) + o), 0);
        for (u32 k = 0; k < kEntryCount; ++k) {
            for (u32 b = 0; b < 8; ++b) EXPECT_EQ(mem.get8(entry(s, k) + b), 0);
            for (u32 b = 8; b < 14; ++b) EXPECT_EQ(mem.get8(entry(s, k) + b), 0x5a);  // hidden
        }
    }
}

TEST_F(HitLog, AppendKeepsTheSixteenNewestAndTheChain) {
    ASSERT_TRUE(run(fn_8c0ba330));
    struct Step {
        s16 amount, chain, total, highest;
    };
    const Step steps[] = {{30, 1, 30, 1}, {20, 2, 50, 2}, {10, 3, 60, 3}, {5, 1, 5, 3},
                          {7, 0, 7, 3},   {8, -4, 8, 3},  {32000, 1, 32000, 3},
                          {1000, 6, -32536, 6}};
    for (const Step& s : steps) {
        append(1, s.amount, s.chain);
        EXPECT_EQ(s16(mem.get16(record_of(1) + kChainTotal)), s.total);
        EXPECT_EQ(s16(mem.get16(record_of(1) + kHighestChain)), s.highest);
    }
    for (int n = 8; n < 16; ++n) append(1, s16(n), 2, u8(n));
    EXPECT_EQ(mem.get16(record_of(1) + kCount), 16);
    // The seventeenth drops the first: former entry 1 is first, the new one last.
    mem.clear_logs();
    append(1, 99, 2, 3, -4, -5);
    EXPECT_EQ(mem.get16(record_of(1) + kCount), 16);
    EXPECT_EQ(mem.get16(entry(1, 0) + kAmount), 20);
    EXPECT_EQ(mem.get16(entry(1, 14) + kAmount), 15);
    EXPECT_EQ(mem.get16(entry(1, 15) + kAmount), 99);
    EXPECT_EQ(mem.get16(entry(1, 15) + kGuard), u16(-5));
    EXPECT_EQ(mem.get8(entry(1, 15) + kKind), 3);
    // Stores: the count of 15, fifteen shifted entries, the new entry, the count, the total.
    std::vector<StoreRecord> log;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kRecords && s.address < kRecords + kRecordSize * kSides) log.push_back(s);
    ASSERT_EQ(log.size(), 1u + 8 * 15 + 8 + 1 + 1);
    EXPECT_EQ(log[0], (StoreRecord{record_of(1) + kCount, 2, 15, 0x8c0ba50c}));
    const u32 order[] = {kAmount, kValue2, kByte6, kByte7, kChain, kKind, kStun, kGuard};
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(log[1 + i].address, entry(1, 0) + order[i]);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(log[1 + 8 * 15 + i].address, entry(1, 15) + order[i]);
    EXPECT_EQ(log[log.size() - 2], (StoreRecord{record_of(1) + kCount, 2, 16, 0x8c0ba50c}));
    for (u32 s : {0u, 2u, 3u}) EXPECT_EQ(mem.get16(record_of(s) + kCount), 0);
}

TEST_F(HitLog, DisplayPrintsSidesZeroAndOne) {
    ASSERT_TRUE(run(fn_8c0ba330));
    mem.put32(kColumns, 0xabcd0002);
    mem.put32(kColumns + 4, 20);
    append(0, 3, 1, 2, -7, -8);
    append(0, 4, 2, 1);
    append(1, 5, 1, 7);
    append(2, 6, 1, 3);
    stubs.stub(kSetColour);
    stubs.stub(kText);
    for (u32 flags : {0u, debug_flags::kHitLog}) {
        SCOPED_TRACE(flags);
        mem.put32(debug_flags::kWord2, flags);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0ba748));
        EXPECT_EQ(ctx.r[15], kStackTop);
        ASSERT_FALSE(stubs.calls.empty());
        EXPECT_EQ(stubs.calls[0].target, 0x8c0fc4f4u);  // the column table, at every call
        std::vector<StubCall> calls(stubs.calls.begin() + 1, stubs.calls.end());
        if (flags == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        struct Call {
            u32 target, r4;
            std::vector<u32> stack;
        };
        const std::vector<Call> want = {
            {kSetColour, 0xffffffff, {}},
            {kText, 0x2000e, {kHeaderFormat, 2, 7}},
            {kSetColour, 0xff0000ff, {}},
            {kText, 0x2000f, {kEntryFormat, 1, 3, 4, u32(-7)}},
            {kSetColour, 0xffff0000, {}},
            {kText, 0x20010, {kEntryFormat, 2, 4, 5, 0}},
            {kText, 0x14000e, {kHeaderFormat, 1, 5}},  // still side 0's last colour
            {kSetColour, 0xffffffff, {}},
            {kText, 0x14000f, {kEntryFormat, 1, 5, 6, 0}},
        };
        ASSERT_EQ(calls.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(calls[i].target, want[i].target);
            EXPECT_EQ(calls[i].r[0], want[i].r4);
            // The stub sees four stack words; the fifth value lies past them.
            for (std::size_t w = 0; w < want[i].stack.size() && w < 4; ++w)
                EXPECT_EQ(calls[i].stack[w], want[i].stack[w]);
        }
    }
}

TEST_F(HitLog, DispatcherRunsEveryDisplayInOrder) {
    for (u32 t : {0x8c0b94dcu, 0x8c0b9c2cu, 0x8c0ba748u, 0x8c0bb05cu}) stubs.stub(t);
    ASSERT_TRUE(run(fn_8c0b9234));
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{0x8c0b94dc, 0x8c0b9c2c, 0x8c0ba748, 0x8c0bb05c}));
}

}  // namespace
}  // namespace orvex::gen::test
