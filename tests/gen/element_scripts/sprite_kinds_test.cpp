// Sprite draw kinds: the kind switches with the placement release, the fields each kind loads,
// the placement start by space class and the frame-entry operation.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/sprite_kinds.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kStopSprites = 0x8c061440;
constexpr u32 kStartElement = 0x8c06154c;
constexpr u32 kDepthRamp = 0x8c061128;
constexpr u32 kSprite = 0x8c301000;     // SpriteElementData
constexpr u32 kOperands = 0x8c302102;
constexpr u32 kPlacedTask = 0x8c303000;
constexpr u32 kPlacedWork = 0x8c303100;
constexpr u32 kNewTask = 0x8c304000;
constexpr u32 kNewWork = 0x8c304100;
constexpr u32 kFrames = 0x8c305000;
constexpr u32 kGroupBase = 20;          // group 1's first record
constexpr u32 kPlaced = 6;

u32 sprite_state(u32 offset) { return kSprite + kSubtaskState + offset; }
float f32_of(u32 bits) { return std::bit_cast<float>(bits); }

class SpriteKinds : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kStopSprites);
        stubs.stub(kDepthRamp);
        stubs.allow(0x8c060ad8);
        stubs.allow(0x8c0654b6);
        mem.put32(kElementBase + 4, kGroupBase);
        mem.put16(sprite_state(kSeqGroup), 1);
        mem.put16(sprite_state(kSeqPlaceElement), kPlaced);
        mem.put32(kPlacedTask + task::kData, kPlacedWork);
        mem.put32(kNewTask + task::kData, kNewWork);
    }
    void operands(std::vector<u16> words) {
        for (u32 i = 0; i < words.size(); ++i) mem.put16(kOperands + 2 * i, words[i]);
    }
    u32 run_op(sh4::GuestFn fn) {
        fill_registers();
        ctx.r[4] = kOperands;
        ctx.r[5] = kSprite;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_callee_saved(before);
        return ctx.r[0];
    }
    // r8-r15 and pr as the caller left them (fr0, fr4, fr5 and fpul are scratch here).
    void expect_callee_saved(const sh4::Ctx& before) const {
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    u32 placed_slot() const { return element_slot(kGroupBase + kPlaced); }
    u16 flags() { return mem.get16(sprite_state(kSeqFlags)); }
};

TEST_F(SpriteKinds, KindSwitchesReleaseThePlacedElement) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 kind;
        u32 result;
    };
    const Case cases[] = {
        {"frame", fn_8c065828, kFlagDrawFrame, 0x0002},
        {"quad", fn_8c065b6c, kFlagDrawQuad, 0x0004},
        {"anchored", fn_8c065bf4, kFlagDrawAnchored, 0x000f},
        {"none", fn_8c0659a8, 0, 0x0000},
    };
    for (const Case& c : cases) {
        for (bool placing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (placing ? " placing" : ""));
            operands({0, 0, 0, 0});
            mem.put16(sprite_state(kSeqFlags), u16(0x0013 | 0x0100 | (placing ? kFlagPlace : 0)));
            mem.put32(placed_slot() + kSlotTask, kPlacedTask);
            mem.put16(kPlacedWork + kSeqFlags, 0x0004);
            stubs.calls.clear();
            EXPECT_EQ(run_op(c.fn), c.result);
            EXPECT_EQ(flags(), 0x0013 | c.kind);
            EXPECT_EQ(mem.get16(kPlacedWork + kSeqFlags), placing ? 0x0024 : 0x0004);
            const std::vector<StubCall> stops = stubs.calls_to(kStopSprites);
            ASSERT_EQ(stops.size(), placing ? 1u : 0u);
            if (placing) {
                EXPECT_EQ(stops[0].r[0], kPlaced);
                EXPECT_EQ(stops[0].r[1], 1u);
            }
            EXPECT_EQ(mem.get16(sprite_state(kSeqPlaceElement)), kPlaced);  // not cleared
        }
    }
}

TEST_F(SpriteKinds, PlacementReleaseAnswers) {
    struct Case {
        u16 flags;
        u32 task;
        u32 result;
        bool stopped;
    };
    for (const Case& c : {Case{kFlagPlace, kPlacedTask, 1, true}, Case{kFlagPlace, 0, 1, false},
                          Case{kFlagDrawFrame, kPlacedTask, 0, false}}) {
        SCOPED_TRACE(c.flags);
        mem.put16(sprite_state(kSeqFlags), c.flags);
        mem.put32(placed_slot() + kSlotTask, c.task);
        mem.put16(kPlacedWork + kSeqFlags, 0);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kSprite;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0654b6));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(stubs.calls_to(kStopSprites).size(), c.stopped ? 1u : 0u);
        EXPECT_EQ(mem.get16(kPlacedWork + kSeqFlags), c.stopped ? kFlagEnded : 0u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(SpriteKinds, KindsLoadTheirFields) {
    operands({9, 0x8001});
    EXPECT_EQ(run_op(fn_8c065828), 0x0002u);
    EXPECT_EQ(mem.get16(kSprite + kSpriteFrame), 9);
    EXPECT_EQ(mem.get16(kSprite + kSpriteMode), 0x8001);

    operands({2, 0x00ff, 0x8000, 5});
    EXPECT_EQ(run_op(fn_8c065b6c), 0x0004u);
    EXPECT_EQ(mem.get16(kSprite + kSpriteDrawSelect), 2);
    EXPECT_EQ(mem.get32(kSprite + kSpriteRgb), 0x00ff8000u);
    EXPECT_EQ(mem.get16(kSprite + kSpriteMode), 5);

    operands({16, 0xfff0, 0x12ff, 0x8034, 0xaabb, 0xccdd, 10, u16(-20), 30, 40, 50, 60, u16(-70), 80, 0x7777});
    EXPECT_EQ(run_op(fn_8c065bf4), 0x000fu);
    EXPECT_EQ(mem.get16(kSprite + kSpriteAnchorW), 16);
    EXPECT_EQ(mem.get16(kSprite + kSpriteAnchorH), 0xfff0);
    const auto corner = [](u32 k) { return kSprite + kSpriteCorners + kCornerSize * k; };
    const u32 rgbs[] = {0x12ff8034, 0x12ff8034, 0xaabbccdd, 0xaabbccdd};
    const float xy[4][2] = {{10, -20}, {-70, 80}, {30, 40}, {50, 60}};
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(mem.get32(corner(k) + kCornerRgb), rgbs[k]);
        EXPECT_EQ(f32_of(mem.get32(corner(k) + kCornerX)), xy[k][0]);
        EXPECT_EQ(f32_of(mem.get32(corner(k) + kCornerY)), xy[k][1]);
    }
}

