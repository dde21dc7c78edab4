// Screen triangles: the render object's header words, the three vertex blocks in store order
// with the view block's corners, the pointer array and the two library calls.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace th = ta_header;

constexpr u32 kObjectHeader = 0x8c02a4c0, kPrimitive = 0x8c02a600;
constexpr u32 kRecords = 0x8c300000;
constexpr u32 kZGouraud = 0x3f000000, kZTextured = 0x3e800000;  // image floats 0.5, 0.25

class ScreenTriangles : public GuestTest {
protected:
    static constexpr u32 kBase = kStackTop - 8 - 300;  // the frame after the two pushes
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(0x8c010a20, kZGouraud);
        mem.put32(0x8c010b9c, kZTextured);
        stubs.stub(kObjectHeader, returns(0));
        stubs.stub(kPrimitive, returns(0x1d));
        mem.put32(rc::kCurrent, rc::record(2));
        mem.record(rc::record(2)).word(rc::kTsp, 0xffffffe5).word(rc::kTcw, 0x8a001234);
        for (u32 k = 0; k < 3; ++k)
            for (u32 w = 0; w < 7; ++w) mem.put32(kRecords + 28 * k + 4 * w, 0x1000 * (k + 1) + w);
    }
    void screen(float width, float height) {
        mem.put32(th::kViewBlock + th::kViewWidth, fpu::bits(width));
        mem.put32(th::kViewBlock + th::kViewHeight, fpu::bits(height));
    }
    // Stores inside the frame, as (offset, value), in order.
    std::vector<std::pair<u32, u32>> frame_stores() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kBase && s.address < kBase + 300) out.emplace_back(s.address - kBase, u32(s.value));
        return out;
    }
    void draws(sh4::GuestFn fn, u32 self, u32 handler) {
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0x1du);
        EXPECT_EQ(ctx.r[15], kStackTop);
        const auto header = stubs.calls_to(kObjectHeader);
        const auto prim = stubs.calls_to(kPrimitive);
        ASSERT_EQ(header.size(), 1u);
        ASSERT_EQ(prim.size(), 1u);
        EXPECT_EQ(header[0].r[0], kBase + 108);
        EXPECT_EQ(header[0].pr, self + 0x70);
        EXPECT_EQ(prim[0].r[0], kBase);
        EXPECT_EQ(prim[0].r[1], handler);
        EXPECT_EQ(prim[0].r[2], 32u);
        EXPECT_EQ(stubs.calls[0].target, kObjectHeader);
    }
};

TEST_F(ScreenTriangles, Gouraud) {
    struct Case {
        const char* name;
        float width, height;
    };
    const Case cases[] = {{"640 x 480", 640, 480}, {"double width", 1280, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen(c.width, c.height);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 0xff000000, ctx.r[5] = 0x00ff8000, ctx.r[6] = 0;
        draws(fn_8c010978, 0x8c010978, 0);
        const u32 w = fpu::bits(c.width), h = fpu::bits(c.height);
        const std::vector<std::pair<u32, u32>> want = {
            {252, 0x808c0002}, {256, 0xc0000000}, {260, 0x208004c0},
            {12, 0xe0000000}, {16, 0}, {20, 0}, {24, kZGouraud}, {36, 0xff000000},
            {44, 0xe0000000}, {48, w}, {52, 0}, {56, kZGouraud}, {68, 0x00ff8000},
            {76, 0xf0000000}, {80, 0}, {84, h}, {88, kZGouraud}, {100, 0},
            {0, kBase + 12}, {4, kBase + 44}, {8, kBase + 76},
        };
        EXPECT_EQ(frame_stores(), want);
    }
}

TEST_F(ScreenTriangles, TexturedTakesSizeBitsAndCallerWords) {
    screen(640, 480);
    fill_registers();
    ctx.r[4] = kRecords;
    draws(fn_8c010a38, 0x8c010a38, 3);
    std::vector<std::pair<u32, u32>> want = {
        {252, 0x808c000e}, {256, 0xc0000000}, {260, 0x208004c0 | 0x25}, {264, 0x8a001234}};
    const u32 corner[3][2] = {{0, 0}, {fpu::bits(640.0f), 0}, {0, fpu::bits(480.0f)}};
    for (u32 k = 0; k < 3; ++k) {
        const u32 v = 12 + 32 * k;
        want.insert(want.end(), {{v, k == 2 ? 0xf0000000 : 0xe0000000}, {v + 4, corner[k][0]},
                                 {v + 8, corner[k][1]}, {v + 12, kZTextured}});
        for (u32 w = 0; w < 4; ++w) want.emplace_back(v + 16 + 4 * w, 0x1000 * (k + 1) + 3 + w);
    }
    want.insert(want.end(), {{0, kBase + 12}, {4, kBase + 44}, {8, kBase + 76}});
    EXPECT_EQ(frame_stores(), want);
    EXPECT_EQ(words_below_stack(2)[0], 0x5a000000u + 0x111u * 14);  // r14 saved, then pr
}

}  // namespace
}  // namespace orvex::gen::test
