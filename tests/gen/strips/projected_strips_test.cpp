// Projected strip drawers over the translated projection and near-plane writer, with the
// header words, header writers and the untextured point routines stubbed.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/tavun_part_00/projected_strips.h"
#include "gen/tavun_part_00/split_strips.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kVertices = 0x8c300000, kScratchArea = 0x8c310000, kList = 0x8c320000;
constexpr u32 kScratch = 0x8c13d67c, kWritePos = 0x8c13da38, kView = 0x8c13d60c;
constexpr u32 kFold = 0x8c023f88, kOpaque = 0x8c023a36, kTranslucent = 0x8c023a6e,
              kCommit = 0x8c023f3e, kClipper = 0x8c0159f4, kPointProjection = 0x8c014e74,
              kPointNear = 0x8c014ecc;
constexpr u32 kE = 0xe0000000, kF = 0xf0000000;

u32 bits(float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}

class ProjectedStrips : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 k = 0; k < 16; ++k) ctx.xf[k] = (k % 5 == 0) ? 1.0f : 0.0f;
        mem.put_float(0x8c13d63c, 100.0f);
        mem.put_float(0x8c13d640, 1.0f);
        mem.put_words(kView, {bits(320), bits(-240), bits(320), bits(240)});
        mem.put32(kScratch, kScratchArea);
        for (u32 pool : {0x8c0157c4u, 0x8c01554cu, 0x8c016150u}) {
            mem.put32(pool, kE);
            mem.put32(pool + 4, kF);
        }
        for (u32 a : {0x8c0157d4u, 0x8c015844u}) stubs.allow(a);
        stubs.stub(kFold, returns(0));
        stubs.stub(kOpaque, returns(kList + 32));
        stubs.stub(kTranslucent, returns(kList + 32));
        stubs.stub(kCommit, returns(0));
        StubResult clip;
        clip.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[7] + 32; };
        stubs.stub(kClipper, clip);
    }
    void vertices(const std::vector<float>& depths) {
        for (u32 i = 0; i < depths.size(); ++i) {
            const u32 a = kVertices + 28 * i;
            mem.put_float(a, 1);
            mem.put_float(a + 4, 1);
            mem.put_float(a + 8, -depths[i]);
            mem.put_words(a + 12, {0x100 + i, 0x200 + i, 0x300 + i, 0x400 + i});
        }
    }
    void draw(u32 count, u32 list) {
        mem.put32(kWritePos, 0x5555);
        ctx.r[4] = kVertices;
        ctx.r[5] = count;
        ctx.r[6] = list;
        ASSERT_TRUE(run(fn_8c0156ec));
        EXPECT_EQ(mem.get32(kWritePos), 0x5555u);
    }
};

