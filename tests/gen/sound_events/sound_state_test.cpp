// Game-sound state: the level formula over the board's master volume and the level settings,
// the start-up's stream slots and channels (and the release of a failing group), and shutdown.
#include <gtest/gtest.h>

#include "gen/records/libm.h"
#include "gen/records/sound_requests.h"
#include "gen/tavun_part_09/sound_state.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kBoardSettings = 0x8c38c6d4, kMusicSetting = 0x8c369e17, kEffectSetting = 0x8c369e18,
              kMathError = 0x8c38dc58;
constexpr u32 kStartUpSet = 0x8c09fe8c, kReady = 0x8c01bcd8, kPump = 0x8c01d66c, kDivide = 0x8c01d6f0,
              kStreamCreate = 0x8c01d984, kStreamRelease = 0x8c01db56, kStreamClearFlag = 0x8c01e36e,
              kChannelAllocate = 0x8c01cdac, kChannelFree = 0x8c01cc50, kStopRequest = 0x8c01bc88;
const u32 kObjectWords[6] = {0x8c27d5c8, 0x8c27d5cc, 0x8c2eb768, 0x8c2eb76c, 0x8c2eb770, 0x8c2eb774};
const u32 kOwners[6] = {0x8c27d5d0, 0x8c27d5d8, 0x8c2eb778, 0x8c2eb780, 0x8c2eb788, 0x8c2eb790};
const u32 kBuffers[6] = {0x8c27d5e0, 0x8c27d5e0 + 225476, 0x8c2eb798, 0x8c2eb798 + 112772,
                         0x8c2eb798 + 2 * 112772, 0x8c2eb798 + 3 * 112772};

u32 object(u32 slot) { return 0x8c700000 + 0x100 * slot; }
u32 channel_object(u32 c) { return 0x8c710000 + 0x80 * c; }

class SoundState : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0a007cu, 0x8c0a0118u, 0x8c0a03f8u, 0x8c0f91bcu, 0x8c0fc6f0u, 0x8c106284u}) stubs.allow(a);
        for (u32 a : {kStartUpSet, kReady, kPump, kDivide, kStreamRelease, kStreamClearFlag, kChannelFree, kStopRequest})
            stubs.stub(a, returns(0));
        created(6);
        StubResult allocate = returns(0);
        allocate.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], channel_object((c.r[4] - S::kGameSoundHandles) / 4));
        };
        stubs.stub(kChannelAllocate, allocate);
        for (u32 c = 0; c < S::kChannels; ++c) {
            mem.put32(S::kGameSoundSlots + 8 * c, 0x8c5fff00);
            mem.put8(S::kGameSoundSlots + 8 * c + 4, u8(c));
        }
        for (u32 s = 0; s < 6; ++s) {
            mem.put32(kOwners[s], 0x8c5fff00);
            mem.put8(kOwners[s] + 4, u8(0x40 + s));
        }
    }
    // The stream creations: the first `made` succeed, the next one fails.
    void created(u32 made) {
        std::vector<StubResult> objects;
        for (u32 s = 0; s < made; ++s) objects.push_back(returns(object(s)));
        objects.push_back(returns(0));
        stubs.script(kStreamCreate, objects);
    }
    void board(u8 byte0, u8 master) {
        mem.put_bytes(kBoardSettings, {byte0, 0, 0, 0, master});
    }
};

