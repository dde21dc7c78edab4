// Near-plane splitting and clipping of projected Gouraud strips: which vertices the splitter
// writes as strips, when it calls the clipper, and the clipper's intersection vertices, their
// colours and the strip order of triangles and quadrilaterals.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/near_plane_split.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace th = ta_header;

constexpr u32 kVertices = 0x8c330000, kOut = 0x8c340000, kClipper = 0x8c015038;
constexpr u32 kV = 0xe0000000, kF = 0xf0000000;

struct Block {
    float x, y, q;
    u32 colour, control;
    bool operator==(const Block&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Block& b) {
    return o << "{" << b.x << ", " << b.y << ", q " << b.q << ", 0x" << std::hex << b.colour << ", 0x" << b.control
             << std::dec << "}";
}

class NearPlaneSplit : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // sx, sy, cx, cy, 1/sx, 1/sy; near 1.
        const float view[6] = {2, -2, 320, 240, 0.5f, -0.5f};
        for (u32 k = 0; k < 6; ++k) mem.put32(th::kViewBlock + 4 * k, fpu::bits(view[k]));
        mem.put32(th::kNearDistance, fpu::bits(1.0f));
    }
    // Projected vertex k: colour, q, Y, X.
    void vertex(u32 k, float x, float y, float q, u32 colour) {
        mem.record(kVertices + 16 * k).word(0, colour).real(4, q).real(8, y).real(12, x);
    }
    std::vector<Block> blocks(u32 end) const {
        std::vector<Block> out;
        for (u32 p = kOut; p < end; p += 32)
            out.push_back({fpu::from_bits(mem.get32(p + 4)), fpu::from_bits(mem.get32(p + 8)),
                           fpu::from_bits(mem.get32(p + 12)), mem.get32(p + 24), mem.get32(p)});
        return out;
    }
    Block as_block(u32 k, u32 control) const {
        const u32 v = kVertices + 16 * k;
        return {fpu::from_bits(mem.get32(v + 12)), fpu::from_bits(mem.get32(v + 8)), fpu::from_bits(mem.get32(v + 4)),
                mem.get32(v), control};
    }
    void check_kept(const sh4::Ctx& before) const {
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        for (int n = 12; n < 16; ++n) EXPECT_EQ(ctx.fr[n], before.fr[n]) << n;
    }
};

TEST_F(NearPlaneSplit, SplitterRunsAndClipperCalls) {
    struct Case {
        const char* name;
        std::vector<float> q;
        std::vector<std::pair<u32, u32>> written;  // vertex, control word, before any clipper output
        std::vector<std::array<u32, 3>> clipped;   // corners handed to the clipper
        std::vector<std::pair<u32, u32>> after;    // blocks after the clipper output
    };
    const Case cases[] = {
        {"one visible triangle", {0.5f, 0.5f, 0.5f}, {{0, kV}, {1, kV}, {2, kF}}, {}, {}},
        {"two vertices write nothing", {0.5f, 0.5f}, {}, {}, {}},
        {"q at 1/near is out of range", {0.5f, 0.5f, 1.0f}, {}, {{0, 1, 2}}, {}},
        {"a strip, then two crossing triangles", {0.5f, 0.5f, 0.5f, 2.0f, 0.5f},
         {{0, kV}, {1, kV}, {2, kF}}, {{1, 2, 3}, {2, 3, 4}}, {}},
        {"crossing, then a new strip", {2.0f, 0.5f, 0.5f, 0.5f}, {}, {{0, 1, 2}}, {{1, kV}, {2, kV}, {3, kF}}},
        {"nothing in range is dropped", {-1.0f, 0.0f, 5.0f, -2.0f}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 k = 0; k < c.q.size(); ++k) vertex(k, 10.0f * k, 20.0f * k, c.q[k], 0x100 + k);
        // The clipper stand-in writes nothing and moves the write address by 0x100.
        StubResult clip;
        clip.action = [](sh4::Ctx& cx, Memory&) { cx.r[0] = cx.r[7] + 0x100; };
        stubs.stub(kClipper, clip);
        stubs.calls.clear();
        for (u32 i = 0; i < 0x400; i += 4) mem.put32(kOut + i, 0);
        fill_registers();
        ctx.r[4] = kVertices, ctx.r[5] = u32(c.q.size()), ctx.r[6] = kOut;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c014ecc));
        check_kept(before);
        const u32 written = u32(c.written.size()), clipped = u32(c.clipped.size());
        const u32 end = kOut + 32 * written + 0x100 * clipped + 32 * u32(c.after.size());
        EXPECT_EQ(ctx.r[0], end);
        std::vector<Block> want;
        for (auto [k, control] : c.written) want.push_back(as_block(k, control));
        EXPECT_EQ(blocks(kOut + 32 * written), want);
        const auto calls = stubs.calls_to(kClipper);
        ASSERT_EQ(calls.size(), clipped);
        for (u32 i = 0; i < clipped; ++i) {
            for (u32 j = 0; j < 3; ++j) EXPECT_EQ(calls[i].r[j], kVertices + 16 * c.clipped[i][j]) << i;
            EXPECT_EQ(calls[i].r[3], kOut + 32 * written + 0x100 * i);
        }
        std::vector<Block> after;
        for (auto [k, control] : c.after) after.push_back(as_block(k, control));
        std::vector<Block> got;
        for (u32 p = kOut + 32 * written + 0x100 * clipped; p < end; p += 32)
            got.push_back({fpu::from_bits(mem.get32(p + 4)), fpu::from_bits(mem.get32(p + 8)),
                           fpu::from_bits(mem.get32(p + 12)), mem.get32(p + 24), mem.get32(p)});
        EXPECT_EQ(got, after);
    }
}

