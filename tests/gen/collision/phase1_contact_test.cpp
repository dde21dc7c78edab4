// Phase 1 contact test: contact codes through a synthetic character section, levels against
// the guard bits and a pending contact, the rule dispatch, the filled PendingContact, and the
// six rule routines over the defender's body box type and guard flags.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/phase1_contact.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kX = 0x8c400000;  // box owner: side 1, slot 2
constexpr u32 kY = 0x8c410000;  // defender: side 0, slot 1
constexpr u32 kRecord = 0x8c420000;
constexpr u32 kCodes = 0x8c430000;
constexpr u32 kSectionRead = 0x8c0bc7f0;
constexpr u32 kRules = 0x8c530000;  // rule n at kRules + 0x10 n
constexpr u32 kBox = kX + actor::kCollisionBoxes + 10 * 5;

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class Phase1Contact : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n < 64; ++n) mem.put32(kPhase1Rules + 4 * n, kRules + 0x10 * n);
        mem.put32(kX + actor::kDescriptor, 0x8000 | 1 << 2 | 2 << 4);
        mem.put16(kX + actor::kCharId, 0xff21);
        mem.put8(kX + actor::kFacing, 0x02);
        mem.put8(kBox + box::kFlags, 0x81);
        mem.put8(kBox + box::kHitParam, 0x33);
        mem.put32(kFirstParty + party::kDescriptor, 0x11111111);
        mem.put32(kSecondParty + party::kDescriptor, 0x22222222);
        stubs.stub(kSectionRead, answer(kCodes));
    }
    void lay_out(u8 type, u8 code, u32 y_descriptor, u8 guard, u8 taken, u8 pending_level) {
        mem.put8(kBox + box::kType, type);
        mem.put8(kCodes + u8(type - 1), code);
        mem.put32(kY + actor::kDescriptor, y_descriptor);
        mem.put8(kY + kLevelGuard283, guard);
        for (u32 i = 0; i < pending::kSize; ++i) mem.put8(kRecord + i, 0xee);
        mem.put8(kRecord + pending::kTaken, taken);
        mem.put8(kRecord + pending::kLevel, pending_level);
    }
};

