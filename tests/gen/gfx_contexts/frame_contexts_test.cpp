// Frame context creation: the parameter areas reserved, both contexts allocated and set up in
// order, each pass's TA_ALLOC_CTRL word from the weights and pass flags; the pass word
// routines on their own.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/frame_contexts.h"
#include "gen/tavun_part_04/pass_words.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_context;
constexpr u32 S = gfx_pass_state::kBase;
constexpr u32 kConfig = 0x8c300000;
constexpr u32 kReserve = 0x8c052c60, kAllocate = 0x8c045b40, kLayout = 0x8c043f40, kLists = 0x8c041460,
              kDefaults = 0x8c0534c0;
constexpr float kThreshold = 0.25f;
u32 context(u32 i) { return kTable + kTableEntries + kSize * i; }

class FrameContexts : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put_float(0x8c045d50, kThreshold);
        mem.put16(0x8c0441c8, 76);  // the scale branch table's entry 0: factor 1024
        mem.put32(kTable + kTableCount, 4);
        for (u32 i = 0; i < 4; ++i) mem.put32(context(i) + kRegs, 0x8c310000 + 44 * i);
        mem.record(S).word(12, 0x30).word(20, 0).word(44, 0).word(2004, kTable).word(2048, 0x100001);
        stubs.stub(kReserve, {.r0 = 0, .action = [](sh4::Ctx& c, Memory& m) {
                                  m.write32(c.r[5], 0x100000);
                                  m.write32(c.r[6], 0x100004);
                              }});
        stubs.stub(kAllocate, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                                   m.write32(c.r[5], context(allocated++ + 1));
                               }});
        stubs.stub(kLayout, {.r0 = 0, .action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4] + kPassCount, c.r[7]); }});
        stubs.stub(kLists, returns(0));
        stubs.stub(kDefaults, returns(0));
    }
    void pass(u32 k, u32 flags, std::vector<float> weights, u32 direct = 9) {
        const u32 p = kConfig + 56 + 56 * k;
        mem.record(p).word(0, flags).word(12, direct);
        for (u32 t = 0; t < 5; ++t) mem.put_float(p + 16 + 4 * t, weights[t]);
    }
    u32 create(u32 setup_flags, u32 passes) {
        mem.record(kConfig).word(4, setup_flags).word(52, passes);
        allocated = 0;
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kConfig;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c045c80));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    u32 word(u32 i, u32 k) const { return mem.get32(context(i) + kPasses + kPassSize * k); }
    u32 allocated = 0;
};

TEST_F(FrameContexts, CreatesBothContexts) {
    const float t = kThreshold;
    pass(0, 0, {0, 0, 0.5f * t, 0, 2 * t});
    pass(1, 0x01, {t, -1.0f, 0, 3.0f, 0});
    EXPECT_EQ(create(0, 2), 0u);
    EXPECT_EQ(stubs.calls_to(kReserve).at(0).r[0], 0x80000u);
    const std::vector<StubCall> allocations = stubs.calls_to(kAllocate);
    ASSERT_EQ(allocations.size(), 2u);
    EXPECT_EQ(allocations[0].r[1], S + 2008);
    EXPECT_EQ(allocations[0].r[2], 0x100000u);
    EXPECT_EQ(allocations[1].r[2], 0x100004u);
    EXPECT_EQ(allocations[1].r[3], 0x80000u);
    EXPECT_EQ(mem.get32(S + 2008), context(1));
    EXPECT_EQ(mem.get32(S + 2012), context(2));
    for (u32 i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(word(i, 0), 0x00130200u | 0x10000000u) << "codes (0, 0, 2, 0, 3), another pass follows";
        EXPECT_EQ(word(i, 1), 0x00101012u | 0x40000000u | 0x20000000u) << "codes (2, 1, 0, 1, 0), last pass";
        EXPECT_EQ(mem.get32(context(i) + kTileRoutine), 0x8c0545a0u);
    }
    EXPECT_EQ(stubs.calls_to(kLayout).at(0).r[1], 20u) << "columns for display flags 0x30";
    EXPECT_EQ(stubs.calls_to(kLayout).at(0).r[2], 15u);
    EXPECT_EQ(stubs.calls_to(kLists).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kDefaults).size(), 2u);
}

