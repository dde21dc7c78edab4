// Vertex-array strips and fog settings: the list chosen, the mode word left in the material,
// the vertex blocks per format with their unwritten words and end-of-strip word, the commit,
// and the fog mode, colour and flat table.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace th = ta_header;

constexpr u32 kPositions = 0x8c300000, kOpaque = 0x8c310000, kTranslucent = 0x8c320000;
constexpr u32 kArray = 0x8c330000;

class VertexArrayStrips : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c023f88u, 0x8c0239d8u, 0x8c023a0au, 0x8c023a36u, 0x8c023a6eu, 0x8c023f3eu, 0x8c010704u})
            stubs.allow(a);
        for (u32 i = 0; i < 7 * 8; ++i) mem.put32(kArray + 4 * i, 0x1000 + i);
    }
    void layout() {
        mem.put32(th::kWritePositionPtr, kPositions);
        mem.record(kPositions).word(0, kOpaque).word(8, kTranslucent);
        mem.put32(rc::kCurrent, rc::record(0));
        mem.record(rc::record(0)).word(rc::kPcw, 0).word(rc::kIspTsp, 0x44).word(rc::kTsp, 0).word(rc::kTcw, 0x77);
        mem.put32(th::kRenderFlags, 0);
        for (u32 i = 0; i < 0x200; i += 4) {
            mem.put32(kOpaque + i, 0xcdcdcdcd);
            mem.put32(kTranslucent + i, 0xcdcdcdcd);
        }
    }
    void call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
};

TEST_F(VertexArrayStrips, Strips) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 words, count, list;
        bool translucent;
        u32 mode;
        std::vector<u32> offsets;  // block offsets of the element words
    };
    const std::vector<u32> plain = {4, 8, 12, 24}, textured = {4, 8, 12, 16, 20, 24},
                           offset = {4, 8, 12, 16, 20, 24, 28};
    const Case cases[] = {
        {"plain quad, opaque", fn_8c013554, 4, 4, 0, false, 0x00080002, plain},
        {"plain single vertex, translucent", fn_8c013554, 4, 1, 1, true, 0x02100002, plain},
        {"textured, top bit selects translucent", fn_8c0136a0, 6, 3, 0x80000000, true, 0x0210000a, textured},
        {"textured, opaque", fn_8c0136a0, 6, 2, 0, false, 0x0008000a, textured},
        {"offset colour, opaque list with the translucent mode word", fn_8c0135f0, 7, 4, 0, false, 0x0210000e,
         offset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout();
        call(c.fn, kArray, c.count, c.list);
        const u32 list = c.translucent ? kTranslucent : kOpaque;
        EXPECT_EQ(mem.get32(kPositions + (c.translucent ? 8 : 0)), list + 32 * (c.count + 1));
        EXPECT_EQ(mem.get32(kPositions + (c.translucent ? 0 : 8)), c.translucent ? kOpaque : kTranslucent);
        EXPECT_EQ(mem.get32(rc::record(0) + rc::kModeWord), c.mode);
        EXPECT_EQ(mem.get32(list + 4), 0x44u);
        for (u32 v = 0; v < c.count; ++v) {
            const u32 b = list + 32 + 32 * v;
            EXPECT_EQ(mem.get32(b), v + 1 == c.count ? 0xf0000000u : 0xe0000000u) << v;
            std::vector<bool> written(8, false);
            written[0] = true;
            for (u32 k = 0; k < c.words; ++k) {
                EXPECT_EQ(mem.get32(b + c.offsets[k]), 0x1000 + c.words * v + k) << v << " " << k;
                written[c.offsets[k] / 4] = true;
            }
            for (u32 w = 0; w < 8; ++w) {
                if (!written[w]) EXPECT_EQ(mem.get32(b + 4 * w), 0xcdcdcdcdu) << v << " " << w;
            }
        }
    }
}

TEST_F(VertexArrayStrips, BlockStoreOrder) {
    layout();
    mem.clear_logs();
    call(fn_8c013554, kArray, 1, 0);
    std::vector<u32> offsets;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kOpaque + 32 && s.address < kOpaque + 64) offsets.push_back(s.address - kOpaque - 32);
    EXPECT_EQ(offsets, (std::vector<u32>{24, 12, 8, 4, 0}));
}

TEST_F(VertexArrayStrips, FogSettings) {
    layout();
    mem.put32(rc::record(0) + rc::kTsp, 0xffffffff);
    call(fn_8c013756, 0);
    EXPECT_EQ(mem.get32(rc::record(0) + rc::kTsp), 0xff3fffffu);
    call(fn_8c01375c, 0);
    EXPECT_EQ(mem.get32(rc::record(0) + rc::kTsp), 0xffbfffffu);

    stubs.stub(0x8c025de0, returns(0));
    for (sh4::GuestFn fn : {fn_8c013764, fn_8c01377a}) {
        stubs.calls.clear();
        call(fn, 0x00a0b0c0);
        const auto set = stubs.calls_to(0x8c025de0);
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].stack[0], 0x00a0b0c0u);
        EXPECT_EQ(set[0].stack[1], 0x00a0b0c0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }

    StubResult table;
    table.r0 = 0;
    table.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < 128; ++i) EXPECT_EQ(m.read32(c.r[4] + 4 * i), fpu::bits(0.75f)) << i;
    };
    stubs.stub(0x8c025e20, table);
    ctx.fr[4] = 0.75f;
    call(fn_8c013796, 0);
    ASSERT_EQ(stubs.calls_to(0x8c025e20).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c025e20)[0].r[0], kStackTop - 8 - 512);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
