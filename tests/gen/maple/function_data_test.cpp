// Function-data look-up and decoders: where each function's word lies for a mask, codes that
// are no single offered bit, the byte-wise decoding of each layout, and a missing function
// leaving the output untouched.
#include "gen/tavun_part_02/function_data.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTable = 0x8c300000, kOut = 0x8c300100;

class FunctionData : public MapleTest {
protected:
    void table(u32 mask, std::vector<u8> bytes = {}) {
        mem.put32(kTable, mask);
        mem.put_bytes(kTable + 4, bytes);
    }
};

TEST_F(FunctionData, LookUpWalksTheMaskFromBit31) {
    struct Case {
        u32 mask, code, at;
    };
    const Case cases[] = {
        {0x00000001, 1, kTable + 4},
        {0x0000000e, 8, kTable + 4},
        {0x0000000e, 4, kTable + 8},
        {0x0000000e, 2, kTable + 12},
        {0x0000000e, 1, 0},
        {0x80000001, 1, kTable + 8},
        {0x80000001, 0x80000000, kTable + 4},
        {0xffffffff, 0, 0},
        {0xffffffff, 3, 0},
        {0x0000001f, 1, kTable + 20},  // past function_data: unchecked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " " << c.code);
        table(c.mask);
        ASSERT_TRUE(call(fn_8c03b9c0, kTable, c.code));
        EXPECT_EQ(ctx.r[0], c.at);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(FunctionData, DecodersUnpackTheWordByteByByte) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 mask;
        std::vector<u8> word;
        std::vector<u8> out;
    };
    const Case cases[] = {
        {"code 1", fn_8c03ba38, 0x1, {0x00, 0x0f, 0x06, 0xfe}, {0xfe, 0x06, 0x0f, 0x00}},
        {"code 2 of the card",
         fn_8c03ba90,
         0x2,
         {0x00, 0x0f, 0x41, 0x00},
         {1, 0, 0x00, 0x02, 4, 0, 1, 0, 0, 0}},
        {"code 2 all ones",
         fn_8c03ba90,
         0x2,
         {0xff, 0xff, 0xff, 0xff},
         {0x00, 0x01, 0x00, 0x20, 15, 0, 15, 0, 1, 0}},
        {"code 0x10", fn_8c03bb0c, 0x10, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {"code 4 of the card",
         fn_8c03bb64,
         0x4,
         {0x00, 0x05, 0x10, 0x00},
         {1, 0, 192, 0, 1, 0, 0, 0}},
        {"code 4 top bits", fn_8c03bb64, 0x4, {0, 0, 0, 0xe0}, {1, 0, 32, 0, 0, 0, 3, 1}},
        {"code 8", fn_8c03bbe8, 0x8, {9, 8, 7, 6}, {9, 8, 7, 6}},
        {"code 0x20", fn_8c03bc3a, 0x20, {0xa1, 0xb2, 0xc3, 0xd4}, {0xd4, 0xc3, 0xb2, 0xa1}},
        {"code 0x100", fn_8c03bc92, 0x100, {0x81, 0x92, 3, 4}, {0x81, 0, 0, 0, 0x92, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table(c.mask, c.word);
        ASSERT_TRUE(call(c.fn, kOut, kTable));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get_bytes(kOut, u32(c.out.size())), c.out);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(FunctionData, AMissingFunctionLeavesTheOutput) {
    for (sh4::GuestFn fn : {fn_8c03ba38, fn_8c03ba90, fn_8c03bb0c, fn_8c03bb64, fn_8c03bbe8,
                            fn_8c03bc3a, fn_8c03bc92}) {
        table(0x40, {1, 2, 3, 4});
        mem.put_bytes(kOut, std::vector<u8>(12, 0x5a));
        ASSERT_TRUE(call(fn, kOut, kTable));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(mem.get_bytes(kOut, 12), std::vector<u8>(12, 0x5a));
    }
}

}  // namespace
}  // namespace orvex::gen::test
