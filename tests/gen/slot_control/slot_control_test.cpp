// The slot-control routines: for each routine a table of frames, each checked as the story of
// its calls, team-state requests and started actions in guest order, plus the fields a frame
// leaves (identity switch, held action, fighter x, facing bits, the off-screen hold).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/fighter_control.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_06/slot_control.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/unwind_in_call.h"

namespace orvex::gen::test {
namespace {

namespace fc = fighter_control;

constexpr u32 kSlotTask = 0x8c2f0000;
constexpr u32 kSlotRecord = 0x8c2f1000;
constexpr u32 kFighterTask = 0x8c2f2000;
constexpr u32 kOtherTask = 0x8c2f2100;
constexpr u32 kTeam = 0x8c2f3000;
constexpr u32 kActor = 0x8c300000;
constexpr u32 kOther = 0x8c301000;
constexpr u32 kDescriptor = 0x00000124;  // side 1, slot 2, player control
constexpr u32 kSide = 1;

constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kFighterOf = 0x8c0a3806;
constexpr u32 kTeamOf = 0x8c0a36ea;
constexpr u32 kFlagsOf = 0x8c0a42c8;
constexpr u32 kCharOf = 0x8c0a4a38;
constexpr u32 kCharData = 0x8c0bca62;
constexpr u32 kAnimationDone = 0x8c083904;
constexpr u32 kControl = 0x8c076870;
constexpr u32 kSwitch = 0x8c06e3a8;
constexpr u32 kStatus = 0x8c075952;
constexpr u32 kObjectStep = 0x8c0ae4ee;
constexpr u32 kScriptStep = 0x8c09df02;
constexpr u32 kInputClear = 0x8c07f328;
constexpr u32 kOutOfView = 0x8c0764b8;

constexpr u32 kSelectors[] = {0x8c0a4410, 0x8c0a44b4, 0x8c0a4518, 0x8c0a4580,
                              0x8c0a45e4, 0x8c0a466c, 0x8c0a46d0, 0x8c0a4734};

constexpr s16 kViewLeft = 100;
constexpr s16 kViewRight = 740;

class SlotControl : public GuestTest {
public:
    using GuestTest::ctx;
    using GuestTest::plain_only;
    using GuestTest::run_checked;
    using GuestTest::mem;
    using GuestTest::regs;
    using GuestTest::run;
    using GuestTest::stubs;

    void SetUp() override {
        GuestTest::SetUp();
        story_.clear();
        flags12 = 0;
        animation_done = 0;
        selected = object = script = 0xffffffff;
        mem.put32(kSlotTask + task::kData, kSlotRecord);
        mem.put32(kSlotRecord + actor::kDescriptor, kDescriptor);
        mem.put32(kFighterTask + task::kData, kActor);
        mem.put32(kOtherTask + task::kData, kOther);
        mem.put32(kActor + actor::kDescriptor, kDescriptor);
        mem.put16(kActor + actor::kX, 400);
        mem.put16(kActor + actor::kActionId, 7);
        mem.put16(kActor + actor::kSignalF2, 0xffff);
        mem.put16(kActor + fc::kSignalF4, 0xffff);
        mem.put8(kActor + fc::kTeamRequestF6, 255);
        mem.put16(actor_context::kViewLeftX, u16(kViewLeft));
        mem.put16(actor_context::kViewRightX, u16(kViewRight));
        mem.put32(player::record(kSide) + player::kActiveContext, kFighterTask);
        mem.put8(kTeam + team_state::kCallinFlags, 0xff);

        say(kFighterContext, "", [](sh4::Ctx& c) { c.r[0] = kFighterTask; });
        say(kFighterOf, "", [](sh4::Ctx& c) { c.r[0] = kActor; });
        say(kTeamOf, "", [](sh4::Ctx& c) { c.r[0] = kTeam; });
        say(kFlagsOf, "", [this](sh4::Ctx& c) { c.r[0] = flags12; });
        say(kCharOf, "char", [](sh4::Ctx& c) { c.r[0] = 0xffffff85; });  // id 0x85, sign-extended
        say(kCharData, "data", [](sh4::Ctx& c) { c.r[0] = 0x8c35b300; });
        say(kAnimationDone, "anim", [this](sh4::Ctx& c) { c.r[0] = animation_done; });
        say(kControl, "control");
        say(kStatus, "status");
        say(kInputClear, "inputs");
        say(kObjectStep, "object", [this](sh4::Ctx& c) { c.r[0] = object; });
        say(kScriptStep, "script", [this](sh4::Ctx& c) { c.r[0] = script; });
        for (u32 s : kSelectors) say(s, "select", [this](sh4::Ctx& c) { c.r[0] = selected; });
        say(kSwitch, "", [this](sh4::Ctx& c) {
            story_.push_back({mem.stores.size(), "start " + std::to_string(mem.get16(c.r[4] + actor::kNextActionId))});
            mem.put16(c.r[4] + actor::kNextActionId, 0xffff);
        });
        stubs.allow(kOutOfView);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kSlotTask;
    }

