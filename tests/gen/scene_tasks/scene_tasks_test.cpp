// Scene task routines: the calls each start, step, close and clean-up routine makes in order
// (with the argument that matters), the scene work globals the starts set, the worker each
// creates, and the scene 0x305 start's skip.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/scene_tasks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace st = scene_tasks;

constexpr u32 kSetScene = 0x8c0950cc, kPlayers = 0x8c095854, kShortReset = 0x8c0db304,
              kTaskReset = 0x8c079850, kSoundsOff = 0x8c0a0906, kClear = 0x8c010978,
              kLoadSlots = 0x8c0a9cb8, kFlags = 0x8c095800, kSave = 0x8c07a118,
              kCreate = 0x8c079918, kNext = 0x8c079b32, kLongReset = 0x8c0db380,
              kRestore = 0x8c079b50, kCamera = 0x8c0db580, kTextures = 0x8c012928,
              kElements = 0x8c060e54, kDrawRelease = 0x8c0c7488, kScriptRelease = 0x8c0c7570,
              kHeldBlock = 0x8c0beb70;
constexpr u32 kAny = 0xdeadbeef;
constexpr u32 kTask = 0x8c300000;    // the running task record
constexpr u32 kWorker = 0x8c300100;  // the record create returns
constexpr u32 kWork = 0x8c300200;

struct Call {
    u32 target;
    u32 r4 = kAny;
    bool operator==(const Call&) const = default;
};

class SceneTasks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kSetScene, kPlayers, kShortReset, kTaskReset, kSoundsOff, kClear, kLoadSlots,
                      kFlags, kSave, kNext, kLongReset, kRestore, kCamera, kTextures, kElements,
                      kDrawRelease, kScriptRelease, kHeldBlock})
            stubs.stub(t);
        stubs.stub(kCreate, returns(kWorker));
        for (u32 a : {0x8c0d2adcu, 0x8c0d3ee6u, 0x8c0d44e4u, 0x8c0d7780u}) stubs.allow(a);
        mem.put32(kWorker + task::kData, kWork);
    }
    bool handler(sh4::GuestFn fn) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        return run(fn);
    }
    // The calls made, with r4 where the expectation names it.
    std::vector<Call> calls(const std::vector<Call>& want) const {
        std::vector<Call> out;
        for (std::size_t i = 0; i < stubs.calls.size(); ++i) {
            const StubCall& c = stubs.calls[i];
            const bool named = i < want.size() && want[i].r4 != kAny;
            out.push_back({c.target, named ? c.r[0] : kAny});
        }
        return out;
    }
    sh4::Ctx before{};
};

struct StartCase {
    const char* name;
    sh4::GuestFn fn;
    u32 self;
    std::vector<Call> calls;
    // Worker: handler, name, work size; 0 handler for none.
    u32 worker, task_name, size;
};

