// The native object creation chain on a synthetic game state: the creation counter against the
// translated one, the script opcodes' argument blocks, effects and projectiles created natively
// from a fighter or from nothing, the projectile slots, and the ObjectTable registration.

#include <array>
#include <bit>
#include <vector>

#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_10/object_setup.h"
#include "gen/tavun_part_10/projectile_pair.h"
#include "gen/tavun_part_10/projectile_slots.h"
#include "port/native/actor_init/actor_init.h"
#include "port/native/creation/creation.h"
#include "port/native/tasks/task_system.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kCounters = 0x8c217f45;
constexpr u32 kRows = 0x8c217f2c;
constexpr u32 kOffsets = 0x8c12aae4;
constexpr u32 kFactor = 0x8c08d268;
constexpr u32 kFighter = 0x8c3a0000;
constexpr u32 kFighterTask = 0x8c3a1000;
constexpr u32 kOperands = 0x8c3a2000;
constexpr u32 kFrames = 0x8c3a3000;
constexpr u32 kFighterD = 0x100 | 1 << 2 | 1 << 4;  // controller, side 1, slot 1

u32 bits(float f) { return std::bit_cast<u32>(f); }
float as_float(u32 v) { return std::bit_cast<float>(v); }

class CreationTest : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        tavun::view::enter(mem);
        mem.put32(kFactor, bits(0.5f));
        for (u32 i = 0; i < 11 * 4; ++i) mem.put32(kOffsets + 4 * i, bits(float(10 * i)));
        mem.put8(kRows + 1 * 3 + 1, 2);  // side 1 slot 1 counts in row 2
        // The fighter and its task, side 1 slot 1.
        mem.put_bytes(kFighter, std::vector<u8>(1548, 0));
        mem.put32(kFighter + 0xdc, kFighterD);
        mem.put32(kFighter + 0x90, bits(2.0f));
        mem.put32(kFighter + 0x94, bits(1.5f));
        mem.put8(kFighter + 0x8c, 0x02);
        mem.put16(kFighter + 0x00, 100);
        mem.put16(kFighter + 0x02, 50);
        mem.put8(kFighter + 0x438, 0x02);
        mem.put32(kFighterTask + 0x10, kFighter);
        mem.put32(gs::player_record(1) + 0x68 + 4, kFighterTask);
        // Section-10 operation 1 is the kind-0 operation, run natively.
        mem.put32(0x8c12a850 + 4, 0x8c084e96);
        mem.put32(0x8c12c0f4 + 4, 20);
        mem.put32(0x8c12c104 + 4, 21);
        uni_8c079850();
        bridge.native_frames[0] = kFrames;
        bridge.native_frames[1] = kFrames + 0x100;
    }
    static u32 invoke(void* user, u32 target, u32, u32 a0, u32, u32) {
        static_cast<CreationTest*>(user)->calls.push_back({target, a0});
        return 0;
    }
    static u32 invoke_many(void* user, u32 target, u32 count, const u32* args) {
        auto* self = static_cast<CreationTest*>(user);
        self->calls.push_back({target, count});
        self->blocks.emplace_back(args, args + count);
        return 0;
    }
    std::vector<std::pair<u32, u32>> calls;
    std::vector<std::vector<u32>> blocks;
    UniSec4Calls bridge{invoke, this, invoke_many, {0, 0}, nullptr, nullptr, 0};
};

TEST_F(CreationTest, CounterCountsPerRowKindAndFlag) {
    // Kind 3, side 1 slot 1: row 2, counter 6; base 10 * (11 * 2 + 3) = 250.
    EXPECT_EQ(uni_8c08d170(kFighterD, 3), 250.0f);
    EXPECT_EQ(uni_8c08d170(kFighterD, 3), 250.5f);
    EXPECT_EQ(mem.get8(kCounters + 22 * 2 + 6), 2u);
    // 0x81: counter 3, the step subtracted.
    mem.put8(kCounters + 22 * 2 + 3, 4);
    EXPECT_EQ(uni_8c08d170(kFighterD, 0x81), 230.0f - 2.0f);
    // Kinds 9 and 10 count in row 0; a counter at 255 wraps.
    mem.put8(kCounters + 2 * 9, 255);
    EXPECT_EQ(uni_8c08d170(kFighterD, 9), 90.0f + 127.5f);
    EXPECT_EQ(mem.get8(kCounters + 2 * 9), 0u);
}

