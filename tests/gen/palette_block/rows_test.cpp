// Fighter palette rows: the row by object class and variant, the registered source by palette
// effect, the sequence and glow counters, and the variant byte look-up.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/palette_block.h"
#include "gen/records/player.h"
#include "gen/tavun_part_12/palette_rows.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pb = palette_block;
constexpr u32 kVariantByte = 0x8c0cf05c, kRegister = 0x8c0cfe40, kOwner = 0x8c0a3806;
constexpr u32 kSection = 0x8c0bcf20, kSine = 0x8c013518, kSmod = 0x8c0fc374;
constexpr u32 kActor = 0x8c300000, kDraw = 0x8c301000, kOwnerActor = 0x8c302000;
constexpr u32 kSteps = 0x8c303000;
constexpr u32 kFx = pb::kEffectRecord;

class PaletteRows : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kRegister);
        stubs.allow(kSmod);
        // A fighter of side 1, slot 2 (block 5), character 9 matching its team slot.
        mem.put32(kActor + actor::kDescriptor, 0x24);
        mem.put16(kActor + actor::kCharId, 9);
        mem.put8(player::team_slot(1, 2) + 1, 9);
        mem.put8(kDraw + 0x13, 0x13);  // variant 19
        mem.put32(kDraw + 4, 0xdeadbeef);
    }
    void effect(u32 e, u8 mode, u8 source, u8 row) {
        mem.put_bytes(pb::kEffectTable + 12 * e, {1, mode, source, row});
    }
    void variant(u8 v) { stubs.stub(kVariantByte, returns(u32(s32(s8(v))))); }
    u32 call(u32 base_row, u32 e) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = kDraw;
        ctx.r[6] = 0x100 | base_row;
        ctx.r[7] = 0x200 | e;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0cf628));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(kActor + 0xc4 + 4 * i), mem.get32(kDraw + 4)) << i;
        return ctx.r[0];
    }
    std::vector<std::array<u32, 3>> registered() const {
        std::vector<std::array<u32, 3>> out;
        for (const StubCall& c : stubs.calls_to(kRegister)) out.push_back({c.r[0], c.r[1], c.r[2]});
        return out;
    }
    static u32 fighter_row(u32 k, u32 r, u32 o = 0) { return pb::kFighterPalettes + 2 * (256 * k + 16 * r + o); }
};

TEST_F(PaletteRows, RowAndSourceByClassAndEffect) {
    struct Case {
        const char* name;
        u32 descriptor;
        u8 v;
        u8 mode, source, row;
        u32 result;
        std::vector<std::array<u32, 3>> regs;
        u32 colour;
    };
    const u32 B = 20;
    const Case cases[] = {
        {"fighter, effects off", 0x24, 0x05, 1, 1, 5, B + 5, {{16 * (B + 5), 16, fighter_row(5, 3)}}, 0},
        {"fighter, plain effect", 0x24, 0x85, 0, 1, 5, B + 5, {{16 * (B + 5), 16, fighter_row(5, 3)}}, 0},
        {"fighter, fixed common row", 0x24, 0x85, 1, 1, 5, B + 5, {{16 * (B + 5), 16, pb::kCommonPalette + 160}}, 0},
        {"fighter, fixed fighter row", 0x24, 0x82, 1, 0, 7, B + 2, {{16 * (B + 2), 16, fighter_row(5, 7)}}, 0},
        {"fighter, fixed flat row", 0x24, 0x82, 1, 2, 4, B + 2, {{16 * (B + 2), 16, pb::kFlatPalette + 128}}, 0},
        {"fighter, bad source", 0x24, 0x82, 1, 3, 4, B + 2, {}, 0},
        {"fighter, bad mode", 0x24, 0x82, 9, 0, 4, B + 2, {}, 0xdeadbeef},
        {"object 0x40000", 0x40024, 0x85, 0, 0, 0, B + 0x13, {}, 0xdeadbeef},
        {"object 0x4000", 0x4024, 0x05, 0, 0, 0, B + 0x13, {}, 0xdeadbeef},
        {"object 0x80000", 0x80024, 0x85, 0, 0, 0, B + 5, {}, 0xdeadbeef},
        {"object 0x100000", 0x100024, 0x05, 0, 0, 0, B + 1, {{16 * (B + 1), 16, fighter_row(5, 0)}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        variant(c.v);
        effect(4, c.mode, c.source, c.row);
        EXPECT_EQ(call(B, 4), c.result);
        EXPECT_EQ(registered(), c.regs);
        EXPECT_EQ(mem.get32(kDraw + 4), c.colour);
        const auto v = stubs.calls_to(kVariantByte);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].r[0], 9u);
        EXPECT_EQ(v[0].r[1] & 0xff, 0x13u);
    }
}

