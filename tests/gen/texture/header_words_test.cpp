// Polygon header words of the render context, texture binding, the commit and the
// texture-memory service entry points.
#include <gtest/gtest.h>

#include "gen/records/texture.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/tavun_part_01/texture_memory.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture;

constexpr u32 kContext = 0x8c300000, kSet = 0x8c301000, kTable = 0x8c302000;
constexpr u32 kHeaders = 0x8c303000, kRecords = 0x8c304000;
constexpr u32 kRenderFlags = 0x8c13d670, kTaListWord = 0x8c13da3c;

class HeaderWords : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kCurrentRenderContext, kContext);
        mem.record(kContext).word(0, 0xff00ff00).word(4, 0x1111).word(8, 0xffffffff).word(12, 0x2222);
        mem.put32(kContext + 40, kSet);
        mem.put32(kSet, kTable);
        mem.put32(kSet + 4, 8);
        mem.put32(kHeaderPoolBase, kHeaders);
        mem.put32(kHeaderPoolCount, 8);
        for (u32 i = 0; i < 8; ++i) {
            const u32 h = kHeaders + kHeaderSize * i, rec = kRecords + kRecordSize * i;
            mem.record(h).word(kHeaderSizeBits, 0x40 | i).word(kHeaderTcw, 0xa0000000 + i)
                .word(kHeaderRecord, rec).word(kHeaderPalette, 0xffffffff);
            mem.record(rec).word(kRecordKey, 100 + i).word(kRecordDescriptor, (0x0500 + i) << 16 | 2);
            mem.put32(kTable + 12 * i + 8, h);
        }
        stubs.allow(0x8c0245c8);
    }
    u32 ctx_word(u32 off) const { return mem.get32(kContext + off); }
};

TEST_F(HeaderWords, VertexTypeFolding) {
    struct Case {
        const char* name;
        u32 flags, type;
        u32 pcw_low_byte;
        bool shadow;
    };
    const Case cases[] = {
        {"no flags", 0, 0x00080002, 0x02, false},
        {"no flags, own bit 7", 0, 0x00080082, 0x02, false},
        {"bit 12, opaque", 0x1000, 0x00080002, 0x02, true},
        {"bit 12, translucent", 0x1000, 0x02100002, 0x02, false},
        {"bit 12, translucent sprite", 0x1000, 0x02100000, 0x00, false},
        {"bit 10", 0x400, 0x02100002, 0x02, true},
        {"bit 10 and 12", 0x1400, 0x0210000e, 0x0e, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kContext + 0, 0xfe00ff80);
        mem.put32(kContext + 8, 0xffffffff);
        mem.put32(kRenderFlags, c.flags);
        mem.clear_logs();
        ctx.r[4] = c.type;
        ASSERT_TRUE(run(fn_8c023f88));
        const u32 pcw = ctx_word(0);
        EXPECT_EQ(pcw & 0x7f, c.pcw_low_byte & 0x7f);
        EXPECT_EQ((pcw & 0x80) != 0, c.shadow);
        EXPECT_EQ(pcw & 0xfdffff00, 0xfc00ff00u);  // kept bits; bit 25 from the type
        EXPECT_EQ(pcw & 0x02000000, c.type & 0x02000000);
        EXPECT_EQ(ctx_word(8), 0xffefffffu | (c.type & 0x00100000));
        EXPECT_EQ(ctx_word(24), c.type);
        EXPECT_EQ(ctx_word(4), 0x1111u);
        EXPECT_EQ(ctx_word(12), 0x2222u);
        ASSERT_EQ(mem.stores.size(), 3u);
        EXPECT_EQ(mem.stores[0].address, kContext + 0);
        EXPECT_EQ(mem.stores[1].address, kContext + 8);
        EXPECT_EQ(mem.stores[2].address, kContext + 24);
    }
}

