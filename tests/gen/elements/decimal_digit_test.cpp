// The decimal digit: the place-value table copied to the frame, the signed division and
// remainder, and the frame the routine leaves below the stack.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/tavun_part_05/decimal_digit.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPlaceValues = 0x8c110458;

class DecimalDigit : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        u32 divisor = 1;
        for (u32 i = 0; i < 10; ++i, divisor *= 10) mem.put32(kPlaceValues + 4 * i, divisor);
        // The copy, the division and the remainder run translated.
        for (u32 callee : {0x8c0fc4f4u, 0x8c0fc218u, 0x8c0fc374u}) stubs.allow(callee);
    }
};

TEST_F(DecimalDigit, DigitOfEachPosition) {
    struct Case {
        s32 value;
        u32 position;
        s32 digit;
    };
    const Case cases[] = {
        {12345, 0, 5},       {12345, 1, 4},       {12345, 4, 1},        {12345, 5, 0},
        {12345, 7, 0},       {0, 0, 0},           {-12345, 0, -5},      {-12345, 3, -2},
        {-7, 0, -7},         {-7, 1, 0},          {2147483647, 9, 2},   {2147483647, 0, 7},
        {-2147483647 - 1, 9, -2}, {-2147483647 - 1, 0, -8}, {1000000000, 9, 1}, {999999999, 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.position);
        fill_registers();
        ctx.r[4] = u32(c.value);
        ctx.r[5] = c.position;
        const sh4::Ctx before = regs();
        mem.put32(libc::kErrno, 0);
        ASSERT_TRUE(run(fn_8c060a6c));
        EXPECT_EQ(s32(ctx.r[0]), c.digit);
        EXPECT_EQ(mem.get32(libc::kErrno), 0u);
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        // The saved registers, then the table copied into the 40-byte frame below them.
        EXPECT_EQ(words_below_stack(3),
                  (std::vector<u32>{before.r[14], before.r[13], before.pr}));
        for (u32 i = 0; i < 10; ++i)
            EXPECT_EQ(mem.get32(kStackTop - 12 - 40 + 4 * i), mem.get32(kPlaceValues + 4 * i));
    }
}

TEST_F(DecimalDigit, ZeroDivisorGivesZeroAndSetsTheErrorWord) {
    mem.put32(kPlaceValues + 4 * 3, 0);
    ctx.r[4] = 98765;
    ctx.r[5] = 3;
    mem.put32(libc::kErrno, 0);
    ASSERT_TRUE(run(fn_8c060a6c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrZeroDivisor);
}

TEST_F(DecimalDigit, TheTableIsReadAtEveryCall) {
    ctx.r[4] = 12345;
    ctx.r[5] = 2;
    ASSERT_TRUE(run(fn_8c060a6c));
    EXPECT_EQ(ctx.r[0], 3u);
    mem.put32(kPlaceValues + 4 * 2, 1000);
    ctx.r[4] = 12345;
    ctx.r[5] = 2;
    ASSERT_TRUE(run(fn_8c060a6c));
    EXPECT_EQ(ctx.r[0], 2u);
}

}  // namespace
}  // namespace orvex::gen::test
