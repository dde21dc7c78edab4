// Number texts and two-number labels.
#include <gtest/gtest.h>

#include <string>

#include "gen/tavun_part_02/sound_labels.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOut = 0x8c300000;
constexpr u32 kSeparator = 0x8c10a5d4;

class SoundLabels : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (u32 a : {0x8c0fc374u, 0x8c0fc218u, 0x8c0fc9a4u, 0x8c1076fcu, 0x8c034132u}) stubs.allow(a);
        put_text(kSeparator, " / ");
    }
    void put_text(u32 at, const std::string& s) {
        for (u32 n = 0; n < s.size(); ++n) mem.put8(at + n, u8(s[n]));
        mem.put8(at + u32(s.size()), 0);
    }
    std::string text(u32 at) const {
        std::string s;
        while (mem.get8(at + u32(s.size())) != 0) s += char(mem.get8(at + u32(s.size())));
        return s;
    }
    void fill_out() {
        for (u32 n = 0; n < 32; ++n) mem.put8(kOut + n, 0xee);
    }
};

TEST_F(SoundLabels, NumberTextKeepsTheLowDigitsThatFit) {
    struct Case {
        u32 value, size;
        const char* text;
        u32 result;
    };
    const Case cases[] = {
        {0, 16, "0", 1}, {12345, 16, "12345", 5}, {12345, 4, "345", 3}, {7, 1, "", 0},
        {4294967, 16, "4294967", 7}, {10, 2, "0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fill_out();
        fill_registers();
        ctx.r[4] = c.value;
        ctx.r[5] = kOut;
        ctx.r[6] = c.size;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c034132));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(text(kOut), c.text);
        EXPECT_EQ(mem.get8(kOut + c.size), 0xeeu);  // nothing past the size
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(SoundLabels, LabelJoinsTwoNumbers) {
    struct Case {
        u32 first, second, size;
        const char* text;
        u32 result;
    };
    const Case cases[] = {
        {7, 12, 16, "7 / 12", 2},
        {7, 12, 5, "7 / ", 0},     // the separator fills the buffer; nothing of 12 fits
        {123, 45, 6, "123 /", 0},  // the separator is cut
        {7, 12345, 8, "7 / 345", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fill_out();
        fill_registers();
        ctx.r[4] = c.first;
        ctx.r[5] = c.second;
        ctx.r[6] = kOut;
        ctx.r[7] = c.size;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0341e4));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(text(kOut), c.text);
        EXPECT_EQ(mem.get8(kOut + c.size), 0xeeu);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

}  // namespace
}  // namespace orvex::gen::test
