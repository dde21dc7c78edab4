// Element script tasks: the script start look-up, the no-operations, the script run's result
// protocol, both tasks' frame steps and the sprite's draw kinds.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_scripts.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kFatalStop = 0x8c0950ee;
constexpr u32 kDelete = 0x8c079a54;
constexpr u32 kDrawFrame = 0x8c064788;
constexpr u32 kDrawQuad = 0x8c062010;
constexpr u32 kDrawAnchored = 0x8c062b0c;
constexpr u32 kOps = 0x8c0f0000;      // operation routine n at kOps + 0x10 * n (stubbed)
constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c301000;
constexpr u32 kBlock = 0x8c302000;    // the element's data block
constexpr u32 kScript = 0x8c302100;   // script 1 of the block
constexpr u32 kGroupBase = 10;        // group 1's first record
constexpr u32 kElement = 3;
constexpr u32 kRecordIndex = 7;

u32 op(u32 n) { return kOps + 0x10 * n; }

class ElementScripts : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n < 24; ++n) {
            mem.put32(kElementOpTable + 4 * n, op(n));
            mem.put32(kSpriteOpTable + 4 * n, op(n));
        }
        stubs.stub(kFatalStop);
        stubs.stub(kDelete);
        for (u32 a : {kDrawFrame, kDrawQuad, kDrawAnchored}) stubs.stub(a);
        for (u32 a : {0x8c060ad8u, 0x8c060b10u, 0x8c060fc8u, 0x8c0614e8u, 0x8c064e54u}) stubs.allow(a);
        mem.put32(kElementBase + 4, kGroupBase);
        mem.put32(element_record(kGroupBase + kElement) + kData, kBlock);
        mem.put16(kBlock + 10 + 2, u16(kScript - kBlock));
        mem.put32(kTask + task::kData, kWork);
    }
    void script(std::vector<u16> words) {
        for (u32 i = 0; i < words.size(); ++i) mem.put16(kScript + 2 * i, words[i]);
    }
    void results(u32 n, std::vector<u32> r0s) {
        std::vector<StubResult> rs;
        for (u32 v : r0s) rs.push_back(returns(v));
        stubs.script(op(n), rs);
    }
    u32 slot() const { return element_slot(kGroupBase + kElement); }
    // An element script task at the start of its script, element 3 of group 1.
    void element_task(u16 flags = 0) {
        mem.put32(kWork + kSeqStart, kScript);
        mem.put32(kWork + kSeqCursor, kScript);
        mem.put16(kWork + kSeqFlags, flags);
        mem.put16(kWork + kSeqElement, kElement);
        mem.put16(kWork + kSeqGroup, 1);
    }
    bool run_element() {
        ctx.r[4] = kTask;
        return run(fn_8c064ebc);
    }
    u32 state(u32 offset) const { return kWork + offset; }
    u32 sprite_state(u32 offset) const { return kWork + kSubtaskState + offset; }
    // A sprite task of element 3, group 1, script 1, display record 7 (shown), first frame.
    void sprite_task(u16 flags) {
        mem.put16(sprite_state(kSeqFlags), flags);
        mem.put16(sprite_state(kSeqElement), kElement);
        mem.put16(sprite_state(kSeqSequence), 1);
        mem.put16(sprite_state(kSeqGroup), 1);
        mem.put16(sprite_state(kSeqDepthIndex), kRecordIndex);
        mem.put8(element_param(kRecordIndex) + kParamAttached, 1);
    }
    bool run_sprite() {
        ctx.r[4] = kTask;
        return run(fn_8c0650f0);
    }
};

TEST_F(ElementScripts, ScriptStartRoundsTheOffsetDown) {
    for (u32 offset : {0x100u, 0x101u, 0x0u, 0xfffeu}) {
        SCOPED_TRACE(offset);
        mem.put16(kBlock + 10 + 2 * 5, u16(offset));
        fill_registers();
        ctx.r[4] = 0xabcd0000 | kElement;  // upper halves ignored
        ctx.r[5] = 0x12340005;
        ctx.r[6] = 0x55550001;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c064e54));
        EXPECT_EQ(ctx.r[0], kBlock + (offset & ~1u));
        expect_kept(before, {0, 1, 2, 4, 5, 6});
    }
}

