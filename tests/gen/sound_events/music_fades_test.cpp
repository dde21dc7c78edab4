// The music stream on slot 0, the fade step and fade task over a stubbed stream object, and the
// channel release.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/sound_requests.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/music_fades.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kMutedScene = 0x8c0a0a84, kTable1 = 0x8c0bc694, kTable4 = 0x8c0bc6d4, kPrint = 0x8c0fc934,
              kOpen = 0x8c020168, kClose = 0x8c020450, kOpenStart = 0x8c01e8fc, kLog = 0x8c0fc790,
              kSetLevel = 0x8c01e202, kLevel = 0x8c01e214, kState = 0x8c01ded2, kStreamStop = 0x8c0a0648,
              kTaskDelete = 0x8c079a54, kTaskCreate = 0x8c079918, kRamp = 0x8c01d23c;
constexpr u32 kObjectWord = 0x8c27d5c8, kOwner0 = 0x8c27d5d0, kObject = 0x8c700000;
constexpr u32 kTable = 0x8c510000, kFileRecord = 0x8c320000;
constexpr u32 kOwnerTask = 0x8c720000, kOwnerWork = 0x8c730000;
constexpr u32 kFadeTask = 0x8c720100, kFadeWork = 0x8c730100;

class MusicFades : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0a1b30u, 0x8c0a1cb0u, 0x8c0a1d8eu, 0x8c0a1dacu, 0x8c0a1e8cu, 0x8c0a2038u}) stubs.allow(a);
        for (u32 s = 0; s < 6; ++s) {
            mem.put32(S::kStreamSlotObjects + 4 * s, kObjectWord + 4 * s);
            mem.put32(S::kStreamSlotOwners + 4 * s, kOwner0 + 8 * s);
            mem.put32(kObjectWord + 4 * s, kObject + 0x100 * s);
        }
        mem.put32(kOwnerTask + task::kData, kOwnerWork);
        mem.put32(kFadeTask + task::kData, kFadeWork);
        stubs.stub(kMutedScene, returns(0));
        stubs.stub(kTable1, returns(kTable));
        stubs.stub(kTable4, returns(kTable));
        stubs.stub(kOpen, returns(kFileRecord));
        for (u32 a : {kPrint, kClose, kOpenStart, kSetLevel, kStreamStop, kTaskDelete, kRamp}) stubs.stub(a, returns(0));
        StubResult log;
        log.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = std::log(c.fr[4]); };
        stubs.stub(kLog, log);
        mem.put_float(0x8c0a2024, 100.0f);  // K1
        mem.put_float(0x8c0a202c, 10.0f);   // K2
        // Entry 3 of the table: sound 0x0102, volume 0x80.
        mem.put_bytes(kTable + 18, {0x02, 0x01, 0, 0, 0x80, 0});
        mem.put8(S::kMusicLevel, u8(-64));
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    // The stream's level and state, as the library calls see them.
    void stream(u32 state, s32 level) {
        level_ = level;
        stubs.stub(kState, returns(state));
        StubResult read;
        read.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = u32(level_); };
        stubs.stub(kLevel, read);
        StubResult set = returns(0);
        set.action = [this](sh4::Ctx& c, Memory&) { level_ = s16(c.r[5]); };
        stubs.stub(kSetLevel, set);
    }
    s32 level_ = 0;
};