    // A stub that tells its call in the story (unless the name is empty) and then acts.
    void say(u32 target, std::string name, std::function<void(sh4::Ctx&)> act = {}) {
        StubResult result;
        result.action = [this, name, act](sh4::Ctx& c, Memory&) {
            if (!name.empty()) story_.push_back({mem.stores.size(), name});
            if (act) act(c);
            unwinder.after_call();
        };
        stubs.stub(target, result);
    }

    // Calls, team-state requests and held actions in guest order.
    std::string story() const {
        std::string out;
        std::size_t next = 0;
        auto flush = [&](std::size_t stores) {
            for (; next < story_.size() && story_[next].first <= stores; ++next) out += story_[next].second + ", ";
        };
        for (std::size_t i = 0; i < mem.stores.size(); ++i) {
            flush(i);
            const StoreRecord& s = mem.stores[i];
            if (s.address == kActor + fc::kTeamRequestF6) out += "state " + std::to_string(s.value) + ", ";
            if (s.address == kActor + fc::kSignalF4) out += "held " + std::to_string(s.value) + ", ";
        }
        flush(mem.stores.size());
        if (out.size() >= 2) out.resize(out.size() - 2);
        return out;
    }

    u32 flags12 = 0;
    u32 animation_done = 0;
    u32 selected = 0xffffffff;
    u32 object = 0xffffffff;
    u32 script = 0xffffffff;
    std::vector<std::pair<std::size_t, std::string>> story_;
    CallUnwinder unwinder;
};

struct Frame {
    const char* name;
    sh4::GuestFn fn;
    std::function<void(SlotControl&)> setup;
    const char* story;
};

// Sets up the fighter's current action.
std::function<void(SlotControl&)> action(u16 a, std::function<void(SlotControl&)> more = {}) {
    return [a, more](SlotControl& t) {
        t.mem.put16(kActor + actor::kActionId, a);
        if (more) more(t);
    };
}

void run_frames(SlotControl& t, const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        t.SetUp();
        if (frame.setup) frame.setup(t);
        const sh4::Ctx before = t.regs();
        ASSERT_TRUE(t.run(frame.fn));
        EXPECT_EQ(t.story(), frame.story);
        EXPECT_EQ(t.ctx.r[15], before.r[15]);
        EXPECT_EQ(t.ctx.pr, before.pr);
        for (const StubCall& call : t.stubs.calls) {
            if (call.target == kFighterContext || call.target == kFighterOf) EXPECT_EQ(call.r[0], kDescriptor);
            if (call.target == kControl || call.target == kStatus || call.target == kSwitch ||
                call.target == kObjectStep || call.target == kScriptStep || call.target == kInputClear)
                EXPECT_EQ(call.r[0], kActor);
            if (call.target == kAnimationDone) EXPECT_EQ(call.r[0], kActor + fc::kAnimationRecord);
            for (u32 s : kSelectors)
                if (call.target == s) EXPECT_EQ(call.r[0], kActor);
        }
    }
}

TEST_F(SlotControl, CreationRoutineFrames) {
    auto identity = [](u16 a) {
        return action(a, [](SlotControl& t) {
            t.mem.put32(kActor + actor::kActionFlags498, 0xffffffff);
            t.mem.put32(kActor + fc::kNextCharSourceE0, 0x34);
            t.mem.put16(kActor + fc::kCharSwitchActionE8, 42);
        });
    };
    run_frames(*this, {
        {"nothing selected", fn_8c075a2c, {}, "control, select, status"},
        {"-2 is an action", fn_8c075a2c, [](SlotControl& t) { t.selected = 0xfffffffe; },
         "control, select, start 65534, status"},
        {"held while group A is active", fn_8c075a2c, [](SlotControl& t) { t.selected = 33; t.flags12 = 0x20; },
         "control, select, held 33, status"},
        {"held while group C is active", fn_8c075a2c, [](SlotControl& t) { t.selected = 33; t.flags12 = 0x2000; },
         "control, select, held 33, status"},
        {"other request bits start it", fn_8c075a2c, [](SlotControl& t) { t.selected = 33; t.flags12 = 0xdfdf; },
         "control, select, start 33, status"},
        {"identity switch on action 0", fn_8c075a2c, identity(0), "char, data, start 42, control, select, status"},
        {"no identity switch on action 7", fn_8c075a2c, identity(7), "control, select, status"},
    });
}

TEST_F(SlotControl, IdentitySwitchFields) {
    mem.put16(kActor + actor::kActionId, 0);
    mem.put32(kActor + actor::kActionFlags498, 0xffffffff);
    mem.put32(kActor + fc::kNextCharSourceE0, 0x34);
    mem.put32(kActor + fc::kCharSourceE4, 0x11);
    mem.put16(kActor + fc::kCharSwitchActionE8, 42);
    ASSERT_TRUE(run(fn_8c075a2c));
    EXPECT_EQ(mem.get32(kActor + fc::kCharSourceE4), 0x34u);
    EXPECT_EQ(stubs.calls_to(kCharOf)[0].r[0], 0x34u);
    EXPECT_EQ(mem.get16(kActor + actor::kCharId), 0x85);               // the id byte zero-extended
    EXPECT_EQ(stubs.calls_to(kCharData)[0].r[0], 0x85u);               // read back signed
    EXPECT_EQ(mem.get32(kActor + fc::kCharData9c), 0x8c35b300u);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0xf7ffffffu);
    // The fighter's x goes to its side's PlayerRecord every frame.
    EXPECT_EQ(mem.get16(player::record(kSide) + player::kField1f0), 400);
}

