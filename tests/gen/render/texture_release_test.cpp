// Texture release: reference and use counts, the library's free routine on the last use, the
// freed header and source record, and the set entries' flags and failing index.
#include <gtest/gtest.h>

#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/texture_release.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace ts = texture_set;
namespace tx = texture;

constexpr u32 kMemoryRelease = 0x8c029e20;
constexpr u32 kHeaders = 0x8c310000, kSource = 0x8c320000;
constexpr u32 kSet = 0x8c300000, kTable = 0x8c300100;
constexpr u32 header(u32 n) { return kHeaders + tx::kHeaderSize * n; }

class TextureRelease : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c02469a);
        stubs.allow(0x8c012850);
        stubs.stub(kMemoryRelease);
        layout();
    }
    // The pools, the current material's set and the status words.
    void layout() {
        stubs.calls.clear();
        for (u32 n = 0; n < 10; ++n)
            mem.record(header(n)).word(tx::kHeaderPalette, u32(-1)).word(tx::kHeaderRecord, 0).word(tx::kHeaderRefs, 0);
        mem.put32(tx::kHeaderPoolBase, kHeaders);
        mem.put32(tx::kRecordsInUse, 4);
        mem.put32(rc::kCurrent, rc::record(0));
        mem.put32(rc::record(0) + rc::kResource, kSet);
        mem.put32(rc::record(0) + rc::kTextureCache, 0x1234);
        mem.record(kSet).word(ts::kTable, kTable).word(ts::kCount, 3);
        mem.put32(tx::kStatusIndex, 0x55);
    }
    // Header n on the shared source record, with `refs` references; the record has `uses`.
    void resolved(u32 n, u32 refs, u32 uses) {
        mem.record(header(n)).word(tx::kHeaderPalette, 2).word(tx::kHeaderRecord, kSource).word(tx::kHeaderRefs, refs);
        mem.record(kSource).word(tx::kRecordKey, 0x2a).word(tx::kRecordRefs, uses);
    }
    void entry(u32 i, u32 flags, u32 link) {
        mem.record(kTable + ts::kRecordSize * i).word(ts::kRecordTcw, flags).word(ts::kRecordLink, link);
    }
    u32 release(sh4::GuestFn fn, u32 r4) {
        fill_registers();
        ctx.r[4] = r4;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    bool header_free(u32 n) const { return mem.get32(header(n) + tx::kHeaderRecord) == 0; }
    bool source_free() const { return mem.get32(kSource + tx::kRecordKey) == u32(-1); }
};

TEST_F(TextureRelease, LastReferenceFreesHeaderSourceAndMemory) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 refs, uses;
        bool header_freed, source_freed;
    };
    const Case cases[] = {
        {"once resolved, by address", fn_8c012850, 1, 1, true, true},
        {"once resolved, by number", fn_8c012f88, 1, 1, true, true},
        {"twice resolved", fn_8c012850, 2, 2, false, false},
        {"first of two palette variants", fn_8c012850, 1, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout();
        resolved(3, c.refs, c.uses);
        EXPECT_EQ(release(c.fn, c.fn == fn_8c012f88 ? 3 : header(3)), 1u);
        EXPECT_EQ(header_free(3), c.header_freed);
        EXPECT_EQ(source_free(), c.source_freed);
        if (!c.header_freed) EXPECT_EQ(mem.get32(header(3) + tx::kHeaderRefs), c.refs - 1);
        if (!c.source_freed) EXPECT_EQ(mem.get32(kSource + tx::kRecordRefs), c.uses - 1);
        EXPECT_EQ(mem.get32(tx::kRecordsInUse), c.source_freed ? 3u : 4u);
        EXPECT_EQ(mem.get32(rc::record(0) + rc::kTextureCache), c.source_freed ? u32(-1) : 0x1234u);
        const auto frees = stubs.calls_to(kMemoryRelease);
        ASSERT_EQ(frees.size(), c.source_freed ? 1u : 0u);
        if (c.source_freed) {
            EXPECT_EQ(frees[0].r[0], kSource + tx::kRecordDescriptor);
            EXPECT_EQ(frees[0].pr, 0x8c01287eu);
        }
    }
}

TEST_F(TextureRelease, FreeHeaderIsRefused) {
    mem.record(header(1)).word(tx::kHeaderRefs, 1);
    mem.clear_logs();
    EXPECT_EQ(release(fn_8c012850, header(1)), u32(-1));
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(TextureRelease, SetEntry) {
    resolved(0, 1, 1);
    entry(1, 0x00200000 | 0x40, header(0));
    EXPECT_EQ(release(fn_8c0128a6, 1), 1u);
    EXPECT_EQ(mem.get32(kTable + 12 + ts::kRecordTcw), 0x40u);
    EXPECT_EQ(mem.get32(kTable + 12 + ts::kRecordLink), 0u);
    EXPECT_TRUE(header_free(0));
    EXPECT_EQ(mem.get32(tx::kStatusIndex), 0x55u);

    // Not resident: nothing changes.
    entry(2, 0x40, 0x0c000000);
    mem.clear_logs();
    EXPECT_EQ(release(fn_8c0128a6, 2), 1u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);

    // A failing release still unlinks and records the index.
    entry(2, 0x00200040, header(5));
    EXPECT_EQ(release(fn_8c0128a6, 2), u32(-1));
    EXPECT_EQ(mem.get32(kTable + 24 + ts::kRecordTcw), 0x40u);
    EXPECT_EQ(mem.get32(kTable + 24 + ts::kRecordLink), 0u);
    EXPECT_EQ(mem.get32(tx::kStatusIndex), 2u);
}

TEST_F(TextureRelease, WholeSet) {
    struct Case {
        const char* name;
        u32 count;
        bool fail1, fail2;
        u32 result, index;
    };
    const Case cases[] = {
        {"empty set", 0, false, false, 1, 0x55},
        {"all released", 3, false, false, 1, 0x55},
        {"two fail: the lower index is kept", 3, true, true, u32(-1), 1},
        {"one fails", 3, false, true, u32(-1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout();
        mem.put32(kSet + ts::kCount, c.count);
        resolved(0, 3, 3);
        entry(0, 0x00200000, header(0));
        entry(1, 0x00200000, c.fail1 ? header(7) : header(0));
        entry(2, 0x00200000, c.fail2 ? header(8) : header(0));
        mem.clear_logs();
        EXPECT_EQ(release(fn_8c012928, kSet), c.result);
        EXPECT_EQ(mem.get32(tx::kStatusIndex), c.index);
        for (u32 i = 0; i < 3; ++i) {
            const bool released = i < c.count;
            EXPECT_EQ(mem.get32(kTable + 12 * i + ts::kRecordTcw), released ? 0u : 0x00200000u) << i;
        }
        if (c.count == 0) {
            for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
        }
        const u32 good = c.count == 0 ? 0 : 3 - c.fail1 - c.fail2;
        EXPECT_EQ(mem.get32(header(0) + tx::kHeaderRefs), 3 - good);
    }
}

}  // namespace
}  // namespace orvex::gen::test
