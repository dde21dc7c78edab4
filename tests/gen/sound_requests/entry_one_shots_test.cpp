// Sound-entry one-shots: the table by type, the entry's sound number and volume, the level by
// flag, and the alternating players' channels, against stubbed library calls.
#include <gtest/gtest.h>

#include "gen/records/sound_requests.h"
#include "gen/tavun_part_09/entry_one_shots.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kTable0 = 0x8c0bc688, kTable1 = 0x8c0bc694, kTable4 = 0x8c0bc6d4;
constexpr u32 kPlay = 0x8c01ce54, kVoiceVolume = 0x8c01d114, kLevel = 0x8c01d23c;
constexpr u32 kTypeTable[5] = {0x8c500000, 0x8c510000, 0, 0, 0x8c540000};

class EntryOneShots : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0a1990);
        stubs.stub(kTable0, returns(kTypeTable[0]));
        stubs.stub(kTable1, returns(kTypeTable[1]));
        stubs.stub(kTable4, returns(kTypeTable[4]));
        for (u32 a : {kPlay, kVoiceVolume, kLevel}) stubs.stub(a, returns(0x0d000001));
        for (u32 c = 0; c < 32; ++c) mem.put32(S::kGameSoundHandles + 4 * c, 0x8c600000 + 0x40 * c);
        mem.put8(S::kEffectLevel, u8(-64));
    }
    void put_entry(u32 type, u32 index, u16 sound, u8 volume) {
        const u32 e = kTypeTable[type] + 6 * index;
        mem.put8(e + 0, u8(sound));
        mem.put8(e + 1, u8(sound >> 8));
        mem.put8(e + 4, volume);
    }
    static u32 handle(u32 channel) { return 0x8c600000 + 0x40 * channel; }
};

TEST_F(EntryOneShots, PlaysTheEntryOfTheEventsTable) {
    struct Case {
        const char* what;
        u32 event, channel, flag;
        u32 table_getter;  // 0: no call
        bool plays;
        u32 sound, volume, level;
    };
    put_entry(1, 63, 0x0042, 0x80);
    put_entry(0, 2, 0x8001, 0xff);
    put_entry(4, 0, 0x0007, 0x01);
    const Case cases[] = {
        {"type 1 entry 63", 0x13f, 5, 0, kTable1, true, 0x42, u32(-63), u32(-64)},
        {"bits above the type ignored", 0x1000013f, 5, 0, kTable1, true, 0x42, u32(-63), u32(-64)},
        {"type 0, sound number sign-extended, full level", 0x002, 0x103, 0x100 | 1, kTable0, true,
         0xffff8001, 0, 127},
        {"type 4 entry 0", 0x400, 31, 2, kTable4, true, 7, u32(-127), 127},
        {"type 2 has no table", 0x23f, 5, 0, 0, false, 0, 0, 0},
        {"flag's high bits ignored", 0x13f, 5, 0x100, kTable1, true, 0x42, u32(-63), u32(-64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = c.event;
        ctx.r[5] = c.channel;
        ctx.r[6] = c.flag;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a1990));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        if (!c.plays) {
            EXPECT_TRUE(stubs.calls.empty());
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 4u);
        EXPECT_EQ(stubs.calls[0].target, c.table_getter);
        const u32 h = handle(c.channel & 0xff);
        EXPECT_EQ(stubs.calls[1].target, kPlay);
        EXPECT_EQ((std::vector<u32>(stubs.calls[1].r, stubs.calls[1].r + 4)), (std::vector<u32>{h, 0, c.sound, 0}));
        EXPECT_EQ(stubs.calls[2].target, kVoiceVolume);
        EXPECT_EQ(stubs.calls[2].r[0], h);
        EXPECT_EQ(stubs.calls[2].r[1], c.volume);
        EXPECT_EQ(stubs.calls[3].target, kLevel);
        EXPECT_EQ(stubs.calls[3].r[0], h);
        EXPECT_EQ(stubs.calls[3].r[1], c.level);
        EXPECT_EQ(stubs.calls[3].r[2], 0u);
    }
}

TEST_F(EntryOneShots, TableNotLoadedPlaysNothing) {
    stubs.stub(kTable1, returns(0));
    ctx.r[4] = 0x13f;
    ctx.r[5] = 5;
    ctx.r[6] = 0;
    ASSERT_TRUE(run(fn_8c0a1990));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kTable1);
}

TEST_F(EntryOneShots, AlternatingPlayersSwapChannels) {
    struct Case {
        sh4::GuestFn fn;
        u32 counter, event, first_channel, level;
    };
    const Case cases[] = {
        {fn_8c0a1adc, S::kAlternateCounterA, 0x13f, 28, u32(-64)},
        {fn_8c0a1b00, S::kAlternateCounterB, 0x13e, 30, 127},
    };
    put_entry(1, 63, 0x0042, 0x80);
    put_entry(1, 62, 0x0043, 0x80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        mem.put8(c.counter, 0);
        std::vector<u32> channels;
        for (int call = 0; call < 3; ++call) {
            stubs.calls.clear();
            ASSERT_TRUE(run(c.fn));
            const auto plays = stubs.calls_to(kPlay);
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(plays[0].r[2], c.event == 0x13f ? 0x42u : 0x43u);
            channels.push_back((plays[0].r[0] - 0x8c600000) / 0x40);
            EXPECT_EQ(stubs.calls_to(kLevel)[0].r[1], c.level);
        }
        EXPECT_EQ(channels, (std::vector<u32>{c.first_channel, c.first_channel + 1, c.first_channel}));
        EXPECT_EQ(mem.get8(c.counter), 1);
    }
}

}  // namespace
}  // namespace orvex::gen::test
