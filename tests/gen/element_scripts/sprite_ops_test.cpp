// Sprite-script operations: position, glide, size, alpha, angle, mirror, colour, waits, end
// operations, events and the scene task.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/sprite_ops.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kEvent = 0x8c0a2060;
constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kSelectionValue = 0x8c0d3524;
constexpr u32 kDepthRead = 0x8c0611cc;
constexpr u32 kSetHelperDepth = 0x8c0c9f94;
constexpr u32 kSprite = 0x8c301000;
constexpr u32 kOperands = 0x8c302102;
constexpr u32 kNewTask = 0x8c304000;
constexpr u32 kNewWork = 0x8c304100;

u32 sprite_state(u32 offset) { return kSprite + kSubtaskState + offset; }
float f32_of(u32 bits) { return std::bit_cast<float>(bits); }

class SpriteOps : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kEvent);
        stubs.stub(kSelectionValue, returns(0xabcd1234));
        StubResult depth;
        depth.fr0 = 2.5f;
        stubs.stub(kDepthRead, depth);
        stubs.stub(kSetHelperDepth);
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
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
        return ctx.r[0];
    }
    s16 x() { return s16(mem.get16(kSprite + kSpritePosX)); }
    s16 y() { return s16(mem.get16(kSprite + kSpritePosY)); }
};

TEST_F(SpriteOps, PositionShiftAndGlide) {
    mem.put16(kSprite + kSpritePosX, 5);
    mem.put16(kSprite + kSpritePosY, 5);
    operands({u16(-3), 40});
    EXPECT_EQ(run_op(fn_8c0659dc), 0x0002u);
    EXPECT_EQ(x(), -3);
    EXPECT_EQ(y(), 40);

    mem.put16(kSprite + kSpritePosX, 0);
    mem.put16(kSprite + kSpritePosY, 0);
    operands({0xffff, 1});
    EXPECT_EQ(run_op(fn_8c065a0e), 0x0002u);
    EXPECT_EQ(mem.get16(kSprite + kSpritePosX), 0xffff);
    EXPECT_EQ(y(), 1);

    mem.put16(kSprite + kSpritePosX, 10);
    mem.put16(kSprite + kSpritePosY, 10);
    operands({3, u16(-2), 4});
    struct Frame {
        s16 x, y;
        u32 result;
        u16 count;
    };
    for (const Frame& fr : {Frame{13, 8, 0x0103, 1}, Frame{16, 6, 0x0103, 2}, Frame{19, 4, 0x0103, 3},
                            Frame{22, 2, 0x0403, 0}}) {
        EXPECT_EQ(run_op(fn_8c065a48), fr.result);
        EXPECT_EQ(x(), fr.x);
        EXPECT_EQ(y(), fr.y);
        EXPECT_EQ(mem.get16(sprite_state(kSeqWaitCount)), fr.count);
    }
}

TEST_F(SpriteOps, WaitUsesTheSpriteCount) {
    operands({3});
    for (u32 expected : {0x0101u, 0x0101u, 0x0401u}) EXPECT_EQ(run_op(fn_8c0656e4), expected);
    EXPECT_EQ(mem.get16(sprite_state(kSeqWaitCount)), 0);
    operands({0});
    EXPECT_EQ(run_op(fn_8c0656e4), 0x0401u);
}

TEST_F(SpriteOps, Attributes) {
    operands({0x8000, 7});
    EXPECT_EQ(run_op(fn_8c065ab0), 0x0002u);
    EXPECT_EQ(f32_of(mem.get32(kSprite + kSpriteWidth)), 32768.0f);
    EXPECT_EQ(f32_of(mem.get32(kSprite + kSpriteHeight)), 7.0f);

    mem.put8(kSprite + kSpriteAlpha + 1, 0x5a);
    operands({0x12ab});
    EXPECT_EQ(run_op(fn_8c065b4c), 0x0001u);
    EXPECT_EQ(mem.get8(kSprite + kSpriteAlpha), 0xab);
    EXPECT_EQ(mem.get8(kSprite + kSpriteAlpha + 1), 0x5a);

    operands({0x9001});
    EXPECT_EQ(run_op(fn_8c065af2), 0x0001u);
    EXPECT_EQ(mem.get16(kSprite + kSpriteAngle), 0x9001);

    mem.put16(sprite_state(kSeqFlags), 0x0491);
    operands({6});
    EXPECT_EQ(run_op(fn_8c065b12), 0x0001u);
    EXPECT_EQ(mem.get16(sprite_state(kSeqFlags)), 0x0492);

    operands({0x80ff, 0x0102});
    EXPECT_EQ(run_op(fn_8c065fe8), 0x0002u);
    EXPECT_EQ(mem.get32(kSprite + kSpriteQuadColour), 0x80ff0102u);
}