TEST_F(HeaderWords, Binders) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 r4, r5;
        u32 r0;
        u32 entry;  // bound header index
    };
    const Case cases[] = {
        {"texture-set entry", fn_8c023fd8, 3, 0, 1, 3},
        {"pool index", fn_8c024008, 5, 0, 0x0505, 5},
        {"key", fn_8c02403c, 102, 0, 0x0502, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kContext + 8, 0xffffffff);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx_word(8), 0xffffffc0u | c.entry);
        EXPECT_EQ(ctx_word(12), 0xa0000000u + c.entry);
    }
}

TEST_F(HeaderWords, MissingKeyBindsNothing) {
    ctx.r[4] = 999;
    ASSERT_TRUE(run(fn_8c02403c));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(ctx_word(8), 0xffffffffu);
    EXPECT_EQ(ctx_word(12), 0x2222u);
}

TEST_F(HeaderWords, SamplingBits) {
    struct Case {
        u32 m, s;
        u32 tsp;
        u32 entry;
    };
    const Case cases[] = {
        {0, 0x2003, 0xfff800c3u | 0x1000, 3},  // super-sample only; size codes 3
        {0xff00, 0xc001, 0xfff800c1u | 0x78000 | 0xf00 | 0x6000, 1},
    };
    for (const Case& c : cases) {
        mem.put32(kContext + 8, 0xffffffff);
        ctx.r[4] = c.m;
        ctx.r[5] = c.s;
        ASSERT_TRUE(run(fn_8c0240a8));
        EXPECT_EQ(ctx.r[0], 0x0500u + c.entry);
        EXPECT_EQ(ctx_word(8), c.tsp);
    }
}

TEST_F(HeaderWords, CommitWritesOneWord) {
    constexpr u32 kOutput = 0x8c305000;
    mem.put32(kTaListWord, kOutput + 8);
    mem.clear_logs();
    ctx.r[4] = 0x8c600040;
    ASSERT_TRUE(run(fn_8c023f3e));
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0], (StoreRecord{kOutput + 8, 4, 0x8c600040, 0x8c023f3e}));
}

TEST_F(HeaderWords, TextureMemoryServices) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 callee;
        u32 answer;
        u32 r0;
    };
    const Case cases[] = {
        {"release ok", fn_8c024b2c, 0x8c029e20, 0, 1},
        {"release refused", fn_8c024b2c, 0x8c029e20, 2, 0xffffffff},
        {"transfer idle", fn_8c024b50, 0x8c026d50, 0, 1},
        {"transfer busy", fn_8c024b50, 0x8c026d50, 1, 0xffffffff},
        {"area set refused", fn_8c024b6a, 0x8c040a40, 3, 0xffffffff},
        {"area clear", fn_8c024b84, 0x8c041c00, 0, 1},
        {"block free", fn_8c024c04, 0x8c041a60, 0, 1},
        {"raw transfer refused", fn_8c024c1e, 0x8c040ec0, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(c.callee, returns(c.answer));
        ctx.r[4] = kHeaders + kHeaderSize * 2;
        ctx.r[5] = 0x55;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), 1u);
        if (c.fn == fn_8c024b2c) {
            EXPECT_EQ(stubs.calls[0].r[0], kRecords + kRecordSize * 2 + 4);
        }
        if (c.fn == fn_8c024c1e) {
            EXPECT_EQ(stubs.calls[0].r[3], 0u);  // no completion callback
        }
    }
}

TEST_F(HeaderWords, Allocation) {
    constexpr u32 kFlags = 0x8c13d7f4, kAllocate = 0x8c040960;
    struct Case {
        u32 flags, answer;
        u32 r0;
        u32 mode;
    };
    for (const Case& c : {Case{0x100, 0, 0x4000, 1}, Case{0, 0, 0x4000, 0}, Case{0, 3, 0, 0}}) {
        mem.put32(kFlags, c.flags);
        stubs.calls.clear();
        StubResult a;
        a.r0 = c.answer;
        a.action = [](sh4::Ctx& x, Memory& m) { m.write32(x.r[6], 0x4000); };
        stubs.stub(kAllocate, a);
        ctx.r[4] = 0x800;
        ASSERT_TRUE(run(fn_8c024b9e));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(stubs.calls[0].r[0], c.mode);
        EXPECT_EQ(stubs.calls[0].r[1], 0x800u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