TEST_F(Phase1Contact, CodesLevelsGuardsAndRules) {
    struct Case {
        const char* what;
        u8 type, code;
        u32 y_descriptor;
        u8 guard, taken, pending_level;
        u32 rule_answer;
        int rule;  // -1: no rule asked
        u32 r0;
        u8 level;
    };
    const u32 fighter = 0x100 | 0 << 2 | 1 << 4;
    const Case cases[] = {
        {"type 0", 0, 1, fighter, 0, 0, 0, 1, -1, 0, 0},
        {"type 17", 17, 1, fighter, 0, 0, 0, 1, -1, 0, 0},
        {"no controller bits", 3, 1, 0x400, 0, 0, 0, 1, -1, 0, 0},
        {"code 3: level 2 rule 0, guarded", 3, 3, fighter, 0x04, 0, 0, 1, -1, 0, 0},
        {"code 23: level 2 rule 5 ignores the guard", 3, 23, fighter, 0x04, 0, 0, 1, 5, 1, 2},
        {"code 0: level 0xff, never guarded", 16, 0, fighter, 0x0f, 0, 0, 1, 0, 1, 0xff},
        {"lower than the pending level", 3, 1, fighter, 0, 1, 2, 1, -1, 0, 0},
        {"equal to the pending level replaces", 3, 7, fighter, 0, 1, 2, 1, 1, 1, 2},
        {"0xff pending beats level 3", 3, 4, fighter, 0, 1, 0xff, 1, -1, 0, 0},
        {"a free record with any level", 3, 4, fighter, 0, 0, 0xff, 1, 0, 1, 3},
        {"rule refuses", 1, 9, fighter, 0, 0, 0, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay_out(c.type, c.code, c.y_descriptor, c.guard, c.taken, c.pending_level);
        for (u32 n = 0; n < 16; ++n) stubs.stub(kRules + 0x10 * n, answer(c.rule_answer));
        stubs.calls.clear();
        ctx.r[4] = kX;
        ctx.r[5] = kY;
        ctx.r[6] = kRecord;
        ctx.r[7] = 0x105;
        ASSERT_TRUE(run(fn_8c0b1dac));
        EXPECT_EQ(ctx.r[0], c.r0);
        std::vector<u32> rules;
        for (const StubCall& call : stubs.calls)
            if (call.target != kSectionRead) rules.push_back(call.target);
        const std::vector<u32> asked =
            c.rule < 0 ? std::vector<u32>{} : std::vector<u32>{kRules + 0x10 * u32(c.rule)};
        EXPECT_EQ(rules, asked);
        if (c.r0 == 0) {
            EXPECT_EQ(mem.get8(kRecord + pending::kTaken), c.taken);
            EXPECT_EQ(mem.get8(kRecord + pending::kMade), 0xee);
            continue;
        }
        EXPECT_EQ(mem.get8(kRecord + pending::kTaken), 1);
        EXPECT_EQ(mem.get8(kRecord + pending::kLevel), c.level);
        EXPECT_EQ(mem.get8(kRecord + 2), 0xee);  // not written
        EXPECT_EQ(mem.get8(kRecord + pending::kSide), 0);
        EXPECT_EQ(mem.get8(kRecord + pending::kSlot), 1);
        EXPECT_EQ(mem.get8(kRecord + pending::kOtherSide), 1);
        EXPECT_EQ(mem.get8(kRecord + pending::kOtherSlot), 2);
        struct Image {
            u32 at, descriptor, actor;
        };
        for (const Image& im : {Image{kRecord + pending::kReceived, 0x11111111, kX},
                                Image{kRecord + pending::kMade, 0x22222222, kY}}) {
            EXPECT_EQ(mem.get8(im.at + 0), 2);
            EXPECT_EQ(mem.get8(im.at + 1), u8(c.type - 1));
            EXPECT_EQ(mem.get8(im.at + 2), 0xc1);  // bit 6 from the facing
            EXPECT_EQ(mem.get8(im.at + 3), 0x33);
            EXPECT_EQ(mem.get32(im.at + 4), im.descriptor);
            EXPECT_EQ(mem.get32(im.at + 8), im.actor);
            EXPECT_EQ(mem.get8(im.at + 12), u8(c.type - 1));
            EXPECT_EQ(mem.get8(im.at + 13), 0xc1);
            EXPECT_EQ(mem.get16(im.at + 14), 0xeeee);
        }
        EXPECT_EQ(mem.get8(kBox + box::kFlags), 0x81);  // the box itself keeps its flags
    }
}

TEST_F(Phase1Contact, FacingClearClearsTheMirroredBitOfTheCopies) {
    lay_out(3, 21, 0x200, 0, 0, 0);
    mem.put8(kX + actor::kFacing, 0xfd);
    mem.put8(kBox + box::kFlags, 0x40);
    stubs.stub(kRules + 0x10 * 5, answer(1));
    ctx.r[4] = kX;
    ctx.r[5] = kY;
    ctx.r[6] = kRecord;
    ctx.r[7] = 5;
    ASSERT_TRUE(run(fn_8c0b1dac));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(kRecord + pending::kReceived + 2), 0x00);
    EXPECT_EQ(stubs.calls_to(kSectionRead)[0].r[0], 0xffffff21u);
    EXPECT_EQ(stubs.calls_to(kSectionRead)[0].r[1], 3u);
}

TEST_F(Phase1Contact, RuleRoutines) {
    struct Case {
        sh4::GuestFn fn;
        u8 body_type;
        u32 flags;
        u32 r0;
    };
    const Case cases[] = {
        {fn_8c0b1c98, 0, 0, 1},       {fn_8c0b1c98, 1, 0xffffffe7, 1}, {fn_8c0b1c98, 2, 0, 0},
        {fn_8c0b1c98, 0, 0x08, 0},    {fn_8c0b1cd8, 0, 0, 1},          {fn_8c0b1cd8, 1, 0, 0},
        {fn_8c0b1cd8, 0, 0x10, 0},    {fn_8c0b1d0e, 1, 0, 1},          {fn_8c0b1d0e, 0, 0, 0},
        {fn_8c0b1d0e, 1, 0x18, 0},    {fn_8c0b1d46, 2, 0x18, 1},       {fn_8c0b1d46, 1, 0, 0},
        {fn_8c0b1d6e, 0xff, 0x18, 1}, {fn_8c0b1d84, 0, 0x10, 1},
        {fn_8c0b1d84, 0, 0xffffffe7, 0},
    };
    stubs.allow(0x8c0b1c98);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.body_type) << " " << std::hex << c.flags);
        mem.put8(kY + kBodyBoxType, c.body_type);
        mem.put32(kY + actor::kActionFlags494, c.flags);
        ctx.r[4] = kX;
        ctx.r[5] = kY;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