TEST_F(CreationTest, CounterLeavesWhatTheTranslatedCounterLeaves) {
    for (u32 kind : {0u, 3u, 0x81u, 9u, 0x8au}) {
        SCOPED_TRACE(kind);
        mem.put8(kCounters + 22 * 2 + 2 * (kind & 0x7f) + (kind >> 7), 7);
        const ValueOutcome native = run_native([&] { return bits(uni_8c08d170(kFighterD, kind)); });
        const ValueOutcome twin = run_twin(fn_8c08d170, kFighterD, kind);
        EXPECT_EQ(native.result, bits(ctx.fr[0]));
        EXPECT_EQ(native.ram, twin.ram);
    }
}

TEST_F(CreationTest, ScriptOpcodesBuildTheirArgumentBlocks) {
    bridge.native_frames[1] = 0;
    const u16 operands[] = {7, 0xffff, 3, 10, 3, 0x55};
    for (u32 i = 0; i < 6; ++i) mem.put16(kOperands + 2 * i, operands[i]);
    EXPECT_EQ(uni_script_a002(kOperands, kFighter, 0, &bridge), 5u);
    EXPECT_EQ(uni_script_a003(kOperands, kFighter, 0, &bridge), 6u);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], (std::vector<u32>{7, 0xffffffff, 3, 20, 4, kFighter}));
    EXPECT_EQ(blocks[1], (std::vector<u32>{7, 0xffffffff, 3, 20, 4, 0x55, kFighter}));
    EXPECT_EQ(calls[0].first, 0x8c0967f0u);
    EXPECT_EQ(calls[1].first, 0x8c096ab0u);

    mem.put32(kFighter + 0x90, 0x7fc00000);  // NaN
    mem.put32(kFighter + 0x94, bits(3.0e9f));  // at or above 2^31
    uni_script_a002(kOperands, kFighter, 0, &bridge);
    EXPECT_EQ(blocks[2][3], 0u);
    EXPECT_EQ(blocks[2][4], 0xffffffffu);

    mem.put8(kFighter + 0x438, 0x01);
    calls.clear();
    EXPECT_EQ(uni_script_a002(kOperands, kFighter, 0, &bridge), 5u);
    EXPECT_EQ(uni_script_a003(kOperands, kFighter, 0, &bridge), 6u);
    EXPECT_TRUE(calls.empty());
}

// The newest task of a list.
u32 newest(u32 list) { return tavun::view::ld32(task::list_at(list) + task::kListTail); }

TEST_F(CreationTest, EffectOfAFighterIsCreatedBesideIt) {
    const u32 block[6] = {0x12, 0, 3, 5, 0xfffe, kFighter};
    ASSERT_EQ(uni_8c0967f0(block, &bridge), 1u);
    const u32 task = newest(46);  // side 1
    ASSERT_NE(task, 0u);
    const u32 a = mem.get32(task + 0x10);
    EXPECT_EQ(mem.get32(a + 0xdc), 0x1000u | (kFighterD & 0x3f)) << "fighter-owned, kind flag 0";
    EXPECT_EQ(mem.get32(a + 0x5dc), task);
    EXPECT_EQ(mem.get32(a + 0x5f4), kFighter);
    EXPECT_EQ(mem.get16(a + 0xec), 0x12u) << "switched to the requested action";
    EXPECT_EQ(mem.get32(a + 0x3f0), 5u);
    EXPECT_EQ(mem.get32(a + 0x3f4), 0xfffffffeu);
    EXPECT_EQ(mem.get16(a + 0x00), 105u) << "facing bit 1: x offset added";
    EXPECT_EQ(mem.get16(a + 0x02), 52u) << "facing bit 0 clear: y offset subtracted";
    EXPECT_EQ(mem.get8(a + 0x8c), 0x3eu);
    EXPECT_EQ(mem.get8(a + 0x08), 4u) << "orientation kind 3";
    EXPECT_EQ(mem.get8(a + 0x298), 26u);
    EXPECT_EQ(mem.get32(a + 0x90), bits(2.0f));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get8(a + 0x29c + 40 * k + 0x19), 0u);
}