TEST_F(SceneTasks, StartRoutinesRunTheirStepsInOrder) {
    const Call scene308{kSetScene, 0x308}, players{kPlayers}, short_reset{kShortReset},
        task_reset{kTaskReset}, sounds{kSoundsOff}, clear{kClear, 0}, slots{kLoadSlots},
        flags{kFlags}, create{kCreate, 0x8c0d1f20}, flow{kSave, st::kSceneFlow},
        debug{kSave, st::kDebugSetup}, next308{kNext, 0x8c0d1eb4};
    const StartCase cases[] = {
        {"0x308 to the scene flow", fn_8c0d1d60, 0x8c0d1d60,
         {scene308, players, short_reset, task_reset, sounds, create, flow, next308}, 0x8c0d1f20,
         st::kScene308TaskName, 4},
        {"0x308 variant 1 to the scene flow", fn_8c0d1e14, 0x8c0d1e14,
         {scene308, players, short_reset, create, flow, next308}, 0x8c0d1f20, st::kScene308TaskName, 4},
        {"0x308 to the debug set-up", fn_8c0d1bf8, 0x8c0d1bf8,
         {scene308, players, short_reset, task_reset, sounds, create, debug, next308}, 0x8c0d1f20,
         st::kScene308TaskName, 4},
        {"0x308 variant 1 to the debug set-up", fn_8c0d1cac, 0x8c0d1cac,
         {scene308, players, short_reset, task_reset, sounds, create, debug, next308}, 0x8c0d1f20,
         st::kScene308TaskName, 4},
        {"0x304 to the scene flow", fn_8c0d3754, 0x8c0d3754,
         {clear, players, short_reset, task_reset, sounds, slots, {kSetScene, 0x304}, flow, flags,
          {kCreate, 0x8c0d3aa8}, {kNext, 0x8c0d3814}},
         0x8c0d3aa8, st::kScene304TaskName, 0},
        {"0x304 keeping the saved routine", fn_8c0d36b0, 0x8c0d36b0,
         {players, short_reset, task_reset, sounds, clear, {kSetScene, 0x304}, flags,
          {kCreate, 0x8c0d3aa8}, {kNext, 0x8c0d3814}},
         0x8c0d3aa8, st::kScene304TaskName, 0},
        {"0x305 keeping the saved routine", fn_8c0d3880, 0x8c0d3880,
         {players, short_reset, task_reset, sounds, clear, {kSetScene, 0x305}, {kCreate, 0x8c0d3f34},
          {kNext, 0x8c0d3a32}},
         0x8c0d3f34, st::kScene304TaskName, 4},
        {"0x306 to the scene flow", fn_8c0d73f8, 0x8c0d73f8,
         {clear, short_reset, players, {kSetScene, 0x306}, {kCreate, 0x8c0d7510}, flags, flow,
          {kNext, 0x8c0d7498}},
         0x8c0d7510, st::kScene306TaskName, 0},
        {"0x306 worker only", fn_8c0d7374, 0x8c0d7374,
         {clear, short_reset, players, {kCreate, 0x8c0d7510}, flags, {kNext, 0x8c0d7498}},
         0x8c0d7510, st::kScene306TaskName, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(handler(c.fn));
        EXPECT_EQ(calls(c.calls), c.calls);
        const StubCall made = stubs.calls_to(kCreate).at(0);
        EXPECT_EQ(made.r[1], c.task_name);
        EXPECT_EQ(made.r[2], st::kWorkerList);
        EXPECT_EQ(made.r[3], c.size);
        EXPECT_EQ(made.stack[0], 0u);  // parent
        EXPECT_EQ(stubs.calls_to(kNext).at(0).r[1], kTask);
        expect_kept(before, {0, 4, 5, 6, 7});
        // Every store (pushes, scene globals, the parent word) carries the routine's own pc.
        for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, c.self);
    }
}

TEST_F(SceneTasks, Scene308StartsSetTheirGlobals) {
    struct Case {
        sh4::GuestFn fn;
        u8 variant;
    };
    for (const Case& c : {Case{fn_8c0d1d60, 0}, Case{fn_8c0d1e14, 1}, Case{fn_8c0d1bf8, 0},
                          Case{fn_8c0d1cac, 1}}) {
        mem.put8(st::kScene308Step, 7);
        mem.put8(st::kScene308Done, 1);
        mem.put8(st::kScene308Variant, 9);
        mem.put16(st::kScene308Countdown, 3);
        ASSERT_TRUE(handler(c.fn));
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64) order.push_back(s.address);
        EXPECT_EQ(order, (std::vector<u32>{st::kScene308Step, st::kScene308Done, st::kScene308Variant,
                                           st::kScene308Countdown}));
        EXPECT_EQ(mem.get8(st::kScene308Variant), c.variant);
        EXPECT_EQ(mem.get8(st::kScene308Done), 0);
        EXPECT_EQ(s16(mem.get16(st::kScene308Countdown)), 150);
    }
}

TEST_F(SceneTasks, EntryOfTheDispatcherDefaultPushesPrFirst) {
    ASSERT_TRUE(handler(fn_8c0d1d60));
    ASSERT_FALSE(mem.stores.empty());
    EXPECT_EQ(mem.stores[0].pc, 0x8c0d1d60u);
    EXPECT_EQ(mem.stores[0].size, 4u);
    EXPECT_EQ(mem.stores[0].value, kCallerPr);
}