TEST_F(ProjectedStrips, TexturedStripPaths) {
    struct Case {
        const char* name;
        std::vector<float> depths;
        u32 list;
        u32 header;  // 0: none
        u32 committed;
        std::vector<u32> controls;
    };
    const Case cases[] = {
        {"past the far limit", {4, 200, 4}, 0, 0, 0, {}},
        {"direct, opaque", {4, 8, 16}, 0, kOpaque, kList + 32 + 96, {kE, kE, kF}},
        {"direct, one vertex", {4}, 5, kTranslucent, kList + 32 + 32, {kF}},
        {"through the near-plane writer", {4, 0.5f, 4, 4}, 0xffffffff, kTranslucent, kList + 32 + 64,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 i = 0; i < 64; ++i) mem.put32(kList + 32 + 4 * i, 0);
        vertices(c.depths);
        fill_registers();
        const sh4::Ctx before = regs();
        draw(u32(c.depths.size()), c.list);
        for (int n = 8; n <= 11; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        if (c.header == 0) {
            EXPECT_TRUE(stubs.calls.empty());
            continue;
        }
        ASSERT_GE(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[0].target, kFold);
        EXPECT_EQ(stubs.calls[0].r[0], c.list == 0 ? 0x8000eu : 0x210000eu);
        EXPECT_EQ(stubs.calls[1].target, c.header);
        EXPECT_EQ(stubs.calls.back().target, kCommit);
        EXPECT_EQ(stubs.calls.back().r[0], c.committed);
        for (u32 v = 0; v < c.controls.size(); ++v) {
            const u32 block = kList + 32 + 32 * v;
            EXPECT_EQ(mem.get32(block), c.controls[v]) << v;
            EXPECT_EQ(mem.get32(block + 16), 0x100 + v);  // U
            EXPECT_EQ(mem.get32(block + 28), 0x400 + v);  // offset colour
            EXPECT_EQ(mem.get_float(block + 12), 1.0f / c.depths[v]);
        }
    }
}

TEST_F(ProjectedStrips, UntexturedPoints) {
    constexpr u32 kPoints = 0x8c330000;
    struct Case {
        const char* name;
        u32 result;
        u32 count;
    };
    for (const Case& c : {Case{"direct", 0, 2}, Case{"one point", 0, 1}, Case{"near writer", 1, 2},
                          Case{"far", 0xffffffff, 2}}) {
        SCOPED_TRACE(c.name);
        // The point projection stands in with its result; the records it would write are set
        // up here: colour, q, Y, X.
        for (u32 i = 0; i < c.count; ++i)
            mem.put_words(kScratchArea + 16 * i, {0x900 + i, bits(0.5f), bits(10.0f + i), bits(20.0f + i)});
        stubs.stub(kPointProjection, returns(c.result));
        StubResult near;
        near.action = [](sh4::Ctx& x, Memory&) { x.r[0] = x.r[6] + 64; };
        stubs.stub(kPointNear, near);
        for (u32 i = 0; i < 32; ++i) mem.put32(kList + 4 * i, 0xeeeeeeee);
        mem.put32(kWritePos, kList);
        stubs.calls.clear();
        ctx.r[4] = kPoints;
        ctx.r[5] = c.count;
        ASSERT_TRUE(run(fn_8c0154c0));
        if (c.result == 0xffffffff) {
            EXPECT_EQ(mem.get32(kWritePos), kList);
            continue;
        }
        if (c.result == 1) {
            EXPECT_EQ(mem.get32(kWritePos), kList + 64);
            EXPECT_EQ(stubs.calls.back().r[2], kList);
            continue;
        }
        EXPECT_EQ(mem.get32(kWritePos), kList + 32 * c.count);
        for (u32 i = 0; i < c.count; ++i) {
            const u32 b = kList + 32 * i;
            EXPECT_EQ(mem.get32(b), i + 1 == c.count ? kF : kE);
            EXPECT_EQ(mem.get_float(b + 4), 20.0f + i);
            EXPECT_EQ(mem.get_float(b + 8), 10.0f + i);
            EXPECT_EQ(mem.get_float(b + 12), 0.5f);
            EXPECT_EQ(mem.get32(b + 16), 0xeeeeeeeeu);
            EXPECT_EQ(mem.get32(b + 20), 0xeeeeeeeeu);
            EXPECT_EQ(mem.get32(b + 24), 0x900 + i);
            EXPECT_EQ(mem.get32(b + 28), bits(-240.0f));  // the Y scale
        }
    }
}

TEST_F(ProjectedStrips, SeparateBeginTakesOnlyOneAsTranslucent) {
    struct Case {
        u32 flag;
        u32 type, writer;
    };
    for (const Case& c : {Case{1, 0x210000e, kTranslucent}, Case{0, 0x8000e, kOpaque}, Case{2, 0x8000e, kOpaque}}) {
        stubs.calls.clear();
        ctx.r[4] = c.flag;
        ASSERT_TRUE(run(fn_8c016080));
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].r[0], c.type);
        EXPECT_EQ(stubs.calls[1].target, c.writer);
        EXPECT_EQ(mem.get32(kWritePos), kList + 32);
    }
}

TEST_F(ProjectedStrips, SeparateVertexStage) {
    struct Case {
        const char* name;
        std::vector<float> depths;
        u32 write_pos;  // after, relative to kList
        std::vector<u32> controls;
    };
    const Case cases[] = {
        {"dropped", {4, 200}, 0, {}},
        {"one vertex", {4}, 32, {kF}},
        {"direct", {4, 8, 16}, 96, {kE, kE, kF}},
        {"through the near-plane writer", {0.5f, 4, 4}, 32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 32; ++i) mem.put32(kList + 4 * i, 0);
        vertices(c.depths);
        mem.put32(kWritePos, kList);
        fill_registers();
        const sh4::Ctx before = regs();
        ctx.r[4] = kVertices;
        ctx.r[5] = u32(c.depths.size());
        ASSERT_TRUE(run(fn_8c0160c8));
        EXPECT_EQ(mem.get32(kWritePos), kList + c.write_pos);
        EXPECT_EQ(ctx.r[9], before.r[9]);
        for (u32 v = 0; v < c.controls.size(); ++v) {
            EXPECT_EQ(mem.get32(kList + 32 * v), c.controls[v]);
            for (u32 w = 1; w < 8; ++w)
                EXPECT_EQ(mem.get32(kList + 32 * v + 4 * w), mem.get32(kScratchArea + 28 * v + 28 - 4 * w));
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