TEST_F(ElementScripts, NoOperationsKeepTheirArgumentsAndReturnZero) {
    for (sh4::GuestFn fn : {fn_8c064e28, fn_8c064e3e}) {
        fill_registers();
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        ASSERT_EQ(mem.stores.size(), 3u);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(mem.stores[i].address, before.r[15] - 12 + 4 * i);
            EXPECT_EQ(mem.stores[i].value, before.r[4 + i]);
        }
        expect_kept(before, {0});
    }
}

// One frame of an element script task over a script and the results of its operations.
TEST_F(ElementScripts, ElementFrameAppliesEachResult) {
    struct Case {
        const char* name;
        std::vector<u16> words;
        std::vector<u32> op1;  // results of operation 1, in call order
        u32 cursor;            // saved cursor, as words from the start
        u8 state_byte;         // ElementSlot +4 afterwards (starts at 5)
        u32 op1_calls;
        u16 flags;
    };
    const Case cases[] = {
        {"end word first", {0xffff, 0xa001}, {0}, 1, 5, 0, 0},
        {"repeat", {0xa001, 0, 0, 0}, {0x0103}, 0, 5, 1, 0},
        {"step over three and go on", {0xa001, 1, 2, 3, 0xa001, 0xffff, 0xa000}, {0x0003, 0x0401}, 6, 5, 2, 0},
        {"codes 0x03 and 0x20 go on", {0xa001, 9, 0xa001, 0xa001, 0xffff, 0xa000}, {0x0301, 0x2000, 0x0104}, 3, 5, 3, 0},
        {"end frame", {0xa001, 7, 0xa002}, {0x0401}, 2, 5, 1, 0},
        {"finish", {0xa001, 7, 0xa002}, {0x0201}, 2, 5, 1, kFlagEnded},
        {"hold", {0xc001, 7}, {0x1001}, 0, 1, 1, 0},
        {"restart", {0xa000, 0xa001}, {0x0800}, 0, 6, 0, 0},
        {"number 19 loops back", {0xa001, 0xc013}, {0x0400}, 0, 6, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.words);
        if (std::string(c.name) == "restart") {
            results(0, {0x0800});
        } else {
            results(0, {0});
        }
        results(1, c.op1);
        element_task();
        mem.put8(slot() + kSlotDone, 5);
        mem.put16(slot() + kSlotFrameCount, 41);
        stubs.calls.clear();
        ASSERT_TRUE(run_element());
        EXPECT_EQ(mem.get32(state(kSeqCursor)), kScript + 2 * c.cursor);
        EXPECT_EQ(mem.get8(slot() + kSlotDone), c.state_byte);
        EXPECT_EQ(mem.get16(slot() + kSlotFrameCount), 42);
        EXPECT_EQ(mem.get16(slot() + kSlotSignal), kNoSignal);
        EXPECT_EQ(mem.get16(state(kSeqFlags)), c.flags);
        const std::vector<StubCall> calls = stubs.calls_to(op(1));
        ASSERT_EQ(calls.size(), c.op1_calls);
        for (const StubCall& call : calls) {
            EXPECT_EQ(call.r[1], kWork);
            EXPECT_EQ(call.r[2], kTask);
        }
        if (!calls.empty()) EXPECT_EQ(calls[0].r[0], kScript + 2);
        EXPECT_TRUE(stubs.calls_to(kFatalStop).empty());
    }
}

TEST_F(ElementScripts, ElementFrameStopsOnABadClass) {
    struct Case {
        std::vector<u16> words;
    };
    // Inside the run, and at the cursor where the run stopped.
    for (const Case& c : {Case{{0xb001}}, Case{{0xffff, 0x1234}}}) {
        script(c.words);
        element_task();
        stubs.calls.clear();
        ASSERT_TRUE(run_element());
        EXPECT_EQ(stubs.calls_to(kFatalStop).size(), 1u);
    }
}