TEST_F(CreationTest, EffectWithoutOwnerAndOrientationKinds) {
    const u32 alloc[6] = {0, 0x1000, 0x8c096074, 0, 0, 0};
    const u32 task = uni_8c0b16d4(alloc, &bridge);
    ASSERT_EQ(task, newest(45));
    const u32 a = mem.get32(task + 0x10);
    EXPECT_EQ(mem.get32(a + 0xdc), 0x10000u);
    EXPECT_EQ(mem.get16(a + 0xea), 48u);
    EXPECT_EQ(mem.get16(a + 0x00), 320u);
    EXPECT_EQ(mem.get16(a + 0x02), 240u);
    EXPECT_EQ(mem.get8(a + 0x08), 9u);
    EXPECT_EQ(mem.get32(a + 0x04), bits(90.0f)) << "kind 9 counts in row 0";
    EXPECT_EQ(mem.get8(a + 0x298), 38u);
    EXPECT_EQ(mem.get32(a + 0xb4), 0x00ffffffu);
    EXPECT_EQ(mem.get32(a + 0xa0), 0x8c12f154u);
    EXPECT_EQ(mem.get32(a + 0xa8), 1u);

    struct Case {
        u32 kind, expected;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0x82}, Case{3, 4}, Case{6, 9}}) {
        SCOPED_TRACE(c.kind);
        mem.put8(a + 0x08, 9);
        uni_creation_orientation(a, kFighter, c.kind);
        EXPECT_EQ(mem.get8(a + 0x08), c.expected);
    }
}

TEST_F(CreationTest, ProjectilesFillTheSideSlotsAndANinthIsRefused) {
    const u32 alloc[7] = {kFighterTask, 0x400, 0x8c095aa0, 0x8c096074, 0, 2, kFighter};
    for (u32 i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const u32 b = uni_8c0b13fc(alloc, &bridge);
        ASSERT_NE(b, 0u);
        const u32 a = mem.get32(b + 0x10);
        EXPECT_EQ(mem.get8(a + 0x5e4), i);
        EXPECT_EQ(mem.get32(gs::player_record(1) + 0xd0 + 4 * i), b);
        EXPECT_EQ(mem.get32(a + 0x5dc), b);
        EXPECT_EQ(mem.get32(gs::player_record(1) + 0xb0 + 4 * i), newest(20));
        EXPECT_EQ(mem.get16(a + 0x5e2), 0u) << "same side and slot as the parent";
    }
    EXPECT_EQ(uni_8c0b114c(kFighterD), 0u);
    EXPECT_EQ(uni_8c0b11a6(kFighterD), 0xffffffffu);
    EXPECT_EQ(uni_8c0b13fc(alloc, &bridge), 0u);
}

TEST_F(CreationTest, ProjectileWithoutOwnerWritesNoSlotWord) {
    const u32 slot_words = gs::player_record(0) + 0xb0;
    const std::vector<u8> before = mem.snapshot();
    const u32 alloc[7] = {0, 0x400, 0x8c095aa0, 0x8c096074, 0, 0, 0};
    const u32 b = uni_8c0b13fc(alloc, &bridge);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(mem.get8(mem.get32(b + 0x10) + 0x5e4), 0xffu);
    for (const ByteChange& change : mem.diff(before))
        EXPECT_FALSE(change.address >= slot_words && change.address < gs::player_record(3))
            << std::hex << change.address;
}

TEST_F(CreationTest, ProjectileOfAnotherSidesParentCarriesTheOwnerBits) {
    const u32 other = 0x8c3a4000, other_task = 0x8c3a5000;
    mem.put32(other + 0xdc, 0x100);  // side 0 slot 0
    mem.put32(other_task + 0x10, other);
    const u32 alloc[7] = {other_task, 0x400, 0x8c095aa0, 0x8c096074, 0, 0, kFighter};
    const u32 b = uni_8c0b13fc(alloc, &bridge);
    ASSERT_NE(b, 0u);
    const u32 a = mem.get32(b + 0x10);
    EXPECT_EQ(mem.get16(a + 0x5e2), (kFighterD & 0x3f) | 0x8000u);
    // An object created by it takes its cell number from those bits, not from its descriptor.
    mem.put32(a + 0xdc, 0x400);
    const u32 child = uni_8c0b16d4(std::array<u32, 6>{0, 0x800000, 0x8c096074, 0, 0, a}.data(), &bridge);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(mem.get8(mem.get32(child + 0x10) + 0x298), 26u);
}