TEST_F(SlotControl, LeaveDecisionFrames) {
    auto not_active = [](u16 a) {
        return action(a, [](SlotControl& t) {
            t.mem.put32(player::record(kSide) + player::kActiveContext, kOtherTask);
            t.selected = 12;
        });
    };
    auto with = [](u16 a, u32 flags498, u32 flags494) {
        return action(a, [flags498, flags494](SlotControl& t) {
            t.mem.put32(kActor + actor::kActionFlags498, flags498);
            t.mem.put32(kActor + actor::kActionFlags494, flags494);
            t.selected = 12;
        });
    };
    run_frames(*this, {
        {"action 81 leaves and still selects", fn_8c075b82, with(81, 0x10000000, 0x1),
         "control, state 8, select, start 12, status"},
        {"action 159 of the active fighter", fn_8c075b82, with(159, 0, 0), "control, state 2, start 0, status"},
        {"action 159 of another", fn_8c075b82, not_active(159), "control, state 8, status"},
        {"bit 28 of the active fighter", fn_8c075b82, with(7, 0x10000000, 0), "control, state 2, start 0, status"},
        {"action 0 of the active fighter", fn_8c075b82, with(0, 0, 0), "control, state 2, select, start 12, status"},
        {"action 5 of another", fn_8c075b82, not_active(5), "control, state 8, status"},
        {"bit 0 of 494", fn_8c075b82, with(7, 0, 0x1), "control, state 2, select, start 12, status"},
        {"bit 9 of 494", fn_8c075b82, with(7, 0, 0x200), "control, state 2, select, start 12, status"},
        {"nothing", fn_8c075b82, with(7, 0, 0xfffffdfe), "control, select, start 12, status"},
    });
}