TEST_F(ElementScripts, ElementLifecycle) {
    struct Case {
        const char* name;
        u16 flags;
        u16 space_class;
        u16 stage_flags;
        bool deleted;
        bool released;
        bool ran;
    };
    const Case cases[] = {
        {"delete", kFlagStop, 0, 0, true, false, false},
        {"delete wins over finished", kFlagStop | kFlagEnded, 0, 0, true, false, false},
        {"finished", kFlagEnded, 0, 0, true, true, false},
        {"stopped by the stage", 0, 2, kStageStopped, false, false, false},
        {"other class runs while stopped", 0, 1, kStageStopped, false, false, true},
        {"class 2 runs", 0, 2, kStageFrozen, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script({0xa001, 0xa001});
        results(1, {0x0400});
        element_task(c.flags);
        mem.put16(state(kSeqOriginMode), c.space_class);
        mem.put16(kStageFlags, c.stage_flags);
        mem.put32(slot() + kSlotTask, kTask);
        mem.put8(slot() + kSlotDone, 5);
        mem.put16(slot() + kSlotFrameCount, 41);
        mem.put16(slot() + kSlotSignal, 7);
        stubs.calls.clear();
        ASSERT_TRUE(run_element());
        EXPECT_EQ(mem.get16(slot() + kSlotSignal), kNoSignal);
        const std::vector<StubCall> deletes = stubs.calls_to(kDelete);
        ASSERT_EQ(deletes.size(), c.deleted ? 1u : 0u);
        if (c.deleted) EXPECT_EQ(deletes[0].r[0], kTask);
        EXPECT_EQ(mem.get8(slot() + kSlotDone), c.released ? 0xfe : 5);
        EXPECT_EQ(mem.get32(slot() + kSlotTask), c.released ? 0u : kTask);
        EXPECT_EQ(mem.get16(slot() + kSlotFrameCount), c.ran ? 42 : 41);
        EXPECT_EQ(stubs.calls_to(op(1)).size(), c.ran ? 1u : 0u);
        EXPECT_EQ(mem.get32(state(kSeqCursor)), c.ran ? kScript + 2 : kScript);
    }
}

TEST_F(ElementScripts, LongRunsPollAtTheLoopHead) {
    std::vector<u16> words(200, 0xa001);
    words.push_back(0xffff);
    words.push_back(0xa001);
    script(words);
    results(1, {0});
    element_task();
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(run_element());
    EXPECT_EQ(stubs.calls_to(op(1)).size(), 200u);
    EXPECT_EQ(mem.get32(state(kSeqCursor)), kScript + 2 * 201);
    u32 heads = 0;
    for (u32 pc : hooks.poll_pcs()) heads += pc == 0x8c064f20;
    EXPECT_EQ(heads, 200u);  // one per operation that goes on
}

TEST_F(ElementScripts, SpriteFirstFrameFindsItsScript) {
    script({0xa002, 1, 0xa001, 0xa003});
    results(2, {0x0001});
    results(1, {0x0400});
    sprite_task(kFlagFirstFrame | kFlagDrawFrame);
    mem.put16(sprite_state(kSeqWaitCount), 9);
    mem.put16(element_param(kRecordIndex) + kParamFrameCount, 3);
    ASSERT_TRUE(run_sprite());
    EXPECT_EQ(mem.get32(sprite_state(kSeqStart)), kScript);
    EXPECT_EQ(mem.get32(sprite_state(kSeqCursor)), kScript + 6);
    EXPECT_EQ(mem.get16(sprite_state(kSeqFlags)), kFlagRan | kFlagDrawFrame);
    EXPECT_EQ(mem.get16(sprite_state(kSeqWaitCount)), 0);
    EXPECT_EQ(mem.get16(element_param(kRecordIndex) + kParamFrameCount), 4);
    const std::vector<StubCall> calls = stubs.calls_to(op(2));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], kScript + 2);
    EXPECT_EQ(calls[0].r[1], kWork);
    EXPECT_EQ(calls[0].r[2], kTask);
    ASSERT_EQ(stubs.calls_to(kDrawFrame).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDrawFrame)[0].r[0], kWork);
}

TEST_F(ElementScripts, SpriteClassCAndBadWordsStop) {
    script({0xc001});
    sprite_task(kFlagFirstFrame);
    ASSERT_TRUE(run_sprite());
    EXPECT_EQ(stubs.calls_to(kFatalStop).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(op(1)).empty());
}

