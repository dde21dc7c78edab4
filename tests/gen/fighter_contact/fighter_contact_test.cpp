// The contact result step of a fighter: entry, the evaluation of a received hit (facing modes,
// item classes, the same-key rule, no-reaction hits), the four application branches with their
// a029 requests, the delivered hit; and the per-frame object step around it.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/tavun_part_10/fighter_contact.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kClassNote = 0x8c075974, kSubstate = 0x8c079130, kInputStep = 0x8c0aaf3c,
              kTableClear = 0x8c0aad5a, kItemClass = 0x8c0ac4c2, kItemLook = 0x8c0ac5e8,
              kPause = 0x8c0ac298, kReaction = 0x8c0acd14, kTurnCheck = 0x8c0a4a78,
              kTurnFlag = 0x8c0a4b16, kSpecialNote = 0x8c0ac848, kApply = 0x8c0a55a4,
              kLatch = 0x8c0ad356, kClear = 0x8c0ac8a4, kRecordAdd = 0x8c0abf18,
              kContextOf = 0x8c0a377a, kOpponentOf = 0x8c0a37b8, kA029 = 0x8c0c6338,
              kSignal = 0x8c0ad548, kStats = 0x8c095918, kRowMove = 0x8c08d528,
              kCellWrite = 0x8c0cf610, kShake = 0x8c0849c8, kEndNote = 0x8c0ac80c,
              kAdmission = 0x8c0ac994, kGivenLook = 0x8c0ac53c;
constexpr u32 kActor = 0x8c530000, kAttacker = 0x8c540000, kAttackerTask = 0x8c548000;
constexpr u32 kContext = 0x8c550000, kOpponentContext = 0x8c551000;
constexpr u32 kModeTable = 0x8c111610;
constexpr u32 kActorD = 0x100 | 1 << 2 | 1 << 4, kAttackerD = 0x100 | 0 << 2 | 2 << 4;

class FighterContact : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kClassNote, kSubstate, kTableClear, kTurnCheck, kSpecialNote, kApply, kLatch,
                      kClear, kRecordAdd, kSignal, kStats, kRowMove, kCellWrite, kShake, kEndNote}) {
            stubs.stub(a);
        }
        // The hit/guard input step begins with the hit-bookkeeping reset.
        StubResult input;
        input.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4] + actor::kObjectFlags530, 0);
            m.write16(c.r[4] + actor::kBits534, 0);
        };
        stubs.stub(kInputStep, input);
        // Each a029 request keeps its parameter word and six stacked words.
        StubResult request;
        request.action = [this](sh4::Ctx& c, Memory& m) {
            std::vector<u32> words = {c.r[4]};
            for (u32 i = 0; i < 6; ++i) words.push_back(m.read32(c.r[15] + 4 * i));
            sent.push_back(words);
        };
        stubs.stub(kA029, request);
        stubs.allow(0x8c0fc658);  // the table copy
        stubs.allow(0x8c022b34);  // the record copy
        stubs.stub(kItemClass, returns(0));
        stubs.stub(kPause, returns(3));
        stubs.stub(kReaction, returns(0x44));
        stubs.stub(kTurnFlag, returns(0x100));
        stubs.stub(kContextOf, returns(kContext));
        stubs.stub(kOpponentOf, returns(kOpponentContext));
        stubs.stub(kAdmission, returns(0x10000));
        for (u32 i = 0; i < 8; ++i) mem.put8(kModeTable + i, u8(0x30 + i));
        mem.put32(kActor + actor::kDescriptor, kActorD);
        mem.put32(kAttacker + actor::kDescriptor, kAttackerD);
        mem.put8(kAttacker + 0x27f, 0x53);  // level 5
        mem.put8(kAttacker + 0x27e, 0x6f);  // class bits 4-6: 6
        mem.put32(kAttacker + actor::kObjectTask, kAttackerTask);
        mem.put16(kActor + 0x37c, u16(-12));
        mem.put16(kActor + 0x37e, 34);
        mem.put8(kActor + 0x381, 5);
        mem.put8(kActor + actor::kScriptByteF7, 0x81);
    }
    // A received hit from the attacker.
    void taken(u8 kind, u8 flags, u8 code = 28) {
        mem.put8(kActor + 0x35c, 0);
        mem.put8(kActor + 0x36c, 1);
        mem.put8(kActor + 0x36d, kind);
        mem.put8(kActor + 0x36e, flags);
        mem.put32(kActor + 0x370, 0x1234);
        mem.put32(kActor + 0x374, kAttacker);
        mem.put8(kActor + 0x378, code);
    }
    u32 step() {
        stubs.calls.clear();
        sent.clear();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0ad8ae));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
        return ctx.r[0];
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) {
            if (c.target != 0x8c0fc658 && c.target != 0x8c022b34) t.push_back(c.target);
        }
        return t;
    }
    // The stacked words of the requests with parameter word `word`.
    std::vector<std::vector<u32>> requests(u32 word) const {
        std::vector<std::vector<u32>> out;
        for (const std::vector<u32>& w : sent) {
            if (w[0] == word) out.emplace_back(w.begin() + 1, w.end());
        }
        return out;
    }
    std::vector<std::vector<u32>> sent;
    u32 flags530() const { return mem.get32(kActor + actor::kObjectFlags530); }
};

