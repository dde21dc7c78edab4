// First-party reaction gates: every member over a grid of first parties (descriptor, box type,
// hit parameter, state bit 13, immunity bit 7, action class) against its row of the member
// table, the classification call it makes, and its frame.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/reaction_gates.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kNo = 0xffffffff;

enum Step { none, refuse_set, accept_set, accept_clear, refuse_clear };
enum Test { eq20, from30to60, bit5, bits4to6, no_class };

struct Member {
    sh4::GuestFn fn;
    u32 address;
    int group;
    Step state, immunity;
    Test test;
};

// The member table: group, state step, immunity step, class test.
const Member kMembers[] = {
    {fn_8c0b374c, 0x8c0b374c, 1, refuse_set, refuse_set, eq20},
    {fn_8c0b3826, 0x8c0b3826, 1, refuse_set, refuse_clear, eq20},
    {fn_8c0b3900, 0x8c0b3900, 1, refuse_set, none, eq20},
    {fn_8c0b39c2, 0x8c0b39c2, 1, accept_set, refuse_set, from30to60},
    {fn_8c0b3ab4, 0x8c0b3ab4, 1, refuse_set, refuse_clear, from30to60},
    {fn_8c0b3b98, 0x8c0b3b98, 1, accept_clear, none, from30to60},
    {fn_8c0b3c78, 0x8c0b3c78, 1, none, none, no_class},
    {fn_8c0b3cd0, 0x8c0b3cd0, 2, refuse_set, refuse_set, bit5},
    {fn_8c0b3da4, 0x8c0b3da4, 2, refuse_set, refuse_set, bit5},
    {fn_8c0b3e78, 0x8c0b3e78, 2, refuse_set, none, bit5},
    {fn_8c0b3f36, 0x8c0b3f36, 2, accept_clear, refuse_set, bits4to6},
    {fn_8c0b4014, 0x8c0b4014, 2, refuse_set, refuse_set, bits4to6},
    {fn_8c0b40e8, 0x8c0b40e8, 2, accept_clear, none, bits4to6},
    {fn_8c0b41b4, 0x8c0b41b4, 2, none, none, no_class},
    {fn_8c0b421c, 0x8c0b421c, 3, refuse_set, refuse_set, bit5},
    {fn_8c0b42f0, 0x8c0b42f0, 3, refuse_set, refuse_set, bit5},
    {fn_8c0b43c4, 0x8c0b43c4, 3, refuse_set, none, bit5},
    {fn_8c0b4482, 0x8c0b4482, 3, accept_clear, refuse_set, bits4to6},
    {fn_8c0b4560, 0x8c0b4560, 3, refuse_set, refuse_set, bits4to6},
    {fn_8c0b4634, 0x8c0b4634, 3, accept_clear, none, bits4to6},
    {fn_8c0b4700, 0x8c0b4700, 3, none, none, no_class},
};

struct Party {
    u32 descriptor;
    u8 type;
    u8 hit_param;
    bool state_bit;
    bool immune;
    u32 classification;  // r0 of the classification
};

bool accepts(Test t, u32 c) {
    switch (t) {
    case eq20: return c == 0x20;
    case from30to60: return c == 0x30 || c == 0x40 || c == 0x50 || c == 0x60;
    case bit5: return c == 0x20 || c == 0x30 || c == 0x60 || c == 0x70 || c == 0xa0 || c == 0xb0 ||
                      c == 0xe0 || c == 0xf0;
    case bits4to6: return c != 0x00 && c != 0x80;
    case no_class: return true;
    }
    return false;
}

// The answer the member table gives, and whether the classification is asked.
std::pair<u32, bool> expected(const Member& m, const Party& p) {
    if (p.descriptor & 0xc00) return {kNo, false};
    if (u8(p.type + 0xf1) <= 13) return {kNo, false};
    if (m.group == 2 && (p.hit_param & 4)) return {kNo, false};
    if (m.group == 3 && !(p.hit_param & 4)) return {kNo, false};
    if (m.test == no_class) return {0, false};
    if (m.state == refuse_set && p.state_bit) return {kNo, false};
    if (m.state == accept_set && p.state_bit) return {0, false};
    if (m.state == accept_clear && !p.state_bit) return {0, false};
    if (m.immunity == refuse_set && p.immune) return {kNo, false};
    if (m.immunity == refuse_clear && !p.immune) return {kNo, false};
    return {accepts(m.test, p.classification & 0xf0) ? 0 : kNo, true};
}

class ReactionGates : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kPairActors, kActor);
        mem.put32(kFirstParty + party::kBoxes, kActor + actor::kCollisionBoxes);
        mem.put16(kActor + actor::kCharId, 0xfff3);
        mem.put8(kActor + actor::kScriptByteF7, 0x85);
        mem.put16(kActor + actor::kActionId, 0x8001);
    }
    void lay_out(const Party& p) {
        mem.put32(kFirstParty + party::kDescriptor, p.descriptor);
        mem.put8(kFirstHitParam, p.hit_param);
        mem.put32(kActor + actor::kStateFlags490, p.state_bit ? 0xffffffff : 0xffffdfff);
        mem.put8(kActor + actor::kContactImmunity3a0, p.immune ? 0x80 : 0x7f);
        StubResult r;
        r.r0 = p.classification;
        stubs.stub(kActionClass, r);
        stubs.calls.clear();
    }
};

