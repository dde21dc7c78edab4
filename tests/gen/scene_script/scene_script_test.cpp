// The scene script root task frame by frame under the real task runner, with the script player
// and loaders of other subsystems stubbed; its reset, creation and skip-input test; script
// sub-tasks and the side-task start.
#include "gen/records/game_state.h"
#include "gen/records/scene_script.h"
#include "gen/tavun_part_07/scene_script.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_script;

constexpr u32 kBlock = 0x8c420000;

class SceneScript : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        ASSERT_TRUE(reset());
        for (u32 a : {0x8c010516u, 0x8c0c9590u, 0x8c0d8de4u, 0x8c0d7b76u, 0x8c0e9028u, 0x8c0d7d9cu,
                      0x8c0d8e4eu, 0x8c0d7dd4u, 0x8c0d66d0u, 0x8c0d6634u, 0x8c0d94fcu})
            stubs.stub(a);
        stubs.stub(0x8c0d7b54, returns(0));
        stubs.stub(0x8c0d7d80, returns(1));
        stubs.stub(0x8c0d8e0c, returns(1));
        stubs.stub(0x8c0ebeda, returns(1));
        stubs.stub(0x8c0d94b8, returns(0));
        stubs.stub(0x8c0c9be6, returns(0));
        mem.put32(kScriptBlock, kBlock);
        mem.put_words(kBlock + 12, {0x100, 0x200, 0});
    }
    u32 root() const { return mem.get32(kTaskSlots); }
    u32 work() const { return mem.get32(root() + task::kData); }
    u32 handler() const { return mem.get32(root() + task::kCallback); }
};

TEST_F(SceneScript, ResetClearsSlotsAndBytes) {
    for (u32 a = 0x8c217540; a < 0x8c217690; ++a) mem.put8(a, 0x5a);
    ASSERT_TRUE(call(fn_8c081530));
    for (u32 k = 0; k < kTaskSlotCount; ++k) EXPECT_EQ(mem.get32(kTaskSlots + 4 * k), 0u);
    EXPECT_EQ(mem.get8(kResourceByte), 0u);
    EXPECT_EQ(mem.get8(kSlotsTrailingByte), 0u);
    EXPECT_EQ(mem.get8(kSlotsTrailingByte + 1), 0x5au);
    EXPECT_EQ(mem.get_bytes(kResourceByte + 1, 3), (std::vector<u8>{0x5a, 0x5a, 0x5a}));
}

TEST_F(SceneScript, CreateSetsUpTheRootTask) {
    struct Case {
        u32 r5;
        u8 sequence;
        u32 handed;
    };
    const Case cases[] = {{0x10005, 5, 5}, {0xffff, 0xff, 0xffffffff}};
    for (const Case& c : cases) {
        ASSERT_TRUE(reset());
        stubs.calls.clear();
        mem.put32(task::kHeap + 8 + 100, 0x77);  // zeroed by the creation
        ASSERT_TRUE(call(fn_8c081a74, task::kSystemTask, c.r5));
        ASSERT_EQ(root(), task::record_at(0));
        EXPECT_EQ(head(0), root());
        EXPECT_EQ(handler(), 0x8c081620u);
        EXPECT_EQ(mem.get8(work() + kWorkSequence), c.sequence);
        EXPECT_EQ(mem.get32(work() + kWorkTask), root());
        EXPECT_EQ(mem.get32(work() + kWorkParent), task::kSystemTask);
        EXPECT_EQ(mem.get32(work() + 100), 0u);
        EXPECT_EQ(stubs.calls_to(0x8c0d94fc)[0].r[0], c.handed);
    }
}

// The wait that starts the loading task again (no routine installs it).
TEST_F(SceneScript, LoadingWaitThatRestartsTheTask) {
    ASSERT_TRUE(call(fn_8c081a74, task::kSystemTask, 3));
    mem.put32(root() + task::kCallback, 0x8c081768);
    stubs.script(0x8c0c9be6, {returns(0), returns(1)});
    run_frame();
    EXPECT_EQ(handler(), 0x8c081768u);
    EXPECT_TRUE(stubs.calls_to(0x8c0c9590).empty());
    run_frame();
    EXPECT_EQ(handler(), 0x8c081738u);
    EXPECT_EQ(stubs.calls_to(0x8c0c9590).size(), 1u);
}