TEST_F(MusicFades, StartPlaysAnEntryOnSlotZero) {
    struct Case {
        const char* what;
        u32 event;
        u32 muted_scene;
        u8 mute, playing;
        u32 file;
        std::vector<u32> calls;
        u8 playing_after;
    };
    const std::vector<u32> plays{kMutedScene, kTable1, kPrint, kOpen, kClose, kOpenStart, kLog, kSetLevel};
    const Case cases[] = {
        {"plays", 0x103, 0, 0, 0, kFileRecord, plays, 1},
        {"muted scene without scene mute plays", 0x103, 1, 0, 0, kFileRecord, plays, 1},
        {"muted scene with scene mute", 0x103, 1, 1, 0, kFileRecord, {kMutedScene}, 0},
        {"scene mute alone plays", 0x103, 0, 1, 0, kFileRecord, plays, 1},
        {"already playing", 0x103, 0, 0, 1, kFileRecord, {kMutedScene}, 1},
        {"type 2 has no table", 0x203, 0, 0, 0, kFileRecord, {kMutedScene}, 0},
        {"type 3 has no table", 0x303, 0, 0, 0, kFileRecord, {kMutedScene}, 0},
        {"missing file", 0x103, 0, 0, 0, 0, {kMutedScene, kTable1, kPrint, kOpen}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kMutedScene, returns(c.muted_scene));
        stubs.stub(kOpen, returns(c.file));
        mem.put8(S::kSceneMute, c.mute);
        mem.put8(S::kMusicPlaying, c.playing);
        fill_registers();
        ctx.r[4] = c.event;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a1e8c));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get8(S::kMusicPlaying), c.playing_after);
        if (c.calls.size() < 3) continue;
        const StubCall name = stubs.calls_to(kPrint)[0];
        EXPECT_EQ((std::vector<u32>{name.stack[0], name.stack[1]}), (std::vector<u32>{0x8c111480, 0x102}));
        EXPECT_EQ(stubs.calls_to(kOpen)[0].r[0], name.r[0]);
        if (c.playing_after == 0) continue;
        EXPECT_EQ(stubs.calls_to(kClose)[0].r[0], kFileRecord);
        EXPECT_EQ((std::vector<u32>{stubs.calls_to(kOpenStart)[0].r[0], stubs.calls_to(kOpenStart)[0].r[1]}),
                  (std::vector<u32>{kObject, name.r[0]}));
        // 0x80 x (-64 + 144) = 10240; ln(102.4) x 10 truncated.
        EXPECT_FLOAT_EQ(stubs.calls_to(kLog)[0].fr[0], 102.4f);
        EXPECT_EQ(stubs.calls_to(kSetLevel)[0].r[0], kObject);
        EXPECT_EQ(stubs.calls_to(kSetLevel)[0].r[1], 46u);
    }
}

TEST_F(MusicFades, SilentEntryGetsTheLogarithmsFloor) {
    mem.put8(kTable + 18 + 4, 0);  // volume 0: the logarithm of 0
    ctx.r[4] = 0x403;
    ASSERT_TRUE(run(fn_8c0a1e8c));
    EXPECT_EQ(stubs.calls_to(kSetLevel)[0].r[1] & 0xffff, 0u);
    EXPECT_EQ(mem.get8(S::kMusicPlaying), 1);
}

TEST_F(MusicFades, StopKeepsTheOwner) {
    mem.put8(S::kMusicPlaying, 1);
    mem.put32(kOwner0, kOwnerTask);
    ASSERT_TRUE(run(fn_8c0a2038));
    EXPECT_EQ(targets(), (std::vector<u32>{kStreamStop}));
    EXPECT_EQ(stubs.calls[0].r[0], kObject);
    EXPECT_EQ(mem.get8(S::kMusicPlaying), 0);
    EXPECT_EQ(mem.get32(kOwner0), kOwnerTask);
}

TEST_F(MusicFades, FadeStepLowersTheLevelUntilStopped) {
    stream(3, 0);
    mem.put32(kOwner0, kOwnerTask);
    mem.put8(kOwner0 + 4, 9);
    mem.put8(S::kMusicPlaying, 1);
    for (int call = 1; call <= 161; ++call) {
        ASSERT_TRUE(run(fn_8c0a1dac));
        ASSERT_EQ(ctx.r[0], 0u) << call;
    }
    EXPECT_EQ(level_, -805);
    EXPECT_TRUE(stubs.calls_to(kStreamStop).empty());
    ASSERT_TRUE(run(fn_8c0a1dac));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(level_, -810);
    EXPECT_EQ(stubs.calls_to(kStreamStop)[0].r[0], kObject);
    EXPECT_EQ(stubs.calls_to(kTaskDelete)[0].r[0], kOwnerTask);
    EXPECT_EQ(mem.get32(kOwner0), 0u);
    EXPECT_EQ(mem.get8(kOwner0 + 4), 0);
    EXPECT_EQ(mem.get8(kOwnerWork + S::kWorkStopMark), 0);  // deleted, not marked
    EXPECT_EQ(mem.get8(S::kMusicPlaying), 1);

    stubs.calls.clear();
    stream(2, 0);
    mem.put8(kOwner0 + 4, 9);  // no owner task: nothing written
    ASSERT_TRUE(run(fn_8c0a1dac));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kState, kStreamStop}));
    EXPECT_EQ(mem.get8(kOwner0 + 4), 9);
}