TEST_F(ElementScripts, SpriteDrawKinds) {
    struct Case {
        const char* name;
        u16 flags;
        u16 stage_flags;
        u16 space_class;
        u8 shown;
        u32 drawn;   // drawing routine called, 0 = none
        bool ran;
    };
    const Case cases[] = {
        {"frame kind wins", kFlagDrawFrame | kFlagDrawQuad, 0, 0, 1, kDrawFrame, true},
        {"quad", kFlagDrawQuad | kFlagDrawAnchored, 0, 0, 1, kDrawQuad, true},
        {"anchored", kFlagDrawAnchored, 0, 0, 1, kDrawAnchored, true},
        {"no kind", 0, 0, 0, 1, 0, true},
        {"hidden", kFlagDrawFrame, 0, 0, 0xfe, 0, true},
        {"frozen stage skips group 1", kFlagDrawFrame, kStageFrozen, 0, 1, 0, true},
        {"stopped class 2 still drawn", kFlagDrawFrame | kFlagRan, kStageStopped | kStageFrozen, 2, 1,
         kDrawFrame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script({0xa001, 0xa001});
        results(1, {0x0401});
        sprite_task(c.flags);
        mem.put32(sprite_state(kSeqCursor), kScript);
        mem.put16(sprite_state(kSeqOriginMode), c.space_class);
        mem.put16(kStageFlags, c.stage_flags);
        mem.put8(element_param(kRecordIndex) + kParamAttached, c.shown);
        mem.put16(element_param(kRecordIndex) + kParamFrameCount, 3);
        stubs.calls.clear();
        ASSERT_TRUE(run_sprite());
        for (u32 a : {kDrawFrame, kDrawQuad, kDrawAnchored})
            EXPECT_EQ(stubs.calls_to(a).size(), a == c.drawn ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(op(1)).size(), c.ran ? 1u : 0u);
        EXPECT_EQ(mem.get32(sprite_state(kSeqCursor)), c.ran ? kScript + 4 : kScript);
        EXPECT_EQ(mem.get16(element_param(kRecordIndex) + kParamFrameCount), c.ran ? 4 : 3);
        EXPECT_EQ(mem.get16(sprite_state(kSeqFlags)) & kFlagRan, c.ran ? kFlagRan : 0u);
    }
}

TEST_F(ElementScripts, SpriteEnds) {
    struct Case {
        u16 flags;
        bool released;
    };
    for (const Case& c : {Case{kFlagStop, false}, Case{kFlagStop | kFlagEnded, false}, Case{kFlagEnded, true}}) {
        SCOPED_TRACE(c.flags);
        sprite_task(c.flags);
        mem.put32(element_param(kRecordIndex) + kParamTask, kTask);
        mem.put32(element_param(kRecordIndex) + kParamOwnerGroup, 1);
        stubs.calls.clear();
        ASSERT_TRUE(run_sprite());
        ASSERT_EQ(stubs.calls_to(kDelete).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kDelete)[0].r[0], kTask);
        EXPECT_EQ(mem.get32(element_param(kRecordIndex) + kParamTask), c.released ? 0u : kTask);
        EXPECT_EQ(mem.get32(element_param(kRecordIndex) + kParamOwnerGroup), c.released ? kFree : 1u);
        EXPECT_EQ(mem.get8(element_param(kRecordIndex) + kParamAttached), c.released ? 0 : 1);
        EXPECT_TRUE(stubs.calls_to(kDrawFrame).empty());
    }
}

// Kind 0x400 centres element 5 (40 x 21) on the sprite's offset from its own element at (100, 60).
TEST_F(ElementScripts, SpritePlacesAnotherElement) {
    constexpr u32 kPlaced = 5;
    script({0xffff, 0xa001});
    sprite_task(kFlagPlace);
    mem.put32(sprite_state(kSeqCursor), kScript);
    mem.put16(sprite_state(kSeqPlaceElement), kPlaced);
    mem.put16(kWork + kSpritePosX, u16(-30));
    mem.put16(kWork + kSpritePosY, 12);
    mem.put16(element_slot(kGroupBase + kPlaced) + kSlotWord0c, 40);
    mem.put16(element_slot(kGroupBase + kPlaced) + kSlotWord0e, 21);
    mem.put16(slot() + kSlotPosX, 100);
    mem.put16(slot() + kSlotPosY, 60);
    ASSERT_TRUE(run_sprite());
    EXPECT_EQ(s16(mem.get16(kWork + kSpriteScreenX)), -30 - 20 + 100);
    EXPECT_EQ(s16(mem.get16(kWork + kSpriteScreenY)), 12 - 10 + 60);
    EXPECT_EQ(mem.get16(element_slot(kGroupBase + kPlaced) + kSlotPosX), 50);
    EXPECT_EQ(mem.get16(element_slot(kGroupBase + kPlaced) + kSlotPosY), 62);
}

}  // namespace
}  // namespace orvex::gen::test
