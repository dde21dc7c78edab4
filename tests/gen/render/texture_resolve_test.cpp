// Texture resolve and bind on a small pool: new, shared and palette-variant textures, the
// failures with their status words, the refused free mark, and what the binds copy into the
// material.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace td = gfx_texture_desc;
namespace ts = texture_set;
namespace tx = texture;

constexpr u32 kSetUp = 0x8c0249e0;  // describes the object and gives it texture memory
constexpr u32 kHeaders = 0x8c310000, kSources = 0x8c320000;
constexpr u32 kSet = 0x8c300000, kTable = 0x8c300100;
constexpr u32 kInfo = 0x8c330000, kIndexWord = 0x8c330010;
constexpr u32 kPlain = 0x0101, kPaletted4 = 0x0505;  // format words: data format in bits 15-8
constexpr u32 kHeaderCount = 4;
constexpr u32 header(u32 n) { return kHeaders + tx::kHeaderSize * n; }
constexpr u32 source(u32 n) { return kSources + tx::kRecordSize * n; }

class TextureResolve : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0245c8u, 0x8c024668u, 0x8c024600u, 0x8c0243b6u, 0x8c024360u, 0x8c024502u,
                      0x8c012d12u, 0x8c012e30u, 0x8c012ebeu})
            stubs.allow(a);
        layout();
    }
    // Free pools, the current material on the set, and an allocation that succeeds.
    void layout() {
        allocate_succeeds();
        stubs.calls.clear();
        for (u32 n = 0; n < kHeaderCount; ++n) {
            mem.record(header(n)).word(tx::kHeaderSizeBits, 0).word(tx::kHeaderTcw, 0).word(tx::kHeaderPalette, u32(-1))
                .word(tx::kHeaderRecord, 0).word(tx::kHeaderRefs, 0).word(tx::kHeaderUserWord, 0);
            mem.put32(source(n) + tx::kRecordKey, u32(-1));
            for (u32 off = 4; off < tx::kRecordSize; off += 4) mem.put32(source(n) + off, 0);
        }
        mem.put32(tx::kHeaderPoolBase, kHeaders);
        mem.put32(tx::kHeaderPoolCount, kHeaderCount);
        mem.put32(tx::kRecordPoolBase, kSources);
        mem.put32(tx::kRecordPoolCount, kHeaderCount);
        mem.put32(tx::kRecordsInUse, 5);
        mem.put32(tx::kStatusError, 0);
        mem.put32(rc::kCurrent, rc::record(1));
        mem.put32(rc::record(1) + rc::kResource, kSet);
        mem.record(kSet).word(ts::kTable, kTable).word(ts::kCount, 4);
        for (u32 i = 0; i < 4; ++i) mem.record(kTable + ts::kRecordSize * i).word(ts::kRecordTcw, 0x40 + i).word(ts::kRecordLink, 0);
    }
    // The set-up stub describes a 64 x 64 texture at texture address 0x1000 * (record + 1).
    void allocate_succeeds() {
        StubResult ok;
        ok.r0 = 1;
        ok.action = [](sh4::Ctx& c, Memory& m) {
            const u32 object = m.read32(c.r[4] + tx::kHeaderRecord) + tx::kRecordDescriptor;
            m.write32(object + td::kFormat, (m.read32(c.r[5]) << 16) | 2);
            m.write32(object + td::kWidth, 64);
            m.write32(object + td::kHeight, 64);
            m.write32(object + td::kModeBits, 0x1b);
            m.write32(object + td::kVramOffset, 0x1000 * ((object - kSources) / tx::kRecordSize + 1));
        };
        stubs.stub(kSetUp, ok);
    }
    u32 resolve(u32 index, u32 source_id, u32 key, u32 format) {
        mem.put32(kInfo, format);
        mem.put16(kInfo + 4, 64);
        mem.put16(kInfo + 6, 64);
        mem.put32(kIndexWord, 0x99);
        mem.put32(kStackTop, kInfo);
        mem.put32(kStackTop + 4, kIndexWord);
        fill_registers();
        ctx.r[4] = kSet, ctx.r[5] = index, ctx.r[6] = source_id, ctx.r[7] = key;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c012fa2));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    u32 refs(u32 n) const { return mem.get32(header(n) + tx::kHeaderRefs); }
    u32 uses(u32 n) const { return mem.get32(source(n) + tx::kRecordRefs); }
    u32 entry_tcw(u32 i) const { return mem.get32(kTable + ts::kRecordSize * i + ts::kRecordTcw); }
    u32 entry_link(u32 i) const { return mem.get32(kTable + ts::kRecordSize * i + ts::kRecordLink); }
};

