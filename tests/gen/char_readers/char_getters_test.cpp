// CharDataRecord getters: the field each returns, the selector's low 16 bits, the unsigned row,
// the class-chosen script section, and the class table read's frame and cycles.
#include <gtest/gtest.h>

#include "gen/tavun_part_11/char_getters.h"
#include "tests/gen/char_readers/char_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;

class CharGetters : public CharFixture {};

TEST_F(CharGetters, FieldsOfTheSelectorsRecord) {
    struct Case {
        sh4::GuestFn fn;
        u32 offset;
    };
    const Case cases[] = {
        {fn_8c0bc748, 0x58}, {fn_8c0bc780, 0x1c}, {fn_8c0bc7b8, 0x18}, {fn_8c0bca26, 0x24},
        {fn_8c0bca98, 0x48}, {fn_8c0bcad0, 0x4c}, {fn_8c0bcb58, 0x50}, {fn_8c0bcb90, 0x54},
        {fn_8c0bccf0, 0x68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        field(c.offset, 0x8c300000 + c.offset);
        EXPECT_EQ(call(c.fn, kSelector), 0x8c300000 + c.offset);
        EXPECT_EQ(call(c.fn, 0xabcd0000 | kSelector), 0x8c300000 + c.offset);  // low 16 bits
        field(c.offset, 0);
        EXPECT_EQ(call(c.fn, kSelector), 0u);
    }
    EXPECT_EQ(call(fn_8c0bca62, 0x30000 | kSelector), kRecords + 152 * kRow);
    mem.put8(kDataRowIndex + 7, 0x80);  // unsigned: record 128
    EXPECT_EQ(call(fn_8c0bca62, 7), kRecords + 152 * 128);
}

TEST_F(CharGetters, ScriptSectionByFirstClassGroup) {
    field(0x28, 0x8c300028);
    field(0x30, 0x8c300030);
    field(0x38, 0x8c300038);
    struct Case {
        u32 descriptor, r0;
    };
    const Case cases[] = {{0x200, 0x8c300028},  {0x600, 0x8c300028}, {0x800, 0x8c300030},
                          {0x800000, 0x8c300038}, {0x8000, 0x8c300028}, {0x1000400, 0x8c300030}};
    for (const Case& c : cases) EXPECT_EQ(call(fn_8c0bc8e8, kSelector, c.descriptor), c.r0);
    ctx.r[0] = 0x1234;  // no class group: r0 is left as it came
    ctx.r[4] = kSelector;
    ctx.r[5] = 0x4;
    ASSERT_TRUE(run(fn_8c0bc8e8));
    EXPECT_EQ(ctx.r[0], 0x1234u);
}

TEST_F(CharGetters, ClassTableFrameAndCycles) {
    field(kClass, 0x8c301234);
    ctx.r[4] = 0x10000 | kSelector;
    mem.clear_logs();
    EXPECT_EQ(run_cycles(fn_8c0bca26), 19u);
    EXPECT_EQ(ctx.r[0], 0x8c301234u);
    const std::vector<StoreRecord> frame = {{kStackTop - 2, 2, kSelector, 0x8c0bca2c},
                                            {kStackTop - 3, 1, kRow, 0x8c0bca36}};
    EXPECT_EQ(mem.stores, frame);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.r[1], 0x8c35b058u);
    EXPECT_EQ(ctx.r[2], 0x8c35b1fcu);
    EXPECT_EQ(ctx.r[3], 152u);
    EXPECT_EQ(ctx.macl, 152u * kRow);
}

}  // namespace
}  // namespace orvex::gen::test
