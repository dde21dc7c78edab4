// The sound event dispatcher over synthetic sound tables and stubbed library, task and a029
// calls: gates and tables, conditions and redirections, the chance gate with the rand seed,
// sound effect and stream starts, and the sound task's work record.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/guest_main.h"
#include "gen/records/libc.h"
#include "gen/records/sound_requests.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kMutedScene = 0x8c0a0a84, kTable0 = 0x8c0bc688, kTable1 = 0x8c0bc694, kTable4 = 0x8c0bc6d4,
              kTable67 = 0x8c0bc714, kCharTable2 = 0x8c0bca98, kCharTable3 = 0x8c0bcad0,
              kFighterActor = 0x8c0a3806, kTeamHealth = 0x8c0a3a18, kFighterTask = 0x8c0a377a,
              kA029 = 0x8c0c6338, kRand = 0x8c0fc8b8, kStageClass = 0x8c0a0b28, kChannelChoice = 0x8c0a0576,
              kSlotChoice = 0x8c0a04a8, kExtract = 0x8c09f0ac, kFighterSound = 0x8c0bcb58,
              kSideSound = 0x8c0bcb90, kSharedSound = 0x8c0bc734;
constexpr u32 kStop = 0x8c01cfa8, kReset = 0x8c01cf44, kVoice = 0x8c01d114, kPump = 0x8c01d66c,
              kPlay = 0x8c01ce54, kPan = 0x8c01d188, kLevel = 0x8c01d23c, kPanValue = 0x8c0a0dd6,
              kApplyPan = 0x8c0a0e28, kAttenuation = 0x8c0a0e9c, kTaskDelete = 0x8c079a54,
              kTaskCreate = 0x8c079918, kStreamStop = 0x8c0a0648, kOpen = 0x8c020168, kClose = 0x8c020450,
              kOpenStart = 0x8c01e8fc, kLog = 0x8c0fc790, kSetLevel = 0x8c01e202, kPrint = 0x8c0fc934;
constexpr u32 kChooser = 0x8c0a1904, kChoosers = 0x8c12b328;
constexpr u32 kTable = 0x8c510000, kActor = 0x8c400000, kFighter = 0x8c401000, kOwnTask = 0x8c402000;
constexpr u32 kTask = 0x8c720000, kWork = 0x8c730000, kOldTask = 0x8c720100;
constexpr u32 kFileRecord = 0x8c320000;
constexpr u32 kChanceScales[4] = {0x8c0a25e8, 0x8c0a25ec, 0x8c0a26a4, 0x8c0a26a8};

u32 handle(u32 c) { return 0x8c600000 + 0x40 * c; }
u32 stream_object(u32 s) { return 0x8c700000 + 0x100 * s; }
u32 stream_owner(u32 s) { return 0x8c740000 + 0x10 * s; }

struct Entry {
    u16 sound;
    u8 kind, precedence, volume, channel;
};

