// The action branch evaluation: the order of the branch groups, the early exit on the actor's
// own flag, taken bits for the restart word, the calls it makes and the frame it keeps.
#include "gen/tavun_part_09/action_branches.h"

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/action_branches.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kActor = 0x8c300000;
constexpr u32 kOwner = 0x8c301000;
constexpr u32 kOpponent = 0x8c302000;
constexpr u32 kRange0 = 0x8c303000;
constexpr u32 kRange1 = 0x8c303010;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kBelowTop = 0x8c097b00;
constexpr u32 kAboveBottom = 0x8c097924;
constexpr u32 kBehind = 0x8c09798e;
constexpr u32 kInFront = 0x8c097a48;
constexpr u32 kNear = 0x8c097b6a;
constexpr u32 kBeyond = 0x8c097c3e;
constexpr u32 kConditions[] = {kBelowTop, kAboveBottom, kBehind, kInFront, kNear, kBeyond};

// The action word of flag branch i is 0x100 + i, of bound branch k 0x200 + k, of range branch j
// 0x300 + j, unless a case overrides it.
struct Word {
    u32 address;
    u16 value;
};

struct Case {
    const char* what;
    u32 descriptor;
    u32 flags;        // the actor's action_flags_494
    u32 owner_flags;
    u32 branch_bits;  // before
    u16 bound_bits;
    u32 range_bits;
    std::vector<u32> holding;  // conditions that answer 1
    std::vector<Word> words;
    u32 result;
    u32 branch_after;
    u16 bound_after;
    u32 range_after;
    std::vector<u32> calls;  // in order
};

class ActionBranches : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    }

    void prepare(const Case& c) {
        mem.record(kActor)
            .word(kDescriptor, c.descriptor)
            .word(kActionFlags494, c.flags)
            .word(kBranchBits410, c.branch_bits)
            .half(kBoundBits46c, c.bound_bits)
            .word(kRangeBits470, c.range_bits)
            .word(kRangeResults474, 0x3)
            .word(kRangeBranches478, kRange0)
            .word(kRangeBranches478 + 4, kRange1);
        mem.put32(kOwner + kActionFlags494, c.owner_flags);
        for (u32 i = 0; i < kBranchCount; ++i) mem.put16(kActor + kBranchActions414 + 2 * i, 0x100 + i);
        for (u32 k = 0; k < kBoundBranchCount; ++k) {
            const u32 entry = kActor + kBoundBranches43c + kBoundBranchSize * k;
            mem.put16(entry + kBoundAction, u16(0x200 + k));
            mem.put16(entry + kBoundSelector, u16(k & 1));
            mem.put16(entry + kBoundDistance, u16(0xfff0 + k));
        }
        mem.put16(kRange0, 0x300);
        mem.put16(kRange1, 0x301);
        for (const Word& w : c.words) mem.put16(w.address, w.value);
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kOpponentLookup, returns(kOpponent));
        for (u32 target : kConditions) {
            bool holds = false;
            for (u32 h : c.holding) holds = holds || h == target;
            stubs.stub(target, returns(holds ? 1 : 0));
        }
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }

    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

constexpr u32 kEffect = 0x1000;  // a descriptor class whose owner branches are tested
constexpr u32 kMinus1 = 0xffffffff;
constexpr u32 kBoundWord = kActor + kBoundBranches43c;

