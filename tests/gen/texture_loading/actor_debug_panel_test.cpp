// The actor debug panel: its switches, the cell from the actor's screen position, the stored
// values and the per-kind value formats.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/tavun_part_08/actor_debug_panel.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kDebugWord2 = 0x8c35ab3c;
constexpr u32 kItems = 0x8c12aff4;
constexpr u32 kLabels = 0x8c0b9538;
constexpr u32 kSetColour = 0x8c01386e;
constexpr u32 kPrint = 0x8c01401c;
constexpr u32 kActor = 0x8c300000;

class ActorPanel : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kLabels, kSetColour, kPrint}) stubs.stub(a);
        mem.put32(kDebugWord2, 0x100);
        mem.put16(0x8c27cab8, 100);  // view 100..420 x 0..240
        mem.put16(0x8c27caba, 420);
        mem.put16(0x8c27cab4, 0);
        mem.put16(0x8c27cab6, 240);
        mem.put_float(0x8c091c3c, 40.0f);  // A: text columns
        mem.put_float(0x8c091c40, 1.0f);   // B
        mem.put_float(0x8c091c4c, 30.0f);  // C: text rows
        const u8 kinds[] = {2, 4, 8, 3, 2};
        for (u32 k = 0; k < 5; ++k) {
            mem.put32(kItems + 28 * k, 0xff000010 + k);
            mem.put8(kItems + 28 * k + 0x14, kinds[k]);
            mem.put32(kItems + 28 * k + 0x18, 0xdeadbeef);
        }
        mem.put16(kActor, 100);
        mem.put16(kActor + 2, 120);
        mem.put32(kActor + 0xdc, 0x200);
        mem.put16(kActor + 0xea, 7);
        mem.put16(kActor + 0x274, 0x8001);
        mem.put16(kActor + 0xec, 0xffff);
        mem.put16(kActor + 0xee, 3);
        mem.put8(kActor + 0x204, 0xff);
    }
};

TEST_F(ActorPanel, ShownOnlyWhenSwitchedOnForAShownClass) {
    struct Case {
        u32 word2, descriptor;
        bool shown;
    };
    for (const Case& c : {Case{0x100, 0x200, true}, Case{0xfeff, 0x200, false}, Case{0x100, 0xff, false},
                          Case{0x100, 0x001f0000, false}, Case{0x100, 0x01000000, true}}) {
        SCOPED_TRACE(c.descriptor);
        stubs.calls.clear();
        mem.put32(kDebugWord2, c.word2);
        mem.put32(kActor + 0xdc, c.descriptor);
        mem.put32(kItems + 0x18, 0xdeadbeef);
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c091b36));
        EXPECT_EQ(stubs.calls.empty(), !c.shown);
        EXPECT_EQ(mem.get32(kItems + 0x18), c.shown ? 7u : 0xdeadbeefu);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (int n : {8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(ActorPanel, LabelsValuesAndCells) {
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c091b36));
    // Column 0 at the left edge; row 120 / 240 * 30 - 4 = 11.
    const auto labels = stubs.calls_to(kLabels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].r[0], 0u);
    EXPECT_EQ(labels[0].r[1], 11u);
    EXPECT_EQ(labels[0].r[2], kItems);
    EXPECT_EQ(labels[0].r[3], 5u);
    const u32 values[] = {7, 0x8001, 0xffff, 3, 0xff};
    for (u32 k = 0; k < 5; ++k) EXPECT_EQ(mem.get32(kItems + 28 * k + 0x18), values[k]) << k;
    const auto colours = stubs.calls_to(kSetColour);
    ASSERT_EQ(colours.size(), 5u);
    for (u32 k = 0; k < 5; ++k) EXPECT_EQ(colours[k].r[0], 0xff000010 + k);
    // Item 3 (kind 3) prints no value.
    const auto prints = stubs.calls_to(kPrint);
    ASSERT_EQ(prints.size(), 4u);
    const u32 lines[] = {0, 1, 2, 4};
    const u32 formats[] = {0x8c111344, 0x8c11134c, 0x8c111354, 0x8c111344};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(prints[i].r[0], (5u << 16) | (11 + lines[i]));
        EXPECT_EQ(prints[i].stack[0], formats[i]);
        EXPECT_EQ(prints[i].stack[1], values[lines[i]]);
    }
}

TEST_F(ActorPanel, CellScalesWithThePosition) {
    mem.put16(kActor, 260);  // half the view: 0.5 * 40 = 20
    mem.put16(kActor + 2, 0);
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c091b36));
    const auto labels = stubs.calls_to(kLabels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].r[0], 20u);
    EXPECT_EQ(labels[0].r[1], u32(-4));
}

}  // namespace
}  // namespace orvex::gen::test