TEST_F(FighterContact, NothingPendingReturnsMinusOne) {
    for (u8 pending : {u8(0), u8(2)}) {
        mem.put8(kActor + 0x36c, pending);
        mem.put8(kActor + 0x35c, pending);
        mem.put8(kActor + 0x4eb, 9);
        EXPECT_EQ(step(), 0xffffffffu);
        EXPECT_TRUE(targets().empty());
        EXPECT_EQ(mem.get8(kActor + 0x4eb), 0u);
    }
}

TEST_F(FighterContact, AnOrdinaryReactionRunsBranchesNAndM) {
    taken(0x94, 0x25);  // kind 20 with bit 7; facing mode 1, bit 2, bit 5
    mem.put8(kActor + 0x35c, 1);  // a delivered hit too: noted first, then dropped
    mem.put8(kActor + actor::kFacing, 0x02);
    mem.put8(kAttacker + actor::kFacing, 0x02);
    mem.put8(kAttacker + 0x287, 1);
    mem.put8(player::record(0) + player::kComboFlag, 4);
    EXPECT_EQ(step(), 0x44u);
    EXPECT_EQ(targets(), (std::vector<u32>{kClassNote, kSubstate, kInputStep, kReaction, kPause,
                                           kSpecialNote, kSignal, kStats, kRowMove, kApply, kLatch,
                                           kClear, kRecordAdd, kA029, kCellWrite, kContextOf, kA029,
                                           kShake}));
    EXPECT_EQ(mem.get8(kActor + 0x36d), 20u);
    EXPECT_EQ(mem.get8(kActor + 0x520 + 1), 20u);  // the copy holds the masked kind
    EXPECT_EQ(mem.get32(kActor + actor::kWord518), kAttacker);
    EXPECT_EQ(mem.get8(kActor + 0x4eb), 1u);
    EXPECT_EQ(flags530() & 0x1c0, 0x140u);  // mode 1 and flag bit 2 (the stubbed reset left 0)
    EXPECT_EQ(mem.get8(kActor + actor::kFacing), 0x82u);  // same facing bit 1: bit 7 toggled
    EXPECT_EQ(mem.get8(kActor + 0x57e), 1u);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags49c) & 0x20000000, 0x20000000u);
    EXPECT_EQ(mem.get16(kActor + actor::kSignalF2), 0xffffu);
    EXPECT_EQ(stubs.calls_to(kReaction)[0].r[1], kActor + 0x36c);
    EXPECT_EQ(mem.get16(kActor + 0x50c), 0x44u);
    EXPECT_EQ(mem.get8(kActor + 0x57d), 3u);
    EXPECT_EQ(stubs.calls_to(kSignal)[0].r[1], 0xffffff81u);  // the saved byte, sign-extended
    EXPECT_EQ(mem.get8(player::record(0) + player::kComboFlag), 5u);
    EXPECT_EQ(stubs.calls_to(kStats)[0].r[0], kAttacker);
    EXPECT_EQ(stubs.calls_to(kRowMove)[0].r[1], 1u);
    // The request 0x100 to the attacker's own task.
    const auto hit = requests(0x100);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0][0], kAttackerTask);
    EXPECT_EQ(hit[0][1], 0xfffffff4u);
    EXPECT_EQ(hit[0][2], 34u);
    EXPECT_EQ(hit[0][3], 5u);
    EXPECT_EQ(hit[0][4], 6u);
    EXPECT_EQ(hit[0][5], 5u);
    // Level 5: cell 1 = 6, then 0x102 to the fighter context.
    EXPECT_EQ(stubs.calls_to(kCellWrite)[0].r[2], 6u);
    const auto level = requests(0x102);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0][0], kContext);
    EXPECT_EQ(level[0][1], 5u);
    // The shake with the mode of entry 5 of the local table copy.
    EXPECT_EQ(stubs.calls_to(kShake)[0].r[0], kActor + 0x5f8);
    EXPECT_EQ(stubs.calls_to(kShake)[0].r[1], 0x35u);
}

