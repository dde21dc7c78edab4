// Entry resolvers and the action byte look-up over tables laid out by hand.
#include <gtest/gtest.h>

#include "gen/tavun_part_11/action_bytes.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "tests/gen/char_readers/char_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;

class EntryResolvers : public CharFixture {
protected:
    void SetUp() override {
        CharFixture::SetUp();
        for (u32 callee : {0x8c0bcbc8u, 0x8c0bcd38u, 0x8c0bccf0u, 0x8c0bcd1cu, 0x8c0bce5cu,
                           0x8c0bc748u, 0x8c0bd2bau})
            stubs.allow(callee);
    }
};

TEST_F(EntryResolvers, TablePlusOffset) {
    const u32 commands = kData, cpu68 = kData + 0x1000, cpu5c = kData + 0x2000;
    const u32 held_a = kData + 0x3000, held_b = kData + 0x4000, bytes = kData + 0x5000;
    field(kSection20, commands);
    field(kWord68, cpu68);
    field(kSection5c, cpu5c);
    field(kSection58, bytes);
    mem.put32(kCpuDataA, held_a);
    mem.put32(kCpuDataB, held_b);
    for (u32 t : {commands, cpu68, held_a, held_b, bytes}) offsets(t, {0, 0x10, 0xffff, 6});
    offsets(cpu5c, {4, 0xffff});  // variant 1 takes variant 0's sub-table at +4
    offsets(cpu5c + 4, {0x20, 0x10});
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 r4, r5, r6, r7;
        u32 r0;
    };
    const Case cases[] = {
        {"command table", fn_8c0bce5c, kSelector, 0, 0, 0, commands},
        {"command entry", fn_8c0bce94, 0x300 | kSelector, 0x101, 0, 0, commands + 0x10},
        {"command entry, no marker test", fn_8c0bce94, kSelector, 2, 0, 0, commands + 0xffff},
        {"command entry, offset 0", fn_8c0bce94, kSelector, 0, 0, 0, commands},
        {"byte table entry", fn_8c0bd2ba, kSelector, 3, 0, 0, bytes + 6},
        {"cpu 68 entry", fn_8c0bcda8, kSelector, 1, 0, 0, cpu68 + 0x10},
        {"cpu data b entry", fn_8c0bcda8, 0x1ff, 3, 0, 0, held_b + 6},
        {"cpu data a entry", fn_8c0bce14, 0x101, 0, 0, 0, held_a + 0x10},
        {"cpu 5c entry", fn_8c0bcd48, 0x200, kSelector, 1, 0x101, cpu5c + 4 + 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(c.fn, c.r4, c.r5, c.r6, c.r7), c.r0);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // The selector's low byte picks the record for the entry resolver, its low 16 bits for the
    // getter.
    mem.put8(kDataRowIndex + 3, kRow);
    EXPECT_EQ(call(fn_8c0bce94, 0x103, 1), commands + 0x10);
    mem.put8(kDataRowIndex + 0x103, 4);
    mem.put32(record_at(4) + kSection20, 0x8c3ff000);
    EXPECT_EQ(call(fn_8c0bce5c, 0x103), 0x8c3ff000u);
    // Tables of 0.
    mem.put32(kCpuDataB, 0);
    EXPECT_EQ(call(fn_8c0bcda8, 0xff, 1), 0u);
    mem.put32(kCpuDataA, 0);
    EXPECT_EQ(call(fn_8c0bce14, 1), 0u);
    field(kSection5c, 0);
    EXPECT_EQ(call(fn_8c0bcd48, 0, kSelector, 0, 1), 0u);
    field(kSection20, 0);
    EXPECT_EQ(call(fn_8c0bce94, kSelector, 1), 0u);
}

TEST_F(EntryResolvers, ActionBytes) {
    const u32 table = kData + 0x6000;
    field(kSection58, table);
    offsets(table, {0x10, 0x100, 0x200, 0x300});  // sub-tables 0-3
    offsets(table + 0x10, {0x20, 0xffff, 0x40});   // fighter, part 0: variants 0-2
    offsets(table + 0x200, {0x20, 0x30});          // fighter, part 1
    mem.put8(table + 0x10 + 0x20 + 7, 0x11);
    mem.put8(table + 0x10 + 0x40 + 7, 0x22);
    mem.put8(table + 0x100 + 7, 0x33);
    mem.put8(table + 0x200 + 0x30 + 7, 0xff);
    mem.put8(table + 0x300 + 7, 0x44);
    struct Case {
        const char* what;
        u32 descriptor, variant, part;
        u32 r0;
    };
    const Case cases[] = {
        {"fighter part 0", 0x104, 2, 0, 0x22},
        {"fighter, variant marker", 0x104, 1, 0, 0x11},
        {"fighter part 1 reads signed", 0x104, 0x101, 0x101, 0xffffffff},
        {"projectile part 0", 0x400, 2, 0, 0x33},
        {"projectile part 1", 0x400, 7, 1, 0x44},
        {"fighter before projectile", 0x500, 0, 0, 0x11},
        {"part 2", 0x104, 0, 2, 0},
        {"effect", 0x1000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kStackTop, c.part);  // the first stacked argument
        fill_registers();
        const sh4::Ctx before = regs();
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c0bd116, c.descriptor, 0x10000 | kSelector, c.variant, 0x10007), c.r0);
        for (int n : {12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    field(kSection58, 0);
    mem.put32(kStackTop, 0);
    EXPECT_EQ(call(fn_8c0bd116, 0x104, kSelector, 0, 7), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
