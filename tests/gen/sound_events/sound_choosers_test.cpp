// Sound variant choosers: the concrete event each makes, the bits 12-31 it keeps, the one rand
// value a random chooser draws, the zone record and the opponent redirection.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/records/sound_requests.h"
#include "gen/tavun_part_09/sound_choosers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kRand = 0x8c0fc8b8, kZoneOf = 0x8c0a0d00, kCharacterTest = 0x8c0a0ae8,
              kOpponentOf = 0x8c0a3836;
constexpr u32 kActor = 0x8c400000, kOpponent = 0x8c401000, kActorValue = 0x8c402000;
constexpr u32 kHighBits = 0xabcde000;  // chance mask and condition bits of the event word

u32 event(u32 type, u32 index) { return kHighBits | type << 8 | index; }

class SoundChoosers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0a1334u, 0x8c0a13b4u, 0x8c0a143au, 0x8c0a14a0u, 0x8c0a1548u, 0x8c0a1602u,
                      0x8c0a16aau, 0x8c0a17d4u, 0x8c0a1820u, 0x8c0a1894u, 0x8c0a1904u, 0x8c0a1936u, kRand})
            stubs.allow(a);
        mem.put32(kActorValue, kActor);
    }
    // Runs the chooser at index `index` with the actor value; r0 is its result.
    u32 choose(sh4::GuestFn fn, u32 index) {
        fill_registers();
        ctx.r[4] = kHighBits | 5 << 8 | index;
        ctx.r[5] = kActorValue;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    // The next rand value from the seed, as the generator forms it.
    static u32 next_rand(u32 seed) { return ((seed * 1103515245u + 12345u) >> 16) & 0x7fff; }
};

TEST_F(SoundChoosers, RandomChoosersDrawOneValue) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 scale_at;
        u32 k;  // the truncated product the scale makes of the draw
        u32 result;
    };
    const Case cases[] = {
        {"first short sound 0", fn_8c0a1334, 0x8c0a13a8, 0, event(2, 0)},
        {"first short sound 2", fn_8c0a1334, 0x8c0a13a8, 2, event(2, 2)},
        {"first short sound 3 drops", fn_8c0a1334, 0x8c0a13a8, 3, 0xffffffff},
        {"first short sound 4 drops", fn_8c0a1334, 0x8c0a13a8, 4, 0xffffffff},
        {"above the bound counts as 0", fn_8c0a1334, 0x8c0a13a8, 5, event(2, 0)},
        {"only the low byte counts", fn_8c0a1334, 0x8c0a13a8, 257, event(2, 1)},
        {"second short sound 1", fn_8c0a13b4, 0x8c0a13f8, 1, event(2, 4)},
        {"second short sound 4 drops", fn_8c0a13b4, 0x8c0a13f8, 4, 0xffffffff},
        {"odd variant 3", fn_8c0a1820, 0x8c0a1888, 3, event(1, 7)},
        {"odd variant above the bound", fn_8c0a1820, 0x8c0a1888, 4, event(1, 1)},
        {"pair variant 1", fn_8c0a1894, 0x8c0a18f8, 1, event(1, 11)},
        {"pair variant above the bound", fn_8c0a1894, 0x8c0a18f8, 2, event(1, 10)},
    };
    u32 seed = 0x1234567;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(libc::kRandSeed, seed);
        const u32 drawn = next_rand(seed);
        ASSERT_NE(drawn, 0u);
        mem.put_float(c.scale_at, (float(c.k) + 0.5f) / float(drawn));
        EXPECT_EQ(choose(c.fn, 0x21), c.result);
        seed = seed * 1103515245u + 12345u;
        EXPECT_EQ(mem.get32(libc::kRandSeed), seed);  // one value drawn
    }
}

TEST_F(SoundChoosers, IndexAndStateChoosers) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 index, flags;
        u32 result;
    };
    const Case cases[] = {
        {"short sound at index 3", fn_8c0a143a, 3, 0, event(2, 43)},
        {"short sound at index 4", fn_8c0a143a, 4, 0, event(2, 44)},
        {"short sound at index 2", fn_8c0a143a, 2, 0, event(2, 42)},
        {"bit 7 first", fn_8c0a14a0, 0, 0x180, event(1, 33)},
        {"bits 8 and 10", fn_8c0a14a0, 0, 0x500, event(1, 32)},
        {"bit 9", fn_8c0a14a0, 0, 0x200, event(1, 33)},
        {"bit 10", fn_8c0a14a0, 0, 0x400, event(1, 34)},
        {"bit 11", fn_8c0a14a0, 0, 0x800, event(1, 33)},
        {"no bit", fn_8c0a14a0, 0, 0xfffff07f, event(1, 33)},
        {"plain", fn_8c0a1904, 0x44, 0, event(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + S::kActorStateFlags, c.flags);
        EXPECT_EQ(choose(c.fn, c.index), c.result);
    }
}