TEST_F(FighterContact, NoReactionHitsSkipTheResetAndTheRequest0x100) {
    struct Case {
        const char* what;
        u8 level;
        u32 cell;
        bool request;
    };
    for (const Case& c : {Case{"level 5", 0x53, 6, true}, Case{"level 0", 0x03, 0, false},
                          Case{"level 15", 0xf3, 16, true}}) {
        SCOPED_TRACE(c.what);
        taken(0xef, 0x00);  // 111 with bit 7
        mem.put32(kActor + actor::kObjectFlags530, 0x2);
        mem.put8(kAttacker + 0x27f, c.level);
        EXPECT_EQ(step(), 0xffffffffu);
        EXPECT_TRUE(stubs.calls_to(kInputStep).empty());
        EXPECT_TRUE(stubs.calls_to(kRecordAdd).empty());
        EXPECT_TRUE(stubs.calls_to(kShake).empty());
        EXPECT_TRUE(requests(0x100).empty());
        EXPECT_EQ(flags530(), 0x1002u);  // bit 12 next to what the word held; mode 0 cleared 6-7
        EXPECT_EQ(stubs.calls_to(kCellWrite)[0].r[2], c.cell);
        EXPECT_EQ(requests(0x102).size(), c.request ? 1u : 0u);
        EXPECT_EQ(mem.get8(kActor + 0x57d), 0u);
    }
}

TEST_F(FighterContact, ItemClassesChooseBranchPOrQOrALookUp) {
    struct Case {
        const char* what;
        u32 class_result;
        u16 reaction_flags;
        u8 flags;
        std::vector<u32> calls;
        u32 result;
        u8 facing;
    };
    const Case cases[] = {
        {"class 1: branch P", 1, 0, 0x00,
         {kSubstate, kInputStep, kItemClass, kPause, kTurnCheck, kTurnFlag, kSpecialNote, kApply, kPause, kLatch,
          kClear, kRecordAdd, kContextOf, kA029},
         0xffffffff, 0x82},
        {"class 3: branch Q", 3, 0, 0x10,
         {kSubstate, kInputStep, kItemClass, kPause, kSpecialNote, kApply, kPause, kLatch, kClear}, 0xffffffff,
         0x02},
        {"class 0, flag bit 6: look-up", 0, 0, 0x40,
         {kSubstate, kInputStep, kItemClass, kItemLook, kPause, kSpecialNote, kSignal, kStats, kRowMove, kApply,
          kLatch, kClear, kRecordAdd, kA029, kCellWrite, kContextOf, kA029, kShake},
         0x55, 0x00},
        {"class 0, reaction flag bit 9 keeps the facing", 0, 0x200, 0x00,
         {kSubstate, kInputStep, kItemClass, kItemLook, kPause, kSpecialNote, kSignal, kStats, kRowMove, kApply,
          kLatch, kClear, kRecordAdd, kA029, kCellWrite, kContextOf, kA029, kShake},
         0x55, 0x82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        taken(115, c.flags | 3);  // facing mode 3 sets bit 7
        mem.put8(kActor + actor::kFacing, 0x02);
        mem.put8(kAttacker + actor::kFacing, 0x00);
        mem.put16(kActor + 0x39a, 10);
        stubs.stub(kItemClass, returns(c.class_result));
        StubResult look;
        const u16 reaction_flags = c.reaction_flags;
        look.action = [reaction_flags](sh4::Ctx& x, Memory& m) {
            m.write16(x.r[7], reaction_flags);
            x.r[0] = 0x55;
        };
        stubs.stub(kItemLook, look);
        stubs.stub(kTurnFlag, returns(0x100));  // low byte 0: no toggle
        EXPECT_EQ(step(), c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get32(kActor + actor::kWord51c), kAttacker);
        EXPECT_EQ(stubs.calls_to(kItemClass)[0].r[1], 28u);
        EXPECT_EQ(mem.get16(kActor + 0x39a), 12u);
        if (!stubs.calls_to(kItemLook).empty()) {
            EXPECT_EQ(stubs.calls_to(kItemLook)[0].r[2], 144u + 115);
            EXPECT_EQ(mem.get16(kActor + 0x50c), 0x55u);
        }
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), c.facing);
        if (c.class_result == 1) {
            EXPECT_EQ(requests(0x101)[0][0], kContext);
            EXPECT_EQ(stubs.calls_to(kApply)[0].r[1], 1u);
        }
        if (c.class_result == 3) EXPECT_EQ(stubs.calls_to(kApply)[0].r[1], 2u);
    }
}

