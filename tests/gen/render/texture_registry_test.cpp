// Texture registry: pools set up and released, the status reset, the material's texture set,
// the record fillers, the texture memory figures and the header refresh.
#include <gtest/gtest.h>

#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace tx = texture;

constexpr u32 kMemoryRelease = 0x8c029e20, kMemoryFigures = 0x8c029ec0;
constexpr u32 kMemoryMaintenance = 0x8c029e80, kCompose = 0x8c0243b6;
constexpr u32 kHeaders = 0x8c310000, kRecords = 0x8c320000;

class TextureRegistry : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c02456cu, 0x8c024596u, 0x8c0242c4u}) stubs.allow(a);
        stubs.stub(kMemoryRelease);
        mem.put32(rc::kCurrent, rc::record(1));
    }
    void fill(u32 at, u32 words, u32 value) {
        for (u32 k = 0; k < words; ++k) mem.put32(at + 4 * k, value);
    }
    std::vector<u32> words(u32 at, u32 n) const {
        std::vector<u32> out;
        for (u32 k = 0; k < n; ++k) out.push_back(mem.get32(at + 4 * k));
        return out;
    }
    void call(sh4::GuestFn fn) {
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
};

TEST_F(TextureRegistry, PoolSetUpAndReleaseOfEverything) {
    struct Case {
        u32 headers, records;
    };
    for (const Case& c : {Case{3, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.headers);
        fill(kHeaders, 24, 0x77);
        fill(kRecords, 30, 0x77);
        fill_registers();
        ctx.r[4] = kHeaders, ctx.r[5] = c.headers, ctx.r[6] = kRecords, ctx.r[7] = c.records;
        call(fn_8c01304c);
        EXPECT_EQ(ctx.r[0], u32(-1));
        EXPECT_EQ(words(tx::kHeaderPoolBase, 4), (std::vector<u32>{kHeaders, c.headers, kRecords, c.records}));
        const std::vector<u32> free_header = {0, 0, u32(-1), 0, 0, 0};
        for (u32 n = 0; n < 4; ++n)
            EXPECT_EQ(words(kHeaders + 24 * n, 6), n < c.headers ? free_header : std::vector<u32>(6, 0x77)) << n;
        for (u32 n = 0; n < 3; ++n) {
            std::vector<u32> expected(10, 0);
            expected[0] = u32(-1);
            EXPECT_EQ(words(kRecords + 40 * n, 10), n < c.records ? expected : std::vector<u32>(10, 0x77)) << n;
        }
    }
    // One texture in use, then the release of everything.
    mem.record(kRecords + 40).word(tx::kRecordKey, 9).word(tx::kRecordRefs, 2).word(8, 0x123);
    mem.record(kHeaders + 24).word(tx::kHeaderRecord, kRecords + 40).word(tx::kHeaderRefs, 2);
    mem.put32(tx::kRecordsInUse, 1);
    mem.put32(rc::record(1) + rc::kTextureCache, 0);
    ctx.r[4] = kHeaders, ctx.r[5] = 3, ctx.r[6] = kRecords, ctx.r[7] = 2;
    ASSERT_TRUE(run(fn_8c01304c));
    mem.record(kRecords + 40).word(tx::kRecordKey, 9).word(tx::kRecordRefs, 2).word(8, 0x123);
    mem.record(kHeaders + 24).word(tx::kHeaderRecord, kRecords + 40).word(tx::kHeaderRefs, 2);
    call(fn_8c013064);
    ASSERT_EQ(stubs.calls_to(kMemoryRelease).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kMemoryRelease)[0].r[0], kRecords + 44);
    std::vector<u32> record(10, 0);
    record[0] = u32(-1);
    record[9] = 2;  // the use count keeps its value
    EXPECT_EQ(words(kRecords + 40, 10), record);
    EXPECT_EQ(words(kHeaders + 24, 6), (std::vector<u32>{0, 0, u32(-1), 0, 0, 0}));
    EXPECT_EQ(mem.get32(tx::kRecordsInUse), 0u);
    EXPECT_EQ(mem.get32(rc::record(1) + rc::kTextureCache), u32(-1));
}