class EventDispatch : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0a2060);
        stubs.allow(kRand);
        stubs.stub(kMutedScene, returns(0));
        for (u32 a : {kTable0, kTable1, kTable4, kTable67, kCharTable2, kCharTable3}) stubs.stub(a, returns(kTable));
        stubs.stub(kFighterActor, returns(kFighter));
        stubs.stub(kTeamHealth, returns(10));
        stubs.stub(kFighterTask, returns(0x8c7a0000));
        stubs.stub(kStageClass, returns(0));
        stubs.stub(kChannelChoice, returns(16));
        stubs.stub(kSlotChoice, returns(4));
        stubs.stub(kExtract, returns(1));
        for (u32 a : {kFighterSound, kSideSound, kSharedSound}) stubs.stub(a, returns(0x8c580000));
        for (u32 a : {kA029, kStop, kReset, kVoice, kPump, kPlay, kPan, kLevel, kApplyPan, kTaskDelete,
                      kStreamStop, kClose, kOpenStart, kSetLevel, kPrint})
            stubs.stub(a, returns(0));
        StubResult pan_value;
        pan_value.fr0 = 0.0f;
        stubs.stub(kPanValue, pan_value);
        StubResult attenuation;
        attenuation.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = 1.0f - std::fabs(c.fr[4]); };
        stubs.stub(kAttenuation, attenuation);
        StubResult log;
        log.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = std::log(c.fr[4]); };
        stubs.stub(kLog, log);
        stubs.stub(kTaskCreate, returns(kTask));
        stubs.stub(kOpen, returns(kFileRecord));
        mem.put32(kTask + task::kData, kWork);
        mem.put32(kOldTask + task::kData, kWork + 0x100);
        mem.put32(kChoosers + 4 * 9, kChooser);
        for (u32 c = 0; c < 32; ++c) mem.put32(S::kGameSoundHandles + 4 * c, handle(c));
        for (u32 s = 0; s < 6; ++s) {
            mem.put32(S::kStreamSlotObjects + 4 * s, 0x8c750000 + 4 * s);
            mem.put32(0x8c750000 + 4 * s, stream_object(s));
            mem.put32(S::kStreamSlotOwners + 4 * s, stream_owner(s));
        }
        mem.put8(S::kEffectLevel, u8(-40));
        mem.put8(S::kMusicLevel, u8(-64));
        mem.put8(guest_main::kGate, 0x10);
        for (u32 a : kChanceScales) mem.put_float(a, 0.0f);
        for (u32 a : {0x8c0a2fc4u, 0x8c0a30b8u}) mem.put_float(a, 100.0f);
        mem.put_float(0x8c0a2fcc, 10.0f);
        mem.put_float(0x8c0a30c0, 20.0f);
        mem.put32(libc::kRandSeed, 0x1234567);
        mem.put16(kActor + 0xec, 0x77);
        entry(5, {0x0180, 1, 9, 0x80, 0x1f});
    }
    void entry(u32 index, Entry e) {
        mem.put_bytes(kTable + 6 * index, {u8(e.sound), u8(e.sound >> 8), e.kind, e.precedence, e.volume, e.channel});
    }
    u32 dispatch(u32 event, u32 actor = kActor) {
        fill_registers();
        ctx.r[4] = event;
        ctx.r[5] = actor;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0a2060));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    bool called(u32 target) const { return !stubs.calls_to(target).empty(); }
};

