// Material records: select, defaults, the whole-record copy and the TSP field setters of the
// current material, with their stores, store pcs, results and cycles.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/records/render_context.h"
#include "gen/tavun_part_00/materials.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;

constexpr u32 kMovmemWords = 0x8c0fc4f4;
constexpr u32 kByteCopy = 0x8c022b34;
// A blend factor table as the program image could hold it; word 11 has bits above the code.
constexpr u32 kFactorCode[12] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 0x1b};

class Materials : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 k = 0; k < rc::kBlendFactorCount; ++k)
            mem.put32(rc::kBlendFactorTable + 4 * k, kFactorCode[k]);
        // The word copy's entry table comes with the program image.
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        stubs.allow(kMovmemWords);
        stubs.allow(kByteCopy);
    }
    // Record 2 current with TSP word `tsp`.
    void current_tsp(u32 tsp) {
        mem.put32(rc::kCurrent, rc::record(2));
        mem.put32(rc::record(2) + rc::kTsp, tsp);
        mem.clear_logs();
    }
    // The stores outside the stack.
    std::vector<StoreRecord> data_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 256 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
};

TEST_F(Materials, SelectStoresTheRecordAddress) {
    for (u32 index : {0u, 1u, 5u}) {
        SCOPED_TRACE(index);
        fill_registers();
        ctx.r[4] = index;
        mem.clear_logs();
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c01049c), 4u);
        EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{rc::kCurrent, 4, 0x8c13d6ac + 48 * index, 0x8c01049c}}));
        EXPECT_EQ(ctx.r[4], 0x8c13d6ac + 48 * index);
        expect_kept(before, {4});
    }
}

TEST_F(Materials, DefaultsFillWordsUpToTheResourceInOrder) {
    const u32 base = rc::record(3);
    for (u32 off = 0; off < 48; off += 4) mem.put32(base + off, 0x5a5a0000 + off);
    fill_registers();
    ctx.r[4] = base;
    const sh4::Ctx before = regs();
    EXPECT_EQ(run_cycles(fn_8c0104b0), 1u + 11 + 2);
    const u32 expected[11] = {0x808c0000, 0xc8000000, 0x949004c0, 0,          0x949004c0, 0,
                              0x00080012, 0xffffffff, 0xffffffff, 0x20000000, 0};
    ASSERT_EQ(mem.stores.size(), 11u);
    for (u32 k = 0; k < 11; ++k) {
        EXPECT_EQ(mem.stores[k], (StoreRecord{base + 4 * k, 4, expected[k], 0x8c0104b0})) << k;
    }
    EXPECT_EQ(mem.get32(base + 44), 0x5a5a002cu);
    expect_kept(before, {});
}

TEST_F(Materials, CopyTailCallsTheByteCopyWithTheRecordSize) {
    const u32 src = rc::record(1), dst = rc::record(4), holder = 0x8c200000;
    for (u32 off = 0; off < 52; off += 4) mem.put32(src + off, 0x11110000 + off);
    mem.put32(holder, dst);
    fill_registers();
    ctx.r[3] = holder;
    ctx.r[5] = src;
    ASSERT_TRUE(run(fn_8c01091a));
    EXPECT_EQ(mem.get_bytes(dst, 48), mem.get_bytes(src, 48));
    EXPECT_NE(mem.get32(dst + 48), mem.get32(src + 48));
    EXPECT_EQ(mem.stores.size(), 48u);
    EXPECT_EQ(mem.stores.front().pc, kByteCopy);
    EXPECT_EQ(ctx.r[4], dst + 48);
    EXPECT_EQ(ctx.r[5], src + 48);
}

