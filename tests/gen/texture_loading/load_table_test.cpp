// The texture-set load table: reset, both registrations with the full table, the idle test, the
// end of secondary loading and the copy of the counts.
#include <gtest/gtest.h>

#include "gen/records/texture_load.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture_load;

constexpr u32 kFill = 0x8c022be0;

class LoadTable : public GuestTest {
protected:
    void set_count(u32 n) { mem.put16(kTableCount, u16(n)); }
    // A slot as an earlier kind-2 registration left it, with a selector and buffer count set.
    void dirty(u32 i) {
        for (u32 off = 0; off < kRecordSize; ++off) mem.put8(load_record(i) + off, u8(0x40 + off));
    }
    std::vector<u8> bytes(u32 i) const { return mem.get_bytes(load_record(i), kRecordSize); }
};

TEST_F(LoadTable, ResetZeroesEveryRecordButTheSelector) {
    for (u32 i : {0u, 1u, 2047u, 4095u}) dirty(i);
    mem.put8(load_record(kCapacity), 0x77);  // the read-back queue's first byte
    set_count(17);
    mem.put16(kSecondaryCount, 3);
    mem.put32(kCursor, 5);
    stubs.allow(kFill);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c091ea0));
    EXPECT_EQ(mem.get16(kTableCount), 0);
    EXPECT_EQ(mem.get16(kSecondaryCount), 0);
    EXPECT_EQ(mem.get32(kCursor), kIdle);
    std::vector<u8> want(kRecordSize, 0);
    want[kCharSelector] = 0xff;
    for (u32 i : {0u, 1u, 2047u, 4095u}) EXPECT_EQ(bytes(i), want) << i;
    EXPECT_EQ(mem.get8(load_record(kCapacity)), 0x77);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(LoadTable, ResetCallsTheFillPerRecordInOrder) {
    stubs.stub(kFill);
    ASSERT_TRUE(run(fn_8c091ea0));
    const auto fills = stubs.calls_to(kFill);
    ASSERT_EQ(fills.size(), kCapacity);
    for (u32 i : {0u, 1u, 4095u}) {
        EXPECT_EQ(fills[i].r[0], load_record(i));
        EXPECT_EQ(fills[i].r[1], 0u);
        EXPECT_EQ(fills[i].r[2], kRecordSize);
        EXPECT_EQ(fills[i].pr, 0x8c091ec8u);
    }
    EXPECT_EQ(mem.get16(load_record(4095) + kCharSelector), 255);
}

TEST_F(LoadTable, RegistrationsAppendOrRefuseWhenFull) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 count;
        u32 r0;
        u64 cycles;  // entry, loads, stores and return by the fixed rule
    };
    const Case cases[] = {
        {"kind 0, empty", fn_8c091f22, 0, 0, 12},
        {"kind 0, last slot", fn_8c091f22, 4095, 0, 12},
        {"kind 0, full", fn_8c091f22, 4096, u32(-1), 4},
        {"kind 2, empty", fn_8c0923ec, 0, 0, 13},
        {"kind 2, middle", fn_8c0923ec, 300, 0, 13},
        {"kind 2, full", fn_8c0923ec, 4096, u32(-1), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 slot = c.count < kCapacity ? c.count : 4095;
        dirty(slot);
        set_count(c.count);
        mem.put32(kCursor, kIdle);
        fill_registers();
        ctx.r[4] = 0x8c300000;
        ctx.r[5] = 0x12345;
        ctx.r[6] = 0x8c310000;
        ctx.r[7] = 0x777;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], 0xabcd0123);
        const std::vector<u8> old = bytes(slot);
        mem.clear_logs();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.cycles - before.cycles, c.cycles);
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0, 1, 2, 3});
        EXPECT_EQ(mem.get32(kCursor), kIdle);
        if (c.r0 != 0) {
            EXPECT_TRUE(mem.stores.empty());
            EXPECT_EQ(mem.get16(kTableCount), kCapacity);
            EXPECT_EQ(bytes(slot), old);
            continue;
        }
        EXPECT_EQ(mem.get16(kTableCount), c.count + 1);
        const u32 rec = load_record(slot);
        const bool kind2 = c.fn == fn_8c0923ec;
        EXPECT_EQ(mem.get32(rec + kTexSet), 0x8c300000u);
        EXPECT_EQ(mem.get8(rec + kKindFlags), kind2 ? 2 : 0);
        EXPECT_EQ(mem.get16(rec + kEntryIndex), kind2 ? 0x2345 : 0);
        EXPECT_EQ(mem.get32(rec + kSource), kind2 ? 0x8c310000u : 0u);
        EXPECT_EQ(mem.get32(rec + kLoadArg3), kind2 ? 0x777u : 0u);
        EXPECT_EQ(mem.get32(rec + kLoadArg4), kind2 ? 0xabcd0123u : 0u);
        EXPECT_EQ(mem.get32(rec + kBufferList), 0u);
        // The selector, the buffer count and the spare bytes keep what the slot held.
        for (u32 off : {kCharSelector, kCharSelector + 1, kBufferCount, 26u, 27u})
            EXPECT_EQ(mem.get8(rec + off), old[off]) << off;
        // Field order of the stores, then the count.
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores) order.push_back(s.address);
        const std::vector<u32> want = {rec + kTexSet,    rec + kKindFlags, rec + kEntryIndex,
                                       rec + kSource,    rec + kLoadArg3,  rec + kLoadArg4,
                                       rec + kBufferList, kTableCount};
        EXPECT_EQ(order, want);
    }
}

TEST_F(LoadTable, IdleTestAndSecondaryEnd) {
    struct Case {
        u32 cursor;
        u32 idle;
    };
    for (const Case& c : {Case{kIdle, 1}, Case{0, 0}, Case{5, 0}, Case{0xfffffffe, 0},
                          Case{0x80000000, 0}}) {
        SCOPED_TRACE(c.cursor);
        mem.put32(kCursor, c.cursor);
        mem.put16(kSecondaryCount, 9);
        fill_registers();
        sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c091e82));
        EXPECT_EQ(ctx.r[0], c.idle);
        expect_kept(before, {0});
        before = regs();
        ASSERT_TRUE(run(fn_8c091f0c));
        EXPECT_EQ(ctx.r[0], c.cursor);
        EXPECT_EQ(mem.get16(kSecondaryCount), c.idle ? 0 : 9);
        expect_kept(before, {0});
    }
}

TEST_F(LoadTable, CountsAreCopied) {
    set_count(4096);
    mem.put16(kSecondaryCount, 0xfffe);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c091e38));
    EXPECT_EQ(mem.get16(kTableCountCopy), 4096);
    EXPECT_EQ(mem.get16(kSecondaryCountCopy), 0xfffe);
    expect_kept(before, {1});
}

TEST_F(LoadTable, RegistrationThenIdleOnEmptyTable) {
    set_count(0);
    mem.put32(kCursor, kIdle);
    ctx.r[4] = 0x8c300040;
    ASSERT_TRUE(run(fn_8c091f22));
    ASSERT_TRUE(run(fn_8c091e82));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get16(kTableCount), 1);
}

}  // namespace
}  // namespace orvex::gen::test
