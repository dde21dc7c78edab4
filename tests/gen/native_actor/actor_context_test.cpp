// The native actor context look-ups, the character-data getters, the fighter task step over
// recorded guest calls, and the two register-level bodies with their frames and cycles.

#include <map>

#include "gen/records/game_state.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kDataRowIndex = 0x8c35b058;
constexpr u32 kCharData = 0x8c35b1d8;
constexpr u32 kExternal = 0x8c300000;
constexpr u32 kAttributes = 0x8c301000;
constexpr u32 kTask = 0x8c310000;
constexpr u32 kActor = 0x8c311000;
constexpr u32 kStack = 0x8c320000;

// Descriptor of side s, slot t with extra bits.
constexpr u32 descriptor(u32 side, u32 slot, u32 bits = 0) { return bits | side << 2 | slot << 4; }
constexpr u32 team_slot(u32 side, u32 slot) { return 0x8c27cca0 + 0x1f8 * side + 0x20 * slot; }

class NativeActorTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        tavun::view::enter(mem);
        mem.put8(kDataRowIndex + 5, 3);  // selector 5: row 3
        mem.put32(kCharData + 152 * 3 + 0x44, kExternal);
        mem.put32(kCharData + 152 * 3 + 0x58, kAttributes);
    }
    static u32 invoke(void* user, u32 target, u32, u32 a0, u32, u32) {
        auto* self = static_cast<NativeActorTest*>(user);
        self->invoked.emplace_back(target, a0);
        const auto it = self->answers.find(target);
        return it == self->answers.end() ? 0 : it->second;
    }
    std::vector<std::pair<u32, u32>> invoked;
    std::map<u32, u32> answers;
    UniSec4Calls calls{invoke, this, nullptr, {0, 0}, nullptr, nullptr, 0};
};

TEST_F(NativeActorTest, ContextLookUps) {
    mem.put32(gs::player_record(1) + 0x68 + 8, kTask);  // side 1 slot 2
    mem.put32(kTask + 0x10, kActor);
    mem.put32(gs::player_record(0) + 0x54, 0x8c400000);
    mem.put32(gs::player_record(1) + 0x54, kTask);
    EXPECT_EQ(uni_8c0a377a(descriptor(1, 2, 0x8000)), kTask);
    EXPECT_EQ(uni_8c0a3806(descriptor(1, 2)), kActor);
    EXPECT_EQ(uni_8c0a3806_cycles, 40);
    EXPECT_EQ(uni_8c0a3806(descriptor(1, 1)), 0u);
    EXPECT_EQ(uni_8c0a3806_cycles, 38);
    EXPECT_EQ(uni_descriptor_opponent_context(descriptor(0, 1)), kTask);        // player 2's
    EXPECT_EQ(uni_descriptor_opponent_context(descriptor(1, 0)), 0x8c400000u);  // player 1's
    EXPECT_EQ(uni_8c0a3836(descriptor(0, 0)), kActor);
    EXPECT_EQ(uni_8c0a3836(descriptor(2, 0)), 0u);  // player 1 has no actor at 0x8c400010
    mem.put8(team_slot(1, 2) + 1, 0x85);
    EXPECT_EQ(uni_8c0a4a38(descriptor(1, 2)), 0xffffff85u);  // loaded signed
    mem.put8(team_slot(0, 1) + 1, 0x05);
    EXPECT_EQ(uni_8c0a4a38(descriptor(0, 1)), 5u);
}

TEST_F(NativeActorTest, AccumulatorAddHonoursBothJoinBits) {
    for (u8 join : {u8(0), u8(1), u8(2), u8(3)}) {
        SCOPED_TRACE(int(join));
        mem.put8(gs::kJoinBits, join);
        mem.put32(gs::player_record(2) + 0x44, 100);
        uni_8c0a5e94(2, u32(-30));
        EXPECT_EQ(mem.get32(gs::player_record(2) + 0x44), join == 3 ? 100u : 70u);
    }
}

TEST_F(NativeActorTest, CharacterDataGetters) {
    EXPECT_EQ(uni_8c0bca62(0x10005), kCharData + 152 * 3);
    EXPECT_EQ(uni_8c0bcee8(5), kExternal);
    EXPECT_EQ(uni_8c0bc748(5), kAttributes);
    mem.put_words(0x8c35bd38, {0x11, 0, 0, 0, 0x22, 0, 0x33});
    EXPECT_EQ(uni_8c0bc6d4(), 0x11u);
    EXPECT_EQ(uni_8c0bc714(), 0x22u);
    EXPECT_EQ(uni_8c0bc734(), 0x33u);
    // External parameters: entry 0 at +0x10, entry 1 absent.
    mem.put16(kExternal, 0x10);
    mem.put16(kExternal + 2, 0xffff);
    EXPECT_EQ(uni_8c0bcf20(0x105, 0), kExternal + 0x10);
    EXPECT_EQ(uni_8c0bcf20(5, 1), 0u);
    EXPECT_EQ(uni_8c0bcf20(6, 0), 0u);  // row 0 has no table
    const u32 row1 = kExternal + 0x10 + 18;
    mem.put8(row1 + 8, 0x80);   // column 9
    mem.put8(row1 + 11, 0x80);  // column 10
    mem.put16(row1 + 14, 0xfff0);
    mem.put16(row1 + 16, 0x0123);
    struct Case {
        u32 column, value;
    };
    for (const Case& c : {Case{9, 128}, Case{10, u32(-128)}, Case{14, u32(-16)}, Case{15, 0x123},
                          Case{16, 0}}) {
        EXPECT_EQ(uni_8c0bcfee(5, 1, c.column), c.value) << c.column;
    }
    mem.put16(kExternal, 0xffff);
    EXPECT_EQ(uni_8c0bcfee(5, 1, 9), 0u);
    // Attribute table: no 0xffff test on the part offset.
    mem.put16(kAttributes + 2, 0xffff);
    EXPECT_EQ(uni_8c0bd2ba(5, 1), kAttributes + 0xffff);
}

