// Text to integer: bases, prefixes, signs, range errors and the end position.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/libc.h"
#include "gen/tavun_part_04/text_to_integer.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kClassTable = 0x8c115dd0;
constexpr u32 kText = 0x8c340000;
constexpr u32 kEnd = 0x8c341000;

class TextToIntegerTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 c = 0; c < 256; ++c) {
            u8 cls = 0;
            if (c == ' ' || c == '\t') cls = 0x40;
            if (c >= '0' && c <= '9') cls = 4;
            if (c >= 'A' && c <= 'Z') cls = 1;
            if (c >= 'a' && c <= 'z') cls = 2;
            mem.put8(kClassTable + c, cls);
        }
        stubs.allow(0x8c0fc2cc);  // the runtime's division runs translated
        stubs.allow(0x8c0fc43c);
        stubs.allow(0x8c058b60);
    }
};

TEST_F(TextToIntegerTest, ConvertsLikeTheCLibrary) {
    struct Case {
        const char* text;
        u32 base;
        bool is_unsigned;
        u32 value;
        u32 end;  // characters used
        bool range_error;
    };
    const Case cases[] = {
        {"  -42x", 10, false, u32(-42), 5, false},
        {"0x1F", 0, false, 31, 4, false},
        {"0x1F", 16, false, 31, 4, false},
        {"0Xg", 16, false, 0, 0, false},
        {"017", 0, false, 15, 3, false},
        {"9", 8, false, 0, 0, false},
        {"+zz", 36, false, 36 * 35 + 35, 3, false},
        {"2147483648", 10, false, 0x7fffffff, 10, true},
        {"-2147483648", 10, false, 0x80000000, 11, false},
        {"-2147483649", 10, false, 0x80000000, 11, true},
        {"4294967296", 10, true, 0xffffffff, 10, true},
        {"-1", 10, true, 0xffffffff, 2, false},
        {"-4294967296", 10, true, 1, 11, true},
        {"12", 37, false, 0, 0, false},
        {"12", 1, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (u32 i = 0; i <= std::strlen(c.text); ++i) mem.put8(kText + i, u8(c.text[i]));
        mem.put32(libc::kErrno, 0);
        mem.put32(kEnd, 0x5a5a5a5a);
        fill_registers();
        ctx.r[4] = kText;
        ctx.r[5] = kEnd;
        ctx.r[6] = c.base;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.is_unsigned ? fn_8c058cf8 : fn_8c058cec));
        EXPECT_EQ(ctx.r[0], c.value);
        EXPECT_EQ(mem.get32(kEnd), kText + c.end);
        EXPECT_EQ(mem.get32(libc::kErrno), c.range_error ? libc::kErrInfinite : 0u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    // Without an end position word nothing is stored.
    mem.clear_logs();
    ctx.r[4] = kText;
    ctx.r[5] = 0;
    ctx.r[6] = 10;
    ASSERT_TRUE(run(fn_8c058cec));
    for (const StoreRecord& s : mem.stores) {
        EXPECT_TRUE(s.address >= kStackTop - 64 && s.address < kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
