// Text code conversions: 8-bit texts to 16-bit codes (characters, line breaks and the end),
// each continuation row entered at its block with the routine's frame, and JIS codes to
// Shift_JIS pairs in place.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/text_codes.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSource = 0x8c400000;
constexpr u32 kCodes = 0x8c410000;
constexpr u16 kMark = 0xeeee;

class TextCodes : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0f05ec);
        stubs.allow(0x8c0f06a0);
    }
    void put_text(const std::vector<u8>& bytes) {
        for (u32 i = 0; i < 64; ++i) mem.put8(kSource + i, 0x5a);  // past the end: never read
        for (u32 i = 0; i < 64; ++i) mem.put16(kCodes + 2 * i, kMark);
        mem.put_bytes(kSource, bytes);
        mem.clear_logs();
    }
    std::vector<u16> codes_until_mark() const {
        std::vector<u16> out;
        for (u32 a = kCodes; mem.get16(a) != kMark; a += 2) out.push_back(mem.get16(a));
        return out;
    }
};

struct CodesCase {
    const char* what;
    std::vector<u8> text;
    std::vector<u16> codes;
};
const CodesCase kCodesCases[] = {
    {"two characters", {0x41, 0x42, 0}, {0x2941, 0x2942, 0}},
    {"empty", {0}, {0}},
    {"CR LF", {0x41, 0x0d, 0x0a, 0x42, 0}, {0x2941, 0x0a0d, 0x2942, 0}},
    {"two CR LF pairs", {0x41, 0x0d, 0x0a, 0x0d, 0x0a, 0x42, 0}, {0x2941, 0x0a0d, 0x0a0d, 0x2942, 0}},
    {"lone LF swallows the next byte", {0x41, 0x0a, 0x42, 0}, {0x2941, 0x0a0d, 0}},
    {"LF before the end", {0x41, 0x0a, 0}, {0x2941, 0x0a0d, 0}},
    {"high byte without sign", {0xb1, 0}, {0x29b1, 0}},
    {"LF LF", {0x0a, 0x0a, 0x43, 0}, {0x0a0d, 0x2943, 0}},
};

TEST_F(TextCodes, EightBitTextBecomesCodes) {
    for (const CodesCase& c : kCodesCases) {
        SCOPED_TRACE(c.what);
        put_text(c.text);
        fill_registers();
        ctx.r[4] = kSource;
        ctx.r[5] = kCodes;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f1e88));
        EXPECT_EQ(codes_until_mark(), c.codes);
        EXPECT_EQ(ctx.r[0], kCodes);
        expect_kept(before, {0, 1, 2, 3, 4});
        // Line breaks are stored by the writer's block, the rest by the character test's.
        std::vector<StoreRecord> code_stores;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kCodes && s.address < kCodes + 128) code_stores.push_back(s);
        ASSERT_EQ(code_stores.size(), c.codes.size());
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(code_stores[i].pc, c.codes[i] == 0x0a0d ? 0x8c0f1ea0u : 0x8c0f1eb2u) << i;
    }
}

TEST_F(TextCodes, ContinuationRowsEnterAtTheirBlocks) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        std::vector<u8> text;  // from the source pointer on
        std::vector<u16> codes;
        u64 cycles;
    };
    // Cycles by the fixed rule: no entry cycle for an inner row; the four pops and the return
    // end every run.
    const Case cases[] = {
        {"jump into the test", fn_8c0f1e9c, {0}, {0}, 1 + 1 + 4 + 2},
        {"character test", fn_8c0f1eb2, {0x41, 0}, {0x2941, 0}, (1 + 2 + 3 + 1 + 1) + 1 + 1 + 4 + 2},
        {"line-break writer", fn_8c0f1ea0, {0x0d, 0x0a, 0x44, 0}, {0x0a0d, 0x2944, 0},
         (1 + 1) + (1 + 2 + 3 + 1 + 1) + 1 + 1 + 4 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_text(c.text);
        fill_registers();
        // The entry's frame: pr, r14, r13, r12 pushed in that order.
        const u32 sp = kStackTop - 64;
        ctx.r[15] = sp;
        mem.put32(sp + 0, 0x12121212);
        mem.put32(sp + 4, 0x13131313);
        mem.put32(sp + 8, 0x14141414);
        mem.put32(sp + 12, kCallerPr);
        ctx.r[12] = kCodes - 8;  // the destination start of the run the frame belongs to
        ctx.r[13] = kSource;
        ctx.r[14] = kCodes;
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(codes_until_mark(), c.codes);
        EXPECT_EQ(ctx.r[0], kCodes - 8);
        EXPECT_EQ(ctx.r[12], 0x12121212u);
        EXPECT_EQ(ctx.r[13], 0x13131313u);
        EXPECT_EQ(ctx.r[14], 0x14141414u);
        EXPECT_EQ(ctx.r[15], sp + 16);
        EXPECT_EQ(ctx.cycles - start, c.cycles);
    }
}

TEST_F(TextCodes, JisCodesBecomeShiftJisInPlace) {
    struct Case {
        const char* what;
        std::vector<u16> text;
        std::vector<u8> bytes;
    };
    const Case cases[] = {
        {"kana and digit", {0x2422, 0x2330, 0}, {0x82, 0xa0, 0x82, 0x4f, 0, 0}},
        {"line breaks stay", {0x0a0d, 0x2422, 0x0d0a, 0x2330, 0}, {0x0d, 0x0a, 0x82, 0xa0, 0x0a, 0x0d, 0x82, 0x4f, 0, 0}},
        {"zero after a line break ends", {0x0a0d, 0, 0x2422}, {0x0d, 0x0a, 0, 0, 0x22, 0x24}},
        {"empty", {0, 0x2422}, {0, 0, 0x22, 0x24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t i = 0; i < c.text.size(); ++i) mem.put16(kCodes + 2 * u32(i), c.text[i]);
        fill_registers();
        ctx.r[4] = kCodes;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f1f08));
        EXPECT_EQ(mem.get_bytes(kCodes, u32(c.bytes.size())), c.bytes);
        EXPECT_EQ(ctx.r[0], kCodes);
        expect_kept(before, {0, 1, 2, 3, 4});
    }
}

}  // namespace
}  // namespace orvex::gen::test
