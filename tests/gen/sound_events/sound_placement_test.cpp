// Channel and stream slot choice, scene and character tests, stage sound class and zone, pan
// and attenuation, over synthetic owner tables and stage data.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/animation.h"
#include "gen/records/guest_main.h"
#include "gen/records/objects.h"
#include "gen/records/sound_requests.h"
#include "gen/tavun_part_09/sound_placement.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kMovmem = 0x8c0fc658, kPan = 0x8c01d188;
constexpr u32 kActor = 0x8c400000;
constexpr u32 kSlotOwnerBase = 0x8c410000;

class SoundPlacement : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kMovmem);
        for (u32 a : {0x8c0a04a8u, 0x8c0a0576u, 0x8c0a0a84u, 0x8c0a0ae8u, 0x8c0a0b28u, 0x8c0a0d00u,
                      0x8c0a0dd6u, 0x8c0a0e28u, 0x8c0a0e9cu})
            stubs.allow(a);
        stubs.stub(kPan, returns(0));
        for (u32 s = 0; s < S::kStreamSlots; ++s)
            mem.put32(S::kStreamSlotOwners + 4 * s, kSlotOwnerBase + 0x20 * s);
    }
    // An owner record: task 0 is free.
    void owner(u32 at, u32 task, u8 precedence) {
        mem.put32(at + S::kOwnerTask, task);
        mem.put8(at + S::kOwnerPrecedence, precedence);
    }
    void start_record(u32 at, u16 best, u16 lowest) {
        mem.put16(at, best);
        mem.put16(at + 2, lowest);
    }
    // No store of the run left the stack.
    void expect_only_stack_stores() {
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100) << std::hex << s.address;
    }
};