TEST_F(EventDispatch, FramePushesAndEntryPoll) {
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    dispatch(0x105);
    ASSERT_GE(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0], (StoreRecord{kStackTop - 4, 4, 0x5a000888, 0x8c0a2060}));
    EXPECT_EQ(mem.stores[1], (StoreRecord{kStackTop - 8, 4, kCallerPr, 0x8c0a2062}));
    EXPECT_EQ(mem.stores[2].address, kStackTop - 8 - 148 + 144);  // the event word in the frame
    EXPECT_EQ(hooks.polls.at(0).pc, 0x8c0a2060u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(EventDispatch, GatesAndTables) {
    struct Case {
        const char* what;
        u32 event;
        u32 muted, chooser_result, table, health, action_flags;
        u32 result;
        u32 chooser_calls;
    };
    const Case cases[] = {
        {"plays on the chosen channel", 0x105, 0, 0, kTable, 10, 0, 16, 0},
        {"muted scene", 0x105, 1, 0, kTable, 10, 0, 0xffffffff, 0},
        {"muted scene, chooser not called", 0x509, 1, 0x105, kTable, 10, 0, 0xffffffff, 0},
        {"chooser's replacement plays", 0x509, 0, 0x105, kTable, 10, 0, 16, 1},
        {"chooser's -1", 0x509, 0, 0xffffffff, kTable, 10, 0, 0xffffffff, 1},
        {"a second type 5 drops", 0x509, 0, 0x509, kTable, 10, 0, 0xffffffff, 1},
        {"type 8", 0x805, 0, 0, kTable, 10, 0, 0xffffffff, 0},
        {"type 15", 0xf05, 0, 0, kTable, 10, 0, 0xffffffff, 0},
        {"table not loaded", 0x105, 0, 0, 0, 10, 0, 0xffffffff, 0},
        {"type 2, health negative and flag", 0x205, 0, 0, kTable, 0xffff, 1, 0xffffffff, 0},
        {"type 2, health negative, no flag", 0x205, 0, 0, kTable, 0xffff, 0, 16, 0},
        {"type 2, health positive, flag", 0x205, 0, 0, kTable, 0x7fff, 1, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kMutedScene, returns(c.muted));
        mem.put8(S::kSceneMute, 1);
        stubs.stub(kChooser, returns(c.chooser_result));
        for (u32 a : {kTable0, kTable1, kTable4, kTable67, kCharTable2, kCharTable3}) stubs.stub(a, returns(c.table));
        stubs.stub(kTeamHealth, returns(c.health));
        mem.put32(kActor + 0x494, c.action_flags);
        mem.put8(S::kSoundZone, 7);
        mem.put32(S::kSoundZoneEvent, 7);
        EXPECT_EQ(dispatch(c.event), c.result);
        EXPECT_EQ(stubs.calls_to(kChooser).size(), c.chooser_calls);
        for (const StubCall& k : stubs.calls_to(kChooser)) {
            EXPECT_EQ(k.r[0], 0x509u);
            EXPECT_EQ(k.r[1], kStackTop - 8 - 148 + 132);  // the actor value in the frame
        }
        if (c.muted) continue;
        EXPECT_EQ(mem.get8(S::kSoundZone), 255);
        EXPECT_EQ(mem.get32(S::kSoundZoneEvent), 0u);
    }
}

TEST_F(EventDispatch, CharacterTablesAndTheType2Rewrite) {
    entry(0x2f, {0x0042, 1, 9, 0x80, 0x1f});
    mem.put8(kActor + 0xea, 12);
    mem.put32(kActor + S::kActorDescriptor, 0);
    mem.put8(kFighter + 0xea, 21);
    struct Case {
        const char* what;
        u32 event, descriptor;
        u32 getter, character;
    };
    const Case cases[] = {
        {"type 3, own character", 0x305, 0, kCharTable3, 12},
        {"type 3, fighter's character", 0x305, 0x8000, kCharTable3, 21},
        {"type 2 index 255 plays entry 0x2f, chance cleared", 0x00f002ff, 0x1000000, kCharTable2, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(kActor + S::kActorDescriptor, c.descriptor);
        mem.put32(libc::kRandSeed, 99);
        EXPECT_EQ(dispatch(c.event), 16u);
        EXPECT_EQ(stubs.calls_to(c.getter).at(0).r[0], c.character);
        EXPECT_EQ(called(kFighterActor), (c.descriptor & 0x1e08000) != 0);
        EXPECT_EQ(mem.get32(libc::kRandSeed), 99u);  // no chance draw
        EXPECT_FALSE(called(kTeamHealth));
    }
    EXPECT_EQ(stubs.calls_to(kPlay)[0].r[2], 0x42u);
    EXPECT_EQ(mem.get32(kWork + S::kWorkEvent), 0x0000022fu);
}

TEST_F(EventDispatch, ConditionsAndRedirections) {
    struct Case {
        const char* what;
        u32 bits;
        u8 a029_flags, suppress;
        u32 own_task;
        u32 result;
        u32 operation;  // 0: no redirection
        u32 recorded;   // +0x5a4 afterwards
    };
    const Case cases[] = {
        {"no condition", 0, 0, 0, 0, 16, 0, 0x5555},
        {"bit 27 redirects as 0x1104", 1u << 27, 0, 0, kOwnTask, 0xffffffff, 0x1104, 0x105},
        {"bit 27 before bit 24", (1u << 27) | (1u << 24), 0, 0, kOwnTask, 0xffffffff, 0x1104, 0x1000105},
        {"bits 25 and 27: one redirection", (1u << 27) | (1u << 25), 0, 0, 0, 0xffffffff, 0x1104, 0x2000105},
        {"bit 24 without the gate bit", 1u << 24, 0, 0, 0, 0xffffffff, 0, 0x5555},
        {"bit 24 with the gate bit", 1u << 24, 8, 0, 0, 16, 0, 0x5555},
        {"bit 25 redirects as 0x1107", 1u << 25, 0, 0, kOwnTask, 0xffffffff, 0x1107, 0x5555},
        {"bit 28 suppressed", 1u << 28, 0, 1, 0, 0xffffffff, 0, 0x5555},
        {"bit 28 not suppressed", 1u << 28, 0, 0, 0, 16, 0, 0x5555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put8(kActor + 0x59c, c.a029_flags);
        mem.put8(kActor + 0x27b, c.suppress);
        mem.put32(kActor + 0x5dc, c.own_task);
        mem.put32(kActor + 0x5a4, 0x5555);
        EXPECT_EQ(dispatch(c.bits | 0x105), c.result);
        EXPECT_EQ(mem.get32(kActor + 0x5a4), c.recorded);
        const auto a029 = stubs.calls_to(kA029);
        if (c.operation == 0) {
            EXPECT_TRUE(a029.empty());
            continue;
        }
        ASSERT_EQ(a029.size(), 1u);
        EXPECT_EQ(a029[0].r[0], c.operation);
        const u32 target = c.own_task ? c.own_task : 0x8c7a0000;
        EXPECT_EQ((std::vector<u32>(a029[0].stack, a029[0].stack + 3)), (std::vector<u32>{target, 0, 0x105}));
        EXPECT_EQ(called(kFighterTask), c.own_task == 0);
        EXPECT_EQ(mem.get8(kActor + 0x59c), c.operation == 0x1104 ? (c.a029_flags | 2) : c.a029_flags);
        EXPECT_FALSE(called(kPlay));
    }
}

TEST_F(EventDispatch, StageOwnerOnlyKnowsBit28) {
    entry(5, {0x0003, 1, 9, 0x80, 0x1f});
    stubs.stub(kStageClass, returns(1));
    struct Case {
        u32 bits;
        u8 owner_suppress;
        u32 result;
    };
    for (const Case& c : {Case{1u << 24, 0, 16}, Case{1u << 25, 0, 16}, Case{1u << 27, 0, 16},
                          Case{1u << 28, 1, 0xffffffff}, Case{1u << 28, 0, 16}}) {
        SCOPED_TRACE(c.bits);
        stubs.calls.clear();
        mem.put8(kActor + 0x135, c.owner_suppress);
        mem.put8(kActor + 0x27b, 1);
        EXPECT_EQ(dispatch(c.bits | 0x605), c.result);
        EXPECT_FALSE(called(kA029));
        EXPECT_EQ(stubs.calls_to(kStageClass)[0].r[0], 3u);
    }
    // Without an actor no condition applies.
    stubs.stub(kStageClass, returns(0));
    mem.put8(kActor + 0x27b, 1);
    EXPECT_EQ(dispatch((1u << 28) | (1u << 24) | (1u << 27) | 0x105, 0), 16u);
}

TEST_F(EventDispatch, ChanceGateDrawsOnceWithTheLowestBitsScale) {
    struct Case {
        const char* what;
        u32 mask;
        int zero_scale;  // the one scale that lets the draw pass
        bool plays;
        u32 passes;      // chance loop passes
    };
    const Case cases[] = {
        {"mask 0b1010 uses C1", 0xa, 1, true, 2},
        {"mask 0b1010 does not use C3", 0xa, 3, false, 2},
        {"mask 0b1000 uses C3", 0x8, 3, true, 4},
        {"mask 0b0001 uses C0", 0x1, 0, true, 1},
    };
    u32 seed = 0x1234567;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        hooks.polls.clear();
        for (int k = 0; k < 4; ++k) mem.put_float(kChanceScales[k], k == c.zero_scale ? 0.0f : 1.0f);
        mem.put32(libc::kRandSeed, seed);
        hooks.poll_every_check = true;
        ctx.deadline = 0;
        EXPECT_EQ(dispatch(c.mask << 20 | 0x105), c.plays ? 16u : 0xffffffffu);
        seed = seed * 1103515245u + 12345u;
        EXPECT_EQ(mem.get32(libc::kRandSeed), seed);  // one draw
        u32 heads = 0;
        for (u32 pc : hooks.poll_pcs()) heads += pc == 0x8c0a2578;
        EXPECT_EQ(heads, c.passes);
    }
    // No mask: no draw.
    hooks.poll_every_check = false;
    mem.put32(libc::kRandSeed, 5);
    EXPECT_EQ(dispatch(0x105), 16u);
    EXPECT_EQ(mem.get32(libc::kRandSeed), 5u);
    // The product's low 16 bits decide: 65536 x rand passes.
    mem.put_float(kChanceScales[2], 65536.0f);
    EXPECT_EQ(dispatch(0x4 << 20 | 0x105), 16u);
}

TEST_F(EventDispatch, ChannelRangesByKind) {
    struct Case {
        const char* what;
        Entry e;
        u32 descriptor, chosen;
        u32 low, end;  // the choice's range
        u32 result, bank, index;
        bool extracts;
    };
    const Case cases[] = {
        {"kind 1 class 1 offset 5 clamps to 23", {0x0181, 1, 9, 0x80, 0x25}, 0, 23, 23, 24, 23, 1, 0x81, false},
        {"kind 1 class 1 any", {0x0181, 1, 9, 0x80, 0x3f}, 0, 21, 20, 24, 21, 1, 0x81, false},
        {"kind 1 class 2 offset 1", {0x0002, 1, 9, 0x80, 0x41}, 0, 25, 25, 26, 25, 1, 2, false},
        {"kind 7 class 5 offset 2", {0x0003, 7, 9, 0x80, 0xa2}, 0, 16, 16, 17, 16, 1, 3, false},
        {"kind 2 any of 14-19", {0x0004, 2, 9, 0x80, 0x1f}, 0, 18, 14, 20, 18, 0, 4, false},
        {"kind 3 side 1 slot 2", {0x0105, 3, 9, 0x80, 0x1f}, 0x24, 13, 13, 14, 13, 15, 0, true},
        {"kind 4 side 1", {0x0006, 4, 9, 0x80, 0x1f}, 0x04, 5, 4, 8, 5, 7, 0, true},
        {"kind 8 on channel 13", {0x0007, 8, 9, 0x80, 0x1f}, 0, 13, 8, 14, 13, 15, 0, true},
        {"kind 4 side 3 given channel 15", {0x0008, 4, 9, 0x80, 0x1f}, 0x0c, 15, 12, 16, 0xffffffff, 0, 0, false},
        {"no channel", {0x0008, 1, 9, 0x80, 0x1f}, 0, 255, 14, 20, 0xffffffff, 0, 0, false},
        {"kind 5", {0x0008, 5, 9, 0x80, 0x1f}, 0, 16, 0, 0, 0xffffffff, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        entry(5, c.e);
        mem.put32(kActor + S::kActorDescriptor, c.descriptor);
        stubs.stub(kChannelChoice, returns(c.chosen));
        EXPECT_EQ(dispatch(0x105), c.result);
        const auto choice = stubs.calls_to(kChannelChoice);
        if (c.low == 0) {
            EXPECT_TRUE(choice.empty());
            continue;
        }
        ASSERT_EQ(choice.size(), 1u);
        EXPECT_EQ((std::vector<u32>(choice[0].r, choice[0].r + 3)), (std::vector<u32>{c.low, c.end, 9}));
        EXPECT_EQ(called(kExtract), c.extracts);
        if (c.extracts) {
            const StubCall x = stubs.calls_to(kExtract)[0];
            EXPECT_EQ((std::vector<u32>(x.r, x.r + 3)), (std::vector<u32>{0x8c580000, c.e.sound, c.bank}));
        }
        if (c.result == 0xffffffff) {
            EXPECT_FALSE(called(kPlay));
            continue;
        }
        const StubCall play = stubs.calls_to(kPlay).at(0);
        EXPECT_EQ((std::vector<u32>(play.r, play.r + 4)), (std::vector<u32>{handle(c.result), c.bank, c.index, 0}));
    }
}

TEST_F(EventDispatch, EffectStartCutsTheOldSoundAndSetsLevels) {
    mem.put32(S::kGameSoundSlots + 8 * 16, kOldTask);
    mem.put8(S::kGameSoundSlots + 8 * 16 + 4, 200);
    EXPECT_EQ(dispatch(0x105), 16u);
    const std::vector<u32> expected{kMutedScene, kTable1, kChannelChoice, kStop, kReset, kVoice, kPump,
                                    kTaskDelete, kPlay, kPan, kVoice, kLevel, kTaskCreate};
    EXPECT_EQ(targets(), expected);
    const auto voice = stubs.calls_to(kVoice);
    EXPECT_EQ(voice[0].r[1], 0u);
    EXPECT_EQ(voice[1].r[1], u32(0x40 - 127));
    EXPECT_EQ(stubs.calls_to(kLevel)[0].r[1], u32(-40));
    EXPECT_EQ(stubs.calls_to(kTaskDelete)[0].r[0], kOldTask);
    EXPECT_EQ(stubs.calls_to(kPan)[0].r[1], 0u);
    // The owner and the work record.
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 8 * 16), kTask);
    EXPECT_EQ(mem.get8(S::kGameSoundSlots + 8 * 16 + 4), 9);
    const StubCall create = stubs.calls_to(kTaskCreate)[0];
    EXPECT_EQ((std::vector<u32>(create.r, create.r + 4)), (std::vector<u32>{0x8c0a0ed4, 0x8c11148c, 57, 36}));
    EXPECT_EQ(create.stack[0], 0u);
    EXPECT_EQ(mem.get32(kWork + S::kWorkActor), kActor);
    EXPECT_EQ(mem.get8(kWork + S::kWorkKind), 0);
    EXPECT_EQ(mem.get8(kWork + S::kWorkChannel), 16);
    EXPECT_EQ(mem.get8(kWork + S::kWorkFlags), 2);
    EXPECT_EQ(mem.get32(kWork + S::kWorkEvent), 0x105u);
    EXPECT_EQ(mem.get8(kWork + S::kWorkZone), 255);
    EXPECT_EQ(mem.get8(kWork + S::kWorkStartZone), 255);
    EXPECT_EQ(mem.get16(kWork + S::kWorkVolume), 0x80u);
    EXPECT_EQ(mem.get32(kWork + S::kWorkZoneEvent), 0u);
    EXPECT_EQ(mem.get8(kWork + S::kWorkGrace), 10);
    EXPECT_EQ(mem.get16(kWork + S::kWorkStartAction), 0u);  // neither bit 29 nor 30

    // Without the gate's pan bit every start ends with pan -127.
    stubs.calls.clear();
    mem.put8(guest_main::kGate, 0);
    EXPECT_EQ(dispatch((1u << 29) | 0x105), 16u);
    EXPECT_EQ(stubs.calls_to(kPan).back().r[1], u32(-127));
    EXPECT_EQ(mem.get16(kWork + S::kWorkStartAction), 0x77u);
}

TEST_F(EventDispatch, PositionalEffectFollowsTheActor) {
    entry(5, {0x0003, 1, 9, 0x80, 0x1f});
    stubs.stub(kStageClass, returns(1));
    struct Case {
        const char* what;
        u32 bits;
        float pan;
        bool applies_pan;
        u32 level;
    };
    const Case cases[] = {
        {"attenuated at the centre", 1u << 29, 0.0f, false, u32(-40)},
        {"attenuated at the edge", 1u << 29, 1.0f, false, u32(-128)},
        {"attenuated halfway", 1u << 29, -0.5f, false, u32(44 - 128)},
        {"panned", 1u << 30, 0.25f, true, u32(-40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        StubResult pan_value;
        pan_value.fr0 = c.pan;
        stubs.stub(kPanValue, pan_value);
        EXPECT_EQ(dispatch(c.bits | 0x605), 16u);
        EXPECT_EQ(stubs.calls_to(kPanValue).at(0).r[0], kActor);
        EXPECT_EQ(called(kApplyPan), c.applies_pan);
        if (c.applies_pan) {
            EXPECT_EQ(stubs.calls_to(kApplyPan)[0].r[0], 16u);
            EXPECT_EQ(stubs.calls_to(kApplyPan)[0].fr[0], c.pan);
        }
        EXPECT_EQ(stubs.calls_to(kLevel).at(0).r[1], c.level);
        EXPECT_EQ(mem.get8(kWork + S::kWorkClass), 1);
        EXPECT_EQ(mem.get16(kWork + S::kWorkStartAction), 0x77u);  // the actionID, positional too
    }
}

TEST_F(EventDispatch, StreamStartBySlot) {
    struct Case {
        const char* what;
        u32 event;
        u8 channel;
        u32 slot;
        bool asks;
        float divisor_k2;
    };
    const Case cases[] = {
        {"type 4 on slot 0", 0x405, 3, 0, false, 20.0f},
        {"type 1 on slot 1", 0x105, 3, 1, false, 10.0f},
        {"type 0 with channel byte 3", 0x005, 3, 3, false, 10.0f},
        {"type 0 with channel byte 0 asks", 0x005, 0, 4, true, 10.0f},
        {"type 0 with channel byte 31 asks", 0x005, 31, 4, true, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        entry(5, {0x0123, 0, 7, 0x40, c.channel});
        mem.put32(stream_owner(c.slot), kOldTask);
        EXPECT_EQ(dispatch(c.event), c.slot);
        EXPECT_EQ(called(kSlotChoice), c.asks);
        const StubCall name = stubs.calls_to(kPrint).at(0);
        EXPECT_EQ((std::vector<u32>{name.stack[0], name.stack[1]}), (std::vector<u32>{0x8c111480, 0x123}));
        EXPECT_EQ(stubs.calls_to(kStreamStop).at(0).r[0], stream_object(c.slot));
        EXPECT_EQ(stubs.calls_to(kTaskDelete).at(0).r[0], kOldTask);
        EXPECT_EQ(stubs.calls_to(kOpen).at(0).r[0], name.r[0]);
        EXPECT_EQ((std::vector<u32>{stubs.calls_to(kOpenStart)[0].r[0], stubs.calls_to(kOpenStart)[0].r[1]}),
                  (std::vector<u32>{stream_object(c.slot), name.r[0]}));
        // Level: (B + 144) x 0x40 / 100, its logarithm times K2.
        const s32 base = c.slot == 0 ? -64 : -40;
        const float x = float((base + 144) * 0x40) / 100.0f;
        EXPECT_EQ(stubs.calls_to(kSetLevel).at(0).r[1], fpu::ftrc_value(std::log(x) * c.divisor_k2));
        EXPECT_EQ(mem.get32(stream_owner(c.slot)), kTask);
        EXPECT_EQ(mem.get8(stream_owner(c.slot) + 4), 7);
        EXPECT_EQ(mem.get8(kWork + S::kWorkKind), 1);
        EXPECT_EQ(mem.get8(kWork + S::kWorkChannel), c.slot);
        mem.put32(stream_owner(c.slot), 0);
    }
    // A missing file: the slot's stream stopped, its owner cleared, nothing started.
    stubs.calls.clear();
    stubs.stub(kOpen, returns(0));
    mem.put32(stream_owner(0), kOldTask);
    EXPECT_EQ(dispatch(0x405), 0xffffffffu);
    EXPECT_TRUE(called(kStreamStop));
    EXPECT_EQ(mem.get32(stream_owner(0)), 0u);
    EXPECT_FALSE(called(kOpenStart));
}

TEST_F(EventDispatch, NoTaskStopsTheSoundButReturnsIt) {
    stubs.stub(kTaskCreate, returns(0));
    mem.put32(S::kGameSoundSlots + 8 * 16, 0);
    EXPECT_EQ(dispatch(0x105), 16u);
    EXPECT_EQ(targets().back(), kStop);
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 8 * 16), 0u);
    entry(5, {0x0123, 0, 7, 0x40, 2});
    stubs.calls.clear();
    EXPECT_EQ(dispatch(0x005), 2u);
    EXPECT_EQ(targets().back(), kStreamStop);
    EXPECT_EQ(stubs.calls.back().r[0], stream_object(2));
}

}  // namespace
}  // namespace orvex::gen::test