TEST_F(SoundState, LevelRefreshRoundsTheQuotientUp) {
    mem.put_float(libm::kOne, 1.0f);  // the ceiling's step, a constant of the game image
    struct Case {
        const char* what;
        u8 master, music_setting, effect_setting;
        s8 music, effect;
        u32 math_error;
    };
    const Case cases[] = {
        {"S 10, settings 1 and 3", 10, 1, 3, -64, 32, 0},
        {"S 0 whatever the settings", 0, 3, 0, -128, -128, 0},
        {"S 255 at setting 3 wraps", 255, 3, 2, 112, -128 + 128 * 16 % 256, 0},
        {"setting 4 with S above 0 is infinite", 7, 4, 0, 112, -96, 1100},
        {"setting 4 with S 0 is NaN", 0, 0, 4, -128, -128, 1101},
        {"setting 5 divides by -1", 10, 5, 3, -32, 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board(0, c.master);
        mem.put8(kMusicSetting, c.music_setting);
        mem.put8(kEffectSetting, c.effect_setting);
        mem.put32(kMathError, 0);
        mem.put8(S::kMasterLevel, 0x55);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a007c));
        EXPECT_EQ(s8(mem.get8(S::kMusicLevel)), c.music);
        EXPECT_EQ(s8(mem.get8(S::kEffectLevel)), c.effect);
        EXPECT_EQ(mem.get32(kMathError), c.math_error);
        EXPECT_EQ(mem.get8(S::kMasterLevel), 0x55);  // nothing else touched
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(SoundState, StartUpMakesSlotsAndChannels) {
    struct Case {
        u8 byte0, master;
        u8 mute;
        s8 master_level;
    };
    for (const Case& c : {Case{1, 5, 1, -48}, Case{2, 15, 0, 112}, Case{0, 0, 0, -128}}) {
        SCOPED_TRACE(int(c.byte0));
        stubs.calls.clear();
        created(6);
        board(c.byte0, c.master);
        mem.put8(S::kMusicPlaying, 1);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a0118));
        EXPECT_EQ(ctx.r[0], 1u);
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(mem.get8(S::kSceneMute), c.mute);
        EXPECT_EQ(s8(mem.get8(S::kMasterLevel)), c.master_level);
        // The library's start-up order.
        std::vector<u32> first;
        for (std::size_t i = 0; i < 4; ++i) first.push_back(stubs.calls[i].target);
        EXPECT_EQ(first, (std::vector<u32>{kStartUpSet, kReady, kPump, kDivide}));
        EXPECT_EQ((std::vector<u32>(stubs.calls[1].r, stubs.calls[1].r + 2)), (std::vector<u32>{0, 0}));
        EXPECT_EQ(stubs.calls[2].r[0], 2u);
        EXPECT_EQ((std::vector<u32>(stubs.calls[3].r, stubs.calls[3].r + 3)), (std::vector<u32>{0, 32, 8}));
        const auto creates = stubs.calls_to(kStreamCreate);
        ASSERT_EQ(creates.size(), 6u);
        for (u32 s = 0; s < 6; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ((std::vector<u32>(creates[s].r, creates[s].r + 3)),
                      (std::vector<u32>{s < 2 ? 2u : 1u, kBuffers[s], s < 2 ? 225476u : 112772u}));
            EXPECT_EQ(mem.get32(kObjectWords[s]), object(s));
            EXPECT_EQ(mem.get32(kOwners[s]), 0u);
            EXPECT_EQ(mem.get8(kOwners[s] + 4), 0x40 + s);  // precedence kept
            EXPECT_EQ(stubs.calls_to(kStreamClearFlag)[s].r[0], object(s));
            EXPECT_EQ(stubs.calls_to(kStreamClearFlag)[s].r[1], 0u);
            EXPECT_EQ(mem.get32(S::kStreamSlotObjects + 4 * s), kObjectWords[s]);
            EXPECT_EQ(mem.get32(S::kStreamSlotOwners + 4 * s), kOwners[s]);
            EXPECT_EQ(mem.get32(S::kStreamSlotBuffers + 4 * s), kBuffers[s]);
        }
        const auto channels = stubs.calls_to(kChannelAllocate);
        ASSERT_EQ(channels.size(), 32u);
        for (u32 ch = 0; ch < 32; ++ch) {
            EXPECT_EQ(channels[ch].r[0], S::kGameSoundHandles + 4 * ch);
            EXPECT_EQ(mem.get32(S::kGameSoundHandles + 4 * ch), channel_object(ch));
            EXPECT_EQ(mem.get32(S::kGameSoundSlots + 8 * ch), 0u);
            EXPECT_EQ(mem.get8(S::kGameSoundSlots + 8 * ch + 4), ch);
        }
        EXPECT_EQ(mem.get8(S::kAlternateCounterA), 0);
        EXPECT_EQ(mem.get8(S::kAlternateCounterB), 0);
        EXPECT_EQ(mem.get8(S::kMusicPlaying), 0);
    }
    EXPECT_EQ(mem.get32(S::kStreamSlotObjects + 12), 0x8c2eb768u + 4);
    EXPECT_EQ(mem.get32(S::kStreamSlotBuffers + 4), 0x8c27d5e0u + 225476);
}