TEST_F(CreationTest, RegistrationFillsTheObjectTableUpTo128) {
    const u32 object = 0x8c3a6000;
    mem.put32(object + 0xdc, 0x1000);
    mem.put32(0x8c217fcc, 127);
    EXPECT_EQ(uni_8c08d898(object, &bridge), 0x8c217fd0u);
    EXPECT_EQ(mem.get32(0x8c217fd0 + 4 * 127), object);
    EXPECT_EQ(uni_8c08d898(object, &bridge), 0u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 0x8c0950eeu) << "the stop loop";
    const std::pair<u32, u32> classes[] = {{0x1000, 0},   {0x1000000, 0}, {0x1001000, 1},
                                           {0x3000, 1},   {0x80, 1},      {0x2000000, 1}};
    for (const auto& [d, answer] : classes) EXPECT_EQ(uni_8c08d738(d), answer) << std::hex << d;
}

TEST_F(CreationTest, ClassTestAndRegistrationLeaveWhatTheirTwinsLeave) {
    for (u32 d : {0x1000u, 0x1000000u, 0x2000000u, 0x3000u, 0x100u, 0xffu}) {
        SCOPED_TRACE(d);
        expect_same([d] { return uni_8c08d738(d); }, fn_8c08d738, d);
    }
    const u32 object = 0x8c3a6000;
    mem.put32(object + 0xdc, 0x400);
    mem.put32(0x8c217fcc, 3);
    expect_same([&] { return uni_8c08d898(object, &bridge); }, fn_8c08d898, object);
}

TEST_F(CreationTest, SlotCountAndSearchAnswerWhatTheirTwinsAnswer) {
    const u32 side1 = gs::player_record(1) + 0xb0;
    for (u32 used : {0x00u, 0xffu, 0x7fu, 0x05u, 0x80u}) {
        SCOPED_TRACE(used);
        for (u32 i = 0; i < 8; ++i) mem.put32(side1 + 4 * i, (used >> i & 1) ? 0x8c5f0000 + 4 * i : 0);
        expect_same([] { return uni_8c0b114c(kFighterD); }, fn_8c0b114c, kFighterD);
        expect_same([] { return uni_8c0b11a6(kFighterD); }, fn_8c0b11a6, kFighterD);
    }
}

// The actor initialisation's callees that have no translation yet answer through their natives,
// so that the twin and the native differ only in the routines compared.
void stub_untranslated_resets(CalleeStubs& stubs) {
    const std::pair<u32, void (*)(u32)> resets[] = {
        {0x8c07f328, uni_8c07f328}, {0x8c0c5fe0, uni_8c0c5fe0}, {0x8c0dc5dc, uni_8c0dc5dc},
        {0x8c0e23bc, uni_8c0e23bc}};
    for (const auto& [address, reset] : resets) {
        StubResult s;
        s.action = [reset](sh4::Ctx& c, Memory&) { reset(c.r[4]); };
        stubs.stub(address, s);
    }
    StubResult number;
    number.action = [](sh4::Ctx& c, Memory&) { c.r[0] = uni_8c0cf0d8(c.r[4]); };
    stubs.stub(0x8c0cf0d8, number);
    StubResult cells;
    cells.action = [](sh4::Ctx& c, Memory&) { c.r[0] = uni_8c0cf110(c.r[4], c.r[5]); };
    stubs.stub(0x8c0cf110, cells);
}