TEST_F(SoundChoosers, ZoneAndCharacterChoosers) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 index, zone, character;
        u32 result;
    };
    const Case cases[] = {
        {"index 7 in zone 3", fn_8c0a1548, 7, 3, 0, event(6, 16)},
        {"index 6 in zone 2", fn_8c0a1548, 6, 2, 0, event(6, 7)},
        {"index 6 in zone 1", fn_8c0a1548, 6, 1, 0, event(6, 2)},
        {"index 7 in zone 0", fn_8c0a1548, 7, 0, 0, event(6, 3)},
        {"zone's low byte", fn_8c0a1548, 6, 0x102, 0, event(6, 7)},
        {"character in zone 3", fn_8c0a1602, 0, 3, 1, event(6, 14)},
        {"other character in zone 2", fn_8c0a1602, 0, 2, 0, event(6, 5)},
        {"character test must answer 1", fn_8c0a1602, 0, 0, 2, event(6, 0)},
        {"voice of the character", fn_8c0a17d4, 0, 0, 1, event(1, 49)},
        {"voice of another", fn_8c0a17d4, 0, 0, 0, event(1, 48)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kZoneOf, returns(c.zone));
        stubs.stub(kCharacterTest, returns(c.character));
        EXPECT_EQ(choose(c.fn, c.index), c.result);
        for (const StubCall& call : stubs.calls) EXPECT_EQ(call.r[0], kActor);
    }
}

TEST_F(SoundChoosers, ZoneChooserRecordsZoneAndEvent) {
    struct Case {
        u16 character;
        u32 zone;
        u32 result;
        u8 recorded_zone;
    };
    const Case cases[] = {
        {5, 3, event(6, 17), 3}, {5, 2, event(6, 9), 2}, {5, 1, event(6, 4), 1}, {5, 0, event(6, 4), 0},
        {1, 3, event(3, 2), 255}, {20, 2, event(3, 0), 255}, {28, 0, event(3, 0), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character * 10 + c.zone);
        stubs.stub(kZoneOf, returns(c.zone));
        mem.put16(kActor + S::kActorCharId, c.character);
        mem.put8(S::kSoundZone, 0x77);
        mem.put32(S::kSoundZoneEvent, 0);
        mem.clear_logs();
        const u32 given = kHighBits | 0x10000000 | 5 << 8 | 0x31;
        fill_registers();
        ctx.r[4] = given;
        ctx.r[5] = kActorValue;
        ASSERT_TRUE(run(fn_8c0a16aa));
        EXPECT_EQ(ctx.r[0], (given & 0xfffff000) | (c.result & 0xfff));
        EXPECT_EQ(mem.get8(S::kSoundZone), c.recorded_zone);
        EXPECT_EQ(mem.get32(S::kSoundZoneEvent), given & 0xefffffff);
        std::vector<u32> globals;
        for (const StoreRecord& s : mem.stores)
            if (s.address == S::kSoundZone || s.address == S::kSoundZoneEvent) globals.push_back(s.address);
        std::vector<u32> expected{S::kSoundZone, S::kSoundZoneEvent};
        if (c.recorded_zone == 255) expected.push_back(S::kSoundZone);
        EXPECT_EQ(globals, expected);
    }
}

TEST_F(SoundChoosers, OpponentChooserReplacesTheActor) {
    mem.put32(kActor + S::kActorDescriptor, 0x24);
    for (u32 opponent : {kOpponent, 0u}) {
        SCOPED_TRACE(opponent);
        stubs.calls.clear();
        stubs.stub(kOpponentOf, returns(opponent));
        mem.put32(kActorValue, kActor);
        EXPECT_EQ(choose(fn_8c0a1936, 9), event(3, 2));
        ASSERT_EQ(stubs.calls_to(kOpponentOf).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kOpponentOf)[0].r[0], 0x24u);
        EXPECT_EQ(stubs.calls_to(kOpponentOf)[0].pr, 0x8c0a194cu);
        EXPECT_EQ(mem.get32(kActorValue), opponent);
    }
}

}  // namespace
}  // namespace orvex::gen::test