TEST_F(SceneTasks, Scene305StartSkipsWithoutGateOrWithBothPlayers) {
    struct Case {
        const char* name;
        u8 gate;
        u8 players_in_game;
        bool shown;
    };
    const Case cases[] = {
        {"gate bit 3 clear", 0xf7, 0, false},
        {"both players", 0x08, 0x03, false},
        {"one player", 0x08, 0x01, true},
        {"no player, high bits", 0x08, 0xfc, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kGate, c.gate);
        mem.put8(gs::kPlayersInGame, c.players_in_game);
        mem.put32(st::kScene305Step, 0x1234);
        mem.put8(st::kScene305Done, 1);
        mem.put32(kWork, 0);
        ASSERT_TRUE(handler(fn_8c0d3930));
        std::vector<Call> want{{kShortReset}, {kPlayers},   {kTaskReset}, {kSoundsOff},
                               {kClear, 0},   {kSetScene, 0x305}, {kSave, st::kSceneFlow}, {kFlags}};
        if (c.shown) want.push_back({kCreate, 0x8c0d3f34});
        want.push_back({kNext, c.shown ? 0x8c0d3a32u : 0x8c0d3a74u});
        EXPECT_EQ(calls(want), want);
        EXPECT_EQ(mem.get8(st::kScene305Done), 0);
        EXPECT_EQ(mem.get32(st::kScene305Step), c.shown ? 0u : 0x1234u);
        EXPECT_EQ(mem.get32(kWork), c.shown ? 0xffffffffu : 0u);
        expect_kept(before, {0, 4, 5, 6, 7});
    }
}

TEST_F(SceneTasks, Scene305StartKeepingTheSavedRoutineMarksItsWorker) {
    mem.put32(st::kScene305Step, 5);
    ASSERT_TRUE(handler(fn_8c0d3880));
    EXPECT_EQ(mem.get32(st::kScene305Step), 0u);
    EXPECT_EQ(mem.get32(kWork), 0xffffffffu);
    EXPECT_TRUE(stubs.calls_to(kSave).empty());
}

TEST_F(SceneTasks, StepRoutinesWaitForTheDoneByte) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 done;
        u32 close;
        u32 after;  // called on every run after the test, or 0
    };
    const Case cases[] = {
        {"0x308", fn_8c0d1eb4, st::kScene308Done, 0x8c0d1eec, 0},
        {"0x304", fn_8c0d3814, st::kScene304Done, 0x8c0d384c, 0},
        {"0x305", fn_8c0d3a32, st::kScene305Done, 0x8c0d3a74, kCamera},
        {"0x306", fn_8c0d7498, st::kScene306Done, 0x8c0d74dc, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(st::kScene306Frames, 0xffff);
        for (u8 done : {0, 0, 2}) {
            mem.put8(c.done, done);
            ASSERT_TRUE(handler(c.fn));
            std::vector<Call> want;
            if (done) want = {{kFlags}, {kNext, c.close}};
            if (c.after) want.push_back({c.after});
            EXPECT_EQ(calls(want), want);
            expect_kept(before, {0, 4, 5});
        }
        if (c.fn == fn_8c0d7498) EXPECT_EQ(mem.get16(st::kScene306Frames), 2);
    }
}

TEST_F(SceneTasks, CloseRoutinesResetCleanUpAndRestore) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        std::vector<Call> cleanup;
    };
    const Case cases[] = {
        {"0x308", fn_8c0d1eec,
         {{kTextures, st::kScene308TextureSet}, {kElements}, {kDrawRelease}, {kScriptRelease},
          {kHeldBlock, st::kScene308HeldBlock}}},
        {"0x304", fn_8c0d384c,
         {{kTaskReset}, {kTextures, st::kScene304TextureSet}, {kElements},
          {kHeldBlock, st::kScene304Blocks}, {kHeldBlock, st::kScene304Blocks + 4}}},
        {"0x305", fn_8c0d3a74, {{kTaskReset}, {kTextures, st::kScene305TextureSet}, {kElements}}},
        {"0x306", fn_8c0d74dc, {{kTextures, st::kScene306TextureSet}, {kElements}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kSceneGate, 0);
        ASSERT_TRUE(handler(c.fn));
        std::vector<Call> want{{kLongReset}};
        want.insert(want.end(), c.cleanup.begin(), c.cleanup.end());
        want.push_back({kRestore, kTask});
        EXPECT_EQ(calls(want), want);
        EXPECT_EQ(mem.get8(gs::kSceneGate), 0xff);
        // The gate is written before anything else is called.
        EXPECT_EQ(stubs.calls_to(kLongReset).size(), 1u);
        expect_kept(before, {0, 4, 5, 6, 7});
    }
}

}  // namespace
}  // namespace orvex::gen::test