TEST_F(CreationTest, ObjectSetUpAndPlacementLeaveWhatTheirTwinsLeave) {
    stub_untranslated_resets(stubs);
    const u32 task = 0x8c3a7000, record = 0x8c3a8000;
    // Owner words the object copies, distinct so that a wrong source shows.
    for (u32 off = 0x9c; off < 0xdc; off += 4) mem.put32(kFighter + off, 0x11110000 + off);
    mem.put32(kFighter + 0xe4, 0xabcd0000 | 0x25);
    mem.put32(kFighter + 0x04, bits(7.5f));
    mem.put32(0x8c0b0e08, bits(0.25f));
    mem.put8(kFighter + 0x5f1, 2);
    for (u32 k = 0; k < 3; ++k) {
        for (u32 i = 0; i < 40; i += 4) mem.put32(kFighter + 0x29c + 40 * k + i, 0x01020304 * (k + 1) + i);
    }
    struct Case {
        const char* what;
        u32 owner, kinds, tag;
    };
    const Case cases[] = {
        {"fighter-owned effect", kFighter, 0x1000, 0},
        {"projectile with a tag of side 2 slot 1", kFighter, 0x400, 0x8000 | 0x18},
        {"object of the fighter classes", kFighter, 0x8000, 0},
        {"no owner", 0, 0x1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_bytes(record, std::vector<u8>(1548, 0));
        mem.put32(task + 0x10, record);
        mem.put16(kFighter + 0x5e2, u16(c.tag));
        const ValueOutcome native = run_native([&] {
            uni_8c0b0ccc(task, c.owner, c.kinds, &bridge);
            return 0u;
        });
        const ValueOutcome twin = run_twin(fn_8c0b0ccc, task, c.owner, c.kinds);
        // The native section-10 operation keeps its locals in its own frame area.
        std::vector<ByteChange> native_ram;
        for (const ByteChange& b : native.ram) {
            if (b.address < kFrames || b.address >= kFrames + 0x200) native_ram.push_back(b);
        }
        EXPECT_EQ(native_ram, twin.ram);
    }
    mem.put16(record + 0x5ec, 1000);
    mem.put16(record + 0x5ee, 0xfff0);
    for (u8 facing : {0x00, 0x01, 0x02, 0x03}) {
        SCOPED_TRACE(facing);
        mem.put8(kFighter + 0x8c, facing);
        mem.put16(kFighter + 0x00, 32000);
        expect_same([&] { return uni_8c0b1370(record, kFighter); }, fn_8c0b1370, record, kFighter);
    }
    expect_same([&] { return uni_8c0b1370(0, kFighter); }, fn_8c0b1370, 0, kFighter);
    expect_same([&] { return uni_8c0b1370(record, 0); }, fn_8c0b1370, record, 0);
}

// The allocators against their twins: the same tasks from the same pool, the same record set up,
// placed and entered in the slot table (RAM effects outside the stack and the native frames).
TEST_F(CreationTest, AllocatorsLeaveWhatTheirTwinsLeave) {
    stub_untranslated_resets(stubs);
    struct Case {
        const char* what;
        bool projectile;
        std::vector<u32> block;  // the native's argument block: r4-r7, then the stacked words
    };
    const Case cases[] = {
        {"effect of the fighter", false, {kFighterTask, 0x1000, 0x8c096074, 5, 0xfffe, kFighter}},
        {"effect without owner", false, {0, 0x1000, 0x8c096074, 5, 0xfffe, 0}},
        {"projectile of the fighter", true, {kFighterTask, 0x400, 0x8c095aa0, 0x8c096074, 3, 2, kFighter}},
        {"projectile without owner", true, {0, 0x400, 0x8c095aa0, 0x8c096074, 3, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ValueOutcome native = run_native([&] {
            return c.projectile ? uni_8c0b13fc(c.block.data(), &bridge) : uni_8c0b16d4(c.block.data(), &bridge);
        });
        const std::vector<u8> before = mem.snapshot();
        for (int i = 0; i < 4; ++i) ctx.r[4 + i] = c.block[i];
        for (std::size_t i = 4; i < c.block.size(); ++i) mem.put32(ctx.r[15] + 4 * u32(i - 4), c.block[i]);
        ASSERT_TRUE(run(c.projectile ? fn_8c0b13fc : fn_8c0b16d4));
        EXPECT_EQ(ctx.r[0], native.result);
        std::vector<ByteChange> twin_ram, native_ram;
        for (const ByteChange& b : mem.diff(before)) {
            if (b.address < kStackTop - 0x10000 || b.address >= kStackTop + 0x10000) twin_ram.push_back(b);
        }
        for (const ByteChange& b : native.ram) {
            if (b.address < kFrames || b.address >= kFrames + 0x200) native_ram.push_back(b);
        }
        EXPECT_FALSE(twin_ram.empty());
        EXPECT_EQ(native_ram, twin_ram);
    }
}

}  // namespace
}  // namespace orvex::gen::test