TEST_F(SoundPlacement, ChannelChoiceTakesTheFirstFreeElseTheLowestPrecedence) {
    struct Case {
        const char* what;
        u32 first, end, precedence;
        u16 best, lowest;
        std::vector<std::pair<u32, u8>> owned;  // channel, precedence
        u32 result;
    };
    const Case cases[] = {
        {"empty range, precedence reaches the initial lowest", 5, 5, 0x40, 7, 0x40, {}, 7},
        {"empty range, precedence below it", 5, 5, 0x3f, 7, 0x40, {}, 255},
        {"initial best read signed", 5, 5, 0xff, 0xffff, 0x40, {}, 0xffffffff},
        {"first above end", 6, 5, 0xff, 7, 0, {}, 255},
        {"the free entry wins over a lower precedence", 14, 16, 0, 7, 0x40, {{14, 0}}, 15},
        {"strictly lower wins, earlier of equals stays", 8, 11, 3, 7, 0x40, {{8, 5}, {9, 3}, {10, 3}}, 9},
        {"new precedence below the lowest", 8, 11, 2, 7, 0x40, {{8, 5}, {9, 3}, {10, 3}}, 255},
        {"precedence taken as a byte", 8, 11, 0x103, 7, 0x40, {{8, 5}, {9, 3}, {10, 3}}, 9},
        {"precedences compared unsigned", 0, 2, 0xff, 7, 0x100, {{0, 0x80}, {1, 0xf0}}, 0},
        {"nothing below the initial lowest keeps the initial best", 0, 2, 0x50, 3, 0x10, {{0, 0x80}, {1, 0xf0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 ch = 0; ch < S::kChannels; ++ch) owner(S::kGameSoundSlots + 8 * ch, 0, 0);
        for (auto [ch, prec] : c.owned) owner(S::kGameSoundSlots + 8 * ch, 0x8c500000 + ch, prec);
        start_record(S::kChannelChoiceStart, c.best, c.lowest);
        mem.clear_logs();
        ctx.r[4] = c.first;
        ctx.r[5] = c.end;
        ctx.r[6] = c.precedence;
        ASSERT_TRUE(run(fn_8c0a0576));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        expect_only_stack_stores();
    }
}

TEST_F(SoundPlacement, StreamSlotChoiceReadsOwnersThroughTheSlotTable) {
    start_record(S::kStreamChoiceStart, 255, 0);
    start_record(S::kChannelChoiceStart, 1, 0);  // the channels' record is not the one read
    for (u32 s = 0; s < S::kStreamSlots; ++s) owner(kSlotOwnerBase + 0x20 * s, 0x8c500000, 9);
    owner(kSlotOwnerBase + 0x20 * 4, 0, 9);
    struct Case {
        u32 first, end, result;
    };
    for (const Case& c : {Case{2, 6, 4}, Case{2, 4, 255}, Case{5, 6, 255}}) {
        SCOPED_TRACE(c.first);
        ctx.r[4] = c.first;
        ctx.r[5] = c.end;
        ctx.r[6] = 0;
        ASSERT_TRUE(run(fn_8c0a04a8));
        EXPECT_EQ(ctx.r[0], c.result);
    }
    // A slot redirected to another slot's owner follows the pointer.
    mem.put32(S::kStreamSlotOwners + 4 * 3, kSlotOwnerBase + 0x20 * 4);
    ctx.r[4] = 2;
    ctx.r[5] = 6;
    ASSERT_TRUE(run(fn_8c0a04a8));
    EXPECT_EQ(ctx.r[0], 3u);
}

TEST_F(SoundPlacement, ChoiceLoopPollsAtItsHead) {
    for (u32 ch = 0; ch < S::kChannels; ++ch) owner(S::kGameSoundSlots + 8 * ch, 0x8c500000, 9);
    start_record(S::kChannelChoiceStart, 0, 0x100);
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ctx.r[4] = 0;
    ctx.r[5] = 4;
    ctx.r[6] = 9;
    ASSERT_TRUE(run(fn_8c0a0576));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> loop_polls;
    for (u32 pc : hooks.poll_pcs())
        if (pc == 0x8c0a0596) loop_polls.push_back(pc);
    EXPECT_EQ(loop_polls.size(), 4u);  // one per entry passed
}

TEST_F(SoundPlacement, MutedScenesAndCharacters) {
    for (u32 scene : {2u, 3u, 4u, 256u, 257u, 258u, 259u, 260u, 0x10002u}) {
        mem.put32(guest_main::kScene, scene);
        ASSERT_TRUE(run(fn_8c0a0a84));
        EXPECT_EQ(ctx.r[0], 1u) << scene;
    }
    for (u32 scene : {0u, 1u, 5u, 255u, 261u}) {
        mem.put32(guest_main::kScene, scene);
        ASSERT_TRUE(run(fn_8c0a0a84));
        EXPECT_EQ(ctx.r[0], 0u) << scene;
    }
    for (u16 id : {0, 13, 14, 15, 29, 30, 35, 36, 37, 38, 0x10e}) {
        mem.put16(kActor + S::kActorCharId, id);
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0a0ae8));
        EXPECT_EQ(ctx.r[0], (id == 14 || id == 29 || id == 36 || id == 37) ? 1u : 0u) << id;
    }
}

TEST_F(SoundPlacement, StageSoundClassPicksTheStagesTable) {
    const u32 lengths[9] = {9, 13, 7, 6, 19, 9, 7, 10, 6};
    // Byte i of the block: bit 0 set for odd i, other bits noise.
    for (u32 i = 0; i < S::kStageSoundClassesBytes; ++i) mem.put8(S::kStageSoundClasses + i, u8(0x50 | (i & 1) | (i << 1)));
    u32 start = 0;
    for (u32 stage = 0; stage < 9; ++stage) {
        for (u32 index : {0u, lengths[stage] - 1}) {
            SCOPED_TRACE(stage * 100 + index);
            mem.put8(S::kStageNumber, u8(stage));
            fill_registers();
            ctx.r[4] = 0xabcd0000 | index;  // the index is the low half
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fn_8c0a0b28));
            EXPECT_EQ(ctx.r[0], (start + index) & 1);
            EXPECT_EQ(ctx.r[14], before.r[14]);
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
        start += lengths[stage];
    }
    EXPECT_EQ(start, S::kStageSoundClassesBytes);
    mem.put8(S::kStageNumber, 9);
    ctx.r[4] = 1;
    ASSERT_TRUE(run(fn_8c0a0b28));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(SoundPlacement, StageZones) {
    struct Case {
        u8 stage;
        s16 x;
        u32 zone;
    };
    const Case cases[] = {
        {1, 0, 1}, {1, 1057, 1}, {1, 1058, 2}, {1, -1, 2}, {3, -500, 1}, {6, 3000, 1},
        {4, 392, 3}, {4, -2000, 3}, {4, 393, 2}, {4, 1285, 2}, {4, 1286, 1},
        {0, 10, 0}, {2, 10, 0}, {5, 10, 0}, {7, 10, 0}, {8, 10, 0}, {9, 10, 0}, {200, 10, 0},
    };
    for (const Case& c : cases) {
        mem.put8(S::kStageNumber, c.stage);
        mem.put16(kActor + S::kActorX, u16(c.x));
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0a0d00));
        EXPECT_EQ(ctx.r[0], c.zone) << int(c.stage) << " " << c.x;
    }
}

