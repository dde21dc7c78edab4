// The sound-object playback state machine, its pans, stop-and-rewind and the monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "gen/tavun_part_02/sound_object_callbacks.h"
#include "gen/tavun_part_02/sound_object_monitor.h"
#include "gen/tavun_part_02/sound_object_states.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

// Slot accessors by what they answer.
constexpr u32 kSlotState = 0x8c0344d4, kChannels = 0x8c0349f2, kRate = 0x8c0349e6,
              kLoopFlag = 0x8c034a3a, kChunk = 0x8c034a0a, kTotal = 0x8c034a22,
              kLoopEnd = 0x8c034a76, kLoopLength = 0x8c034a6a, kBits = 0x8c0349fe,
              kKind = 0x8c0349da, kHeaderCopy = 0x8c034a94, kProgress = 0x8c03499a;
constexpr u32 kSetLimit = 0x8c0344e8, kSetMark = 0x8c0349ba, kSetMarkBytes = 0x8c0349ce,
              kSetMarkCount = 0x8c0349c2, kSetCallback = 0x8c0349b0;
// Voice set entries.
constexpr u32 kSetWidth = 0x8c0342b4, kSetRate = 0x8c0342a2, kSetChannels = 0x8c03429c,
              kSetTotal = 0x8c0342e0, kSetVolume = 0x8c0342a8, kSetPan = 0x8c0342ae,
              kHandHeader = 0x8c0342e8, kQueued = 0x8c03427e, kLimit = 0x8c034284;
constexpr u32 kFileStop = 0x8c034f26, kFileCallback = 0x8c034f20, kFileSeek = 0x8c034e3e,
              kFileArm = 0x8c034ebc, kFileState = 0x8c034e3a;
constexpr u32 kLabel = 0x8c0341e4, kFormat = 0x8c0340f8, kMeterRate = 0x8c033c38,
              kTicks = 0x8c021dfe;
constexpr u32 kLevelMethod = 0x8c3f1050, kAcquireMethod = 0x8c3f1020,
              kHandOverMethod = 0x8c3f1040;
constexpr u32 kStamp = 0x8c121c8c;

class SoundObjectStates : public SoundObjectTest {
protected:
    void SetUp() override {
        SoundObjectTest::SetUp();
        for (u32 a : {0x8c0355acu, 0x8c03586cu, 0x8c035970u, 0x8c0359d6u, 0x8c0359f8u, 0x8c0359fcu,
                      0x8c03533cu, 0x8c035a84u, 0x8c0fc374u, 0x8c021e08u, 0x8c021e0eu, 0x8c0fc2ccu, 0x8c0fc43cu})
            stubs.allow(a);
        answers = {{kSlotState, 2}, {kChannels, 2}, {kRate, 600},     {kLoopFlag, 0},
                   {kChunk, 8},     {kTotal, 9000}, {kLoopEnd, 4096}, {kLoopLength, 700},
                   {kBits, 4},      {kKind, 1},     {kHeaderCopy, kSlot + 88},
                   {kProgress, 0},  {kQueued, 0},   {kLimit, 0x7fffffff}, {kFileState, 2},
                   {kTicks, 0}};
        for (const auto& [target, value] : answers) {
            StubResult answer;
            const u32 t = target;
            answer.action = [this, t](sh4::Ctx& c, Memory&) { c.r[0] = answers[t]; };
            noting(target, answer);
        }
        for (u32 a : {kSetLimit, kSetMark, kSetMarkBytes, kSetMarkCount, kSetCallback, kSetWidth,
                      kSetRate, kSetChannels, kSetTotal, kSetVolume, kSetPan, kHandHeader,
                      kFileStop, kFileCallback, kFileSeek, kFileArm, kLabel, kFormat, kMeterRate})
            noting(a, returns(0));
        // Buffers: a level per buffer, acquire of whatever is asked, hand over noted.
        mem.put32(kMethods + 24, kAcquireMethod);
        mem.put32(kMethods + 32, kHandOverMethod);
        mem.put32(kMethods + 36, kLevelMethod);
        StubResult level;
        level.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = levels[c.r[4]]; };
        noting(kLevelMethod, level);
        StubResult acquire;
        acquire.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[7], 0x8c390000);
            m.write32(c.r[7] + 4, c.r[6]);
        };
        noting(kAcquireMethod, acquire);
        noting(kHandOverMethod, returns(0));
        mem.put32(kStamp, 0);
        o = place_object(0);
        mem.record(o).word(so::kStallBase, 60).word(so::kSource, source(8));
    }
    std::vector<std::pair<u32, u32>> calls_to_r5(u32 target) const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(target)) out.emplace_back(c.r[0], c.r[1]);
        return out;
    }
    std::map<u32, u32> answers;
    std::map<u32, u32> levels;
    u32 o = 0;
};

