// Window B's drawing: the 77 lines with their pens, formats and values, the 69 lookups, the
// scaling of the pen and the message target test.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/tavun_part_05/sound_bank_draw.h"
#include "tests/gen/debug_menu/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kContext = 0x8c470000;
constexpr u32 kRecord = 0x8c471000;
constexpr u32 kPen = 0x8c0181aa, kPrint = 0x8c018168, kLookup = 0x8c01c968;
constexpr u32 kContextLookup = 0x8c0189fa, kTextColour = 0x8c016844;

struct Block {
    u32 kind, slots, header;
    s32 header_x, header_y, rows_x;
};
// The layout the window shows.
const Block kBlocks[] = {
    {0x42444d53, 2, 0x8c110388, 0, 16, 8},    {0x42534d53, 16, 0x8c110398, 0, 46, 8},
    {0x42504d53, 16, 0x8c1103a4, 80, 46, 88}, {0x42534f53, 16, 0x8c1103b0, 160, 46, 168},
    {0x52535053, 16, 0x8c1103bc, 240, 46, 248}, {0x424f4653, 1, 0x8c1103c8, 80, 16, 88},
    {0x42504653, 1, 0x8c1103d4, 160, 16, 168}, {0x57504653, 1, 0x8c1103e0, 240, 16, 248},
};

struct Line {
    s32 x, y;
    u32 format, value;
    bool operator==(const Line&) const = default;
};

class SlotWindowDraw : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stubs.stub(kContextLookup, returns(kContext));
        stubs.stub(kTextColour);
        stubs.stub(kPen);
        stubs.stub(kPrint);
        // The lookup fills the size with a word naming kind and slot.
        StubResult lookup;
        lookup.r0 = 0;
        lookup.action = [this](sh4::Ctx& c, Memory&) {
            mem.put32(c.r[6], 0x1000 + c.r[5]);
            mem.put32(c.r[7], (c.r[4] & 0xff000000) | c.r[5]);
        };
        stubs.stub(kLookup, lookup);
        mem.put32(kWindow + dm::kTextAttr, 0xff00ff00);
    }
    bool draw(u32 target) {
        mem.put32(kRecord, target);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kWindow;
        ctx.r[5] = kRecord;
        const sh4::Ctx before = regs();
        const bool ok = run(fn_8c05d762);
        sh4::Ctx kept = before;
        kept.fr[1] = ctx.fr[1];
        kept.fr[2] = ctx.fr[2];
        expect_kept(kept, {0, 4, 5, 6, 7});
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ok;
    }
    // Each pen call followed by its print: pen, format and the value on the stack.
    std::vector<Line> lines() const {
        std::vector<Line> out;
        s32 x = 0, y = 0;
        for (const StubCall& c : stubs.calls) {
            if (c.target == kPen) {
                EXPECT_EQ(c.r[0], kWindow);
                x = s32(c.r[1]);
                y = s32(c.r[2]);
            } else if (c.target == kPrint) {
                EXPECT_EQ(c.r[0], kWindow);
                out.push_back({x, y, c.stack[0], c.stack[1]});
            }
        }
        return out;
    }
    static std::vector<Line> layout(float sx, float sy) {
        std::vector<Line> out;
        auto at = [&](s32 x, s32 y, u32 format, u32 value) {
            out.push_back({s32(std::trunc(float(x) * sx)), s32(std::trunc(float(y) * sy)), format, value});
        };
        for (const Block& b : kBlocks) {
            at(b.header_x, b.header_y, dm::kSlotHeaderFormat, b.header);
            for (u32 s = 0; s < b.slots; ++s)
                at(b.rows_x, b.header_y + 10 + 10 * s32(s), dm::kSlotRowFormat, (b.kind & 0xff000000) | s);
        }
        return out;
    }
};

TEST_F(SlotWindowDraw, WritesEveryKindAndSlotAtItsScaledPen) {
    struct Case {
        const char* what;
        float sx, sy;
    };
    const Case cases[] = {{"scale 1", 1.0f, 1.0f}, {"sx 2, sy 1.5", 2.0f, 1.5f}, {"sy 0.99", 1.0f, 0.99f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_scales(c.sx, c.sy);
        ASSERT_TRUE(draw(kWindow));
        const std::vector<Line> got = lines();
        EXPECT_EQ(got.size(), 77u);
        EXPECT_EQ(got, layout(c.sx, c.sy));
        ASSERT_GE(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kContextLookup);
        EXPECT_EQ(stubs.calls[0].r[0], kRoot);
        EXPECT_EQ(stubs.calls[1].target, kTextColour);
        EXPECT_EQ(stubs.calls[1].r[0], kContext);
        EXPECT_EQ(mem.get32(stubs.calls[1].r[1]), 0xff00ff00u);
    }
    // The Part's own examples.
    set_scales(2.0f, 1.5f);
    ASSERT_TRUE(draw(kWindow));
    const std::vector<Line> got = lines();
    EXPECT_EQ(got[2].x, 16);  // block 1, second row
    EXPECT_EQ(got[2].y, 54);
    EXPECT_EQ(got[3 + 17].x, 160);  // block 3's header
    EXPECT_EQ(got[3 + 17].y, 69);
    set_scales(1.0f, 0.99f);
    ASSERT_TRUE(draw(kWindow));
    EXPECT_EQ(lines()[1].y, 25);
}

TEST_F(SlotWindowDraw, LooksUpEachSlotOfEachKindOnce) {
    ASSERT_TRUE(draw(kWindow));
    const auto lookups = stubs.calls_to(kLookup);
    ASSERT_EQ(lookups.size(), 69u);
    std::size_t i = 0;
    for (const Block& b : kBlocks) {
        for (u32 s = 0; s < b.slots; ++s, ++i) {
            EXPECT_EQ(lookups[i].r[0], b.kind);
            EXPECT_EQ(lookups[i].r[1], s);
            EXPECT_NE(lookups[i].r[2], lookups[i].r[3]);
            EXPECT_LT(lookups[i].r[2], kStackTop);
            EXPECT_LT(lookups[i].r[3], kStackTop);
        }
    }
    // Only the locals on the stack are written.
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
}

TEST_F(SlotWindowDraw, AnotherTargetDrawsNothing) {
    ASSERT_TRUE(draw(kWindow + 4));
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
