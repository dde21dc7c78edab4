// The object contact result step: a taken hit, a given hit through a reaction item (each item
// class), a flip contact with its tag, event and hand-over, and the common end's admission check
// on the whole kind byte; both records cleared whenever either was pending.
#include <gtest/gtest.h>

#include "gen/tavun_part_10/object_contact.h"
#include "tests/gen/projectiles/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kClassNote = 0x8c075974, kBookReset = 0x8c0ac774, kSpecialNote = 0x8c0ac848,
              kEndNote = 0x8c0ac80c, kClear = 0x8c0ac8a4, kSpecialCheck = 0x8c0ac4c2,
              kReaction = 0x8c0ac53c, kAdmission = 0x8c0ac994, kRowMove = 0x8c08d528,
              kEvent = 0x8c0a2060, kFighterSwitch = 0x8c06e3a8, kObjectSwitch = 0x8c06eae4,
              kObjectSwitch3 = 0x8c06e788, kHandOver = 0x8c0b11fe;
constexpr u32 kObject = 0x8c530000, kOther = 0x8c540000, kFighter = 0x8c550000,
              kFighterTask = 0x8c556000;
constexpr u32 kObjectD = 0x400 | 2 << 2 | 1 << 4;  // side 2, slot 1

class ObjectContact : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        for (u32 a : {kClassNote, kBookReset, kSpecialNote, kEndNote, kClear, kRowMove, kEvent,
                      kFighterSwitch, kObjectSwitch, kObjectSwitch3, kHandOver}) {
            stubs.stub(a);
        }
        stubs.stub(kSpecialCheck, returns(0));
        stubs.stub(kAdmission, returns(0));
        mem.put32(kObject + actor::kDescriptor, kObjectD);
        mem.put8(kObject + 0x5f0, 5);
        mem.put8(kObject + actor::kFacing, 0x3c);
        mem.put8(kObject + actor::kProjectileSlot, 3);
        mem.put32(kOther + actor::kDescriptor, 0x100 | 1 << 2);
        mem.put32(game_state::player_record(2) + game_state::kFighterContext + 4, kFighterTask);
        mem.put32(kFighterTask + task::kData, kFighter);
    }
    void given(u8 kind, u8 code) {
        mem.put8(kObject + 0x35c, 1);
        mem.put8(kObject + 0x35d, kind);
        mem.put32(kObject + 0x364, kOther);
        mem.put8(kObject + 0x368, code);
    }
    // The item word and action the reaction look-up answers.
    void reaction(u16 item, u16 action) {
        StubResult s;
        s.action = [item, action](sh4::Ctx& c, Memory& m) {
            m.write16(c.r[7], item);
            c.r[0] = u32(s32(s16(action)));
        };
        stubs.stub(kReaction, s);
    }
    void step() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kObject;
        before_ = regs();
        ASSERT_TRUE(run(fn_8c0b08a0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << n;
        EXPECT_EQ(ctx.pr, before_.pr);
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    u32 flags494() const { return mem.get32(kObject + actor::kActionFlags494); }
    sh4::Ctx before_;
};

TEST_F(ObjectContact, NothingPendingChangesNothing) {
    mem.clear_logs();
    step();
    EXPECT_TRUE(stubs.calls.empty());
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
}

TEST_F(ObjectContact, ATakenHitWinsOverAGivenOne) {
    given(5, 0);
    mem.put8(kObject + 0x36c, 1);
    mem.put32(kObject + 0x374, 0x8c560000);
    mem.put32(kObject + actor::kObjectFlags530, 0x10);
    mem.put16(kObject + actor::kBits534, 0x7777);
    step();
    EXPECT_EQ(targets(), (std::vector<u32>{kClassNote, kBookReset, kSpecialNote, kClear}));
    for (const StubCall& c : stubs.calls) EXPECT_EQ(c.r[0], kObject);
    EXPECT_EQ(mem.get32(kObject + actor::kWord518), 0x8c560000u);
    EXPECT_EQ(mem.get8(kObject + 0x5f0), 4u);
    EXPECT_EQ(flags494(), 1u);
    EXPECT_EQ(mem.get32(kObject + actor::kObjectFlags530), 0x11u);
    EXPECT_EQ(mem.get16(kObject + actor::kBits534), 0u);
}

TEST_F(ObjectContact, AReactionItemStartsAnActionByItsClass) {
    struct Case {
        const char* what;
        u16 item, action;
        u32 switcher, actor;  // 0: no action
    };
    const Case cases[] = {
        {"class 0: the side's fighter", 0x0012, 0x0107, kFighterSwitch, kFighter},
        {"class 1: the object", 0x4012, 0x0108, kObjectSwitch, kObject},
        {"class 2: the object", 0x8012, 0x0109, kObjectSwitch, kObject},
        {"class 3: the object, other update", 0xc012, 0x010a, kObjectSwitch3, kObject},
        {"no action", 0x4012, 0xffff, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        given(26, 115);  // a flip kind, but a reaction code: never flipped
        mem.put32(kObject + actor::kActionFlags494, 0);
        mem.put16(kFighter + 0xf0, 0xffff);
        mem.put16(kObject + 0xf0, 0xffff);
        reaction(c.item, c.action);
        step();
        std::vector<u32> expected = {kClassNote, kBookReset, kRowMove, kSpecialCheck, kReaction};
        if (c.switcher) expected.push_back(c.switcher);
        for (u32 t : {kEndNote, kClear}) expected.push_back(t);  // kind 26: no admission check
        EXPECT_EQ(targets(), expected);
        const StubCall look_up = stubs.calls_to(kReaction)[0];
        EXPECT_EQ(look_up.r[0], kObject);
        EXPECT_EQ(look_up.r[1], 0u);
        EXPECT_EQ(look_up.r[2], 3u);
        if (c.switcher) {
            EXPECT_EQ(stubs.calls_to(c.switcher)[0].r[0], c.actor);
            EXPECT_EQ(mem.get16(c.actor + 0xf0), c.action);
        }
        EXPECT_EQ(mem.get8(kObject + actor::kFacing), 0x3cu);
        EXPECT_EQ(mem.get32(kObject + actor::kWord51c), kOther);
        EXPECT_EQ(stubs.calls_to(kRowMove)[0].r[0], kObjectD);
    }
    // An admitted special kind skips the look-up.
    given(28, 112);
    stubs.stub(kSpecialCheck, returns(2));
    step();
    EXPECT_TRUE(stubs.calls_to(kReaction).empty());
    EXPECT_EQ(stubs.calls_to(kSpecialCheck)[0].r[1], 28u);
}

TEST_F(ObjectContact, AFlipContactTurnsTagsAndHandsOver) {
    struct Case {
        const char* what;
        u16 tag;
        u8 other_state;
        u16 tag_after;
        u8 state_after;
        bool event;
    };
    const Case cases[] = {
        {"untagged, no event", 0, 0x18, 0x8000 | (kObjectD & 0x3f), 0x18, false},
        {"tagged earlier, event pending", 0x8005, 0x1a, 0x8005, 0x02, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        given(0x80 | 25, 3);
        mem.put8(kObject + actor::kFacing, 0x3e);
        mem.put16(kObject + actor::kContactTag, c.tag);
        mem.put8(kOther + 0x59c, c.other_state);
        mem.put32(kOther + 0x5a4, 0x12345678);
        mem.put32(kObject + actor::kActionFlags494, 0);
        step();
        std::vector<u32> expected = {kClassNote, kBookReset, kRowMove};
        if (c.event) expected.push_back(kEvent);
        for (u32 t : {kHandOver, kEndNote, kClear}) expected.push_back(t);
        EXPECT_EQ(targets(), expected);
        EXPECT_EQ(mem.get8(kObject + actor::kFacing), 0x3cu);
        EXPECT_EQ(mem.get16(kObject + actor::kContactTag), c.tag_after);
        EXPECT_EQ(mem.get8(kOther + 0x59c), c.state_after);
        if (c.event) {
            EXPECT_EQ(stubs.calls_to(kEvent)[0].r[0], 0x12345678u);
            EXPECT_EQ(stubs.calls_to(kEvent)[0].r[1], kOther);
        }
        const StubCall hand_over = stubs.calls_to(kHandOver)[0];
        EXPECT_EQ(hand_over.r[0], kObjectD);
        EXPECT_EQ(hand_over.r[1], 3u);
        EXPECT_EQ(hand_over.r[2], 0x100u | 1 << 2);
        EXPECT_EQ(flags494(), 0x200000u);
        EXPECT_EQ(mem.get8(kObject + 0x5f0), 5u);  // a flip does not count down
    }
}

TEST_F(ObjectContact, TheCommonEndChecksAdmissionOnTheWholeKindByte) {
    struct Case {
        const char* what;
        u8 kind;
        u32 other_d;
        u32 admitted;
        bool checked;
        u32 flags;
    };
    const Case cases[] = {
        {"controlled other, kind 5, refused", 5, 0x100, 0, true, 0x80000},
        {"controlled other, kind 5, admitted", 5, 0x8000, 1, true, 0},
        {"kind 20", 20, 0x200, 0, false, 0x100000},
        {"kind byte 0x85 counts as 133", 0x85, 0x100, 0, true, 0x80000},
        {"uncontrolled other", 5, 0x400, 0, false, 0x100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        given(c.kind, 0);
        mem.put32(kOther + actor::kDescriptor, c.other_d);
        mem.put32(kObject + actor::kActionFlags494, 0);
        mem.put8(kObject + 0x5f0, 5);
        stubs.stub(kAdmission, returns(c.admitted));
        step();
        EXPECT_EQ(stubs.calls_to(kAdmission).size(), c.checked ? 1u : 0u);
        if (c.checked) {
            const StubCall check = stubs.calls_to(kAdmission)[0];
            EXPECT_EQ(check.r[0], kOther);
            EXPECT_EQ(check.r[1], kObject);
            EXPECT_EQ(check.r[2], c.kind);
        }
        EXPECT_EQ(flags494(), c.flags);
        EXPECT_EQ(mem.get8(kObject + 0x5f0), 4u);
        EXPECT_EQ(stubs.calls.back().target, kClear);
        EXPECT_EQ(mem.get8(kObject + 0x28a), 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