TEST_F(SlotControl, LeaveDecisionBits) {
    struct Case {
        const char* name;
        u16 action;
        bool active;
        u32 flags498, flags498_after;
        u8 callin_after;
    };
    const Case cases[] = {
        {"159 active: bit 28 and the call-in bits cleared", 159, true, 0xffffffff, 0xefffffff, 0xfc},
        {"159 other: bit 28 cleared", 159, false, 0xffffffff, 0xefffffff, 0xff},
        {"bit 28 goes before action 0", 0, true, 0xffffffff, 0xefffffff, 0xfc},
        {"0 active: the call-in bits cleared", 0, true, 0xefffffff, 0xefffffff, 0xfc},
        {"81: nothing cleared", 81, true, 0xffffffff, 0xffffffff, 0xff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put16(kActor + actor::kActionId, c.action);
        mem.put32(kActor + actor::kActionFlags498, c.flags498);
        if (!c.active) mem.put32(player::record(kSide) + player::kActiveContext, kOtherTask);
        ASSERT_TRUE(run(fn_8c075b82));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.flags498_after);
        EXPECT_EQ(mem.get8(kTeam + team_state::kCallinFlags), c.callin_after);
        EXPECT_EQ(stubs.calls_to(kTeamOf)[0].r[0], kDescriptor);
    }
}

TEST_F(SlotControl, StandingChecksFrames) {
    auto done = [](u16 a, u32 flag, u32 flags494 = 0, u32 flags490 = 0) {
        return action(a, [flag, flags494, flags490](SlotControl& t) {
            t.animation_done = flag;
            t.mem.put32(kActor + actor::kActionFlags494, flags494);
            t.mem.put32(kActor + actor::kStateFlags490, flags490);
        });
    };
    run_frames(*this, {
        {"65 still running, bit 9 set", fn_8c076004, done(65, 0, 0x200), "control, anim, select, status"},
        {"69 ran out", fn_8c076004, done(69, 1), "control, anim, state 2, select, status"},
        {"77 ran out", fn_8c076004, done(77, 1), "control, anim, state 2, select, status"},
        {"action 0", fn_8c076004, done(0, 0), "control, state 2, select, status"},
        {"bit 9 of 494", fn_8c076004, done(7, 0, 0x200), "control, state 2, select, status"},
        {"bit 1 of 490 does not count", fn_8c076004, done(7, 0, 0, 2), "control, select, status"},
        {"84 ran out", fn_8c0761c0, done(84, 1), "control, anim, state 2, select, status"},
        {"84 still running", fn_8c0761c0, done(84, 0, 0x200), "control, anim, select, status"},
        {"bit 1 of 490", fn_8c0761c0, done(7, 0, 0, 2), "control, state 2, select, status"},
        {"action 5", fn_8c0761c0, done(5, 0), "control, state 2, select, status"},
        {"73 ran out", fn_8c07636c, done(73, 1), "control, anim, state 2, select, status"},
        {"73 still running", fn_8c07636c, done(73, 0), "control, anim, select, status"},
        {"65 is not bound here", fn_8c07636c, done(65, 1), "control, select, status"},
        {"nothing", fn_8c07636c, done(7, 0, 0xfffffdff, 0xffffffff), "control, select, status"},
    });
}