TEST_F(TextureResolve, NewSharedAndPaletteVariants) {
    struct Step {
        const char* name;
        u32 index, source_id, key, format;
        u32 result, header_index, header_refs, source_uses, in_use;
        u32 key_word;
    };
    // Source 7 is plain, source 9 paletted; headers are taken in pool order.
    const Step steps[] = {
        {"new plain texture", 0, 7, 3, kPlain, 0, 0, 1, 1, 6, u32(-1)},
        {"same plain source, any key", 1, 7, 0x21, kPlain, 1, 0, 2, 2, 6, u32(-1)},
        {"new paletted texture, key A", 2, 9, 0x11, kPaletted4, 0, 1, 1, 1, 7, 0x11},
        {"key B makes a variant", 3, 9, 0x22, kPaletted4, 1, 2, 1, 2, 7, 0x22},
        {"key A again finds the first", 2, 9, 0x11, kPaletted4, 1, 1, 2, 3, 7, 0x11},
    };
    const u32 source_of[] = {0, 0, 1, 1, 1};
    int k = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        stubs.calls.clear();
        EXPECT_EQ(resolve(s.index, s.source_id, s.key, s.format), s.result);
        EXPECT_EQ(mem.get32(kIndexWord), s.header_index);
        EXPECT_EQ(refs(s.header_index), s.header_refs);
        EXPECT_EQ(mem.get32(header(s.header_index) + tx::kHeaderRecord), source(source_of[k]));
        EXPECT_EQ(uses(source_of[k]), s.source_uses);
        EXPECT_EQ(mem.get32(tx::kRecordsInUse), s.in_use);
        EXPECT_EQ(mem.get32(header(s.header_index) + tx::kHeaderPalette), s.key_word);
        EXPECT_EQ(entry_link(s.index), header(s.header_index));
        EXPECT_EQ(entry_tcw(s.index), (0x40 + s.index) | ts::kResident);
        EXPECT_EQ(stubs.calls_to(kSetUp).size(), s.result == 0 ? 1u : 0u);
        ++k;
    }
    // The variant shares the texture: its control word differs only in the palette selector.
    const u32 a = mem.get32(header(1) + tx::kHeaderTcw), b = mem.get32(header(2) + tx::kHeaderTcw);
    EXPECT_EQ(a & ~0x07e00000u, b & ~0x07e00000u);
    EXPECT_EQ((a >> 21) & 0x3f, 0x11u);
    EXPECT_EQ((b >> 21) & 0x3f, 0x22u);
    EXPECT_EQ(a & 0x1fffff, 0x2000u / 8);
    EXPECT_EQ(mem.get32(source(0) + tx::kRecordKey), 7u);
    EXPECT_EQ(mem.get32(source(1) + tx::kRecordKey), 9u);
}

TEST_F(TextureResolve, SetUpCallAndLinkOrder) {
    ASSERT_EQ(resolve(2, 7, 0, kPlain), 0u);
    const auto setups = stubs.calls_to(kSetUp);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].r[0], header(0));
    EXPECT_EQ(setups[0].r[1], kInfo);
    EXPECT_EQ(setups[0].pr, 0x8c012e66u);
    // The link writes the header word before it sets the resident flag.
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kTable && s.address < kTable + 48) order.push_back(s.address);
    EXPECT_EQ(order, (std::vector<u32>{kTable + 24 + ts::kRecordLink, kTable + 24 + ts::kRecordTcw}));
}