// Corners at depth 4 (in front) and -2 (behind), so every crossing edge is cut at t = 0.5.
TEST_F(NearPlaneSplit, ClipperPolygons) {
    vertex(0, 320, 240, 0.25f, 0xff00ff00);  // A: view (0, 0)
    vertex(1, 322, 240, -0.5f, 0x00ff00ff);  // B behind: view x -2
    vertex(2, 320, 242, -0.5f, 0x00000000);  // C behind: view y 2
    fill_registers();
    ctx.r[4] = kVertices, ctx.r[5] = kVertices + 16, ctx.r[6] = kVertices + 32, ctx.r[7] = kOut;
    sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c015038));
    check_kept(before);
    EXPECT_EQ(ctx.r[0], kOut + 96);
    const std::vector<Block> triangle = {
        {318, 240, 1, 0x7f7f7f7f, kV},  // I(A, B)
        {320, 238, 1, 0x7f007f00, kV},  // I(C, A)
        as_block(0, kF),
    };
    EXPECT_EQ(blocks(kOut + 96), triangle);

    // A and B in front: B, I(B, C), A, I(C, A).
    vertex(1, 322, 240, 0.25f, 0x00ff00ff);  // B: view x 4
    fill_registers();
    ctx.r[4] = kVertices, ctx.r[5] = kVertices + 16, ctx.r[6] = kVertices + 32, ctx.r[7] = kOut;
    before = regs();
    ASSERT_TRUE(run(fn_8c015038));
    check_kept(before);
    EXPECT_EQ(ctx.r[0], kOut + 128);
    const std::vector<Block> quad = {
        as_block(1, kV),
        {324, 238, 1, 0x007f007f, kV},  // I(B, C): view (2, 1)
        as_block(0, kV),
        {320, 238, 1, 0x7f007f00, kF},  // I(C, A)
    };
    EXPECT_EQ(blocks(kOut + 128), quad);
}

TEST_F(NearPlaneSplit, ClipperCornerOnThePlane) {
    // A exactly on the plane is behind for the clipper: the edge to B in front starts at t = 0.
    vertex(0, 324, 240, 1.0f, 0x10203040);  // view x 2 at depth 1
    vertex(1, 322, 240, 0.25f, 0x50607080);
    vertex(2, 320, 244, 0.25f, 0x50607080);
    fill_registers();
    ctx.r[4] = kVertices, ctx.r[5] = kVertices + 16, ctx.r[6] = kVertices + 32, ctx.r[7] = kOut;
    ASSERT_TRUE(run(fn_8c015038));
    const std::vector<Block> got = blocks(ctx.r[0]);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (Block{324, 240, 1, 0x10203040, kV}));  // I(A, B) at A
    EXPECT_EQ(got[1], as_block(1, kV));
    EXPECT_EQ(got[2], (Block{324, 240, 1, 0x10203040, kV}));  // I(C, A) at A: t = 1
    EXPECT_EQ(got[3], as_block(2, kF));
}

}  // namespace
}  // namespace orvex::gen::test
