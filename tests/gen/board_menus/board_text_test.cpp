// Upper-case copy, reserved name check, and the board flash's information blocks.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/board_text.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace bt = bm::board_text;
constexpr u32 kDest = 0x8c600000, kSource = 0x8c600100, kNames = 0x8c600200;

class BoardText : public MenuTest {};

TEST_F(BoardText, UpperCaseCopy) {
    struct Case {
        std::string source, copied;
    };
    for (const Case& c : {Case{"a{Z", "A{Z"}, Case{"", ""}, Case{"az`@", "AZ`@"}}) {
        SCOPED_TRACE(c.source);
        mem.put_bytes(kDest, std::vector<u8>(8, '#'));
        mem.put_string(kSource, c.source);
        ctx.r[4] = kDest;
        ctx.r[5] = kSource;
        ASSERT_TRUE(run(fn_8c0f63d0));
        std::string expected = c.copied + std::string(8 - c.copied.size(), '#');
        const auto got = mem.get_bytes(kDest, 8);
        EXPECT_EQ(std::string(got.begin(), got.end()), expected);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(BoardText, ReservedNameCheck) {
    const std::vector<std::string> names = {"AAA", "BAD", "", "Abc", "XYZ", "Q", "DIE"};
    for (u32 i = 0; i < 7; ++i) {
        mem.put_string(kNames + 16 * i, names[i]);
        mem.put32(bt::kReservedNames + 4 * i, kNames + 16 * i);
    }
    struct Case {
        std::string name;
        u32 r0;
    };
    const Case cases[] = {
        {"xyz", 1}, {"q", 1}, {"ABCD", u32(-1)}, {"abc", 0}, {"", 1}, {"DIE", 1}, {"DI", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_string(kSource, c.name);
        ctx.r[4] = kSource;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f644a));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(BoardText, InformationBlockIsReadByteByByteInOrder) {
    mem.add_device(0x00018000, 0x00018040);
    for (u32 i = 0; i < 64; ++i) mem.queue_reads(0x00018000 + i, {0x80 + i});
    ctx.r[4] = kDest;
    ASSERT_TRUE(run(fn_8c0f6904));
    std::vector<u32> reads;
    for (const DeviceAccess& a : mem.device_log) {
        EXPECT_EQ(a.size, 1u);
        reads.push_back(a.address & 0x1fffffff);
    }
    ASSERT_EQ(reads.size(), 64u);
    for (u32 i = 0; i < 64; ++i) {
        EXPECT_EQ(reads[i], 0x00018000 + i);
        EXPECT_EQ(mem.get8(kDest + i), 0x80 + i);
    }
}

TEST_F(BoardText, IdentificationText) {
    mem.add_device(0x0001a000, 0x0001a008);
    const std::vector<u8> block = {0x12, 0x34, 0, 0, 0, 0x56, 0x78, 0x9a};
    for (u32 i = 0; i < 8; ++i) mem.queue_reads(0x0001a000 + i, {block[i], block[i]});
    mem.put_string(bt::kHexDigits, "0123456789ABCDEF");
    mem.put_bytes(kDest, std::vector<u8>(12, '#'));
    ctx.r[4] = kDest;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0f69c8));
    const auto got = mem.get_bytes(kDest, 12);
    EXPECT_EQ(std::string(got.begin(), got.end()), "ABBS246789A#");
    EXPECT_EQ(ctx.r[14], before.r[14]);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