TEST_F(PaletteRows, AlternativeBlockAndOwnerCharacters) {
    // The character differs from its team slot's: block of the alternative descriptor, +3072.
    mem.put16(kActor + actor::kCharId, 10);
    mem.put8(kActor + 0xe4, 0x08);  // side 2, slot 0: block 6
    variant(0x01);
    call(2, 0);
    EXPECT_EQ(registered(), (std::vector<std::array<u32, 3>>{{16 * 3, 16, fighter_row(6, 3, 3072)}}));
    // A palette owner names side 0 slot 1 whose character 10 is the actor's.
    SetUp();
    mem.put32(kActor + actor::kDescriptor, 0x400);
    mem.put16(kActor + 0x5e2, 0x8010);
    mem.put8(player::team_slot(0, 1) + 1, 10);
    variant(0x01);
    call(2, 0);
    EXPECT_EQ(stubs.calls_to(kVariantByte)[0].r[0], 10u);
    EXPECT_EQ(registered(), (std::vector<std::array<u32, 3>>{{16 * 3, 16, fighter_row(1, 3)}}));
    // A linked actor takes its fighter's descriptor and character.
    SetUp();
    mem.put32(kActor + actor::kDescriptor, 0x8024);
    mem.put32(kOwnerActor + actor::kDescriptor, 0x10);
    mem.put16(kOwnerActor + actor::kCharId, 12);
    mem.put8(player::team_slot(0, 1) + 1, 12);
    stubs.stub(kOwner, returns(kOwnerActor));
    variant(0x01);
    call(2, 0);
    EXPECT_EQ(stubs.calls_to(kOwner)[0].r[0], 0x8024u);
    EXPECT_EQ(registered(), (std::vector<std::array<u32, 3>>{{16 * 3, 16, fighter_row(1, 3)}}));
}

TEST_F(PaletteRows, SequenceStepsByFrames) {
    // Frames per step 4, three steps: rows 1, 2 and the variant row (255).
    mem.put_bytes(pb::kEffectTable + 12 * 7, {1, 2, 0, 0});
    mem.put32(pb::kEffectTable + 12 * 7 + 4, kSteps);
    mem.put8(pb::kEffectTable + 12 * 7 + 8, 3);
    mem.put8(pb::kEffectTable + 12 * 7 + 9, 4);
    mem.put_bytes(kSteps, {1, 0, 1, 1, 0, 255, 2, 5});
    mem.put16(kActor + kFx + pb::kEffect, 7);
    mem.put16(kActor + kFx + pb::kPreviousEffect, 3);
    variant(0x80);
    const u32 shown[] = {1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 1};
    for (u32 n = 0; n < std::size(shown); ++n) {
        SCOPED_TRACE(n);
        mem.put8(kActor + kFx + pb::kFlags, 0);  // cleared once per frame
        call(20, 7);
        const u32 want = shown[n] == 0 ? pb::kCommonPalette : shown[n] == 1 ? pb::kCommonPalette + 32
                                                                             : fighter_row(5, 3);
        EXPECT_EQ(registered(), (std::vector<std::array<u32, 3>>{{16 * 20, 16, want}}));
        // A second part in the same frame sees the same step.
        call(20, 7);
        EXPECT_EQ(registered(), (std::vector<std::array<u32, 3>>{{16 * 20, 16, want}}));
        mem.put16(kActor + kFx + pb::kPreviousEffect, 7);
    }
}