TEST_F(Materials, FieldSettersMaskTheirFieldAndOrTheArgument) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 self;
        u32 tsp, r4, stored;
    };
    const Case cases[] = {
        {"filter replaces the field", fn_8c010516, 0x8c010516, 0x0000e000 | 0x949004c0, 0x2000,
         0x949004c0 | 0x2000 | 0x8000},
        {"filter ORs stray bits", fn_8c010516, 0x8c010516, 0x949004c0, 0x6001, 0x949064c1},
        {"clamp", fn_8c010550, 0x8c010550, 0x949184c0, 0x8000, 0x949084c0 | 0x8000},
        {"clamp cleared", fn_8c010550, 0x8c010550, 0xffffffff, 0, 0xfffe7fff},
        {"fog off", fn_8c010704, 0x8c010704, 0x949004c0, 0, 0x941004c0},
        {"fog on", fn_8c010704, 0x8c010704, 0x949004c0, 0x00800000, 0x949004c0},
        {"super-sample on", fn_8c010528, 0x8c010528, 0x949004c0, 1, 0x949014c0},
        {"super-sample off", fn_8c010528, 0x8c010528, 0x949014c0, 0, 0x949004c0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current_tsp(c.tsp);
        fill_registers();
        ctx.r[4] = c.r4;
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(c.fn), 1u + 3 + 2);
        EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{rc::record(2) + rc::kTsp, 4, c.stored, c.self}}));
        EXPECT_EQ(ctx.r[0], c.r4 == 1 && c.fn == fn_8c010528 ? 1u : c.stored);
        expect_kept(before, {0, 1, 2});
    }
}

TEST_F(Materials, FilterTwiceKeepsOnlyTheLastField) {
    current_tsp(0x949004c0);
    ctx.r[4] = 0x6000;
    ASSERT_TRUE(run(fn_8c010516));
    ctx.r[4] = 0x2000;
    ASSERT_TRUE(run(fn_8c010516));
    EXPECT_EQ((mem.get32(rc::record(2) + rc::kTsp) >> 13) & 3, 1u);
}

TEST_F(Materials, SuperSampleWithAnotherValueStoresNothing) {
    current_tsp(0x949004c0);
    ctx.r[4] = 2;
    EXPECT_EQ(run_cycles(fn_8c010528), 1u + 2 + 2);
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(mem.get32(rc::record(2) + rc::kTsp), 0x949004c0u);
}

TEST_F(Materials, BlendSetterWritesOneSideFromTheFrameCopy) {
    struct Case {
        const char* name;
        u32 side, factor, tsp, stored;
    };
    const Case cases[] = {
        {"factor 0 sets the fixed pair", 1, 0, 0x00123456, 0xb0123456},
        {"factor 0 ignores the side", 0, 0, 0xfc0004c0, 0xb00004c0},
        {"source keeps bits 28-0", 0, 3, 0xffffffff, 0x7fffffff},
        {"source takes the low three bits", 0, 11, 0x14000000, 0x74000000},
        {"destination keeps 31-29 and 25-0", 1, 6, 0xffffffff, 0xfbffffff},
        {"destination", 7, 2, 0x949004c0, 0x889004c0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current_tsp(c.tsp);
        fill_registers();
        ctx.r[4] = c.side;
        ctx.r[5] = c.factor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c010586));
        const std::vector<StoreRecord> stores = data_stores();
        ASSERT_EQ(stores.size(), 1u);
        EXPECT_EQ(stores[0], (StoreRecord{rc::record(2) + rc::kTsp, 4, c.stored, 0x8c010586}));
        EXPECT_EQ(ctx.r[0], c.stored);
        // The frame: pr pushed, then the 12-word table copy below it.
        EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
        for (u32 k = 0; k < 12; ++k) EXPECT_EQ(mem.get32(kStackTop - 52 + 4 * k), kFactorCode[k]) << k;
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        expect_kept(before, {0, 1, 2, 3});
    }
}

TEST_F(Materials, BlendSetterCopiesTheTableFromItsCallSite) {
    current_tsp(0x949004c0);
    stubs.stub(kMovmemWords);
    ctx.r[4] = 0;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c010586));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kMovmemWords);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c01059au);
}

}  // namespace
}  // namespace orvex::gen::test