TEST_F(FrameContexts, DirectListsMergesAndStripMode) {
    struct Case {
        const char* what;
        u32 setup_flags, pass_flags;
        std::vector<float> weights;
        u32 direct, word;
    };
    const float t = kThreshold;
    for (const Case& c : {
             Case{"direct translucent list", 0x10, 0, {t, 0, 0, 0, 0}, 2, 0x00100302},
             Case{"mode 1 merge", 0, 0x90, {t, t, t, t, 0}, 9, 0x00101242},
             Case{"mode 1 only with bits 4 and 5", 0, 0xb0, {t, t, t, t, 0}, 9, 0x00101242},
             Case{"no merge without bit 7", 0, 0x40, {0, 0, 0, 0, t}, 9, 0x00120000},
             Case{"mode 4 refused", 0, 0xc0, {0, 0, 0, 0, t}, 9, 0x00120000},
             Case{"mode 4 applied", 0, 0xc0, {0, 0, t, 0, t}, 9, 0x00140200},
         }) {
        SCOPED_TRACE(c.what);
        pass(0, c.pass_flags, c.weights, c.direct);
        EXPECT_EQ(create(c.setup_flags, 1), 0u);
        EXPECT_EQ(word(1, 0), c.word);
    }
    mem.put32(S + 44, 1);
    pass(0, 0, {t, 0, 0, 0, 0});
    EXPECT_EQ(create(2, 1), 0u);
    EXPECT_EQ(mem.get32(context(1) + kTileRoutine), 0x8c054520u) << "row order in strip mode";
    for (u32 i : {1u, 2u}) EXPECT_EQ(mem.get32(0x8c310000 + 44 * i + kRegsScaler) & 0xffff, 1024u) << "scale index 0";
}

TEST_F(FrameContexts, AFailedReservationStopsAtOnce) {
    stubs.stub(kReserve, returns(3));
    mem.record(S).word(2008, 7).word(2012, 7);
    EXPECT_EQ(create(0, 1), 3u);
    EXPECT_EQ(mem.get32(S + 2008), 0u);
    EXPECT_EQ(mem.get32(S + 2012), 0u);
    EXPECT_TRUE(stubs.calls_to(kAllocate).empty());
}

TEST_F(FrameContexts, PassWordRoutines) {
    constexpr u32 w = 0x8c320000;
    struct Case {
        sh4::GuestFn fn;
        u32 before, r5, after, result;
    };
    for (const Case& c : {Case{fn_8c053100, 0, 0, 0x40000000, 0}, Case{fn_8c053180, ~0u, 0, 0xbfffffff, 0},
                          Case{fn_8c053140, 0, 0, 0x20000000, 0}, Case{fn_8c0530c0, ~0u, 0, 0xdfffffff, 0},
                          Case{fn_8c053ae0, 0x00101212, 1, 0x00101242, 0}, Case{fn_8c053ae0, 0x00100212, 1, 0x00100212, 0xeeee},
                          Case{fn_8c053ae0, 0x0010b012, 3, 0x00104012, 0}, Case{fn_8c053ae0, 0x00130200, 4, 0x00140200, 0},
                          Case{fn_8c053ae0, 0x00130000, 4, 0x00130000, 0xeeee}, Case{fn_8c053ae0, 0x00101212, 0, 0x00101212, 0xeeee}}) {
        mem.put32(w, c.before);
        fill_registers();
        ctx.r[4] = w;
        ctx.r[5] = c.r5;
        ctx.r[0] = 0;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(w), c.after) << std::hex << c.before;
        if (c.fn == fn_8c053ae0) EXPECT_EQ(ctx.r[0], c.result);
    }
    // The pass store's checks.
    mem.put32(context(0) + kPassCount, 2);
    ctx.r[4] = context(0);
    ctx.r[5] = 2;
    ctx.r[6] = 0x123;
    ASSERT_TRUE(run(fn_8c053920));
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
    ctx.r[4] = context(0) + 4;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c053920));
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
}

}  // namespace
}  // namespace orvex::gen::test
