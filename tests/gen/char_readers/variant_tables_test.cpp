// Variant resolvers and item readers over tables laid out by hand: the table each picks, the
// 0xffff marker where it counts, null tables, and the frame word without a class group.
#include <gtest/gtest.h>

#include "gen/tavun_part_11/variant_tables.h"
#include "tests/gen/char_readers/char_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;

class VariantTables : public CharFixture {
protected:
    void SetUp() override {
        CharFixture::SetUp();
        stubs.allow(0x8c0bc7f0);
        stubs.allow(0x8c0bcee8);
        for (u32 i = 0; i < 8; ++i) {
            const u32 table = kData + 0x1000 * i;
            offsets(table, {16, 0xffff, 0x8000, 0x20});
        }
        field(kSection2c, kData + 0x1000 * 0);
        field(kSection34, kData + 0x1000 * 1);
        field(kSection3c, kData + 0x1000 * 2);
        field(kSection40, kData + 0x1000 * 3);
        field(kSection5c, kData + 0x1000 * 4);
        field(kSec4, kData + 0x1000 * 5);
        field(kSection64, kData + 0x1000 * 6);
    }
    static constexpr u32 table(u32 i) { return kData + 0x1000 * i; }
};

TEST_F(VariantTables, Resolvers) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 r4, r6;
        u32 r0;
    };
    const Case cases[] = {
        {"action, fighter", fn_8c0bc976, 0x100, 0, table(0) + 16},
        {"action, marker gives element 0", fn_8c0bc976, 0x100, 1, table(0) + 16},
        {"action, unsigned element", fn_8c0bc976, 0x100, 0x102, table(0) + 0x8000},
        {"action, fighter and effect", fn_8c0bc976, 0x1100, 3, table(2) + 0x20},
        {"action, fighter and projectile", fn_8c0bc976, 0x500, 3, table(1) + 0x20},
        {"cpu 5c", fn_8c0bcbc8, 0xdead, 1, table(4) + 16},
        {"sec4 fighter", fn_8c0bcc3a, 0x200, 3, table(5) + 0x20},
        {"sec4 projectile", fn_8c0bcc3a, 0x600c00, 1, table(6) + 16},
        {"sec4 effect", fn_8c0bcc3a, 0x201000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(c.fn, c.r4, kSelector, c.r6), c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    EXPECT_EQ(call(fn_8c0bc7f0, kSelector, 1), table(3) + 0xffff);  // no marker here
    field(kSection5c, 0);
    EXPECT_EQ(call(fn_8c0bcbc8, 0, kSelector, 0), 0u);
    field(kSec4, 0);
    EXPECT_EQ(call(fn_8c0bcc3a, 0x200, kSelector, 0), 0u);
}

TEST_F(VariantTables, NoClassGroupUsesTheFrameWord) {
    mem.put32(kStackTop - 4, table(7));  // +4 of the 8-byte frame
    EXPECT_EQ(call(fn_8c0bc976, 0x4, kSelector, 3), table(7) + 0x20);
    mem.put32(kStackTop - 4, table(7));
    EXPECT_EQ(call(fn_8c0bcc3a, 0x4, kSelector, 1), table(7) + 16);
    mem.put32(kStackTop - 4, 0);
    EXPECT_EQ(call(fn_8c0bcc3a, 0x4, kSelector, 1), 0u);
}

TEST_F(VariantTables, ItemReaders) {
    const u32 items = table(3) + 0x20;  // sub-table 3
    mem.record(items + 6 * 2).half(0, 0xffff).half(2, 0xffff).half(4, 0x7000);
    fill_registers();
    const sh4::Ctx before = regs();
    EXPECT_EQ(call(fn_8c0bc848, kSelector, 0x103, 0x202), 0xffffffffu);
    EXPECT_EQ(ctx.r[14], before.r[14]);
    EXPECT_EQ(call(fn_8c0bc890, kSelector, 3, 2, 0x8c320000), 0x7000u);
    EXPECT_EQ(mem.get16(0x8c320000), 0xffff);
    EXPECT_EQ(mem.stores.back(), (StoreRecord{0x8c320000, 2, 0xffff, 0x8c0bc890}));
}

TEST_F(VariantTables, SectionThreeByte) {
    const u32 param = kData + 0x9000;
    field(kParam, param);
    offsets(param, {0, 0, 0, 0x40});
    mem.put8(param + 0x40 + 9, 0x80);
    mem.put8(param + 0x40 + 10, 0x7f);
    EXPECT_EQ(call(fn_8c0bcb08, kSelector, 0xffff, 0x109), 0xffffff80u);
    EXPECT_EQ(call(fn_8c0bcb08, kSelector, 0, 10), 0x7fu);
    field(kParam, 0);
    EXPECT_EQ(call(fn_8c0bcb08, kSelector, 0, 10), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
