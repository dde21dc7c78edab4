// The sound task handler over work records and scripted library status, and a stream of sound
// events through the dispatcher whose tasks then run frame by frame until their sounds end.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/guest_main.h"
#include "gen/records/sound_requests.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_09/sound_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kStatus = 0x8c01d02c, kStreamState = 0x8c01ded2, kSingleStop = 0x8c0a082e,
              kTaskDelete = 0x8c079a54, kTaskCreate = 0x8c079918, kPanValue = 0x8c0a0dd6,
              kApplyPan = 0x8c0a0e28, kAttenuation = 0x8c0a0e9c, kLevel = 0x8c01d23c, kPump = 0x8c01d66c,
              kZoneOf = 0x8c0a0d00, kDispatch = 0x8c0a2060;
constexpr u32 kTask = 0x8c720000, kWork = 0x8c730000, kActor = 0x8c400000;

u32 handle(u32 c) { return 0x8c600000 + 0x40 * c; }

// A status read that fills +12 and +24 of the record at r5.
StubResult status(u32 playing, u32 state) {
    StubResult s = returns(0);
    s.action = [playing, state](sh4::Ctx& c, Memory& m) {
        m.write32(c.r[5] + 12, playing);
        m.write32(c.r[5] + 24, state);
    };
    return s;
}

class SoundTask : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0a0ed4);
        for (u32 a : {kTaskDelete, kApplyPan, kPump}) stubs.stub(a, returns(0));
        // The stream tests run the real stop and dispatcher (never stub a routine a test runs).
        if (stub_stop_and_dispatch) {
            stubs.stub(kSingleStop, returns(0));
            stubs.stub(kDispatch, returns(0));
        }
        stubs.stub(kLevel, returns(0));
        stubs.stub(kStatus, status(1, 1));
        stubs.stub(kStreamState, returns(3));
        stubs.stub(kZoneOf, returns(1));
        StubResult attenuation;
        attenuation.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = 1.0f - std::fabs(c.fr[4]); };
        stubs.stub(kAttenuation, attenuation);
        for (u32 c = 0; c < 32; ++c) mem.put32(S::kGameSoundHandles + 4 * c, handle(c));
        for (u32 s = 0; s < 6; ++s) {
            mem.put32(S::kStreamSlotObjects + 4 * s, 0x8c750000 + 4 * s);
            mem.put32(0x8c750000 + 4 * s, 0x8c700000 + 0x100 * s);
        }
        mem.put8(S::kEffectLevel, u8(-40));
        mem.put32(kTask + task::kData, kWork);
        work(0, 5, 0, 0);
    }
    // A fresh work record as the dispatcher leaves it.
    void work(u8 kind, u8 channel, u32 event, u32 actor, u8 sound_class = 0, u8 start_zone = 255) {
        for (u32 b = 0; b < 36; ++b) mem.put8(kWork + b, 0);
        mem.put8(kWork + S::kWorkKind, kind);
        mem.put8(kWork + S::kWorkFlags, 2);
        mem.put32(kWork + S::kWorkEvent, event);
        mem.put8(kWork + S::kWorkChannel, channel);
        mem.put32(kWork + S::kWorkActor, actor);
        mem.put8(kWork + S::kWorkZone, start_zone);
        mem.put8(kWork + S::kWorkStartZone, start_zone);
        mem.put8(kWork + S::kWorkClass, sound_class);
        mem.put32(kWork + S::kWorkZoneEvent, 0x10000604);
        mem.put8(kWork + S::kWorkGrace, 10);
    }
    // Runs the handler once; true when it ended its task.
    bool frame() {
        const std::size_t before = stubs.calls_to(kTaskDelete).size();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx kept = regs();
        EXPECT_TRUE(run(fn_8c0a0ed4));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], kept.r[n]) << n;
        return stubs.calls_to(kTaskDelete).size() > before;
    }
    bool called(u32 target) const { return !stubs.calls_to(target).empty(); }
    bool stub_stop_and_dispatch = true;
    // The run (1-based) on which the task ended, or 0 within `limit` runs.
    int ends_on(int limit) {
        for (int run = 1; run <= limit; ++run)
            if (frame()) return run;
        return 0;
    }
};