TEST_F(SoundPlacement, PanValueAndAttenuation) {
    struct Case {
        const char* what;
        s16 scroll, x;
        u16 width;
        float pan, attenuation;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"at the centre", 0, 320, 1526, 0.0f, 1.0f},
        {"one width left", 0, 320 - 1526, 1526, 1.0f, 0.0f},
        {"beyond a width right clamps", 100, 420 + 2000, 1000, -1.0f, 0.0f},
        {"half a width right", -200, 120 + 500, 1000, -0.5f, 0.5f},
        {"zero width clamps infinity", 0, 0, 0, 1.0f, 0.0f},
        {"zero width at the centre is NaN", 0, 320, 0, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(animation::kCameraScrollX, u16(c.scroll));
        mem.put16(objects::kStageWidth, c.width);
        mem.put16(kActor + S::kActorX, u16(c.x));
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0a0dd6));
        const float pan = ctx.fr[0];
        if (std::isnan(c.pan)) EXPECT_TRUE(std::isnan(pan));
        else EXPECT_FLOAT_EQ(pan, c.pan);
        ctx.fr[4] = pan;
        ASSERT_TRUE(run(fn_8c0a0e9c));
        if (std::isnan(c.attenuation)) EXPECT_TRUE(std::isnan(ctx.fr[0]));
        else EXPECT_FLOAT_EQ(ctx.fr[0], c.attenuation);
    }
    ctx.fr[4] = -3.0f;
    ASSERT_TRUE(run(fn_8c0a0e9c));
    EXPECT_EQ(ctx.fr[0], 0.0f);
}

TEST_F(SoundPlacement, ApplyPanSendsTheClampedNegatedValue) {
    struct Case {
        const char* what;
        u8 gate;
        float scale, value;
        bool sends;
        u32 pan;
    };
    const Case cases[] = {
        {"gate bit clear", 0xef, 127.0f, 0.5f, false, 0},
        {"left of centre pans negative", 0x10, 127.0f, 0.5f, true, u32(-63)},
        {"right of centre pans positive", 0x10, 127.0f, -0.25f, true, 31},
        {"clamped to 127", 0x10, 127.0f, -2.0f, true, 127},
        {"clamped to -127", 0x10, 127.0f, 2.0f, true, u32(-127)},
        {"low 16 bits taken before the clamp", 0x10, 1.0f, 65486.0f, true, 50},
        {"NaN gives 0", 0x10, std::nanf(""), 1.0f, true, 0},
    };
    for (u32 ch = 0; ch < S::kChannels; ++ch) mem.put32(S::kGameSoundHandles + 4 * ch, 0x8c600000 + 0x40 * ch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put8(guest_main::kGate, c.gate);
        mem.put_float(S::kPanScale, c.scale);
        ctx.r[4] = 0x105;  // channel 5
        ctx.fr[4] = c.value;
        ASSERT_TRUE(run(fn_8c0a0e28));
        const auto sent = stubs.calls_to(kPan);
        if (!c.sends) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].r[0], 0x8c600000u + 5 * 0x40);
        EXPECT_EQ(sent[0].r[1], c.pan);
        EXPECT_EQ(sent[0].r[2], 0u);
        EXPECT_EQ(sent[0].pr, 0x8c0a0e70u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