TEST_F(FighterContact, TwoItemHitsWithOneKeyBecomeKind48) {
    taken(120, 0);
    mem.put8(kActor + 0x35c, 1);
    mem.put32(kActor + 0x360, 0x1234);
    EXPECT_EQ(step(), 0x44u);
    EXPECT_EQ(mem.get8(kActor + 0x36d), 48u);
    EXPECT_EQ(mem.get8(kActor + 0x520 + 1), 48u);
    EXPECT_EQ(stubs.calls_to(kTableClear).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(kItemClass).empty());
    EXPECT_EQ(stubs.calls_to(kReaction).size(), 1u);
}

TEST_F(FighterContact, TheEffectTargetFallsBackToTheOpponentContext) {
    taken(20, 0);
    mem.put32(kAttacker + actor::kObjectTask, 0);
    step();
    const auto hit = requests(0x100);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0][0], kOpponentContext);
    EXPECT_EQ(hit[0][4], 6u);  // bits 4-6 of the attacker's hit class
    EXPECT_EQ(hit[0][5], 5u);  // the level
}

TEST_F(FighterContact, DeliveredHits) {
    struct Case {
        const char* what;
        u32 other_d;
        u8 code;
        u32 class_result, admitted;
        std::vector<u32> calls;
        u32 result;
    };
    const Case cases[] = {
        {"on an object: refused", 0x400, 20, 0, 0, {kClassNote, kClear}, 0xffffffff},
        {"code 111", 0x100, 0xef, 0, 0, {kClassNote, kRowMove, kClear}, 0xffffffff},
        {"ordinary, refused by the class test", 0x200, 20, 0, 0,
         {kClassNote, kRowMove, kEndNote, kAdmission, kPause, kLatch, kClear}, 0xffffffff},
        {"item, look-up", 0x100, 114, 0, 1,
         {kClassNote, kRowMove, kItemClass, kGivenLook, kEndNote, kAdmission, kPause, kLatch, kClear}, 0x66},
        {"item, special class", 0x100, 114, 2, 0,
         {kClassNote, kRowMove, kItemClass, kEndNote, kAdmission, kPause, kLatch, kClear}, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + 0x36c, 0);
        mem.put8(kActor + 0x35c, 1);
        mem.put8(kActor + 0x35d, 0x85);
        mem.put32(kActor + 0x364, kAttacker);
        mem.put8(kActor + 0x368, c.code);
        mem.put32(kAttacker + actor::kDescriptor, c.other_d);
        mem.put32(kActor + actor::kWord518, 0);
        mem.put32(kActor + actor::kActionFlags494, 0);
        mem.put32(kActor + actor::kActionFlags49c, 0);
        mem.put16(kActor + 0x39a, 0);
        mem.put8(kActor + 0x287, 2);
        stubs.stub(kItemClass, returns(c.class_result));
        stubs.stub(kAdmission, returns(c.admitted));
        stubs.stub(kGivenLook, returns(0x66));
        EXPECT_EQ(step(), c.result);
        EXPECT_EQ(targets(), c.calls);
        const bool refused = c.other_d == 0x400;
        EXPECT_EQ(mem.get32(kActor + actor::kWord518), refused ? 0u : kAttacker);
        if (refused) continue;
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags49c), 0u);  // own bit 1: bit 28 cleared
        EXPECT_EQ(mem.get8(kActor + 0x368), c.code & 0x7f);
        if (c.code == 0xef) continue;
        const bool item = c.code > 111;
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.admitted ? 0u : 0x80000u);
        EXPECT_EQ(mem.get16(kActor + 0x39a), !c.admitted && item ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kAdmission)[0].r[2], 0xffffff85u);
        EXPECT_EQ(stubs.calls_to(kPause)[0].r[1], 1u);
        if (item) EXPECT_EQ(mem.get32(kActor + actor::kWord51c), kAttacker);
    }
}

