// Developer screens: the animation viewer's steps of the animation number (wrap and modulo),
// its moves and the calls of every frame; the stage selector's signed-byte steps in both
// directions, the name it prints and the background and title of every frame.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/debug_screens.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c190000;
constexpr u32 kActor = 0x8c200000;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kSmod = 0x8c0fc374;
constexpr u32 kRequest = 0x8c0825e4;
constexpr u32 kAnimate = 0x8c082616;
constexpr u32 kRegister = 0x8c08d898;

class AnimationViewer : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kActor);
        stubs.allow(kSmod);
        StubResult request;  // stores the number, as the request does
        request.action = [this](sh4::Ctx& c, Memory&) { mem.put16(c.r[5] + 0xc, u16(c.r[4])); };
        stubs.stub(kRequest, request);
        stubs.stub(kAnimate);
        stubs.stub(kRegister);
    }
    void input(u32 w6, u32 pressed) {
        StubResult a, b;
        a.r0 = u32(s32(s16(w6)));
        b.r0 = u32(s32(s16(pressed)));
        stubs.script(kInputWord, {a, b});
    }
};

TEST_F(AnimationViewer, StepsTheAnimationNumber) {
    struct Case {
        u16 n;
        u32 w6;
        std::vector<u32> requests;
    };
    const Case cases[] = {
        {5, 0x100, {4}},       {0, 0x100, {63}},        {1022, 0x200, {0}},
        {5, 0x300, {4, 5}},    {0, 0x300, {63, 64}},    {1023, 0x200, {1}},
        {2000, 0x100, {976}},  {7, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        mem.put16(kActor + 0x274, c.n);
        input(c.w6, 0);
        stubs.calls.clear();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0b9258));
        std::vector<u32> requests;
        for (const StubCall& call : stubs.calls_to(kRequest)) {
            requests.push_back(call.r[0]);
            EXPECT_EQ(call.r[1], kActor + 0x268);
        }
        EXPECT_EQ(requests, c.requests);
        const std::vector<StubCall> reads = stubs.calls_to(kInputWord);
        ASSERT_EQ(reads.size(), 2u);
        EXPECT_EQ(reads[0].r[0], 2u);
        EXPECT_EQ(reads[0].r[1], 2u);
        EXPECT_EQ(reads[1].r[1], 1u);
        EXPECT_EQ(stubs.calls_to(kAnimate)[0].r[0], kActor);
        EXPECT_EQ(stubs.calls_to(kAnimate)[0].r[1], kTask);
        EXPECT_EQ(stubs.calls_to(kRegister)[0].r[0], kActor);
    }
}

TEST_F(AnimationViewer, MovesByPressedBits) {
    struct Case {
        u32 pressed;
        u16 x, y, x_after, y_after;
    };
    const Case cases[] = {{1, 10, 10, 10, 9},        {2, 10, 10, 10, 11}, {3, 10, 10, 10, 10},
                          {4, 10, 10, 9, 10},        {8, 0x7fff, 0, 0x8000, 0},
                          {0xf, 0, 0, 0, 0},         {0, 3, 4, 3, 4}};
    for (const Case& c : cases) {
        mem.put16(kActor + 0, c.x);
        mem.put16(kActor + 2, c.y);
        input(0, c.pressed);
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0b9258));
        EXPECT_EQ(mem.get16(kActor + 0), c.x_after);
        EXPECT_EQ(mem.get16(kActor + 2), c.y_after);
    }
}

constexpr u32 kStageChoice = 0x8c2179a1;
constexpr u32 kBackground = 0x8c010978;
constexpr u32 kText = 0x8c01401c;
constexpr u32 kSecondInput = 0x8c07a52a;

class StageSelector : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kBackground);
        stubs.stub(kText);
    }
};

TEST_F(StageSelector, StepsTheChoiceAndNamesIt) {
    struct Case {
        u8 before;
        u32 input;
        u8 after;
        bool named;
    };
    const Case cases[] = {
        {0, 4, 8, true},   {8, 8, 0, true},   {3, 4, 2, true},   {3, 8, 4, true},
        {4, 0xc, 4, true}, {0, 0xc, 0, true}, {8, 0xc, 8, true}, {200, 4, 8, true},
        {200, 8, 201, false}, {200, 0, 200, false}, {9, 0, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.before) << " " << c.input);
        mem.put8(kStageChoice, c.before);
        mem.put8(kStageChoice - 1, 0x33);
        stubs.stub(kSecondInput, returns(c.input));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0b9354));
        EXPECT_EQ(mem.get8(kStageChoice), c.after);
        EXPECT_EQ(mem.get8(kStageChoice - 1), 0x33);
        std::vector<u32> order;
        for (const StubCall& call : stubs.calls) order.push_back(call.target);
        std::vector<u32> want = {kBackground, kText, kSecondInput};
        if (c.named) want.push_back(kText);
        EXPECT_EQ(order, want);
        EXPECT_EQ(stubs.calls[0].r[0], 0u);
        EXPECT_EQ(stubs.calls[0].r[1], 0xffff00u);
        EXPECT_EQ(stubs.calls[0].r[2], 0u);
        EXPECT_EQ(stubs.calls[1].r[0], 0x30002u);
        EXPECT_EQ(stubs.calls[1].stack[0], 0x8c111804u);
        EXPECT_EQ(stubs.calls[2].r[0], 0u);
        EXPECT_EQ(stubs.calls[2].r[1], 2u);
        if (c.named) {
            EXPECT_EQ(stubs.calls[3].r[0], 0x50004u);
            EXPECT_EQ(stubs.calls[3].stack[0], 0x8c111814u + 12 * c.after);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
