// Strip begin, vertex copy and end, with the list in RAM; the word table accessors.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_00/word_tables.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kWritePos = 0x8c13da38, kListWord = 0x8c13da3c;
constexpr u32 kList = 0x8c300000, kSource = 0x8c310000, kOutput = 0x8c320000;
constexpr u32 kFold = 0x8c023f88, kOpaqueHeader = 0x8c023a36, kTranslucentHeader = 0x8c023a6e;
constexpr u32 kNormal = 0xe0000000, kLast = 0xf0000000;

u32 bits(float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}

class Strips : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 pool : {0x8c015620u, 0x8c0156dcu}) {
            mem.put32(pool, kNormal);
            mem.put32(pool + 4, kLast);
            mem.put32(pool + 8, kWritePos);
        }
        stubs.allow(0x8c023f3e);
    }
};

TEST_F(Strips, BeginChoosesTypeAndHeaderWriter) {
    struct Case {
        GuestFn fn;
        u32 list;
        u32 type, writer;
    };
    const Case cases[] = {
        {fn_8c015570, 0, 0x8000e, kOpaqueHeader},   {fn_8c015570, 1, 0x210000e, kTranslucentHeader},
        {fn_8c015570, 7, 0x210000e, kTranslucentHeader}, {fn_8c015630, 0, 0x8000a, kOpaqueHeader},
        {fn_8c015630, 2, 0x210000a, kTranslucentHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        stubs.calls.clear();
        stubs.stub(kFold, returns(0x99));
        stubs.stub(kOpaqueHeader, returns(kList + 32));
        stubs.stub(kTranslucentHeader, returns(kList + 32));
        fill_registers();
        ctx.r[4] = c.list;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kFold);
        EXPECT_EQ(stubs.calls[0].r[0], c.type);
        EXPECT_EQ(stubs.calls[1].target, c.writer);
        EXPECT_EQ(stubs.calls[1].r[0], c.type);  // r4 not reloaded
        EXPECT_EQ(ctx.r[0], kList + 32);
        EXPECT_EQ(mem.get32(kWritePos), kList + 32);
        EXPECT_EQ(words_below_stack(1)[0], before.pr);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(Strips, CopiesWriteBlocksAndTheFinalPosition) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 words;
        u32 count;
    };
    const Case cases[] = {
        {"7 words, 2 vertices", fn_8c0155c4, 7, 2},
        {"7 words, 4 vertices", fn_8c0155c4, 7, 4},
        {"6 words, 3 vertices", fn_8c015684, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 4 * 28; i += 4) mem.put32(kSource + i, 0x10000000 + i);
        for (u32 i = 0; i < 256; i += 4) mem.put32(kList + i, 0xeeeeeeee);
        mem.put32(kWritePos, kList);
        mem.clear_logs();
        fill_registers();
        ctx.fr[7] = 7.5f;
        ctx.fr[8] = 8.5f;
        ctx.r[4] = kSource;
        ctx.r[5] = c.count;
        const u32 fpscr = ctx.fpscr;
        ASSERT_TRUE(run(c.fn));
        for (u32 v = 0; v < c.count; ++v) {
            const u32 block = kList + 32 * v;
            EXPECT_EQ(mem.get32(block), v + 1 == c.count ? kLast : kNormal) << v;
            for (u32 w = 1; w <= c.words; ++w)
                EXPECT_EQ(mem.get32(block + 4 * w), 0x10000000 + 4 * (c.words * v + w - 1)) << v << " " << w;
            if (c.words == 6) {
                EXPECT_EQ(mem.get32(block + 28), bits(7.5f));  // the caller's fr7
            }
        }
        EXPECT_EQ(mem.get32(kWritePos), kList + 32 * c.count);
        EXPECT_EQ(ctx.fpscr, fpscr);
        EXPECT_EQ(ctx.fr[8], 8.5f);
        EXPECT_EQ(ctx.r[15], kStackTop);
        // Each block is written backwards in pairs.
        std::vector<u32> first;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kList && s.address < kList + 32) first.push_back(s.address - kList);
        EXPECT_EQ(first, (std::vector<u32>{24, 28, 16, 20, 8, 12, 0, 4}));
    }
}

TEST_F(Strips, EndsCommitTheWritePosition) {
    for (GuestFn fn : {fn_8c015560, fn_8c01559e, fn_8c01565e}) {
        mem.put32(kListWord, kOutput + 8);
        mem.put32(kWritePos, kList + 96);
        mem.put32(kOutput + 8, 0);
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(mem.get32(kOutput + 8), kList + 96);
        EXPECT_EQ(ctx.r[3], kWritePos);
    }
}

TEST_F(Strips, WordTables) {
    mem.put_words(0x8c116514, {11, 22, 33});
    mem.put_words(0x8c1164e8, {44, 55});
    struct Case {
        GuestFn fn;
        u32 base, index, value;
    };
    for (const Case& c : {Case{fn_8c016174, 0x8c116514, 0, 11}, Case{fn_8c016174, 0x8c116514, 2, 33},
                          Case{fn_8c01617e, 0x8c1164e8, 1, 55}}) {
        ctx.r[4] = c.index;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.value);
        EXPECT_EQ(ctx.r[1], c.base);
    }
}

}  // namespace
}  // namespace orvex::gen::test