TEST_F(SoundTask, ChannelEndsAfterItsGrace) {
    struct Case {
        const char* what;
        u8 stop_mark;
        u32 playing, state;
        int ends;
    };
    const Case cases[] = {
        {"stopped from outside", 1, 1, 1, 1},
        {"ended during the grace", 0, 1, 128, 1},
        {"finished: ends on the twelfth run", 0, 1, 0, 12},
        {"still playing", 0, 1, 1, 0},
        {"not started yet", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        work(0, 5, 0, 0);
        mem.put8(kWork + S::kWorkStopMark, c.stop_mark);
        stubs.stub(kStatus, status(c.playing, c.state));
        EXPECT_EQ(ends_on(20), c.ends);
        if (c.ends == 0) {
            EXPECT_EQ(mem.get8(kWork + S::kWorkFlags), 0);  // the grace bit cleared on the eleventh run
            continue;
        }
        const auto stops = stubs.calls_to(kSingleStop);
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ((std::vector<u32>{stops[0].r[0], stops[0].r[1]}), (std::vector<u32>{0, 5}));
        EXPECT_EQ(stubs.calls_to(kTaskDelete)[0].r[0], kTask);
        if (c.stop_mark == 0) EXPECT_EQ(stubs.calls_to(kStatus)[0].r[0], handle(5));
    }
}

TEST_F(SoundTask, StreamEndsOnlyAfterItRan) {
    work(1, 3, 0, 0);
    stubs.stub(kStreamState, returns(5));
    EXPECT_EQ(ends_on(30), 0);  // never state 2: the grace stays
    EXPECT_EQ(mem.get8(kWork + S::kWorkFlags), 2);
    EXPECT_EQ(stubs.calls_to(kStreamState)[0].r[0], 0x8c700300u);
    stubs.script(kStreamState, {returns(3), returns(2), returns(3), returns(5)});
    EXPECT_EQ(ends_on(10), 4);
    EXPECT_EQ(stubs.calls_to(kSingleStop).back().r[0], 1u);
}

TEST_F(SoundTask, PositionalChannelFollowsItsActor) {
    struct Case {
        const char* what;
        u32 event;
        float pan;
        bool pans;
        std::vector<u32> levels;
        u32 first_result;
    };
    const Case cases[] = {
        {"attenuated at the centre", 1u << 29, 0.0f, false, {u32(-40)}, 0},
        {"attenuated at the edge", 1u << 29, -1.0f, false, {u32(-128)}, 0},
        {"ring full: pumped and sent again", 1u << 29, 0.5f, false, {u32(44 - 128), u32(44 - 128)}, 0x0a000001},
        {"panned only", 1u << 30, 0.25f, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        work(0, 7, c.event, kActor, 1);
        StubResult pan;
        pan.fr0 = c.pan;
        stubs.stub(kPanValue, pan);
        stubs.script(kLevel, {returns(c.first_result), returns(0x0a000001)});
        mem.put8(kActor + 0x286, 0xf);  // conditions are not looked at for following sounds
        EXPECT_FALSE(frame());
        EXPECT_EQ(stubs.calls_to(kPanValue)[0].r[0], kActor);
        EXPECT_EQ(stubs.calls_to(kApplyPan).size(), c.pans ? 1u : 0u);
        std::vector<u32> levels;
        for (const StubCall& l : stubs.calls_to(kLevel)) {
            EXPECT_EQ(l.r[0], handle(7));
            levels.push_back(l.r[1]);
        }
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(stubs.calls_to(kPump).size(), c.first_result ? 1u : 0u);
        EXPECT_FALSE(called(kZoneOf));
    }
}

TEST_F(SoundTask, ActorConditions) {
    struct Case {
        const char* what;
        u32 event;
        u8 state_bits;
        u16 action, start_action;
        u32 flags;
        bool ends;
    };
    const Case cases[] = {
        {"stop mask 0x5 meets 0x04", 0x50000, 0x04, 0, 0, 0, true},
        {"stop mask 0xa misses 0x04", 0xa0000, 0x04, 0, 0, 0, false},
        {"mask meets only bits 0-3", 0x10000, 0x10, 0, 0, 0, false},
        {"action changed", 1u << 29, 0, 7, 6, 0, true},
        {"action kept", 1u << 29, 0, 7, 7, 1, false},
        {"flag set", 1u << 30, 0, 7, 6, 1, true},
        {"flag clear", 1u << 30, 0, 7, 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        work(1, 2, c.event, kActor);
        mem.put8(kWork + S::kWorkFlags, 0);
        mem.put16(kWork + S::kWorkStartAction, c.start_action);
        mem.put8(kActor + 0x286, c.state_bits);
        mem.put16(kActor + 0xec, c.action);
        mem.put32(kActor + 0x494, c.flags);
        EXPECT_EQ(frame(), c.ends);
    }
    // No actor: nothing is checked.
    work(1, 2, 0x50000 | (1u << 29) | (1u << 30), 0, 0, 1);
    mem.put8(kWork + S::kWorkFlags, 0);
    stubs.calls.clear();
    EXPECT_FALSE(frame());
    EXPECT_FALSE(called(kZoneOf));
}

TEST_F(SoundTask, ZoneChangeDispatchesTheZoneEvent) {
    work(0, 9, 0, kActor, 0, 1);
    mem.put8(kWork + S::kWorkFlags, 0);
    stubs.stub(kStatus, status(1, 1));
    stubs.stub(kZoneOf, returns(1));
    EXPECT_FALSE(frame());
    EXPECT_EQ(mem.get8(kWork + S::kWorkLastZone), 1);
    stubs.calls.clear();
    stubs.stub(kZoneOf, returns(2));
    EXPECT_TRUE(frame());
    std::vector<u32> order;
    for (const StubCall& k : stubs.calls) order.push_back(k.target);
    EXPECT_EQ(order, (std::vector<u32>{kStatus, kZoneOf, kSingleStop, kDispatch, kTaskDelete}));
    EXPECT_EQ(stubs.calls_to(kZoneOf)[0].r[0], kActor);
    const StubCall dispatch = stubs.calls_to(kDispatch)[0];
    EXPECT_EQ((std::vector<u32>{dispatch.r[0], dispatch.r[1]}), (std::vector<u32>{0x10000604, kActor}));
    EXPECT_EQ(mem.get8(kWork + S::kWorkLastZone), 2);
}

// Events through the dispatcher, then their tasks over frames until the sounds end.
class SoundEventStream : public SoundTask {
protected:
    SoundEventStream() { stub_stop_and_dispatch = false; }
    void SetUp() override {
        SoundTask::SetUp();
        for (u32 a : {0x8c0a2060u, 0x8c0a0576u, 0x8c0fc658u, 0x8c0a082eu, 0x8c0a0a84u}) stubs.allow(a);
        stubs.stub(0x8c0bc694, returns(kTable));
        for (u32 a : {0x8c01cfa8u, 0x8c01cf44u, 0x8c01d114u, 0x8c01ce54u, 0x8c01d188u}) stubs.stub(a, returns(0));
        // Tasks created in turn, each with its own work record.
        std::vector<StubResult> tasks;
        for (u32 n = 1; n <= 3; ++n) {
            mem.put32(task_record(n) + task::kData, work_record(n));
            tasks.push_back(returns(task_record(n)));
        }
        stubs.script(kTaskCreate, tasks);
        mem.put16(S::kChannelChoiceStart, 0);
        mem.put16(S::kChannelChoiceStart + 2, 0);
        mem.put8(guest_main::kGate, 0x10);
        mem.put_bytes(kTable + 6 * 1, {0x11, 0, 1, 5, 0x80, 0x1f});  // kind 1, any of 14-19
        mem.put_bytes(kTable + 6 * 2, {0x12, 0, 2, 5, 0x40, 0x1f});  // kind 2, any of 14-19
        for (u32 c = 0; c < 32; ++c) mem.put32(S::kGameSoundSlots + 8 * c, 0);
    }
    static u32 task_record(u32 n) { return 0x8c720000 + 0x40 * n; }
    static u32 work_record(u32 n) { return 0x8c730000 + 0x40 * n; }
    static constexpr u32 kTable = 0x8c510000;
};

TEST_F(SoundEventStream, EffectsPlayUntilTheirTasksEndThem) {
    ctx.r[4] = 0x101;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0a2060));
    EXPECT_EQ(ctx.r[0], 14u);
    ctx.r[4] = 0x102;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0a2060));
    EXPECT_EQ(ctx.r[0], 15u);
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 8 * 14), task_record(1));
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 8 * 15), task_record(2));

    // Channel 14 finishes at once, channel 15 plays on.
    StubResult by_channel = returns(0);
    by_channel.action = [](sh4::Ctx& c, Memory& m) {
        const bool first = c.r[4] == handle(14);
        m.write32(c.r[5] + 12, 1);
        m.write32(c.r[5] + 24, first ? 0 : 1);
    };
    stubs.stub(kStatus, by_channel);
    stubs.stub(kTaskDelete, returns(0));
    stubs.calls.clear();
    int ended = 0;
    for (int f = 1; f <= 12 && !ended; ++f) {
        ctx.r[4] = task_record(2);
        ASSERT_TRUE(run(fn_8c0a0ed4));
        ctx.r[4] = task_record(1);
        ASSERT_TRUE(run(fn_8c0a0ed4));
        if (called(kTaskDelete)) ended = f;
    }
    EXPECT_EQ(ended, 12);
    std::vector<u32> tail;
    for (std::size_t i = stubs.calls.size() - 3; i < stubs.calls.size(); ++i) tail.push_back(stubs.calls[i].target);
    EXPECT_EQ(tail, (std::vector<u32>{kStatus, 0x8c01cfa8, kTaskDelete}));
    EXPECT_EQ(stubs.calls_to(0x8c01cfa8)[0].r[0], handle(14));
    EXPECT_EQ(stubs.calls_to(kTaskDelete)[0].r[0], task_record(1));
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 8 * 14), 0u);
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 8 * 15), task_record(2));
    EXPECT_EQ(mem.get8(work_record(1) + S::kWorkStopMark), 1);
}

}  // namespace
}  // namespace orvex::gen::test
