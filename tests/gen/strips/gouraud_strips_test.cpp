// Gouraud strips: the begins' list choice, the screen-space vertex blocks and their store
// order, two strips under one header, and the model-space strip's far drop, direct path and
// near-plane path into lists in RAM.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace th = ta_header;

constexpr u32 kPositions = 0x8c300000, kOpaque = 0x8c310000, kTranslucent = 0x8c320000;
constexpr u32 kVertices = 0x8c330000, kScratch = 0x8c340000, kOpen = 0x8c13da38;
constexpr u32 kClip = 0x8c014ecc;
constexpr u32 kVertexWord = 0xe0000000, kEndWord = 0xf0000000;

class GouraudStrips : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c023f88u, 0x8c0239d8u, 0x8c023a0au, 0x8c023f3eu, 0x8c014e74u}) stubs.allow(a);
        mem.put32(0x8c014d78, kVertexWord);
        mem.put32(0x8c014d7c, kEndWord);
        mem.put32(0x8c014d80, kOpen);
        mem.put32(0x8c014e64, kVertexWord);
        mem.put32(0x8c014e68, kEndWord);
        layout();
    }
    void layout() {
        mem.put32(th::kWritePositionPtr, kPositions);
        mem.record(kPositions).word(0, kOpaque).word(8, kTranslucent);
        mem.put32(rc::kCurrent, rc::record(0));
        mem.record(rc::record(0)).word(rc::kPcw, 0x80840000).word(rc::kIspTsp, 0x44).word(rc::kTsp, 0x90000000).word(rc::kModeWord, 0);
        mem.put32(th::kRenderFlags, 0);
        mem.put32(th::kPointScratch, kScratch);
        const float view[4] = {100, -100, 320, 240};
        for (u32 k = 0; k < 4; ++k) mem.put32(th::kViewBlock + 4 * k, fpu::bits(view[k]));
        mem.put32(th::kFarDistance, fpu::bits(100.0f));
        mem.put32(th::kNearDistance, fpu::bits(1.0f));
        ctx.xf[0] = ctx.xf[5] = ctx.xf[10] = ctx.xf[15] = 1.0f;  // identity
        stubs.calls.clear();
    }
    void call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.fr[12], before.fr[12]);
        EXPECT_EQ(ctx.fr[13], before.fr[13]);
        EXPECT_EQ(ctx.fpscr, before.fpscr);
    }
    void vertex(u32 k, float a, float b, float c, u32 colour) {
        mem.record(kVertices + 16 * k).real(0, a).real(4, b).real(8, c).word(12, colour);
    }
    float at(u32 a) const { return fpu::from_bits(mem.get32(a)); }
};

TEST_F(GouraudStrips, BeginsChooseTheList) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4;
        bool translucent;
    };
    const Case cases[] = {
        {"0 is opaque", fn_8c014cd8, 0, false},
        {"2 is translucent", fn_8c014cd8, 2, true},
        {"1 is translucent for the second begin", fn_8c015478, 1, true},
        {"2 is opaque for the second begin", fn_8c015478, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout();
        call(c.fn, c.r4);
        const u32 list = c.translucent ? kTranslucent : kOpaque;
        EXPECT_EQ(ctx.r[0], list + 32);
        EXPECT_EQ(mem.get32(kOpen), list + 32);
        EXPECT_EQ(mem.get32(th::kCommitPointer), kPositions + (c.translucent ? 8 : 0));
        EXPECT_EQ(mem.get32(rc::record(0) + rc::kModeWord), c.translucent ? 0x2100002u : 0x80002u);
        EXPECT_EQ(mem.get32(list + 4), 0x44u);
        EXPECT_EQ(mem.get32(kPositions + (c.translucent ? 8 : 0)), list);  // not committed yet
    }
}