TEST_F(NativeActorTest, AttributeBytesOfFightersAndObjects) {
    // Fighter part [0] at +0x20: variant offsets {0x10, 0xffff}; object part [1] at +0x40.
    mem.put_bytes(kAttributes, {0x20, 0, 0x40, 0, 0x60, 0, 0x80, 0});
    mem.put16(kAttributes + 0x20, 0x10);
    mem.put16(kAttributes + 0x22, 0xffff);
    mem.put_bytes(kAttributes + 0x30, {7, 8, 9});
    mem.put_bytes(kAttributes + 0x40, {4, 5, 6});
    struct Case {
        const char* name;
        u32 descriptor, variant, element, part, value;
    };
    const Case cases[] = {
        {"fighter variant 0", 0x100, 0, 2, 0, 9},
        {"fighter variant 1 falls back to the first", 0x8000, 1, 1, 0, 8},
        {"object", 0x400, 0, 1, 0, 5},
        {"part 2", 0x100, 0, 0, 2, 0},
        {"neither class", 0x1803000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uni_8c0bd116(c.descriptor, 5, c.variant, c.element, c.part), c.value) << c.name;
    }
}

TEST_F(NativeActorTest, FighterTaskStep) {
    struct Case {
        const char* name;
        bool change;
        u16 action;
        u32 input;
        u32 flags;
        std::vector<u32> targets;
        u16 requested, override_action;
    };
    const Case cases[] = {
        {"character change", true, 0, 0xffff, 0,
         {0x8c0a377a, 0x8c0a4a38, 0x8c0bca62, 0x8c06e3a8, 0x8c076870, 0x8c0a4410, 0x8c075952},
         0x0042, 0x7777},
        {"change waits for action 0", true, 3, 0xffff, 0,
         {0x8c0a377a, 0x8c076870, 0x8c0a4410, 0x8c075952}, 0x7777, 0x7777},
        {"input action requested", false, 0, 0x10012, 0,
         {0x8c0a377a, 0x8c076870, 0x8c0a4410, 0x8c0a42c8, 0x8c06e3a8, 0x8c075952}, 0x12, 0x7777},
        {"input action as override", false, 0, 0x13, 0x20,
         {0x8c0a377a, 0x8c076870, 0x8c0a4410, 0x8c0a42c8, 0x8c075952}, 0x7777, 0x13},
    };
    const u32 d = descriptor(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        invoked.clear();
        mem.put32(kTask + 0x10, kActor);
        mem.put32(kActor + 0xdc, d);
        mem.put32(0x8c312000 + 0x10, kActor);  // the fighter context
        mem.put16(kActor + 0x00, 0x1234);
        mem.put32(kActor + 0x498, c.change ? 0x08000001 : 1);
        mem.put16(kActor + 0xec, c.action);
        mem.put32(kActor + 0xe0, 0xabc);
        mem.put16(kActor + 0xe8, 0x42);
        mem.put16(kActor + 0xf0, 0x7777);
        mem.put16(kActor + 0xf4, 0x7777);
        answers = {{0x8c0a377a, 0x8c312000}, {0x8c0a4a38, 0xffffff85}, {0x8c0bca62, 0x8c35b1d8},
                   {0x8c0a4410, c.input}, {0x8c0a42c8, c.flags}, {0x8c075952, 0x99}};
        EXPECT_EQ(uni_8c075a2c(kTask, &calls), 0x99u);
        std::vector<u32> targets;
        for (const auto& call : invoked) targets.push_back(call.first);
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(invoked.front().second, d);
        EXPECT_EQ(mem.get16(gs::player_record(1) + 0x1f0), 0x1234u);
        EXPECT_EQ(mem.get16(kActor + 0xf0), c.requested);
        EXPECT_EQ(mem.get16(kActor + 0xf4), c.override_action);
        if (c.change && c.action == 0) {
            EXPECT_EQ(mem.get32(kActor + 0xe4), 0xabcu);
            EXPECT_EQ(invoked[1].second, 0xabcu);
            EXPECT_EQ(mem.get16(kActor + 0xea), 0x85u);
            EXPECT_EQ(invoked[2].second, 0x85u);  // the low byte only, as a halfword
            EXPECT_EQ(mem.get32(kActor + 0x9c), 0x8c35b1d8u);
            EXPECT_EQ(mem.get32(kActor + 0x498), 1u);
        }
    }
    EXPECT_THROW(uni_8c075a2c(kTask, nullptr), std::logic_error);
    invoked.clear();
    answers = {{0x8c0dc6b4, 5}};
    EXPECT_EQ(uni_8c075952(kActor, &calls), 5u);
    EXPECT_EQ(invoked, (std::vector<std::pair<u32, u32>>{{0x8c0dc6b4, kActor}}));
}