TEST_F(TextureRegistry, StatusResetInOrder) {
    fill(tx::kLoadStatus, 5, 0x99);
    mem.clear_logs();
    call(fn_8c013144);
    std::vector<std::pair<u32, u32>> stores;
    for (const StoreRecord& s : mem.stores) stores.push_back({s.address, u32(s.value)});
    EXPECT_EQ(stores, (std::vector<std::pair<u32, u32>>{{0x8c13da64, u32(-1)}, {0x8c13da68, u32(-1)},
                                                         {0x8c13da6c, 0}, {0x8c13da70, 0}, {0x8c13da74, 0}}));
    EXPECT_EQ(ctx.r[4], 0x8c13da64u);
    EXPECT_EQ(ctx.r[5], 0u);
}

TEST_F(TextureRegistry, SetSelectionAndFillers) {
    ctx.r[4] = 0x8c330000;
    call(fn_8c01306a);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(rc::record(1) + rc::kResource), 0x8c330000u);
    ctx.r[4] = 0;
    call(fn_8c013074);
    EXPECT_EQ(ctx.r[0], 0x8c330000u);

    const u32 rec = 0x8c340000;
    fill(rec, 6, 0x55);
    ctx.r[4] = rec, ctx.r[5] = 1, ctx.r[6] = 2, ctx.r[7] = 3;
    mem.put32(kStackTop - 0, 0);
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], 4);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0129b4));
    ctx.r[15] += 4;
    EXPECT_EQ(words(rec, 6), (std::vector<u32>{1, 2, 0x55, 0x55, 3, 4}));
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address - rec);
    EXPECT_EQ(order, (std::vector<u32>{0, 16, 20, 4}));

    fill(rec, 4, 0x55);
    ctx.r[4] = rec, ctx.r[5] = 1, ctx.r[6] = 2, ctx.r[7] = 3;
    call(fn_8c0129c0);
    EXPECT_EQ(words(rec, 4), (std::vector<u32>{1, 3, 2, 0x55}));
}

TEST_F(TextureRegistry, MemoryFigures) {
    mem.put32(tx::kMemoryBaseline, 0xabc);
    StubResult figures;
    figures.action = [](sh4::Ctx& c, Memory& m) {
        m.write32(c.r[4], 0x1000);
        m.write32(c.r[5], 0x200);
    };
    stubs.stub(kMemoryFigures, figures);
    struct Case {
        u32 selector, result;
        size_t calls;
    };
    for (const Case& c : {Case{2, 0xabc, 0}, Case{0, 0x1000, 1}, Case{1, 0x200, 1}, Case{7, 0x200, 1}}) {
        SCOPED_TRACE(c.selector);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = c.selector;
        call(fn_8c0130ac);
        EXPECT_EQ(ctx.r[0], c.result);
        ASSERT_EQ(stubs.calls.size(), c.calls);
        if (c.calls) {
            EXPECT_EQ(stubs.calls[0].r[1], stubs.calls[0].r[0] + 4);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(TextureRegistry, RefreshComposesHeadersInUseInOrder) {
    stubs.stub(kMemoryMaintenance);
    stubs.stub(kCompose);
    mem.put32(tx::kHeaderPoolBase, kHeaders);
    mem.put32(tx::kHeaderPoolCount, 4);
    for (u32 n = 0; n < 5; ++n) mem.put32(kHeaders + 24 * n + tx::kHeaderRecord, n == 1 ? 0 : kRecords);
    fill_registers();
    call(fn_8c0130e8);
    std::vector<u32> calls;
    for (const StubCall& c : stubs.calls) calls.push_back(c.target == kCompose ? c.r[0] : c.target);
    EXPECT_EQ(calls, (std::vector<u32>{kMemoryMaintenance, kHeaders, kHeaders + 48, kHeaders + 72}));
}

}  // namespace
}  // namespace orvex::gen::test