TEST_F(SpriteOps, EndOperationsAndNoOperation) {
    struct Case {
        sh4::GuestFn fn;
        u32 result;
        u16 flags_after;
    };
    for (const Case& c : {Case{fn_8c065e7a, 0x0200, 0x0095}, Case{fn_8c065ea0, 0x1000, 0x0095},
                          Case{fn_8c065ec6, 0x0800, 0x0095}, Case{fn_8c065e5a, 0x0000, 0x0085}}) {
        SCOPED_TRACE(c.result);
        mem.put16(sprite_state(kSeqFlags), 0x0085);
        mem.clear_logs();
        EXPECT_EQ(run_op(c.fn), c.result);
        EXPECT_EQ(mem.get16(sprite_state(kSeqFlags)), c.flags_after);
        if (c.fn == fn_8c065e5a) EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(SpriteOps, EventsBySelectorAndGroup) {
    struct Case {
        u16 selector;
        u16 group;
        u32 event;  // 0 = none
    };
    const Case cases[] = {{1, 1, 0x0634}, {1, 0, 0x0134}, {1, 2, 0x0134}, {0, 1, 0x0434},
                          {0, 2, 0x0434}, {2, 1, 0},      {0xffff, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selector << " " << c.group);
        operands({c.selector, 0x1234});
        mem.put16(sprite_state(kSeqGroup), c.group);
        stubs.calls.clear();
        EXPECT_EQ(run_op(fn_8c065d8e), 0x0002u);
        const std::vector<StubCall> events = stubs.calls_to(kEvent);
        ASSERT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(events[0].r[0], c.event);
            EXPECT_EQ(events[0].r[1], 0u);
        }
    }
}

TEST_F(SpriteOps, SceneTaskStartsTheHelperTask) {
    struct Case {
        u16 mode;
        u32 task;
        bool selected;
    };
    mem.put32(0x8c368998, 0x11223344);
    mem.put8(0x8c3689b5, 0x85);
    mem.put8(0x8c3689b6, 3);
    mem.put8(0x8c3689b9, 4);
    for (const Case& c : {Case{0, kNewTask, true}, Case{1, kNewTask, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.task);
        stubs.stub(kTaskCreate, returns(c.task));
        operands({c.mode, 0x0010, 0x017c});
        mem.put16(sprite_state(kSeqFlags), 0x0593);
        mem.put16(sprite_state(kSeqElement), 5);
        mem.put16(sprite_state(kSeqDepthIndex), 77);
        for (u32 i = 0; i < 0x28; i += 4) mem.put32(kNewWork + i, 0);
        stubs.calls.clear();
        EXPECT_EQ(run_op(fn_8c065eec), 0x0003u);
        EXPECT_EQ(mem.get16(sprite_state(kSeqFlags)), 0x0413);  // 0x400 stays, no release
        const std::vector<StubCall> creates = stubs.calls_to(kTaskCreate);
        ASSERT_EQ(creates.size(), 1u);
        EXPECT_EQ(creates[0].r[0], 0x8c0c75a0u);
        EXPECT_EQ(creates[0].r[1], 0x8c1104c0u);
        EXPECT_EQ(creates[0].r[2], 59u);
        EXPECT_EQ(creates[0].r[3], 0x63cu);
        EXPECT_EQ(creates[0].stack[0], 0u);
        EXPECT_EQ(mem.get16(kNewWork + 0), c.task ? 0x0010 : 0);
        EXPECT_EQ(mem.get16(kNewWork + 2), c.task ? 0x017c : 0);
        EXPECT_EQ(mem.get16(kNewWork + 0x26), c.selected ? 0x1234 : 0);
        const std::vector<StubCall> selects = stubs.calls_to(kSelectionValue);
        ASSERT_EQ(selects.size(), c.selected ? 1u : 0u);
        if (c.selected) {
            EXPECT_EQ(selects[0].r[0], 0x11223344u);
            EXPECT_EQ(selects[0].r[1], 3u);
            EXPECT_EQ(selects[0].r[2], 4u);
            EXPECT_EQ(selects[0].r[3], 0xffffff85u);  // sign-extended
        }
        const std::vector<StubCall> reads = stubs.calls_to(kDepthRead);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].r[0], 5u);
        EXPECT_EQ(reads[0].r[1], 77u);
        const std::vector<StubCall> sets = stubs.calls_to(kSetHelperDepth);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].fr[0], 2.5f);
    }
}

}  // namespace
}  // namespace orvex::gen::test