TEST_F(ReactionGates, EveryMemberAnswersAsItsRowSays) {
    std::vector<Party> parties;
    for (u32 descriptor : {0x0u, 0x400u, 0x800u, 0xfffff3ffu})
        parties.push_back({descriptor, 0x40, 0, false, false, 0x20});
    for (u8 type : {14, 15, 27, 28, 29, 0xff})
        for (u8 param : {0x00, 0x04})
            parties.push_back({0, type, param, false, false, 0x20});
    for (u8 param : {0xfb, 0x04})
        for (bool state : {false, true})
            for (bool immune : {false, true})
                for (u32 c : {0x20u, 0x40u, 0x70u, 0xffffff85u, 0x00u, 0x1au, 0xa0u})
                    parties.push_back({0, 0x40, param, state, immune, c});
    for (const Member& m : kMembers) {
        for (const Party& p : parties) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << m.address << " descriptor " << p.descriptor << " type "
                         << int(p.type) << " param " << int(p.hit_param) << " state "
                         << p.state_bit << " immune " << p.immune << " class "
                         << p.classification);
            lay_out(p);
            fill_registers();
            ctx.r[4] = 0x11;
            ctx.r[5] = u32(s32(s8(p.type)));
            ctx.r[6] = 0x22;
            const auto [answer, classified] = expected(m, p);
            ASSERT_TRUE(run(m.fn));
            ASSERT_EQ(ctx.r[0], answer);
            ASSERT_EQ(stubs.calls.size(), classified ? 1u : 0u);
            if (classified) {
                EXPECT_EQ(stubs.calls[0].pr, m.address + 0x94);
                EXPECT_EQ(stubs.calls[0].r[0], 0xfff3u);
                EXPECT_EQ(stubs.calls[0].r[1], 0xffffff85u);
                EXPECT_EQ(stubs.calls[0].r[2], 0xffff8001u);
            }
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
    }
}

TEST_F(ReactionGates, FramesOfTheThreeShapes) {
    // A classifying member of group 1: pr, then +7 r4, +6 r5, +5 r6, +4 t, +3 the class byte,
    // +2 the match flag.
    const Party pass{0, 0x40, 0x04, false, false, 0xffffff27};
    const auto arguments = [&] {
        ctx.r[4] = 0x11;
        ctx.r[5] = 0x40;
        ctx.r[6] = 0x22;
    };
    lay_out(pass);
    mem.put16(kStackTop - 12, 0x9999);
    arguments();
    ASSERT_TRUE(run(fn_8c0b374c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
    const u32 frame = kStackTop - 12;
    EXPECT_EQ(mem.get8(frame + 7), 0x11);
    EXPECT_EQ(mem.get8(frame + 6), 0x40);
    EXPECT_EQ(mem.get8(frame + 5), 0x22);
    EXPECT_EQ(mem.get8(frame + 4), u8(0x40 + 0xf1));
    EXPECT_EQ(mem.get8(frame + 3), 0x27);
    EXPECT_EQ(mem.get8(frame + 2), 1);
    EXPECT_EQ(mem.get16(frame), 0x9999);  // +0 and +1 unwritten
    // Group 3 keeps c at +3 and writes no flag.
    lay_out(pass);
    mem.put8(frame + 2, 0x55);
    arguments();
    ASSERT_TRUE(run(fn_8c0b4560));
    EXPECT_EQ(mem.get8(frame + 3), 0x20);
    EXPECT_EQ(mem.get8(frame + 2), 0x55);
    // The short group 1 member: 4 bytes, +0 t.
    arguments();
    ASSERT_TRUE(run(fn_8c0b3c78));
    EXPECT_EQ(mem.get8(kStackTop - 1), 0x11);
    EXPECT_EQ(mem.get8(kStackTop - 2), 0x40);
    EXPECT_EQ(mem.get8(kStackTop - 3), 0x22);
    EXPECT_EQ(mem.get8(kStackTop - 4), u8(0x40 + 0xf1));
    // The short members of groups 2 and 3: 8 bytes, no pr.
    mem.put32(kStackTop - 4, 0);
    mem.put32(kStackTop - 8, 0x99999999);
    arguments();
    ASSERT_TRUE(run(fn_8c0b4700));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kStackTop - 1), 0x11);
    EXPECT_EQ(mem.get8(kStackTop - 2), 0x40);
    EXPECT_EQ(mem.get8(kStackTop - 3), 0x22);
    EXPECT_EQ(mem.get8(kStackTop - 4), u8(0x40 + 0xf1));
    EXPECT_EQ(mem.get32(kStackTop - 8), 0x99999999u);
}

}  // namespace
}  // namespace orvex::gen::test