TEST_F(SoundObjectStates, StartWaitsForTheHeaderAndRefusesTooManyChannels) {
    mem.put8(o + so::kState, 1);
    answers[kSlotState] = 1;
    start_case();
    call(fn_8c0355ac, o);
    EXPECT_EQ(call_targets(), std::vector<u32>{kSlotState});
    EXPECT_EQ(mem.get8(o + so::kState), 1);

    answers[kSlotState] = 2;
    mem.put8(o + so::kChannels, 1);
    start_case();
    call(fn_8c0355ac, o);
    const StubCall label = stubs.calls_to(kLabel).at(0);
    EXPECT_EQ(std::vector<u32>({label.r[0], label.r[1], label.r[3]}), (std::vector<u32>{2, 1, 16}));
    const StubCall message = stubs.calls_to(kFormat).at(0);
    EXPECT_EQ(message.r[0], 0x8c10a694u);
    EXPECT_EQ(message.r[1], label.r[2]);
    EXPECT_EQ(mem.get8(o + so::kState), 0);  // stopped
    EXPECT_TRUE(stubs.calls_to(kSetCallback).empty());
}

TEST_F(SoundObjectStates, StartComputesTheStartUpAmountAndLoop) {
    struct Case {
        const char* what;
        u32 rate, chunk, loop_flag, kind, loop_end;
        bool file;
        u32 amount, skip, loop_sectors, callback;
    };
    const Case cases[] = {
        {"looping", 600, 8, 1, 0, 4096, true, 32, 0, 2, 0x8c0351d0},
        {"one pass", 600, 8, 0, 0, 4096, true, 16, 0, 0x7fffffff, 0x8c0353ac},
        {"next multiple above", 600, 5, 1, 0, 4097, true, 40, 2047, 3, 0x8c0351d0},
        {"memory stream", 600, 8, 1, 2, 4097, false, 32, 0, 0x7fffffff, 0x8c0351d0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o = place_object(0);
        mem.record(o)
            .byte(so::kState, 1)
            .byte(so::kSourceKind, u8(c.kind))
            .word(so::kStallBase, 60)
            .word(so::kFile, c.file ? kFileRecord : 0)
            .word(so::kLoopEndSector, 0x7fffffff)
            .word(so::kLoopSkip, 99);
        answers[kRate] = c.rate;
        answers[kChunk] = c.chunk;
        answers[kLoopFlag] = c.loop_flag;
        answers[kLoopEnd] = c.loop_end;
        start_case();
        call(fn_8c0355ac, o);
        EXPECT_EQ(mem.get32(o + so::kStartAmount), c.amount);
        EXPECT_EQ(calls_to_r5(kSetLimit), (std::vector<std::pair<u32, u32>>{{kSlot, c.amount}}));
        EXPECT_EQ(calls_to_r5(kSetCallback), (std::vector<std::pair<u32, u32>>{{kSlot, c.callback}}));
        EXPECT_EQ(stubs.calls_to(kSetCallback)[0].r[2], o);
        if (c.loop_flag) {
            EXPECT_EQ(mem.get32(o + so::kLoopSkip), c.kind == 2 ? 0u : c.skip);
            EXPECT_EQ(mem.get32(o + so::kLoopLength), 700u);
            EXPECT_EQ(calls_to_r5(kSetMark), (std::vector<std::pair<u32, u32>>{{kSlot, 700}}));
            if (c.file) {
                EXPECT_EQ(mem.get32(o + so::kLoopEndSector), c.loop_sectors);
                EXPECT_EQ(calls_to_r5(kFileStop), (std::vector<std::pair<u32, u32>>{{kFileRecord, c.loop_sectors}}));
                EXPECT_EQ(calls_to_r5(kFileCallback), (std::vector<std::pair<u32, u32>>{{kFileRecord, 0x8c0352b8}}));
            } else {
                EXPECT_TRUE(stubs.calls_to(kFileStop).empty());
            }
        } else {
            EXPECT_EQ(calls_to_r5(kFileStop), (std::vector<std::pair<u32, u32>>{{kFileRecord, 0x7fffffff}}));
            EXPECT_EQ(calls_to_r5(kSetMark), (std::vector<std::pair<u32, u32>>{{kSlot, 9000}}));
        }
        EXPECT_EQ(mem.get8(o + so::kState), 2);
    }
}

TEST_F(SoundObjectStates, StartConfiguresTheVoiceSet) {
    mem.record(o).byte(so::kState, 1).half(so::kVolume, 0xfff0).word(so::kMeterRecord, 0x8c3c0000);
    answers[kKind] = 2;
    start_case();
    call(fn_8c0355ac, o);
    std::vector<u32> voice;
    for (const StubCall& c : stubs.calls)
        if (c.r[0] == kVoice) voice.push_back(c.target);
    EXPECT_EQ(voice, (std::vector<u32>{kSetWidth, kSetRate, kSetChannels, kSetTotal, kSetVolume,
                                       kSetPan, kSetPan, kHandHeader, kVoiceOnOff}));
    EXPECT_EQ(stubs.calls_to(kSetWidth).at(0).r[1], 4u);
    EXPECT_EQ(stubs.calls_to(kSetTotal).at(0).r[1], 9000u);
    EXPECT_EQ(stubs.calls_to(kSetVolume).at(0).r[1], 0xfffffff0u);
    EXPECT_EQ(calls_to_r5(kMeterRate), (std::vector<std::pair<u32, u32>>{{0x8c3c0000, 600}}));
    EXPECT_EQ(stubs.calls_to(kHandHeader).at(0).r[1], kSlot + 88);
    EXPECT_EQ(stubs.calls_to(kVoiceOnOff).at(0).r[1], 1u);
}

TEST_F(SoundObjectStates, Pans) {
    struct Case {
        u32 channels;
        u16 left, right;
        std::vector<std::pair<u32, u32>> set;  // (channel, pan)
    };
    const Case cases[] = {
        {1, 0xff80, 0xff80, {{0, 0}}},
        {1, 5, 0xff80, {{0, 5}}},
        {2, 0xff80, 0xff80, {{0, 0xfffffff1}, {1, 15}}},
        {2, 3, 0xfffc, {{0, 3}, {1, 0xfffffffc}}},
    };
    for (const Case& c : cases) {
        mem.record(o).byte(so::kChannels, u8(c.channels)).half(so::kChannelValues, c.left).half(so::kChannelValues + 2, c.right);
        start_case();
        call(fn_8c03533c, o);
        std::vector<std::pair<u32, u32>> set;
        for (const StubCall& s : stubs.calls_to(kSetPan)) set.emplace_back(s.r[1], s.r[2]);
        EXPECT_EQ(set, c.set);
    }
}

TEST_F(SoundObjectStates, Priming) {
    struct Case {
        const char* what;
        u32 queued, chunk, slot_state;
        u8 hold, paused;
        u32 state;
        bool run, primed;
    };
    const Case cases[] = {
        {"amount queued", 32, 8, 2, 0, 0, 3, true, true},
        {"not yet", 31, 8, 2, 0, 0, 2, false, false},
        {"chunk at the limit", 0, 0x7fffffff, 2, 0, 0, 3, true, true},
        {"stream ended early", 0, 8, 3, 0, 0, 3, true, true},
        {"held", 32, 8, 2, 1, 0, 2, false, true},
        {"paused", 32, 8, 2, 0, 1, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.record(o).byte(so::kState, 2).word(so::kStartAmount, 32).byte(so::kStartHold, c.hold).byte(so::kPaused, c.paused)
            .byte(so::kPrimed, 0).word(so::kClockBase, 5).word(so::kClockTick, 5);
        answers[kQueued] = c.queued;
        answers[kChunk] = c.chunk;
        answers[kSlotState] = c.slot_state;
        start_case();
        call(fn_8c03586c, o);
        EXPECT_EQ(mem.get8(o + so::kState), c.state);
        EXPECT_EQ(mem.get8(o + so::kPrimed), c.primed ? 1 : 0);
        using Calls = std::vector<std::pair<u32, u32>>;
        const Calls run = c.run ? Calls{{kVoice, 1}} : Calls{};
        EXPECT_EQ(calls_to_r5(kVoicesRun), run);
        EXPECT_EQ(mem.get32(o + so::kClockBase), c.run ? 0u : 5u);
        EXPECT_EQ(mem.get32(o + so::kClockTick), c.run ? 0x777u : 5u);
        // An ended stream fills each channel with silence up to the start-up amount.
        const std::vector<StubCall> handed = stubs.calls_to(kHandOverMethod);
        if (c.slot_state == 3) {
            ASSERT_EQ(handed.size(), 2u);
            EXPECT_EQ(handed[1].r[0], source(10));
            EXPECT_EQ(mem.get32(handed[1].r[2] + 4), 32u * 2 * 2);
        } else {
            EXPECT_TRUE(handed.empty());
        }
    }
}

TEST_F(SoundObjectStates, PlayingAndFinishing) {
    struct Case {
        u32 slot_state, left, right;
        u32 state;
    };
    for (const Case& c : {Case{2, 0, 0, 3}, Case{3, 40, 0, 3}, Case{3, 10, 32, 3}, Case{3, 10, 31, 4}}) {
        mem.put8(o + so::kState, 3);
        answers[kSlotState] = c.slot_state;
        levels[source(9)] = c.left;
        levels[source(10)] = c.right;
        start_case();
        call(fn_8c035970, o);
        EXPECT_EQ(mem.get8(o + so::kState), c.state);
        EXPECT_EQ(stubs.calls_to(kVoiceOnOff).size(), c.state == 4 ? 1u : 0u);
    }
    for (u32 queued : {5u, 0u, 0xffffffffu}) {
        mem.put8(o + so::kState, 4);
        answers[kQueued] = queued;
        start_case();
        call(fn_8c0359d6, o);
        EXPECT_EQ(mem.get8(o + so::kState), queued == 5 ? 4 : 5);
        EXPECT_EQ(stubs.calls_to(kVoicesRun).size(), queued == 5 ? 0u : 1u);
    }
    start_case();
    call(fn_8c0359f8, o);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(SoundObjectStates, StopAndRewind) {
    mem.record(o).byte(so::kState, 3).word(so::kFile, kFileRecord);
    start_case();
    call(fn_8c0359fc, o);
    EXPECT_EQ(calls_with_r4(),
              (std::vector<std::pair<u32, u32>>{{kVoiceOnOff, kVoice}, {kVoicesRun, kVoice},
                                                {kStopSlot, kSlot}, {kFileCancel, kFileRecord},
                                                {kResetMethod, source(8)}, {kResetMethod, source(9)},
                                                {kResetMethod, source(10)}, {kFileSeek, kFileRecord},
                                                {kFileArm, kFileRecord}, {kResetMethod, source(9)},
                                                {kResetMethod, source(10)}, {kSetSlotSource, kSlot},
                                                {kRestartSlot, kSlot}}));
    EXPECT_EQ(depths, std::vector<u32>(13, 1));
    EXPECT_EQ(mem.get8(o + so::kState), 1);
    // A stopped object has no source: its reset is skipped.
    mem.record(o).word(so::kSource, 0).word(so::kFile, 0);
    start_case();
    call(fn_8c0359fc, o);
    EXPECT_TRUE(stubs.calls_to(kFileSeek).empty());
    EXPECT_EQ(stubs.calls_to(kResetMethod).size(), 4u);
}

TEST_F(SoundObjectStates, DispatcherRunsOneHandlerThenTheMonitor) {
    struct Case {
        u32 state, handler_call;
    };
    for (const Case& c : {Case{1, kSlotState}, Case{2, kQueued}, Case{3, kSlotState}, Case{4, kQueued},
                          Case{5, 0}, Case{0, 0}, Case{7, 0}}) {
        SCOPED_TRACE(c.state);
        mem.put8(o + so::kState, u8(c.state));
        answers[kSlotState] = 1;
        answers[kQueued] = 5;
        mem.put32(kStamp, 0);
        answers[kTicks] = 0;  // the monitor returns at its gate
        start_case();
        call(fn_8c035c94, o);
        const std::vector<u32> targets = call_targets();
        ASSERT_FALSE(targets.empty());
        EXPECT_EQ(targets.back(), kTicks);
        EXPECT_EQ(std::count(targets.begin(), targets.end(), kTicks), 1);
        if (c.handler_call) {
            EXPECT_EQ(targets[0], c.handler_call);
        } else {
            EXPECT_EQ(targets.size(), 1u);
        }
    }
}

TEST_F(SoundObjectStates, MonitorGate) {
    // 60 ticks a second: 13332 us pass the gate, 13331 do not (ticks of 1.28 us).
    for (auto [ticks, passes] : {std::pair{10415u, false}, std::pair{10416u, true}}) {
        mem.put32(kStamp, 0x100);
        answers[kTicks] = 0x100 + ticks;
        mem.put8(o + so::kState, 0);
        start_case();
        call(fn_8c035a84, o);
        EXPECT_EQ(mem.get32(kStamp), passes ? 0x100 + ticks : 0x100u);
    }
}

TEST_F(SoundObjectStates, MonitorStallAndUnderrun) {
    auto pass = [this] {
        mem.put32(kStamp, 0);
        answers[kTicks] = 20000;
        start_case();
        call(fn_8c035a84, o);
    };
    // Stall: progress unchanged in state 3; the 301st pass without progress sets -2.
    mem.record(o).byte(so::kState, 3).word(so::kLastProgress, 0).half(so::kStallCount, 299).byte(so::kStallAction, 0);
    levels[source(8)] = 64;
    pass();
    EXPECT_EQ(mem.get16(o + so::kStallCount), 300);
    EXPECT_EQ(mem.get16(o + so::kStatus), 0);
    pass();
    EXPECT_EQ(mem.get16(o + so::kStatus), 0xfffe);
    EXPECT_EQ(mem.get8(o + so::kState), 3);  // action 0: recorded only
    // Action 2 on a stall stops the object.
    mem.record(o).half(so::kStatus, 0).half(so::kStallCount, 300).byte(so::kStallAction, 2);
    pass();
    EXPECT_EQ(mem.get8(o + so::kState), 0);
    EXPECT_EQ(mem.get16(o + so::kStatus), 0);
    EXPECT_EQ(mem.get16(o + so::kStallCount), 0);

    // Underrun: 63 bytes count, 64 pass; past 20 x 60 passes in state 2 the action rewinds.
    o = place_object(0);
    mem.record(o).byte(so::kState, 2).word(so::kStallBase, 60).word(so::kSource, source(8))
        .half(so::kUnderrunCount, 1199).byte(so::kStallAction, 2);
    levels[source(8)] = 63;
    pass();
    EXPECT_EQ(mem.get16(o + so::kUnderrunCount), 1200);
    EXPECT_EQ(mem.get8(o + so::kState), 2);
    pass();
    EXPECT_EQ(mem.get8(o + so::kState), 1);  // stopped and rewound
    EXPECT_EQ(mem.get16(o + so::kUnderrunCount), 0);
    levels[source(8)] = 64;
    mem.put16(o + so::kUnderrunCount, 7);
    pass();
    EXPECT_EQ(mem.get16(o + so::kUnderrunCount), 0);
    // Paused: nothing counts.
    mem.record(o).byte(so::kPaused, 1).half(so::kUnderrunCount, 7).half(so::kStallCount, 7).byte(so::kState, 3);
    levels[source(8)] = 0;
    pass();
    EXPECT_EQ(mem.get16(o + so::kUnderrunCount), 0);
    EXPECT_EQ(mem.get16(o + so::kStallCount), 0);
}

TEST_F(SoundObjectStates, MonitorFileFailure) {
    for (u32 action : {0u, 1u, 2u}) {
        SCOPED_TRACE(action);
        o = place_object(0);
        mem.record(o).byte(so::kState, 5).word(so::kStallBase, 60).word(so::kFile, kFileRecord)
            .byte(so::kStallAction, u8(action)).half(so::kUnderrunCount, 3);
        answers[kFileState] = 4;
        mem.put32(kStamp, 0);
        answers[kTicks] = 20000;
        start_case();
        call(fn_8c035a84, o);
        EXPECT_EQ(stubs.calls_to(kVoiceOnOff).empty(), action == 0);
        EXPECT_EQ(mem.get8(o + so::kState), action == 0 ? 5 : action == 1 ? 0 : 1);
    }
}

// The callbacks of looping and chained streams: the source buffer serves scripted regions and
// notes what it is given back and handed over.
class SoundObjectCallbacks : public SoundObjectStates {
protected:
    struct Region {
        u32 address, length;
        bool operator==(const Region&) const = default;
    };
    struct Op {
        u32 target, side;
        Region region;
        bool operator==(const Op&) const = default;
    };
    static constexpr u32 kGiveBackMethod = 0x8c3f1030, kStepSlot = 0x8c03491a,
                         kSetPosition = 0x8c03499e, kLoopStart = 0x8c034a5e,
                         kW40 = 0x8c034a52, kMessage = 0x8c0340d2;
    static constexpr u32 kA = 0x8c390000, kB = 0x8c398000;
    void SetUp() override {
        SoundObjectStates::SetUp();
        for (u32 a : {0x8c0351d0u, 0x8c0352b8u, 0x8c0353acu, 0x8c034038u, 0x8c033d44u}) stubs.allow(a);
        answers[kW40] = 100;
        answers[kLoopStart] = 5000;
        answers[kLoopLength] = 700;
        for (u32 a : {kW40, kLoopStart}) {
            StubResult answer;
            answer.action = [this, a](sh4::Ctx& c, Memory&) { c.r[0] = answers[a]; };
            noting(a, answer);
        }
        for (u32 a : {kStepSlot, kSetPosition, kMessage}) noting(a, returns(0));
        mem.put32(kMethods + 28, kGiveBackMethod);
        StubResult acquire;
        acquire.action = [this](sh4::Ctx& c, Memory& m) {
            Region got = next_region < regions.size() ? regions[next_region++] : Region{0, 0};
            if (s32(c.r[6]) < s32(got.length)) got.length = c.r[6];
            m.write32(c.r[7], got.address);
            m.write32(c.r[7] + 4, got.length);
            ops.push_back({kAcquireMethod, c.r[5], got});
        };
        noting(kAcquireMethod, acquire);
        for (u32 a : {kGiveBackMethod, kHandOverMethod}) {
            StubResult seen;
            seen.action = [this, a](sh4::Ctx& c, Memory& m) {
                ops.push_back({a, c.r[5], {m.read32(c.r[6]), m.read32(c.r[6] + 4)}});
            };
            noting(a, seen);
        }
        StubResult split;
        split.action = [](sh4::Ctx& c, Memory& m) {
            const u32 address = m.read32(c.r[4]), length = m.read32(c.r[4] + 4);
            const u32 head = s32(c.r[5]) < s32(length) ? c.r[5] : length;
            m.write32(c.r[6], address);
            m.write32(c.r[6] + 4, head);
            m.write32(c.r[7] + 4, length - head);
            m.write32(c.r[7], length - head != 0 ? address + head : 0);
        };
        noting(0x8c038bd4, split);
        for (u32 n = 0; n < 0x100; n += 4) {
            mem.put32(kA + n, 0x11111111);
            mem.put32(kB + n, 0x11111111);
        }
    }
    void begin(std::vector<Region> served) {
        regions = std::move(served);
        next_region = 0;
        ops.clear();
        start_case();
    }
    std::vector<Region> regions;
    std::size_t next_region = 0;
    std::vector<Op> ops;
};

TEST_F(SoundObjectCallbacks, LoopCallback) {
    struct Case {
        const char* what;
        u32 kind, file, looping, skip, data;
        bool message;
    };
    const Case cases[] = {
        {"file loop", 0, kFileRecord, 1, 0, 0, false},
        {"alignment skipped", 0, kFileRecord, 1, 100, 100, false},
        {"too little to skip", 0, kFileRecord, 1, 100, 60, true},
        {"memory stream", 2, 0, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o = place_object(0);
        mem.record(o)
            .byte(so::kSourceKind, u8(c.kind))
            .word(so::kFile, c.file)
            .byte(so::kLoopFlag, u8(c.looping))
            .word(so::kLoopSkip, c.skip)
            .word(so::kSource, source(8))
            .word(so::kLoopsPlayed, 4);
        begin({{kA, c.data}, {kB, 5000}});
        call(fn_8c0351d0, o);
        std::vector<Op> expected = {{kAcquireMethod, 1, {kA, c.data}}, {kHandOverMethod, 0, {kA, c.data}}};
        if (c.kind == 2) {
            expected.push_back({kAcquireMethod, 1, {kB, 5000}});
            expected.push_back({kHandOverMethod, 0, {kB, 5000}});
            EXPECT_EQ(stubs.calls_to(kResetMethod).at(0).r[0], source(8));
        }
        EXPECT_EQ(ops, expected);
        EXPECT_EQ(stubs.calls_to(kMessage).size(), c.message ? 1u : 0u);
        EXPECT_EQ(mem.get32(o + so::kLoopLength), 600u);
        EXPECT_EQ(calls_to_r5(kSetMark), (std::vector<std::pair<u32, u32>>{{kSlot, 600}}));
        EXPECT_EQ(calls_to_r5(kSetMarkBytes), (std::vector<std::pair<u32, u32>>{{kSlot, 5000}}));
        EXPECT_EQ(calls_to_r5(kSetPosition), (std::vector<std::pair<u32, u32>>{{kSlot, 100}}));
        EXPECT_EQ(calls_to_r5(kSetMarkCount), (std::vector<std::pair<u32, u32>>{{kSlot, 0}}));
        EXPECT_EQ(mem.get32(o + so::kLoopsPlayed), 5u);
    }
    // A memory stream with looping off only marks the end.
    mem.record(o).word(so::kFile, 0).byte(so::kLoopFlag, 0);
    begin({});
    call(fn_8c0351d0, o);
    EXPECT_EQ(calls_to_r5(kSetMark), (std::vector<std::pair<u32, u32>>{{kSlot, 0xffffffff}}));
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(mem.get32(o + so::kLoopsPlayed), 5u);
}

TEST_F(SoundObjectCallbacks, FileLoopCallback) {
    mem.record(o).word(so::kFile, kFileRecord).byte(so::kLoopFlag, 1);
    begin({});
    call(fn_8c0352b8, o);
    EXPECT_EQ(calls_to_r5(kFileSeek), (std::vector<std::pair<u32, u32>>{{kFileRecord, 2}}));
    mem.put8(o + so::kLoopFlag, 0);
    begin({});
    call(fn_8c0352b8, o);
    EXPECT_EQ(calls_to_r5(kSetMark), (std::vector<std::pair<u32, u32>>{{kSlot, 0xffffffff}}));
    EXPECT_EQ(calls_to_r5(kFileStop), (std::vector<std::pair<u32, u32>>{{kFileRecord, 0x7fffffff}}));
    EXPECT_TRUE(stubs.calls_to(kFileSeek).empty());
}

TEST_F(SoundObjectCallbacks, ChainingMovesOnToTheNextStream) {
    // End block 0x8001 with n = 12 (16 bytes in all).
    auto end_block = [this](u32 at) {
        mem.put8(at, 0x80);
        mem.put8(at + 1, 0x01);
        mem.put8(at + 2, 0x00);
        mem.put8(at + 3, 0x0c);
    };
    auto header = [this](u32 at) {
        mem.put8(at, 0x80);
        mem.put8(at + 1, 0x00);
    };
    struct Case {
        const char* what;
        u32 header_in_a, header_in_b;  // offsets, ~0u: none
        bool end_block;
        u32 slot_state;
        std::vector<Op> ops;
        bool chaining, restarted;
    };
    const Case cases[] = {
        {"header right after the block", 16, ~0u, true, 2,
         {{kGiveBackMethod, 1, {kB, 64}}, {kHandOverMethod, 0, {kA, 16}}, {kGiveBackMethod, 1, {kA + 16, 48}}},
         true, true},
        {"header in the wrapped part", ~0u, 4, true, 2,
         {{kHandOverMethod, 0, {kA, 64}}, {kHandOverMethod, 0, {kB, 4}}, {kGiveBackMethod, 1, {kB + 4, 60}}},
         true, true},
        {"header at the start of the wrapped part", ~0u, 0, true, 2,
         {{kHandOverMethod, 0, {kA, 64}}, {kHandOverMethod, 0, {kB, 0}}, {kGiveBackMethod, 1, {kB, 64}}},
         true, true},
        {"no end block", 16, ~0u, false, 2,
         {{kGiveBackMethod, 1, {kB, 64}}, {kGiveBackMethod, 1, {kA, 64}}}, false, false},
        {"no next header", ~0u, ~0u, true, 2,
         {{kGiveBackMethod, 1, {kB, 64}}, {kGiveBackMethod, 1, {kA, 64}}}, false, false},
        {"header not parsed yet", 16, ~0u, true, 1,
         {{kGiveBackMethod, 1, {kB, 64}}, {kHandOverMethod, 0, {kA, 16}}, {kGiveBackMethod, 1, {kA + 16, 48}}},
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 n = 0; n < 0x100; n += 4) {
            mem.put32(kA + n, 0x11111111);
            mem.put32(kB + n, 0x11111111);
        }
        if (c.end_block) end_block(kA);
        if (c.header_in_a != ~0u) header(kA + c.header_in_a);
        if (c.header_in_b != ~0u) header(kB + c.header_in_b);
        o = place_object(0);
        mem.record(o).byte(so::kChaining, 1).word(so::kSource, source(8)).word(so::kStartAmount, 32);
        answers[kSlotState] = c.slot_state;
        begin({{kA, 64}, {kB, 64}});
        call(fn_8c0353ac, o);
        std::vector<Op> expected = {{kAcquireMethod, 1, {kA, 64}}, {kAcquireMethod, 1, {kB, 64}}};
        expected.insert(expected.end(), c.ops.begin(), c.ops.end());
        EXPECT_EQ(ops, expected);
        EXPECT_EQ(mem.get8(o + so::kChaining), c.chaining ? 1 : 0);
        EXPECT_EQ(stubs.calls_to(kStepSlot).size(), c.restarted ? 1u : 0u);
        if (c.chaining) {
            EXPECT_EQ(calls_to_r5(kSetLimit), (std::vector<std::pair<u32, u32>>{{kSlot, 32}}));
            EXPECT_EQ(calls_to_r5(kSetMark), (std::vector<std::pair<u32, u32>>{{kSlot, 9000}}));
        }
    }
    mem.put8(o + so::kChaining, 0);
    begin({{kA, 64}});
    call(fn_8c0353ac, o);
    EXPECT_TRUE(ops.empty());
}

}  // namespace
}  // namespace orvex::gen::test
