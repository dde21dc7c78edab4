// The translated look-ups against the native versions that exist (value level: results only;
// register level: registers, frame stores and cycles), on the same synthetic state. The native
// team-slot character byte zero-extends where the translation sign-extends: they agree in the
// low byte.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/records/char_data.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/side_accessors.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/action_bytes.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_11/external_params.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;
namespace cd = char_data;

constexpr u32 kParamTable = 0x8c300000;
constexpr u32 kBytes = 0x8c304000;

class NativeAgreement : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c0a377au, 0x8c0a37b8u, 0x8c0a3644u, 0x8c0a3614u, 0x8c0bcee8u,
                           0x8c0bcf20u, 0x8c0bc748u, 0x8c0bd2bau})
            stubs.allow(callee);
        tavun::view::enter(mem);
        for (u32 s = 0; s < 4; ++s) {
            for (u32 slot = 0; slot < 3; ++slot) {
                const u32 task = 0x8c310000 + 0x100 * (4 * s + slot);
                mem.put32(player_word(s, gs::kFighterContext) + 4 * slot, slot == 2 ? 0 : task);
                mem.put32(task + kTaskData, 0x8c400000 + 0x1000 * (4 * s + slot));
                mem.put8(team_slot(s, slot) + kSlotCharId, u8(0x7e + slot + s));
            }
            mem.put32(player_word(s, gs::kActiveContext), 0x8c310000 + 0x100 * 4 * s);
        }
        mem.put8(cd::kDataRowIndex + 5, 3);
        mem.put32(cd::record_at(3) + cd::kParam, kParamTable);
        mem.put32(cd::record_at(3) + cd::kSection58, kBytes);
        mem.put16(kParamTable, 0x40);
        mem.put16(kParamTable + 2, 0xffff);
        for (u32 b = 0; b < 36; ++b) mem.put8(kParamTable + 0x40 + b, u8(0x70 + 3 * b));
        for (u16 i = 0; i < 4; ++i) mem.put16(kBytes + 2 * i, u16(0x10 + 0x20 * i));
        mem.put16(kBytes + 0x10, 0x40);
        mem.put16(kBytes + 0x12, 0xffff);
        for (u32 b = 0x40; b < 0x90; ++b) mem.put8(kBytes + b, u8(b * 7));
    }
    u32 translated(sh4::GuestFn fn, std::initializer_list<u32> args) {
        u32 i = 4;
        for (u32 a : args) ctx.r[i++] = a;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(NativeAgreement, ValueLevelLookUps) {
    for (u32 side = 0; side < 4; ++side) {
        for (u32 slot = 0; slot < 3; ++slot) {
            const u32 d = side << 2 | slot << 4 | 0x100;
            SCOPED_TRACE(d);
            EXPECT_EQ(translated(fn_8c0a377a, {d}), uni_8c0a377a(d));
            EXPECT_EQ(translated(fn_8c0a3806, {d}), uni_8c0a3806(d));
            EXPECT_EQ(translated(fn_8c0a37b8, {d}), uni_descriptor_opponent_context(d));
            EXPECT_EQ(translated(fn_8c0a3836, {d}), uni_8c0a3836(d));
            EXPECT_EQ(translated(fn_8c0a4a38, {d}) & 0xff, uni_8c0a4a38(d) & 0xff);
        }
    }
    EXPECT_EQ(translated(fn_8c0bca62, {0x10005}), uni_8c0bca62(0x10005));
    EXPECT_EQ(translated(fn_8c0bcee8, {5}), uni_8c0bcee8(5));
    EXPECT_EQ(translated(fn_8c0bc748, {5}), uni_8c0bc748(5));
    for (u32 section : {0u, 1u}) EXPECT_EQ(translated(fn_8c0bcf20, {5, section}), uni_8c0bcf20(5, section));
    for (u32 index : {0u, 1u, 3u}) EXPECT_EQ(translated(fn_8c0bd2ba, {5, index}), uni_8c0bd2ba(5, index));
    for (u32 column = 0; column < 18; ++column)
        for (u32 row : {0u, 1u})
            EXPECT_EQ(translated(fn_8c0bcfee, {5, row, column}), uni_8c0bcfee(5, row, column))
                << row << " " << column;
}

TEST_F(NativeAgreement, FighterActorCycles) {
    for (u32 slot = 0; slot < 3; ++slot) {
        const u32 d = 1 << 2 | slot << 4;
        ctx.r[4] = d;
        const u64 cycles = run_cycles(fn_8c0a3806);
        uni_8c0a3806(d);
        EXPECT_EQ(cycles, u64(uni_8c0a3806_cycles)) << slot;
    }
}

TEST_F(NativeAgreement, ActionBytes) {
    struct Case {
        u32 descriptor, variant, element, part;
    };
    const Case cases[] = {{0x104, 0, 3, 0}, {0x104, 1, 5, 0}, {0x400, 9, 7, 1}, {0x1000, 0, 1, 0},
                          {0x104, 0, 2, 2}, {0x500, 0, 4, 1}};
    for (const Case& c : cases) {
        mem.put32(kStackTop, c.part);
        EXPECT_EQ(translated(fn_8c0bd116, {c.descriptor, 5, c.variant, c.element}),
                  uni_8c0bd116(c.descriptor, 5, c.variant, c.element, c.part))
            << c.descriptor << " " << c.part;
    }
}

TEST_F(NativeAgreement, TeamSlotHealthRegisterLevel) {
    mem.put16(team_slot(1, 2) + gs::kSlotHealth, 0xff9c);
    const u32 d = 1 << 2 | 2 << 4 | 0x200;
    fill_registers();
    ctx.r[4] = d;
    mem.clear_logs();
    const u64 cycles = run_cycles(fn_8c0a3a18);
    const std::vector<StoreRecord> stores = mem.stores;
    const sh4::Ctx twin = ctx;
    for (u32 b = 0; b < 20; ++b) mem.put8(kStackTop - 20 + b, 0);
    UniSec4Regs regs{};
    for (int i = 0; i < 16; ++i) regs.r[i] = twin.r[i];
    regs.r[4] = d;
    regs.r[15] = kStackTop;
    regs.pr = kCallerPr;
    mem.clear_logs();
    EXPECT_EQ(uni_8c0a3a18(&regs), twin.r[0]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(regs.r[i], twin.r[i]) << i;
    EXPECT_EQ(regs.macl, twin.macl);
    EXPECT_EQ(regs.t, twin.t);
    EXPECT_EQ(regs.r[15], twin.r[15]);
    EXPECT_EQ(u64(regs.cycles), cycles);
    // The frame the twin left (the native's 32-bit stores may go straight into RAM).
    for (const StoreRecord& s : stores) {
        if (s.size == 4) {
            EXPECT_EQ(mem.get32(s.address), s.value);
        }
    }
    EXPECT_EQ(mem.get16(kStackTop - 18), 0xff9c);
}

}  // namespace
}  // namespace orvex::gen::test