TEST_F(GouraudStrips, ScreenStripsUnderOneHeader) {
    call(fn_8c014cd8, 0);
    const u32 first = kOpaque + 32;
    vertex(0, 10, 20, 0.5f, 0xff0000ff);
    vertex(1, 30, 40, 0.25f, 0x80ff0000);
    mem.clear_logs();
    call(fn_8c014d2c, kVertices, 2);
    EXPECT_EQ(mem.get32(kOpen), first + 64);
    // Block order: +24, +28, +8, +12, +0, +4.
    std::vector<u32> offsets;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= first && s.address < first + 32) offsets.push_back(s.address - first);
    EXPECT_EQ(offsets, (std::vector<u32>{24, 28, 8, 12, 0, 4}));
    const u32 words0[] = {kVertexWord, fpu::bits(10), fpu::bits(20), fpu::bits(0.5f)};
    const u32 words1[] = {kEndWord, fpu::bits(30), fpu::bits(40), fpu::bits(0.25f)};
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(mem.get32(first + 4 * k), words0[k]) << k;
        EXPECT_EQ(mem.get32(first + 32 + 4 * k), words1[k]) << k;
    }
    EXPECT_EQ(mem.get32(first + 24), 0xff0000ffu);
    EXPECT_EQ(mem.get32(first + 28), kEndWord);
    EXPECT_EQ(mem.get32(first + 32 + 24), 0x80ff0000u);
    // A second strip under the same header, then the end commits after it.
    vertex(2, 1, 2, 3, 4);
    vertex(3, 5, 6, 7, 8);
    call(fn_8c014d2c, kVertices + 32, 2);
    EXPECT_EQ(mem.get32(first + 64), kVertexWord);
    EXPECT_EQ(mem.get32(first + 96), kEndWord);
    call(fn_8c014d06, 0);
    EXPECT_EQ(mem.get32(kPositions), first + 128);
}

TEST_F(GouraudStrips, ModelSpaceStrip) {
    struct Case {
        const char* name;
        float depth2;  // depth of the third vertex
        bool drawn, clipped;
    };
    const Case cases[] = {
        {"all between", 10, true, false},
        {"at the far distance", 100, true, false},
        {"beyond the far distance", 100.5f, false, false},
        {"at the near distance", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout();
        stubs.stub(kClip, returns(kTranslucent + 32 + 0x40));
        vertex(0, 1, 2, -10, 0x11);
        vertex(1, -3, 4, -5, 0x22);
        vertex(2, 0, 0, -c.depth2, 0x33);
        ctx.fr[5] = 0;
        call(fn_8c014d88, kVertices, 3, 1);
        EXPECT_EQ(stubs.calls_to(kClip).size(), c.clipped ? 1u : 0u);
        if (!c.drawn) {
            EXPECT_EQ(mem.get32(kPositions + 8), kTranslucent);
            EXPECT_EQ(mem.get32(rc::record(0) + rc::kModeWord), 0u);
            continue;
        }
        // Projected records: colour, q, Y, X.
        EXPECT_EQ(mem.get32(kScratch + 16), 0x22u);
        EXPECT_EQ(at(kScratch + 20), 1.0f / 5);
        EXPECT_EQ(at(kScratch + 24), (-100.0f * 4) * (1.0f / 5) + 240);
        EXPECT_EQ(at(kScratch + 28), (100.0f * -3) * (1.0f / 5) + 320);
        if (c.clipped) {
            const StubCall clip = stubs.calls_to(kClip)[0];
            EXPECT_EQ(clip.r[0], kScratch);
            EXPECT_EQ(clip.r[1], 3u);
            EXPECT_EQ(clip.r[2], kTranslucent + 32);
            EXPECT_EQ(mem.get32(kPositions + 8), kTranslucent + 32 + 0x40);
            continue;
        }
        EXPECT_EQ(mem.get32(kPositions + 8), kTranslucent + 32 + 96);
        for (u32 k = 0; k < 3; ++k) {
            const u32 b = kTranslucent + 32 + 32 * k;
            EXPECT_EQ(mem.get32(b), k == 2 ? kEndWord : kVertexWord) << k;
            EXPECT_EQ(mem.get32(b + 4), mem.get32(kScratch + 16 * k + 12)) << k;
            EXPECT_EQ(mem.get32(b + 8), mem.get32(kScratch + 16 * k + 8)) << k;
            EXPECT_EQ(mem.get32(b + 12), mem.get32(kScratch + 16 * k + 4)) << k;
            EXPECT_EQ(mem.get32(b + 24), 0x11u * (k + 1)) << k;
            EXPECT_EQ(at(b + 28), -100.0f) << k;  // the y scale left in fr5
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