TEST_F(SlotControl, FacingBitsClearedWithTheRequest) {
    for (bool request : {true, false}) {
        SetUp();
        mem.put16(kActor + actor::kFacing, 0xffff);
        mem.put16(kActor + actor::kActionId, request ? 5 : 7);
        ASSERT_TRUE(run(fn_8c0761c0));
        EXPECT_EQ(mem.get16(kActor + actor::kFacing), request ? 0xffc3 : 0xffff);
    }
}

TEST_F(SlotControl, OutOfViewFrames) {
    auto at = [](s16 x, u32 sel = 0xffffffff) {
        return [x, sel](SlotControl& t) {
            t.mem.put16(kActor + actor::kX, u16(x));
            t.selected = sel;
        };
    };
    run_frames(*this, {
        {"on the left margin", fn_8c076154, at(kViewLeft - 128), "control, select, status"},
        {"one beyond the left margin", fn_8c076154, at(kViewLeft - 129), "control, select, state 5, start 87, status"},
        {"on the right margin", fn_8c076304, at(kViewRight + 128), "control, select, status"},
        {"one beyond the right margin", fn_8c076304, at(kViewRight + 129),
         "control, select, state 5, start 87, status"},
        {"two actions in one frame", fn_8c076450, at(kViewRight + 129, 9),
         "control, select, start 9, state 5, start 87, status"},
    });
}

TEST_F(SlotControl, OutOfViewCheckAlone) {
    struct Case {
        s16 left, right, x;
        bool out;
    };
    // The margins are kept to 16 bits and compared signed.
    const Case cases[] = {{100, 740, -28, false}, {100, 740, -29, true}, {100, 740, 868, false},
                          {100, 740, 869, true},
                          // left - 128 wraps to 32708 and right + 128 to -32708: everything is out
                          {-32700, 32700, -32768, true}, {-32700, 32700, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        mem.put16(actor_context::kViewLeftX, u16(c.left));
        mem.put16(actor_context::kViewRightX, u16(c.right));
        mem.put16(kActor + actor::kX, u16(c.x));
        mem.put8(kActor + actor::kFacing, 0x4);
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0764b8));
        EXPECT_EQ(story(), c.out ? "state 5, start 87" : "");
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), 0x34);
    }
}

TEST_F(SlotControl, SourceChainFrames) {
    auto sources = [](u32 obj, u32 scr, u16 signal, u16 a = 7, u32 anim = 0) {
        return [=](SlotControl& t) {
            t.object = obj;
            t.script = scr;
            t.mem.put16(kActor + actor::kSignalF2, signal);
            t.mem.put16(kActor + actor::kActionId, a);
            t.animation_done = anim;
        };
    };
    const u32 none = 0xffffffff;
    run_frames(*this, {
        {"the object step proposes", fn_8c075dc8, sources(21, 22, 23), "control, object, start 21, status"},
        {"the script step proposes", fn_8c075dc8, sources(none, 22, 23), "control, object, script, start 22, status"},
        {"the pending signal", fn_8c075dc8, sources(0xffff, 0xffff, 23), "control, object, script, start 23, status"},
        {"nothing", fn_8c075dc8, sources(none, none, 0xffff), "control, object, script, status"},
        {"80 ran out: call-in, no sources", fn_8c075dc8, sources(21, 22, 23, 80, 1),
         "control, anim, state 6, start 149, status"},
        {"80 still running", fn_8c075dc8, sources(21, 22, 23, 80, 0), "control, anim, object, start 21, status"},
        {"idle: the out-of-view check", fn_8c075f0c,
         [&](SlotControl& t) {
             sources(none, none, 0xffff)(t);
             t.mem.put16(kActor + actor::kX, u16(kViewLeft - 129));
         },
         "control, object, script, state 5, start 87, status"},
        {"started: no out-of-view check", fn_8c075f0c,
         [&](SlotControl& t) {
             sources(none, 22, 0xffff)(t);
             t.mem.put16(kActor + actor::kX, u16(kViewLeft - 129));
         },
         "control, object, script, start 22, status"},
        {"hold: the chain", fn_8c07655c, sources(none, 22, 0xffff), "control, inputs, object, script, start 22, status"},
        {"hold: identity switch whatever the action, no chain", fn_8c07655c,
         [&](SlotControl& t) {
             sources(21, 22, 23, 7)(t);
             t.mem.put32(kActor + actor::kActionFlags498, fc::kIdentitySwitch);
             t.mem.put16(kActor + fc::kCharSwitchActionE8, 42);
         },
         "control, inputs, char, data, start 42, status"},
        {"signal only: none", fn_8c076728, sources(21, 22, 0xffff), "control, inputs, status"},
        {"signal only: started", fn_8c076728, sources(21, 22, 12), "control, inputs, start 12, status"},
    });
}