TEST_F(SoundState, FailedStreamGroupIsReleasedNewestFirst) {
    struct Case {
        const char* what;
        u32 made;
        std::vector<u32> released;
        std::vector<u32> kept;  // slots whose objects stay
    };
    const Case cases[] = {
        {"first large slot", 0, {}, {}},
        {"second large slot", 1, {object(0)}, {}},
        {"third small slot", 4, {object(3), object(2)}, {0, 1}},
        {"last small slot", 5, {object(4), object(3), object(2)}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        created(c.made);
        for (u32 s = 0; s < 6; ++s) {
            mem.put32(kObjectWords[s], 0xdead0000 + s);
            mem.put32(S::kStreamSlotObjects + 4 * s, 0x5107);
        }
        board(0, 3);
        ASSERT_TRUE(run(fn_8c0a0118));
        EXPECT_EQ(ctx.r[0], 0u);
        std::vector<u32> released;
        for (const StubCall& r : stubs.calls_to(kStreamRelease)) released.push_back(r.r[0]);
        EXPECT_EQ(released, c.released);
        const u32 failed = c.made;
        const u32 group_first = failed < 2 ? 0 : 2;
        for (u32 s = 0; s < 6; ++s) {
            SCOPED_TRACE(s);
            const bool kept = std::find(c.kept.begin(), c.kept.end(), s) != c.kept.end();
            if (kept) EXPECT_EQ(mem.get32(kObjectWords[s]), object(s));
            else if (s >= group_first && s <= failed) EXPECT_EQ(mem.get32(kObjectWords[s]), 0u);
            else EXPECT_EQ(mem.get32(kObjectWords[s]), 0xdead0000 + s);
            EXPECT_EQ(mem.get32(S::kStreamSlotObjects + 4 * s), 0x5107u);  // tables not filled
        }
        EXPECT_TRUE(stubs.calls_to(kChannelAllocate).empty());
    }
}

TEST_F(SoundState, ShutdownReleasesThroughTheTablesAndStartUpRefillsThem) {
    board(0, 3);
    ASSERT_TRUE(run(fn_8c0a0118));
    const std::vector<u8> tables = mem.get_bytes(S::kStreamSlotObjects, 72);
    // A slot redirected to another slot's object word releases that object.
    mem.put32(S::kStreamSlotObjects + 4 * 5, kObjectWords[4]);
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c0a03f8));
    ASSERT_EQ(stubs.calls[0].target, kStopRequest);
    std::vector<u32> released;
    for (const StubCall& r : stubs.calls_to(kStreamRelease)) released.push_back(r.r[0]);
    EXPECT_EQ(released, (std::vector<u32>{object(0), object(1), object(2), object(3), object(4), object(4)}));
    for (u32 s = 0; s < 6; ++s) EXPECT_EQ(mem.get32(S::kStreamSlotObjects + 4 * s), 0u);
    const auto freed = stubs.calls_to(kChannelFree);
    ASSERT_EQ(freed.size(), 32u);
    for (u32 ch = 0; ch < 32; ++ch) {
        EXPECT_EQ(freed[ch].r[0], channel_object(ch));
        EXPECT_EQ(mem.get32(S::kGameSoundHandles + 4 * ch), channel_object(ch));  // words kept
    }
    const std::size_t n = stubs.calls.size();
    EXPECT_EQ(stubs.calls[n - 2].target, kReady);
    EXPECT_EQ(stubs.calls[n - 1].target, kPump);
    EXPECT_EQ(stubs.calls[n - 1].r[0], 2u);
    created(6);
    ASSERT_TRUE(run(fn_8c0a0118));
    EXPECT_EQ(mem.get_bytes(S::kStreamSlotObjects, 72), tables);
}

}  // namespace
}  // namespace orvex::gen::test