TEST_F(SpriteKinds, PlacementStartsByItsSpaceClass) {
    struct Case {
        u16 space_class;
        u32 started;   // task answered by the start
        bool start;    // the start is called
        bool ramp;     // the depth ramp is called
        u16 placed;    // place_element afterwards
    };
    const Case cases[] = {
        {0, kNewTask, true, false, 9}, {1, kNewTask, true, false, 9}, {1, 0, true, false, kPlaced},
        {2, kNewTask, true, true, 9},  {2, 0, true, false, kPlaced},  {3, kNewTask, false, false, kPlaced},
    };
    mem.put32(0x8c0659a0, std::bit_cast<u32>(0.25f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space_class);
        stubs.stub(kStartElement, returns(c.started));
        operands({9});
        mem.put16(sprite_state(kSeqFlags), 0x0081);
        mem.put16(sprite_state(kSeqOriginMode), c.space_class);
        mem.put16(sprite_state(kSeqLayer), 4);
        mem.put16(sprite_state(kSeqPlaceElement), kPlaced);
        mem.put32(kSprite + kSubtaskDepth, std::bit_cast<u32>(1.5f));
        mem.put16(kNewWork + kSeqLayer, 0);
        stubs.calls.clear();
        EXPECT_EQ(run_op(fn_8c065880), 0x0001u);
        EXPECT_EQ(flags(), 0x0001 | kFlagPlace);
        const std::vector<StubCall> starts = stubs.calls_to(kStartElement);
        ASSERT_EQ(starts.size(), c.start ? 1u : 0u);
        if (c.start) {
            EXPECT_EQ(starts[0].r[0], 9u);
            EXPECT_EQ(starts[0].r[1], c.space_class);
            EXPECT_EQ(starts[0].r[2], 1u);
        }
        const std::vector<StubCall> ramps = stubs.calls_to(kDepthRamp);
        ASSERT_EQ(ramps.size(), c.ramp ? 1u : 0u);
        if (c.ramp) {
            EXPECT_EQ(ramps[0].r[0], 9u);
            EXPECT_EQ(ramps[0].r[1], 2u);
            EXPECT_EQ(ramps[0].r[2], 1u);
            EXPECT_EQ(ramps[0].fr[0], 1.5f);
            EXPECT_EQ(ramps[0].fr[1], 0.25f);
        }
        EXPECT_EQ(mem.get16(kNewWork + kSeqLayer), c.placed == 9 ? 4 : 0);
        EXPECT_EQ(mem.get16(sprite_state(kSeqPlaceElement)), c.placed);
    }
}

TEST_F(SpriteKinds, FrameEntryLoadsTheDrawingFields) {
    for (u16 type : {0, 1}) {
        SCOPED_TRACE(type);
        mem.put32(sprite_state(kSeqImageEntries), kFrames);
        mem.put16(kSprite + kSpriteFrame, 2);
        const u32 entry = kFrames + 2 * kFrameEntrySize;
        mem.put16(entry + kFrameType, type);
        mem.put16(entry + kFrameImage, 0xa5ff);
        mem.put16(entry + kFrameCellU, 0x1234);
        mem.put16(entry + kFrameCellV, 0x0056);
        mem.put16(entry + kFrameCellW, 0x8000);
        mem.put16(entry + kFrameCellH, 24);
        for (u32 b = 0xbd; b <= 0xc0; ++b) mem.put8(kSprite + b, 0xee);
        mem.put16(kSprite + kSpriteAngle, 90);
        EXPECT_EQ(run_op(fn_8c065728), 0u);
        EXPECT_EQ(mem.get8(kSprite + kSpriteAlpha), 0xff);
        EXPECT_EQ(f32_of(mem.get32(kSprite + kSpriteWidth)), 32768.0f);  // unsigned
        EXPECT_EQ(f32_of(mem.get32(kSprite + kSpriteHeight)), 24.0f);
        EXPECT_EQ(mem.get16(kSprite + kSpriteAngle), 0);
        EXPECT_EQ(mem.get32(kSprite + kSpriteQuadColour), 0xffffffffu);
        const u32 draw = kSprite + kSpriteDrawRecord;
        EXPECT_EQ(mem.get8(draw + kDrawCellU), type ? 0x34 : 0xee);
        EXPECT_EQ(mem.get8(draw + kDrawCellV), type ? 0x56 : 0xee);
        EXPECT_EQ(mem.get8(draw + kDrawWidthFactor), type ? 0x5 : 0xee);
        EXPECT_EQ(mem.get8(draw + kDrawHeightFactor), type ? 0xa : 0xee);
    }
}

}  // namespace
}  // namespace orvex::gen::test