TEST_F(ActionBranches, EvaluatesTheGroupsInOrder) {
    const std::vector<u32> all_bounds = {kOwnerLookup, kNear, kBeyond,
                                         kBelowTop, kAboveBottom, kBehind, kInFront,
                                         kOpponentLookup, kBelowTop, kOpponentLookup,
                                         kAboveBottom, kOpponentLookup, kBehind,
                                         kOpponentLookup, kInFront};
    const Case cases[] = {
        {"nothing armed: stale bits cleared, the owner still looked up", 0, 0, 0, 0xf001f800,
         0xff00, 0, {}, {}, kMinus1, 0, 0, 0, {kOwnerLookup}},
        {"flag branch 0", 0, 0x1, 0, 0x1, 0, 0, {}, {}, 0x100, 0x1, 0, 0, {kOwnerLookup}},
        {"own 0x8000000 exits before flag branch 3", 0, 0x8020000, 0, 0x8, 0, 0,
         {}, {}, kMinus1, 0x8, 0, 0, {kOwnerLookup}},
        {"flag branch 3 refused by 0x200000", 0, 0x220000, 0, 0x8, 0, 0, {}, {}, kMinus1, 0x8,
         0, 0, {kOwnerLookup}},
        {"flag branch 3 holds", 0, 0x20000, 0, 0x8, 0, 0, {}, {}, 0x103, 0x8, 0, 0,
         {kOwnerLookup}},
        {"branch 10 comes before branch 9", 0, 0x300000, 0, 0x600, 0, 0, {}, {}, 0x10a, 0x600, 0,
         0, {kOwnerLookup}},
        {"owner branches skipped for a fighter", 0, 0, 0x1, 0x10, 0, 0, {}, {}, kMinus1, 0x10, 0,
         0, {kOwnerLookup}},
        {"owner branch 4 taken despite the actor's 0x8000000", kEffect, 0x8000000, 0x1, 0x11, 0,
         0, {}, {}, 0x104, 0x11, 0, 0, {kOwnerLookup}},
        {"owner branch 7 ignores the owner's 0x8000000", kEffect, 0, 0x8020000, 0x80, 0, 0, {},
         {}, 0x107, 0x80, 0, 0, {kOwnerLookup}},
        {"own 0x8000000 stops every later group", 0, 0x8000001, 0, 0x1, 0xff, 0x3,
         {kNear, kBeyond, kBelowTop}, {}, kMinus1, 0x1, 0xff, 0, {kOwnerLookup}},
        {"restart word: taken bit, -1, nothing later tested", 0, 0x200, 0, 0x2, 0xff, 0x3,
         {kNear}, {{kActor + kBranchActions414 + 2, 0xffff}}, kMinus1, 0x40002, 0xff, 0,
         {kOwnerLookup}},
        {"restart word of branch 9 sets its taken bit too", 0, 0x100000, 0, 0x200, 0, 0, {},
         {{kActor + kBranchActions414 + 18, 0xffff}}, kMinus1, 0x4000200, 0, 0, {kOwnerLookup}},
        {"range 1 after range 0 fails; a word of 0x8000 sign-extends", 0, 0, 0, 0, 0, 0x3,
         {kBeyond}, {{kRange1, 0x8000}}, 0xffff8000, 0, 0, 0, {kOwnerLookup, kNear, kBeyond}},
        {"range 0 restart word", 0, 0, 0, 0, 0, 0x1, {kNear}, {{kRange0, 0xffff}}, kMinus1, 0, 0,
         0x1, {kOwnerLookup, kNear}},
        {"bound branch 1 of the actor", 0, 0, 0, 0, 0x2, 0, {kAboveBottom}, {}, 0x201, 0, 0x2, 0,
         {kOwnerLookup, kAboveBottom}},
        {"bound branch 5 looks the opponent up once", 0, 0, 0, 0, 0x20, 0, {kAboveBottom}, {},
         0x205, 0, 0x20, 0, {kOwnerLookup, kOpponentLookup, kAboveBottom}},
        {"bound branch 3 restart word", 0, 0, 0, 0, 0x8, 0, {kInFront},
         {{kBoundWord + 18, 0xffff}}, kMinus1, 0, 0x808, 0, {kOwnerLookup, kInFront}},
        {"everything armed, nothing holds", kEffect, 0, 0, 0x7ff, 0xff, 0x3, {}, {}, kMinus1,
         0x7ff, 0xff, 0, all_bounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(c);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c09df02));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kActor + kBranchBits410), c.branch_after);
        EXPECT_EQ(mem.get16(kActor + kBoundBits46c), c.bound_after);
        EXPECT_EQ(mem.get32(kActor + kRangeResults474), c.range_after);
        EXPECT_EQ(call_targets(), c.calls);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        EXPECT_EQ(mem.get32(kStackTop - 8), kActor);
        EXPECT_EQ(mem.get32(kStackTop - 12), kActor);
        EXPECT_EQ(mem.get32(kStackTop - 16), kOwner);
    }
}

TEST_F(ActionBranches, ConditionArgumentsComeFromTheFrame) {
    Case c{"bound 6 and range 0", 0, 0, 0, 0, 0x40, 0x1, {kBehind}, {}, 0x206, 0, 0x40, 0, {}};
    prepare(c);
    ASSERT_TRUE(run(fn_8c09df02));
    EXPECT_EQ(ctx.r[0], 0x206u);
    const std::vector<StubCall> near = stubs.calls_to(kNear);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0].r[0], kActor);
    EXPECT_EQ(near[0].r[1], kRange0);
    const std::vector<StubCall> behind = stubs.calls_to(kBehind);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].r[0], kOpponent);
    EXPECT_EQ(behind[0].r[1], 0u);           // selector of entry 6
    EXPECT_EQ(behind[0].r[2], 0xfffffff6u);  // distance, sign-extended
    const std::vector<StubCall> opponent = stubs.calls_to(kOpponentLookup);
    ASSERT_EQ(opponent.size(), 1u);
    EXPECT_EQ(opponent[0].r[0], 0u);  // the actor's descriptor
    // The frame: the range record, the tested entry's words and the opponent.
    const u32 frame = kStackTop - 4 - branches::kEvalFrame;
    EXPECT_EQ(mem.get32(frame + branches::kEvalRange), kRange0);
    EXPECT_EQ(mem.get16(frame + branches::kEvalAction), 0x206);
    EXPECT_EQ(mem.get16(frame + branches::kEvalSelector), 0);
    EXPECT_EQ(mem.get16(frame + branches::kEvalDistance), 0xfff6);
    EXPECT_EQ(mem.get32(frame + branches::kEvalTested), kOpponent);
}

TEST_F(ActionBranches, ClearsAndTakesInStoreOrder) {
    Case c{"flag branch 1 taken", 0, 0x200, 0, 0xff000002, 0x1234, 0, {}, {}, 0x101, 0x2, 0x34,
           0, {}};
    prepare(c);
    ASSERT_TRUE(run(fn_8c09df02));
    std::vector<StoreRecord> outside;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64) outside.push_back(s);
    const u32 pc = 0x8c09df02;
    EXPECT_EQ(outside, (std::vector<StoreRecord>{
                           {kActor + kBranchBits410, 4, 0x2, pc},
                           {kActor + kBoundBits46c, 2, 0x34, pc},
                           {kActor + kRangeResults474, 4, 0, pc},
                           {kActor + kBranchBits410, 4, 0x2, pc},
                       }));
}

}  // namespace
}  // namespace orvex::gen::test
