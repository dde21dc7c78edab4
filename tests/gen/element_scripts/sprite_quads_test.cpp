// Sprite quads: the one-colour quad with mirroring, output choice and quad-slot capture, and the
// anchored quad with corner colours.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "gen/records/draw_record.h"
#include "gen/records/elements.h"
#include "gen/tavun_part_05/sprite_quads.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;
namespace dr = draw_record;

constexpr u32 kSprite = 0x8c301000;
constexpr u32 kRecord = kSprite + kSpriteDrawRecord;
constexpr u32 kFrames = 0x8c305000;
constexpr u32 kImageSet = 0x8c500000;
constexpr u32 kElement = 2;
constexpr float kX = 113, kY = 49;  // (100 + 3 + 10, 50 + 4 - 5)

float f32_of(u32 bits) { return std::bit_cast<float>(bits); }

class SpriteQuads : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(dr::kAppend, returns(1));
        for (u32 a : {0x8c060ad8u, 0x8c060b10u}) stubs.allow(a);
        // Rounding away from zero (the C runtime behind it is not part of these tests).
        StubResult round;
        round.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = std::copysign(std::ceil(std::fabs(c.fr[4])), c.fr[4]); };
        stubs.stub(0x8c0134f4, round);
        mem.put32(kElementBase, 0);
        mem.put32(element_record(kElement) + kDrawRecord, kImageSet);
        mem.put16(element_slot(kElement) + kSlotPosX, 100);
        mem.put16(element_slot(kElement) + kSlotPosY, 50);
        mem.put16(dr::kCameraX, 10);
        mem.put16(dr::kCameraY, u16(-5));
        mem.put16(kSprite + kSubtaskState + kSeqElement, kElement);
        mem.put32(kSprite + kSubtaskState + kSeqImageEntries, kFrames);
        mem.put16(kSprite + kSpriteFrame, 1);
        mem.put16(kFrames + kFrameEntrySize + 2, 2);  // filter: bilinear
        mem.put16(kFrames + kFrameEntrySize + kFrameImage, 9);
        mem.put16(kSprite + kSpritePosX, 3);
        mem.put16(kSprite + kSpritePosY, 4);
        mem.put32(kSprite + kSubtaskDepth, std::bit_cast<u32>(0.5f));
        mem.put32(kSprite + kSpriteWidth, std::bit_cast<u32>(40.0f));
        mem.put32(kSprite + kSpriteHeight, std::bit_cast<u32>(20.0f));
        mem.put8(kSprite + kSpriteAlpha, 0x80);
        mem.put32(kSprite + kSpriteRgb, 0xff123456);
        mem.put8(kRecord + dr::kDrawKind, 7);
    }
    float vx(u32 i) { return f32_of(mem.get32(dr::vertex(kRecord, i) + dr::kVertexX)); }
    float vy(u32 i) { return f32_of(mem.get32(dr::vertex(kRecord, i) + dr::kVertexY)); }
    bool draw(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kSprite;
        const sh4::Ctx before = regs();
        const bool ok = run(fn);
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.fr[12], before.fr[12]);
        return ok;
    }
    u32 appends() { return u32(stubs.calls_to(dr::kAppend).size()); }
};

TEST_F(SpriteQuads, HiddenElementWritesNothing) {
    mem.put16(element_slot(kElement) + kSlotHide, 1);
    for (sh4::GuestFn fn : {fn_8c062010, fn_8c062b0c}) {
        mem.clear_logs();
        ASSERT_TRUE(draw(fn));
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, GuestTest::kStackTop - 0x40);
        EXPECT_EQ(appends(), 0u);
    }
}

TEST_F(SpriteQuads, OneColourQuadMirrors) {
    struct Case {
        u16 flags;
        float left, right, top, bottom;
    };
    for (const Case& c : {Case{0, kX, kX + 40, kY, kY + 20}, Case{1, kX + 40, kX, kY, kY + 20},
                          Case{2, kX, kX + 40, kY + 20, kY}, Case{3, kX + 40, kX, kY + 20, kY}}) {
        SCOPED_TRACE(c.flags);
        mem.put16(kSprite + kSubtaskState + kSeqFlags, u16(0x100 | c.flags));
        ASSERT_TRUE(draw(fn_8c062010));
        EXPECT_EQ(mem.get16(kSprite + kSpriteScreenX), 103);
        EXPECT_EQ(mem.get16(kSprite + kSpriteScreenY), 54);
        EXPECT_EQ(vx(0), c.left);
        EXPECT_EQ(vx(1), c.left);
        EXPECT_EQ(vx(2), c.right);
        EXPECT_EQ(vx(3), c.right);
        EXPECT_EQ(vy(0), c.top);
        EXPECT_EQ(vy(2), c.top);
        EXPECT_EQ(vy(1), c.bottom);
        EXPECT_EQ(vy(3), c.bottom);
        for (u32 i = 0; i < 4; ++i) {
            EXPECT_EQ(mem.get32(dr::vertex(kRecord, i) + dr::kVertexColour), 0x80123456u);
            EXPECT_EQ(f32_of(mem.get32(dr::vertex(kRecord, i) + dr::kVertexZ)), 0.5f);
        }
        EXPECT_EQ(mem.get32(kRecord + dr::kImageSet), kImageSet);
        EXPECT_EQ(mem.get32(kRecord + dr::kFilterBits), 0x2000u);
        EXPECT_EQ(mem.get16(kRecord + dr::kImage), 9);
        EXPECT_EQ(mem.get32(kRecord + dr::kQuadCount), 1u);
        EXPECT_EQ(mem.get8(kRecord + dr::kDrawKind), 2);
        ASSERT_EQ(appends(), 1u);
        EXPECT_EQ(stubs.calls_to(dr::kAppend)[0].r[0], kRecord);
        EXPECT_EQ(stubs.calls_to(dr::kAppend)[0].r[1], 1u);
    }
}