TEST_F(NativeActorTest, TeamSlotHealthFrame) {
    mem.put16(team_slot(1, 2) + 8, 0xff9c);  // -100
    UniSec4Regs regs{};
    regs.r[4] = descriptor(1, 2, 0x8000);
    regs.r[15] = kStack;
    regs.pr = 0x8c0a0000;
    regs.cycles = 5;
    EXPECT_EQ(uni_8c0a3a18(&regs), 0xffffff9cu);
    EXPECT_EQ(regs.r[1], 64u);
    EXPECT_EQ(regs.r[2], 0x8c27cca0u);
    EXPECT_EQ(regs.r[3], 504u);
    EXPECT_EQ(regs.macl, 504u);
    EXPECT_EQ(regs.t, 0u);
    EXPECT_EQ(regs.r[15], kStack);
    EXPECT_EQ(regs.cycles, 35u);
    EXPECT_EQ(regs.pc, 0x8c0a0000u);
    EXPECT_EQ(mem.get32(kStack - 4), regs.r[4]);
    EXPECT_EQ(mem.get32(kStack - 8), 1u);
    EXPECT_EQ(mem.get32(kStack - 12), 2u);
    EXPECT_EQ(mem.get16(kStack - 18), 0xff9cu);
}

// A look-up callee standing in for 0x8c0bcf20 at register level.
struct LookUp {
    u32 answer;
    u32 cycles;
    bool leave_elsewhere = false;
    std::vector<u32> seen;  // target, r4, r5, pr
};
u32 look_up(void* user, u32 target, UniSec4Regs* regs) {
    auto* l = static_cast<LookUp*>(user);
    l->seen = {target, regs->r[4], regs->r[5], regs->pr};
    regs->r[0] = l->answer;
    regs->cycles += l->cycles;
    regs->pc = l->leave_elsewhere ? 0x8c000000 : regs->pr;
    return l->answer;
}

TEST_F(NativeActorTest, ExternalParameterElement) {
    constexpr u32 kEntry = 0x8c302000;
    mem.put16(kEntry + 2 * 3, 0xa1b2);
    struct Case {
        const char* name;
        u32 flags, entry, result, cycles;
    };
    const Case cases[] = {
        {"no entry", 0, 0, 0, 23},
        {"low byte", 0, kEntry, 0xb2, 17 + 10 + 6},
        {"high byte", 0x100, kEntry, 0xa1, 17 + 10 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookUp callee{c.entry, 4, false, {}};
        UniSec4Calls table{};
        table.user = &callee;
        table.invoke_regs = look_up;
        UniSec4Regs regs{};
        regs.r[4] = c.flags;
        regs.r[5] = 0x8005;
        regs.r[6] = 3;
        regs.r[15] = kStack;
        regs.pr = 0x8c0b0000;
        EXPECT_EQ(uni_8c0bcf8c(&regs, &table), c.result);
        EXPECT_EQ(callee.seen, (std::vector<u32>{0x8c0bcf20, 0xffff8005, 1, 0x8c0bcfa8}));
        EXPECT_EQ(regs.r[0], c.result);
        EXPECT_EQ(regs.t, c.entry == 0 ? 1u : (c.flags & 0x100 ? 0u : 1u));
        EXPECT_EQ(regs.cycles, c.cycles + 4);
        EXPECT_EQ(regs.r[15], kStack);
        EXPECT_EQ(regs.pr, 0x8c0b0000u);
        EXPECT_EQ(regs.pc, 0x8c0b0000u);
        EXPECT_EQ(mem.get32(kStack - 4), 0x8c0b0000u);
        EXPECT_EQ(mem.get32(kStack - 8), c.flags);
        EXPECT_EQ(mem.get16(kStack - 10), 0x8005u);
        EXPECT_EQ(mem.get8(kStack - 11), 3u);
        EXPECT_EQ(mem.get32(kStack - 16), c.entry);
    }
    LookUp away{kEntry, 4, true, {}};
    UniSec4Calls table{};
    table.user = &away;
    table.invoke_regs = look_up;
    UniSec4Regs regs{};
    regs.r[15] = kStack;
    uni_8c0bcf8c(&regs, &table);
    EXPECT_EQ(regs.pc, 0x8c000000u);  // left as the callee left it
    EXPECT_THROW(uni_8c0bcf8c(&regs, nullptr), std::logic_error);
}

}  // namespace
}  // namespace orvex::gen::test