class ObjectStep : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0af75au, 0x8c076f10u}) stubs.stub(a);
    }
};

TEST_F(ObjectStep, LaterResultsReplaceEarlierOnesAndLinksAreChecked) {
    struct Case {
        const char* what;
        u32 live, contacts, status;
        u32 result;
    };
    const Case cases[] = {
        {"all -1", 0xffff, 0xffffffff, 0xffff, 0xffffffff},
        {"40, -1, 12", 40, 0xffffffff, 12, 12},
        {"40 only", 40, 0xffff, 0xffffffff, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(0x8c0ad5a8, returns(c.live));
        stubs.stub(0x8c0ad8ae, returns(c.contacts));
        stubs.stub(0x8c0acdec, returns(c.status));
        stubs.script(0x8c0abdd4, {returns(0x100), returns(1)});  // the link kept, the partner gone
        mem.put32(kActor + actor::kWord518, 0x8c5a0000);
        mem.put32(kActor + actor::kWord51c, 0x8c5b0000);
        mem.put32(kActor + actor::kObjectFlags530, 0xc0000 | 5);
        mem.put8(kActor + actor::kFacing, 0x80);
        mem.put32(kActor + actor::kActionFlags494, 0);
        stubs.calls.clear();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0ae4ee));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kActor + actor::kWord518), 0x8c5a0000u);
        EXPECT_EQ(mem.get32(kActor + actor::kWord51c), 0u);
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), 0x02u);  // both requests carried out
        EXPECT_EQ(mem.get32(kActor + actor::kObjectFlags530), 5u);
        EXPECT_EQ(stubs.calls_to(0x8c0af75a)[0].r[1], 1u);
    }
    // The hit pause skips only the sequence step.
    mem.put32(kActor + actor::kActionFlags494, 0x8000000);
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c0ae4ee));
    EXPECT_TRUE(stubs.calls_to(0x8c0af75a).empty());
    EXPECT_EQ(stubs.calls_to(0x8c0ad8ae).size(), 1u);
}

TEST_F(ObjectStep, FacingExchangeOnceArmed) {
    const u32 partner = 0x8c5b0000;
    struct Case {
        const char* what;
        u32 flags530, partner_word, flags49c;
        bool exchanged;
    };
    const Case cases[] = {
        {"armed", 0x100000, partner, 0x20000, true},
        {"not armed", 0, partner, 0x20000, false},
        {"no partner", 0x100000, 0, 0x20000, false},
        {"partner not ready", 0x100000, partner, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + actor::kObjectFlags530, c.flags530);
        mem.put32(kActor + actor::kWord51c, c.partner_word);
        mem.put32(partner + actor::kActionFlags49c, c.flags49c | 1);
        mem.put8(kActor + actor::kFacing, 0x02);
        mem.put8(partner + actor::kFacing, 0x00);
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0ae41e));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), c.exchanged ? 0u : 2u);
        EXPECT_EQ(mem.get8(partner + actor::kFacing), c.exchanged ? 2u : 0u);
        EXPECT_EQ(mem.get32(partner + actor::kActionFlags49c), c.exchanged ? 1u : c.flags49c | 1);
    }
}

}  // namespace
}  // namespace orvex::gen::test