TEST_F(SlotControl, OffScreenHold) {
    struct Case {
        sh4::GuestFn fn;
        s16 x, x_after;
        u16 facing_after;  // from 0x0101
    };
    const Case cases[] = {
        {fn_8c07655c, kViewLeft, kViewLeft, 0x0101},
        {fn_8c07655c, kViewLeft - 1, kViewLeft - 320, 0x0101},
        {fn_8c07655c, kViewRight, kViewRight, 0x0101},
        {fn_8c07655c, kViewRight + 1, kViewRight + 320, 0x0101},
        {fn_8c076728, kViewLeft - 1, kViewLeft - 320, 0x013d},
        {fn_8c076728, 400, 400, 0x013d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        mem.put16(kActor + actor::kX, u16(c.x));
        mem.put16(kActor + actor::kFacing, 0x0101);
        mem.put16(kActor + actor::kBoxFlags3a4, 0x8001);
        mem.put32(kActor + actor::kStateFlags270, 0x10000);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(s16(mem.get16(kActor + actor::kX)), c.x_after);
        EXPECT_EQ(mem.get16(kActor + actor::kFacing), c.facing_after);
        EXPECT_EQ(mem.get16(kActor + actor::kBoxFlags3a4), 0x8021);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), 0x10004u);
    }
}

// Unwound after each of its calls and resumed at that call's return address, every routine
// leaves what a whole run leaves (frames with the most calls of each routine).
TEST_F(SlotControl, ResumedAfterEachCallCarriesOn) {
    plain_only("the test unwinds the routine itself and resumes it by hand");
    auto busy = [](SlotControl& t) {
        t.mem.put32(kActor + actor::kActionFlags498, 0xffffffff);
        t.mem.put16(kActor + actor::kActionId, 0);
        t.mem.put16(kActor + fc::kCharSwitchActionE8, 42);
        t.mem.put16(kActor + actor::kSignalF2, 23);
        t.selected = 9;
        t.animation_done = 1;
    };
    const std::vector<std::pair<sh4::GuestFn, u32>> routines = {
        {fn_8c075a2c, 0x8c075a2c}, {fn_8c075b82, 0x8c075b82}, {fn_8c076004, 0x8c076004},
        {fn_8c0761c0, 0x8c0761c0}, {fn_8c07636c, 0x8c07636c}, {fn_8c075dc8, 0x8c075dc8},
        {fn_8c075f0c, 0x8c075f0c}, {fn_8c07655c, 0x8c07655c}, {fn_8c076728, 0x8c076728}};
    for (u16 action : {u16(0), u16(65), u16(80), u16(84)}) {
        for (const auto& [fn, address] : routines) {
            SCOPED_TRACE(testing::Message() << std::hex << address << " action " << std::dec << action);
            expect_resumes_after_each_call(
                mem, ctx, stubs, unwinder,
                [&] {
                    SetUp();
                    plain_only("the test unwinds the routine itself and resumes it by hand");
                    busy(*this);
                    mem.put16(kActor + actor::kActionId, action);
                    mem.clear_logs();
                },
                fn, address, [this](const std::function<void()>& code) { run_checked(code); });
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