TEST_F(SceneScript, SequenceWithoutAScriptFinishesInTheThirdFrame) {
    stubs.stub(0x8c0d7d80, returns(0));
    ASSERT_TRUE(call(fn_8c081a74, task::kSystemTask, 3));
    const u32 t = root();
    run_frame();
    EXPECT_EQ(handler(), 0x8c0816d8u);
    run_frame();
    EXPECT_EQ(handler(), 0x8c0815acu);
    EXPECT_EQ(mem.get8(kResourceByte), 0u);
    run_frame();
    EXPECT_EQ(mem.get8(kResourceByte), 1u);
    EXPECT_EQ(mem.get32(kTaskSlots), 0u);
    EXPECT_EQ(age(t), task::kAgeDeleted);
    EXPECT_EQ(head(0), 0u);
}

TEST_F(SceneScript, ResourcesFirstWaitForTheLoadingTask) {
    stubs.stub(0x8c0d7b54, returns(8));
    stubs.script(0x8c0c9be6, {returns(0), returns(0), returns(0xffffffff), returns(1)});
    ASSERT_TRUE(call(fn_8c081a74, task::kSystemTask, 3));
    run_frame();
    run_frame();
    EXPECT_EQ(handler(), 0x8c081738u);
    EXPECT_EQ(stubs.calls_to(0x8c0c9590).size(), 1u);
    for (int frame = 0; frame < 3; ++frame) {
        run_frame();
        EXPECT_EQ(handler(), 0x8c081738u);
    }
    run_frame();
    EXPECT_EQ(handler(), 0x8c0815acu);
}

TEST_F(SceneScript, ScriptPlaysUntilItsEndedBit) {
    stubs.script(0x8c0d8e0c, {returns(0), returns(1)});
    stubs.script(0x8c0d94b8, {returns(0), returns(kBlock + 0x400)});
    ASSERT_TRUE(call(fn_8c081a74, task::kSystemTask, 4));
    const std::vector<u32> chain = {0x8c0816d8, 0x8c0815ac, 0x8c08164c, 0x8c08164c,
                                    0x8c081690, 0x8c0817a4, 0x8c0818b0};
    for (u32 next : chain) {
        run_frame();
        EXPECT_EQ(handler(), next);
    }
    EXPECT_EQ(mem.get32(work() + kWorkListBase), kBlock + 0x100);
    EXPECT_EQ(mem.get32(work() + kWorkCursor), kBlock + 0x100);
    EXPECT_EQ(mem.get32(work() + kWorkSubTable), kBlock + 0x200);
    // Main step: no start yet (cursor from the attach), then the start taken once.
    mem.put32(work() + kWorkFlags, 0x1c);
    run_frame();
    EXPECT_EQ(mem.get8(kScriptStarted), 0u);
    EXPECT_EQ(mem.get32(work() + kWorkCursor), kBlock + 0x100);
    run_frame();
    EXPECT_EQ(mem.get8(kScriptStarted), 1u);
    EXPECT_EQ(mem.get32(work() + kWorkCursor), kBlock + 0x400);
    EXPECT_EQ(mem.get16(work() + kWorkRunning), 1u);
    EXPECT_EQ(mem.get32(work() + kWorkFlags), 0x0cu);
    run_frame();
    EXPECT_EQ(stubs.calls_to(0x8c0d94b8).size(), 2u);
    EXPECT_EQ(stubs.calls_to(0x8c0d66d0).size(), 3u);
    // A command ends the script: next frame the graphics step runs, no commands, then finish.
    mem.put32(work() + kWorkFlags, 1);
    mem.put32(kSideStatus, kSideFinished);
    const u32 t = root();
    stubs.calls.clear();
    run_frame();
    EXPECT_EQ(stubs.calls_to(0x8c0d7dd4).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(0x8c0d66d0).empty());
    EXPECT_EQ(stubs.calls_to(0x8c0d6634).size(), 1u);
    EXPECT_EQ(mem.get8(kResourceByte), 1u);
    EXPECT_EQ(age(t), task::kAgeDeleted);
}

TEST_F(SceneScript, SkipInputTest) {
    struct Case {
        u8 joined;
        std::vector<u32> inputs;  // per player
        u32 r0;
    };
    const Case cases[] = {{0, {0x1f00, 0x1f00, 0x1f00, 0x1f00}, 0},
                          {1, {0x2000, 0, 0, 0}, 0},
                          {2, {0, 0x0100, 0, 0}, 1},
                          {8, {0, 0, 0, 0xffff8000}, 0},
                          {0xf0, {0x1f00, 0x1f00, 0x1f00, 0x1f00}, 0}};
    for (const Case& c : cases) {
        StubResult input;
        input.action = [&c](sh4::Ctx& x, Memory&) { x.r[0] = x.r[5] == 2 ? c.inputs[x.r[4] & 3] : 0; };
        stubs.stub(0x8c07a47e, input);
        mem.put8(game_state::kJoinBits, c.joined);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c081af4));
        EXPECT_EQ(ctx.r[0], c.r0);
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