TEST_F(TextureResolve, Failures) {
    struct Case {
        const char* name;
        u32 source_id, format;
        u32 busy_headers;  // headers already taken by other sources
        bool allocation_fails;
        u32 index_word, error;
    };
    const Case cases[] = {
        {"no free header for a new texture", 7, kPlain, kHeaderCount, false, u32(-1), tx::kErrNoFreeSlot},
        {"no free header for a variant", 0x30, kPaletted4, kHeaderCount, false, 0x99, tx::kErrNoFreeSlot},
        {"texture memory not given", 7, kPlain, 0, true, u32(-1), tx::kErrSetUp},
        {"the free mark is no source id", u32(-1), kPlain, 0, false, u32(-1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout();
        for (u32 n = 0; n < c.busy_headers; ++n) {
            mem.record(header(n)).word(tx::kHeaderRecord, source(n)).word(tx::kHeaderRefs, 1).word(tx::kHeaderPalette, 0x0f);
            mem.record(source(n)).word(tx::kRecordKey, 0x30 + n).word(tx::kRecordRefs, 1);
        }
        if (c.allocation_fails) {
            StubResult fail;
            fail.r0 = u32(-1);
            fail.action = [](sh4::Ctx&, Memory& m) { m.write32(tx::kStatusError, tx::kErrSetUp); };
            stubs.stub(kSetUp, fail);
        }
        EXPECT_EQ(resolve(1, c.source_id, 0x05, c.format), u32(-1));
        EXPECT_EQ(mem.get32(kIndexWord), c.index_word);
        EXPECT_EQ(mem.get32(tx::kStatusError), c.error);
        EXPECT_EQ(entry_link(1), 0u);
        EXPECT_EQ(entry_tcw(1), 0x41u);
        EXPECT_EQ(mem.get32(tx::kRecordsInUse), 5u);
        if (c.busy_headers == 0) {
            for (u32 n = 0; n < kHeaderCount; ++n) {
                EXPECT_EQ(mem.get32(header(n) + tx::kHeaderRecord), 0u) << n;
                EXPECT_EQ(mem.get32(source(n) + tx::kRecordKey), u32(-1)) << n;
            }
        }
        if (c.source_id == u32(-1)) {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

TEST_F(TextureResolve, FindStepIsAPlainLookUp) {
    mem.record(header(2)).word(tx::kHeaderRecord, source(3)).word(tx::kHeaderRefs, 1);
    mem.record(source(3)).word(tx::kRecordKey, 0x44).word(tx::kRecordRefs, 1);
    struct Case {
        u32 source_id, format, result, index;
    };
    const Case cases[] = {{0x44, kPlain, 1, 2}, {0x45, kPlain, 0, u32(-1)}, {0x45, kPaletted4, 0, u32(-1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source_id);
        fill_registers();
        ctx.r[4] = c.source_id, ctx.r[5] = 0, ctx.r[6] = c.format, ctx.r[7] = kIndexWord;
        ASSERT_TRUE(run(fn_8c012d12));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kIndexWord), c.index);
    }
    EXPECT_EQ(refs(2), 2u);
    EXPECT_EQ(uses(3), 2u);
}

TEST_F(TextureResolve, Binds) {
    mem.record(header(1)).word(tx::kHeaderSizeBits, 0xffffffe5).word(tx::kHeaderTcw, 0x8a000200).word(tx::kHeaderRecord, source(2));
    mem.record(source(2)).word(tx::kRecordKey, 0x61);
    mem.record(kTable + 2 * ts::kRecordSize).word(ts::kRecordTcw, 0x08200123).word(ts::kRecordLink, header(1));
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, result, tcw;
    };
    const Case cases[] = {
        {"set entry: the entry's word, resident flag included", fn_8c01307c, 2, 1, 0x08200123},
        {"source id: the header's word", fn_8c0129c8, 0x61, 1, 0x8a000200},
        {"unknown source id leaves the material", fn_8c0129c8, 0x62, u32(-1), 0x11111111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(rc::record(1)).word(rc::kTsp, 0xabcdef80).word(rc::kTcw, 0x11111111);
        fill_registers();
        ctx.r[4] = c.r4;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(rc::record(1) + rc::kTsp), c.result == 1 ? 0xabcdefa5u : 0xabcdef80u);
        EXPECT_EQ(mem.get32(rc::record(1) + rc::kTcw), c.tcw);
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

}  // namespace
}  // namespace orvex::gen::test