TEST_F(SpriteQuads, OutputChoiceAndCapture) {
    // Displacements of the program image's capture table (ascending: slot 0 first, queue last).
    const u16 displacements[] = {0x1c, 0xb2, 0x14c, 0x1e8, 0x284, 0x320, 0x3bc,
                                 0x458, 0x4f4, 0x590, 0x62c, 0x6c8, 0x764};
    for (u32 m = 0; m < 13; ++m) mem.put16(0x8c062360 + 2 * m, displacements[m]);
    struct Case {
        s16 select;
        u16 mode;
        u8 kind;
        bool queued;
        u32 slot;  // captured into, 0 = none
    };
    const Case cases[] = {
        {2, 0, 1, true, 0},      {3, 0, 1, true, 0},       {5, 0, 7, false, 0},
        {-1, 0, 7, false, 0},    {1, 0, 1, false, 0x8c3599e0}, {1, 7, 1, false, 0x8c359cb8},
        {1, 11, 1, false, 0x8c359e28}, {1, 12, 1, true, 0},  {1, 0xffff, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.select << " " << c.mode);
        mem.put16(kSprite + kSpriteDrawSelect, u16(c.select));
        mem.put16(kSprite + kSpriteMode, c.mode);
        mem.put8(kRecord + dr::kDrawKind, 7);
        if (c.slot) mem.put16(c.slot + 48, 0xeeee);
        ASSERT_TRUE(draw(fn_8c062010));
        EXPECT_EQ(mem.get8(kRecord + dr::kDrawKind), c.kind);
        EXPECT_EQ(appends(), c.queued ? 1u : 0u);
        EXPECT_EQ(vx(2), kX + 40);  // the record is prepared in every case
        if (c.slot) {
            for (u32 i = 0; i < 4; ++i) {
                EXPECT_EQ(mem.get32(c.slot + 12 * i), mem.get32(dr::vertex(kRecord, i) + dr::kVertexX));
                EXPECT_EQ(mem.get32(c.slot + 12 * i + 4), mem.get32(dr::vertex(kRecord, i) + dr::kVertexY));
                EXPECT_EQ(f32_of(mem.get32(c.slot + 12 * i + 8)), 0.5f);
            }
            EXPECT_EQ(mem.get16(c.slot + 48), 0x0080);
        }
    }
}

TEST_F(SpriteQuads, FilterBitsByFrameFilter) {
    struct Case {
        u16 filter;
        u32 bits;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0x2000}, Case{3, 0x1234}}) {
        SCOPED_TRACE(c.filter);
        mem.put16(kFrames + kFrameEntrySize + 2, c.filter);
        mem.put32(kRecord + dr::kFilterBits, 0x1234);
        ASSERT_TRUE(draw(fn_8c062010));
        EXPECT_EQ(mem.get32(kRecord + dr::kFilterBits), c.bits);
    }
}

TEST_F(SpriteQuads, AnchoredQuadShiftsByTheRoundedAnchor) {
    struct Case {
        float anchor_x, anchor_y;
        float shift_x, shift_y;
    };
    // Width 40 over base 20 gives SX 2; height 20 over base 16 gives SY 1.25.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1.125f, 2, 3, 3}, Case{-1.125f, -2, 3, 3}}) {
        SCOPED_TRACE(c.anchor_x);
        mem.put16(kSprite + kSpriteAnchorW, 20);
        mem.put16(kSprite + kSpriteAnchorH, 16);
        mem.put32(kSprite + kSpriteCorners + kCornerX, std::bit_cast<u32>(c.anchor_x));
        mem.put32(kSprite + kSpriteCorners + kCornerY, std::bit_cast<u32>(c.anchor_y));
        for (u32 i = 0; i < 4; ++i) mem.put32(kSprite + kSpriteCorners + kCornerSize * i + kCornerRgb, 0xff000010 + i);
        ASSERT_TRUE(draw(fn_8c062b0c));
        const float x0 = kX - c.shift_x, y0 = kY - c.shift_y;
        EXPECT_EQ(vx(0), x0);
        EXPECT_EQ(vy(0), y0);
        EXPECT_EQ(vx(1), x0);
        EXPECT_EQ(vy(1), y0 + 20);
        EXPECT_EQ(vx(2), x0 + 40);
        EXPECT_EQ(vy(2), y0);
        EXPECT_EQ(vx(3), x0 + 40);
        EXPECT_EQ(vy(3), y0 + 20);
        for (u32 i = 0; i < 4; ++i)
            EXPECT_EQ(mem.get32(dr::vertex(kRecord, i) + dr::kVertexColour), 0x80000010u + i);
        EXPECT_EQ(mem.get8(kRecord + dr::kDrawKind), 1);
        EXPECT_EQ(appends(), 1u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
