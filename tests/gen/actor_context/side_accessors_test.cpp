// Yes-or-no team-switch conditions, the timer test, the counter with its ceiling and the team
// member's character byte.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/side_accessors.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kSide = 1;
constexpr u32 task(u32 slot) { return 0x8c310000 + 0x100 * slot; }
constexpr u32 member(u32 slot) { return 0x8c410000 + 0x1000 * slot; }

class SideAccessors : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0a3bbe);
        mem.put32(kActor + actor::kDescriptor, kSide << 2 | 0x100);
        mem.put8(player_word(kSide, gs::kSize), 3);
        for (u32 slot = 0; slot < 3; ++slot) {
            mem.put32(player_word(kSide, gs::kFighterContext) + 4 * slot, task(slot));
            mem.put32(task(slot) + kTaskData, member(slot));
        }
    }
    u32 call(sh4::GuestFn fn, u32 r4) {
        ctx.r[4] = r4;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(SideAccessors, SwitchConditions) {
    struct Case {
        const char* what;
        u32 f49c, fight;
        u8 size;
        u8 out;  // members out, from slot 2 down
        u16 timer;
        u32 r479c, r4850;
    };
    const Case cases[] = {
        {"all clear, timer 0", 0, 0, 3, 0, 0, 1, 1},
        {"timer 1", 0, 0, 3, 0, 1, 0, 0},
        {"timer -1", 0, 0, 3, 0, 0xffff, 1, 1},
        {"bit 21 only", 0x200000, 0, 3, 0, 0, 1, 0},
        {"bit 20 only", 0x100000, 0, 3, 0, 0, 0, 1},
        {"fight bit 8", 0, 0x100, 3, 0, 0, 0, 0},
        {"fight bit 18", 0, 0x40000, 3, 0, 0, 1, 1},
        {"team of one", 0, 0, 1, 0, 0, 0, 0},
        {"one member left", 0, 0, 3, 2, 0, 0, 0},
        {"two members left", 0, 0, 3, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + kActionFlags49c, c.f49c);
        mem.put32(kFightFlags, c.fight);
        mem.put8(player_word(kSide, gs::kSize), c.size);
        for (u32 slot = 0; slot < 3; ++slot)
            mem.put8(member(slot) + kFlags4f0, slot + c.out >= 3 ? 0x80 : 0);
        mem.put16(player_word(kSide, kTimer2c), c.timer);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(fn_8c0a479c, kActor), c.r479c);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(call(fn_8c0a4850, kActor), c.r4850);
    }
}

TEST_F(SideAccessors, TimerCounterAndCharacter) {
    struct Timer {
        u16 value;
        u32 r0;
    };
    for (const Timer& t : {Timer{0, 1}, Timer{1, 0}, Timer{0x8000, 1}, Timer{0x7fff, 0}}) {
        mem.put16(player_word(3, kTimer2c), t.value);
        EXPECT_EQ(call(fn_8c0a4910, 3 << 2 | 0x30), t.r0) << t.value;
    }
    struct Counter {
        u16 from, to;
    };
    for (const Counter& c : {Counter{0, 1}, Counter{98, 99}, Counter{99, 99}, Counter{0xffff, 0},
                             Counter{0x8000, 99}}) {
        mem.put16(player_word(2, kCount14), c.from);
        call(fn_8c0a49ec, 0x302);  // the low byte is the side
        EXPECT_EQ(mem.get16(player_word(2, kCount14)), c.to) << c.from;
    }
    mem.put8(team_slot(1, 2) + kSlotCharId, 0xff);
    EXPECT_EQ(call(fn_8c0a4a38, 0x124), 0xffffffffu);  // sign-extended
    mem.put8(team_slot(0, 1) + kSlotCharId, 0x21);
    EXPECT_EQ(call(fn_8c0a4a38, 0x310), 0x21u);
}

}  // namespace
}  // namespace orvex::gen::test