TEST_F(MusicFades, ReleaseByMode) {
    StubResult created = returns(kFadeTask);
    stubs.stub(kTaskCreate, created);
    struct Case {
        const char* what;
        u32 mode, index;
        bool owned;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"channel without owner", 0, 7, false, {kRamp}},
        {"channel with owner", 0x100, 7, true, {kRamp, kTaskDelete}},
        {"channel 32", 0, 32, true, {}},
        {"fade task for slot 5", 1, 0x105, false, {kTaskCreate}},
        {"slot 6", 1, 6, false, {}},
        {"other mode", 2, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(S::kGameSoundSlots + 56, c.owned ? kOwnerTask : 0);
        mem.put8(S::kGameSoundSlots + 60, 4);
        mem.put8(kFadeWork + 32, 0x55);
        mem.put8(kFadeWork + 8, 0x55);
        ctx.r[4] = c.mode;
        ctx.r[5] = c.index;
        ASSERT_TRUE(run(fn_8c0a1cb0));
        EXPECT_EQ(targets(), c.calls);
        if (!stubs.calls_to(kRamp).empty()) {
            const StubCall ramp = stubs.calls_to(kRamp)[0];
            EXPECT_EQ((std::vector<u32>(ramp.r, ramp.r + 3)), (std::vector<u32>{mem.get32(S::kGameSoundHandles + 28), 0, 500}));
            EXPECT_EQ(mem.get32(S::kGameSoundSlots + 56), 0u);
            EXPECT_EQ(mem.get8(S::kGameSoundSlots + 60), c.owned ? 0 : 4);
        }
        if (!stubs.calls_to(kTaskCreate).empty()) {
            const StubCall create = stubs.calls_to(kTaskCreate)[0];
            EXPECT_EQ((std::vector<u32>(create.r, create.r + 4)), (std::vector<u32>{0x8c0a1b30, 0x8c111474, 57, 36}));
            EXPECT_EQ(create.stack[0], 0u);
            EXPECT_EQ(mem.get8(kFadeWork + 32), 0);
            EXPECT_EQ(mem.get8(kFadeWork + 8), 5);
        }
    }
    // No task: no work record is written.
    stubs.stub(kTaskCreate, returns(0));
    mem.put8(kFadeWork + 8, 0x55);
    ctx.r[4] = 1;
    ctx.r[5] = 2;
    ASSERT_TRUE(run(fn_8c0a1cb0));
    EXPECT_EQ(mem.get8(kFadeWork + 8), 0x55);
    // The slot-0 entry.
    stubs.stub(kTaskCreate, returns(kFadeTask));
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c0a1d8e));
    EXPECT_EQ(targets(), (std::vector<u32>{kTaskCreate}));
    EXPECT_EQ(mem.get8(kFadeWork + 8), 0);
}

TEST_F(MusicFades, FadeTaskEndsItself) {
    mem.put8(kFadeWork + 8, 3);
    mem.put32(kOwner0 + 24, kOwnerTask);  // slot 3's owner
    // A stream that never plays: stopped on the 61st frame.
    stream(5, 0);
    for (int frame = 1; frame <= 60; ++frame) {
        ctx.r[4] = kFadeTask;
        ASSERT_TRUE(run(fn_8c0a1b30));
    }
    EXPECT_TRUE(stubs.calls_to(kStreamStop).empty());
    EXPECT_EQ(mem.get8(kFadeWork + 32), 60);
    ctx.r[4] = kFadeTask;
    ASSERT_TRUE(run(fn_8c0a1b30));
    EXPECT_EQ(stubs.calls_to(kStreamStop)[0].r[0], kObject + 0x300);
    std::vector<u32> deleted;
    for (const StubCall& c : stubs.calls_to(kTaskDelete)) deleted.push_back(c.r[0]);
    EXPECT_EQ(deleted, (std::vector<u32>{kOwnerTask, kFadeTask}));
    EXPECT_EQ(mem.get32(kOwner0 + 24), 0u);

    // A playing stream steps its level; the frame count is not reset.
    stubs.calls.clear();
    mem.put8(kFadeWork + 32, 10);
    stream(3, -795);
    ctx.r[4] = kFadeTask;
    ASSERT_TRUE(run(fn_8c0a1b30));
    EXPECT_EQ(level_, -800);
    EXPECT_TRUE(stubs.calls_to(kStreamStop).empty());
    ASSERT_TRUE(run(fn_8c0a1b30));
    EXPECT_EQ(level_, -805);
    EXPECT_TRUE(stubs.calls_to(kStreamStop).empty());
    ASSERT_TRUE(run(fn_8c0a1b30));
    EXPECT_EQ(stubs.calls_to(kStreamStop).size(), 1u);
    EXPECT_EQ(mem.get8(kFadeWork + 32), 10);
}

}  // namespace
}  // namespace orvex::gen::test