TEST_F(PaletteRows, GlowEveryThirdFrame) {
    mem.put_bytes(pb::kEffectTable + 12 * 8, {1, 3, 2, 1});
    mem.put_float(0x8c0cfd98, 2.0f);
    mem.put_float(0x8c0cfda0, -100.0f);
    StubResult sine;
    sine.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = float(c.r[4]) / 1000.0f; };
    stubs.stub(kSine, sine);
    mem.put16(kActor + kFx + pb::kEffect, 8);
    mem.put16(kActor + kFx + pb::kPreviousEffect, 8);
    mem.put8(kActor + kFx + pb::kStep, 0);
    mem.put16(kActor + kFx + pb::kAngle, 350);
    variant(0x80);
    mem.put32(kDraw + 4, 0x55);
    // Step 1: angle 0, sine 0; step 2, 3: kept; step 4: angle 10, sine 0.02, g = 2.
    struct Frame {
        u32 angle, colour;
    };
    const Frame frames[] = {{0, 0}, {0, 0}, {0, 0}, {10, 0x20100}, {10, 0x20100}, {10, 0x20100}, {20, 0x40200}};
    for (u32 n = 0; n < std::size(frames); ++n) {
        SCOPED_TRACE(n);
        mem.put8(kActor + kFx + pb::kFlags, 0);
        call(20, 8);
        EXPECT_EQ(mem.get16(kActor + kFx + pb::kAngle), frames[n].angle);
        EXPECT_EQ(mem.get32(kDraw + 4), frames[n].colour);
        EXPECT_EQ(registered(), (std::vector<std::array<u32, 3>>{{16 * 20, 16, pb::kFlatPalette + 32}}));
        EXPECT_EQ(mem.get8(kActor + kFx + pb::kFlags) & 1, 1);
    }
}

TEST_F(PaletteRows, ChangeResetsAndOwnerEffect) {
    mem.put16(kActor + kFx + pb::kEffect, 5);
    mem.put16(kActor + kFx + pb::kPreviousEffect, 6);
    mem.put16(kActor + kFx + pb::kAngle, 99);
    mem.put8(kActor + kFx + pb::kFrameCount, 9);
    for (u32 i = 0; i < 4; ++i) mem.put32(kActor + 0xc4 + 4 * i, 7);
    mem.put32(kOwnerActor + kFx + pb::kEffect, 11);
    mem.put8(kOwnerActor + kFx + pb::kStep, 42);
    effect(11, 1, 1, 6);
    stubs.stub(kOwner, returns(kOwnerActor));
    variant(0x80);
    call(20, 30);
    EXPECT_EQ(mem.get16(kActor + kFx + pb::kAngle), 0);
    EXPECT_EQ(mem.get8(kActor + kFx + pb::kFrameCount), 0);
    EXPECT_EQ(mem.get8(kActor + kFx + pb::kStep), 42);
    EXPECT_EQ(registered(), (std::vector<std::array<u32, 3>>{{16 * 20, 16, pb::kCommonPalette + 192}}));
}

class VariantByte : public GuestTest {};

TEST_F(VariantByte, TableOrDefaults) {
    constexpr u32 kTable = 0x8c310000;
    for (u32 i = 0; i < 32; ++i) {
        mem.put8(kTable + i, u8(0x80 | i));
        mem.put8(0x8c12f310 + i, u8(i));
    }
    struct Case {
        u32 character, x, section;
        u32 result;
        bool looks_up;
    };
    const Case cases[] = {
        {9, 3, kTable, 0xffffff83, true}, {9, 15, kTable, 0xffffff8f, true},
        {9, 0x17, kTable, 0xffffff87, true}, {9, 0x117, kTable, 0xffffff87, true},
        {9, 4, 0, 4, true},                {48, 0x17, kTable, 0x17, false},
        {0x10030, 0x17, kTable, 0x17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character * 256 + c.x);
        stubs.calls.clear();
        stubs.stub(kSection, returns(c.section));
        fill_registers();
        ctx.r[4] = c.character;
        ctx.r[5] = c.x;
        ASSERT_TRUE(run(fn_8c0cf05c));
        EXPECT_EQ(ctx.r[0], c.result);
        ASSERT_EQ(stubs.calls.size(), c.looks_up ? 1u : 0u);
        if (c.looks_up) {
            EXPECT_EQ(stubs.calls[0].r[0], c.character & 0xffff);
            EXPECT_EQ(stubs.calls[0].r[1], 6u);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