TEST_F(SceneScript, SubTasks) {
    struct Case {
        const char* what;
        u8 draw_kind;
        u32 flags;
        s16 command;
        u32 drawer;  // 0: none
        u32 flags_after;
        bool deleted, parent_ended;
    };
    const Case cases[] = {
        {"end with the parent", 0, 0, 13, 0x8c0e07a0, 0, true, true},
        {"end alone", 1, 0, 12, 0x8c0e0fa8, 0, true, false},
        {"draw once more", 2, 0x80, 0, 0x8c0e1ca0, 0x40, false, false},
        {"drawing off", 0, 0x40, 0, 0, 0x40, false, false},
        {"unknown draw kind", 3, 0, 5, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(reset());
        stubs.calls.clear();
        for (u32 d : {0x8c0e07a0u, 0x8c0e0fa8u, 0x8c0e1ca0u}) stubs.stub(d);
        const u32 parent = create(kHandlerA, 0, kWorkSize);
        const u32 sub = create(0x8c081954, 3, kWorkSize);
        const u32 w = field(sub, task::kData);
        mem.record(w).word(kWorkParent, parent).byte(kWorkDrawKind, c.draw_kind).byte(kWorkSlot, 7)
            .word(kWorkFlags, c.flags);
        mem.put32(kTaskSlots + 28, sub);
        mem.put16(kBlock + 0x500, u16(c.command));
        stubs.stub(0x8c0d66d0, returns(kBlock + 0x500));
        ASSERT_TRUE(call(fn_8c081954, sub));
        for (u32 d : {0x8c0e07a0u, 0x8c0e0fa8u, 0x8c0e1ca0u})
            EXPECT_EQ(stubs.calls_to(d).size(), d == c.drawer ? 1u : 0u);
        EXPECT_EQ(age(sub) == task::kAgeDeleted, c.deleted);
        EXPECT_EQ(mem.get32(kTaskSlots + 28), c.deleted ? 0u : sub);
        EXPECT_EQ(mem.get32(field(parent, task::kData) + kWorkFlags), c.parent_ended ? 1u : 0u);
        if (!c.deleted) {
            EXPECT_EQ(mem.get32(w + kWorkFlags), c.flags_after);
        }
    }
}

TEST_F(SceneScript, SideTaskStart) {
    const std::pair<u8, u32> modes[] = {{0, 1}, {1, 0}, {2, 2}, {5, 0}};
    for (const auto& [variant, mode] : modes) {
        ASSERT_TRUE(reset());
        mem.put32(kBlock + 20, 0x300);
        mem.put8(kScriptStarted, 0);
        mem.put32(kSideStatus, 0xffffffff);
        mem.put8(game_state::kVariantByte, variant);
        ASSERT_TRUE(call(fn_8c0817d0));
        const u32 t = mem.get32(kSideTask);
        ASSERT_EQ(t, task::record_at(0));
        EXPECT_EQ(walk(0x41), std::vector<u32>{t});
        EXPECT_EQ(field(t, task::kCallback), 0x8c0c75a0u);
        EXPECT_EQ(mem.get8(kScriptStarted), 1u);
        EXPECT_EQ(mem.get32(kSideTaskTable), kBlock + 0x300);
        EXPECT_EQ(mem.get32(kSideStatus), 0x7fffffffu);
        const u32 w = field(t, task::kData);
        EXPECT_EQ(mem.get16(w), 0x10u);
        EXPECT_EQ(mem.get16(w + 2), 0x17cu);
        EXPECT_EQ(mem.get16(w + 0x26), mode);
        EXPECT_EQ(blocks().front().second, -s32(0x63c + 8));
    }
    ASSERT_TRUE(reset());
    mem.put32(kBlock + 20, 0);
    mem.put8(kScriptStarted, 0);
    mem.put32(kSideTask, 0);
    ASSERT_TRUE(call(fn_8c0817d0));
    EXPECT_EQ(mem.get32(kSideTask), 0u);
    EXPECT_EQ(mem.get8(kScriptStarted), 0u);
    EXPECT_EQ(pool_index(), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
