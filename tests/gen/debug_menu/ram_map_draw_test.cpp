// Window C's drawing: the four columns with their labels, the bars of loaded banks (one piece,
// two pieces, left out), the lookups made, the scaling and the early exit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "gen/tavun_part_05/sound_ram_map.h"
#include "tests/gen/debug_menu/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kContext = 0x8c470000;
constexpr u32 kRecord = 0x8c471000;
constexpr u32 kPen = 0x8c0181aa, kPrint = 0x8c018168, kLookup = 0x8c01c968;
constexpr u32 kSMDB = 0x42444d53, kSMSB = 0x42534d53, kSFPW = 0x57504653;
constexpr u32 kColumnFormat = 0x8c110404;
constexpr u32 kSpriteTemplate = 0x8c127260;
// Label x offset, column bottom and top of every kind (the same values for all).
constexpr u32 kKindConstants[][3] = {
    {0x8c05e6ec, 0x8c05e6f0, 0x8c05e6fc}, {0x8c05ea00, 0x8c05ea04, 0x8c05ea10},
    {0x8c05ed14, 0x8c05ed18, 0x8c05ed24}, {0x8c05f028, 0x8c05f02c, 0x8c05f038},
    {0x8c05f33c, 0x8c05f340, 0x8c05f34c}, {0x8c05f640, 0x8c05f644, 0x8c05f650},
    {0x8c05f908, 0x8c05f90c, 0x8c05f918}, {0x8c05fbd0, 0x8c05fbd4, 0x8c05fbe0}};

struct Rect {
    s32 x, y, w, h;
    u32 colour;
    bool operator==(const Rect&) const = default;
};

class RamMapDraw : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stubs.stub(0x8c0189fa, returns(kContext));
        stubs.stub(0x8c016844);
        stubs.stub(kPen);
        stubs.stub(kPrint);
        StubResult fill;
        fill.action = [this](sh4::Ctx& c, Memory&) {
            for (u32 k = 1; k < 4; ++k) EXPECT_EQ(mem.get32(c.r[6] + 4 * k), mem.get32(c.r[6]));
            fills.push_back(rect(c));
        };
        stubs.stub(dw::kFillRect, fill);
        StubResult sprite;
        sprite.action = [this](sh4::Ctx& c, Memory&) {
            EXPECT_EQ(mem.get32(c.r[6] + 4), 0x22222222u);
            sprites.push_back(rect(c));
        };
        stubs.stub(dw::kSpriteRect, sprite);
        StubResult lookup;
        lookup.r0 = 0;
        lookup.action = [this](sh4::Ctx& c, Memory&) {
            auto it = banks.find({c.r[4], c.r[5]});
            mem.put32(c.r[6], it == banks.end() ? 0 : it->second.first);
            mem.put32(c.r[7], it == banks.end() ? 0 : it->second.second);
        };
        stubs.stub(kLookup, lookup);
        mem.put_words(kSpriteTemplate, {0x11111111, 0x22222222, 0x33333333, 0x44444444});
        mem.put_float(0x8c05e378, 100.0f);
        mem.put_float(0x8c05e37c, 200.0f);
        mem.put_float(0x8c05e380, 300.0f);
        mem.put_float(0x8c05e3f4, 20.0f);
        mem.put_float(0x8c05e3f8, 90.0f);
        mem.put_float(0x8c05e3fc, 400.0f);
        mem.put_float(0x8c05e4fc, 2.0f);
        for (const auto& k : kKindConstants) {
            mem.put_float(k[0], 5.0f);
            mem.put_float(k[1], 420.0f);
            mem.put_float(k[2], 20.0f);
        }
    }
    Rect rect(const sh4::Ctx& c) const {
        EXPECT_EQ(c.r[4], kWindow);
        return {s32(mem.get32(c.r[5])), s32(mem.get32(c.r[5] + 4)), s32(mem.get32(c.r[5] + 8)),
                s32(mem.get32(c.r[5] + 12)), mem.get32(c.r[6])};
    }
    bool draw(u32 target = kWindow) {
        fills.clear();
        sprites.clear();
        mem.put32(kRecord, target);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kWindow;
        ctx.r[5] = kRecord;
        const sh4::Ctx before = regs();
        const bool ok = run(fn_8c05e2ae);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        for (int k = 8; k <= 14; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << k;
        return ok;
    }
    // (pen x, pen y, format, value) of each print.
    std::vector<std::array<u32, 4>> labels() const {
        std::vector<std::array<u32, 4>> out;
        u32 x = 0, y = 0;
        for (const StubCall& c : stubs.calls) {
            if (c.target == kPen) {
                x = c.r[1];
                y = c.r[2];
            } else if (c.target == kPrint) {
                out.push_back({x, y, c.stack[0], c.stack[1]});
            }
        }
        return out;
    }

    std::map<std::pair<u32, u32>, std::pair<u32, u32>> banks;  // (kind, slot) -> (offset, size)
    std::vector<Rect> fills, sprites;
};

TEST_F(RamMapDraw, EmptyMapShowsTheFourColumnsAndTheirOffsets) {
    ASSERT_TRUE(draw());
    EXPECT_TRUE(fills.empty());
    const std::vector<Rect> want{{0, 20, 90, 400, 0x11111111}, {100, 20, 90, 400, 0x11111111},
                                 {200, 20, 90, 400, 0x11111111}, {300, 20, 90, 400, 0x11111111}};
    EXPECT_EQ(sprites, want);
    const std::vector<std::array<u32, 4>> want_labels{
        {2, 14, kColumnFormat, 0},          {2, 414, kColumnFormat, 0x80000},
        {102, 14, kColumnFormat, 0x80000},  {102, 414, kColumnFormat, 0x100000},
        {202, 14, kColumnFormat, 0x100000}, {202, 414, kColumnFormat, 0x180000},
        {302, 14, kColumnFormat, 0x180000}, {302, 414, kColumnFormat, 0x200000}};
    EXPECT_EQ(labels(), want_labels);
    // 69 lookups: SMDB slots 0 and 1 only, the last three kinds slot 0 only.
    const auto lookups = stubs.calls_to(kLookup);
    ASSERT_EQ(lookups.size(), 69u);
    EXPECT_EQ(lookups[0].r[0], kSMDB);
    EXPECT_EQ(lookups[1].r[1], 1u);
    EXPECT_EQ(lookups[2].r[0], kSMSB);
    EXPECT_EQ(lookups[68].r[0], kSFPW);
    EXPECT_EQ(lookups[68].r[1], 0u);
    EXPECT_EQ(stubs.calls_to(0x8c0189fa)[0].r[0], kRoot);
    EXPECT_EQ(stubs.calls_to(0x8c016844)[0].r[0], kContext);
    EXPECT_EQ(stubs.calls_to(0x8c016844)[0].r[1], kWindow + dm::kTextAttr);
    // Only the pushed pr and the frame are written.
    for (const StoreRecord& s : mem.stores) {
        EXPECT_GE(s.address, kStackTop - 4 - 96 - 8);
        EXPECT_LT(s.address, kStackTop);
    }
}

TEST_F(RamMapDraw, BanksBecomeBarsOrPieces) {
    struct Case {
        const char* what;
        u32 kind, slot, offset, size;
        std::vector<Rect> bars;  // each filled, then given its sprites
        s32 label_x, label_y;    // -1: no label
    };
    const u32 green = 0xff00ff00, yellow = 0xffffff00;
    const Case cases[] = {
        {"a quarter column in column 1", kSMSB, 3, 0x80000, 0x40000, {{100, 20, 90, 201, green}}, 105, 14},
        {"ends on a column boundary", kSMSB, 0, 0x40000, 0x40000,
         {{0, 220, 90, 200, green}, {100, 20, 90, 1, green}}, 5, 214},
        {"fills one column", kSMSB, 15, 0x80000, 0x80000, {{100, 20, 90, 1, green}}, 105, 14},
        {"size 0", kSFPW, 0, 0x10000, 0, {{0, 70, 90, 1, yellow}}, 5, 64},
        {"second piece would need a fifth column", kSMSB, 1, 0x1c0000, 0x40000,
         {{300, 220, 90, 200, green}}, 305, 214},
        {"offset at the end of sound RAM", kSMSB, 1, 0x200000, 0x100, {}, -1, -1},
        {"negative offset", kSMSB, 1, 0xfff00000, 0x100, {}, -1, -1},
        {"SMDB slot 2 is never looked up", kSMDB, 2, 0x80000, 0x100, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        banks = {{{c.kind, c.slot}, {c.offset, c.size}}};
        ASSERT_TRUE(draw());
        EXPECT_EQ(fills, c.bars);
        std::vector<Rect> bar_sprites(sprites.begin() + 4, sprites.end());
        ASSERT_EQ(bar_sprites.size(), c.bars.size());
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            Rect want = c.bars[i];
            want.colour = 0x11111111;
            EXPECT_EQ(bar_sprites[i], want);
        }
        // Fill, then sprite, per piece.
        std::vector<u32> order;
        for (const StubCall& s : stubs.calls)
            if (s.target == dw::kFillRect || (s.target == dw::kSpriteRect && !order.empty())) order.push_back(s.target);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], i % 2 == 0 ? dw::kFillRect : dw::kSpriteRect);
        const auto got = labels();
        if (c.label_x < 0) {
            EXPECT_EQ(got.size(), 8u);
        } else {
            ASSERT_EQ(got.size(), 9u);
            EXPECT_EQ(got[8][0], u32(c.label_x));
            EXPECT_EQ(got[8][1], u32(c.label_y));
            EXPECT_EQ(got[8][3], c.offset);
            EXPECT_EQ(got[8][2], c.kind == kSFPW ? 0x8c110440u : 0x8c110410u);
        }
    }
}

TEST_F(RamMapDraw, ScalesApplyToBarsAndLabels) {
    set_scales(2.0f, 1.5f);
    banks = {{{kSMSB, 3}, {0x80000, 0x40000}}};
    ASSERT_TRUE(draw());
    const s32 y = s32(1.5f * 20.0f);
    const s32 h = s32(1.5f * float(200 + 20) - float(y) + 1.0f);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0], (Rect{200, y, 180, h, 0xff00ff00}));
    const auto got = labels();
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[0][0], 4u);  // ftrc(2 * 2 + 0)
    EXPECT_EQ(got[0][1], 21u);
    EXPECT_EQ(got[1][1], 621u);
    EXPECT_EQ(got[8][0], u32(s32(std::fmaf(5.0f, 2.0f, 200.0f))));
    EXPECT_EQ(got[8][1], 21u);
}

TEST_F(RamMapDraw, AnotherTargetLeavesThroughTheCommonExit) {
    ASSERT_TRUE(draw(kWindow + 4));
    EXPECT_TRUE(stubs.calls.empty());
    ASSERT_EQ(mem.stores.size(), 1u);  // the pushed pr
    EXPECT_EQ(mem.stores[0].value, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
