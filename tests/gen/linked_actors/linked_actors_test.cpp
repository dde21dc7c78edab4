// Linked actors: the table rows they come from, the task pair and context entries of one, the
// record set up from the fighter, removal and the character data check.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/linked_actors.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/linked_actors.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace la = linked_actors;
constexpr u32 kCreate = 0x8c079918, kDelete = 0x8c079a54, kFreeEntries = 0x8c0d05ce;
constexpr u32 kFirstFree = 0x8c0d063c, kContext = 0x8c0a374a, kInit = 0x8c0d0b04;
constexpr u32 kOne = 0x8c0d08ce, kCounter = 0x8c08d170, kLoader = 0x8c0bdc70;
constexpr u32 kReset = 0x8c07961e, kSpriteInit = 0x8c092c28, kCharData = 0x8c0bca62;
constexpr u32 kLayerCopy = 0x8c08daae, kRemove = 0x8c0d07dc, kCreateAll = 0x8c0d0714;

constexpr u32 kFighterTask = 0x8c300000, kFighter = 0x8c301000;
constexpr u32 kControlTask = 0x8c300040, kControl = 0x8c302000;
constexpr u32 kOwnTask = 0x8c300080, kOwn = 0x8c303000;
constexpr u32 kOwnTask2 = 0x8c3000c0, kOwn2 = 0x8c304000;
constexpr u32 kQ = 0x8c305000;
// Side 1, slot 2, with bits outside the low byte.
constexpr u32 kDescriptor = 0x1200 | 0x04 | 0x20 | 0x01;

class LinkedActors : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kFighterTask + task::kData, kFighter);
        mem.put32(kControlTask + task::kData, kControl);
        mem.put32(kOwnTask + task::kData, kOwn);
        mem.put32(kOwnTask2 + task::kData, kOwn2);
        mem.put32(kFighter + actor::kDescriptor, kDescriptor);
        mem.put32(la::kChildLists + 4, 40);
        mem.put32(la::kParentLists + 4, 41);
    }
    void table(u32 char_id, u32 j, u8 kind, u8 flag) {
        mem.put8(la::kTable + 4 * char_id + 2 * j, kind);
        mem.put8(la::kTable + 4 * char_id + 2 * j + 1, flag);
    }
    sh4::Ctx call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return before;
    }
};

TEST_F(LinkedActors, CharacterDataOfEachEntry) {
    table(7, 0, 0xff, 1);
    table(7, 1, 0x93, 0);
    struct Case {
        u32 j;
        u32 loaded;
        u32 result;
        bool loads;
    };
    const Case cases[] = {{0, 0, 1, false}, {0x100, 5, 1, false}, {1, 0, 0, true}, {1, 2, 1, true},
                          {0x301, 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.j);
        stubs.stub(kLoader, returns(c.loaded));
        call(fn_8c0d06a6, 7, c.j);
        EXPECT_EQ(ctx.r[0], c.result);
        ASSERT_EQ(stubs.calls.size(), c.loads ? 1u : 0u);
        if (c.loads) EXPECT_EQ(stubs.calls[0].r[0], 0x93u);
    }
}

TEST_F(LinkedActors, CreatesFromTheRowOfTheLastCreated) {
    // Fighter 7: kinds 20 (flag 0) and 21; linked actor 20's row: kind 30 for j = 1 (flag 1).
    mem.put16(kFighter + actor::kCharId, 7);
    table(7, 0, 20, 0);
    table(7, 1, 21, 1);
    table(20, 0, 0xff, 1);
    table(20, 1, 30, 1);
    table(30, 1, 0xff, 0);
    StubResult first;
    first.r0 = kOwnTask;
    first.action = [](sh4::Ctx&, Memory& m) { m.write16(kOwn + actor::kCharId, 20); };
    StubResult second;
    second.r0 = kOwnTask2;
    second.action = [](sh4::Ctx&, Memory& m) { m.write16(kOwn2 + actor::kCharId, 30); };
    stubs.script(kOne, {first, second});
    mem.put32(kOwn + actor::kDescriptor, 0x8025);
    mem.put32(kOwn2 + actor::kDescriptor, 0x8025);
    StubResult depth;
    depth.fr0 = 2.5f;
    stubs.stub(kCounter, depth);
    call(fn_8c0d0714, kFighterTask);
    const auto ones = stubs.calls_to(kOne);
    ASSERT_EQ(ones.size(), 2u);
    EXPECT_EQ(ones[0].r[0], kFighterTask);
    EXPECT_EQ(ones[0].r[1], 20u);
    EXPECT_EQ(ones[0].r[2], 0u);
    EXPECT_EQ(ones[0].r[3], 0u);
    EXPECT_EQ(ones[1].r[1], 30u);  // from linked actor 20's row
    EXPECT_EQ(mem.get8(kOwn + actor::kDepthSelector), 1);   // row 20's j = 0 flag, not row 7's
    EXPECT_EQ(mem.get8(kOwn2 + actor::kDepthSelector), 2);  // row 30, j = 1: flag 0
    const auto counters = stubs.calls_to(kCounter);
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0].r[0], 0x8025u);
    EXPECT_EQ(counters[0].r[1], 1u);
    EXPECT_EQ(mem.get_float(kOwn + actor::kDepth), 2.5f);
    EXPECT_EQ(mem.get16(kOwn + actor::kRequestedActionF0), 0);
}

TEST_F(LinkedActors, FlagSelectsTheDepthRowAndNoneCreatesNothing) {
    mem.put16(kFighter + actor::kCharId, 9);
    table(9, 0, 0xff, 0);
    table(9, 1, 40, 0);
    table(40, 1, 0x55, 0x80);
    stubs.stub(kOne, returns(kOwnTask));
    mem.put16(kOwn + actor::kCharId, 40);
    stubs.stub(kCounter);
    call(fn_8c0d0714, kFighterTask);
    ASSERT_EQ(stubs.calls_to(kOne).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kOne)[0].r[1], 40u);
    EXPECT_EQ(mem.get8(kOwn + actor::kDepthSelector), 1);
    EXPECT_EQ(stubs.calls_to(kCounter)[0].r[1], 1u);

    // A failed creation leaves the next kind on the fighter's row.
    table(9, 0, 12, 0);
    stubs.stub(kOne, returns(0));
    call(fn_8c0d0714, kFighterTask);
    ASSERT_EQ(stubs.calls_to(kOne).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kOne)[1].r[1], 40u);
    EXPECT_TRUE(stubs.calls_to(kCounter).empty());
}

class OneLinkedActor : public LinkedActors {
protected:
    void SetUp() override {
        LinkedActors::SetUp();
        stubs.stub(kFreeEntries, returns(1));
        stubs.stub(kContext, returns(kQ));
        stubs.stub(kFirstFree, returns(5));
        stubs.script(kCreate, {returns(kControlTask), returns(kOwnTask)});
        stubs.stub(kDelete);
        stubs.stub(kInit);
        mem.put16(kOwn + actor::kX, 100);
        mem.put16(kOwn + actor::kY, 0xfffe);
    }
};

TEST_F(OneLinkedActor, PairEntriesAndFields) {
    for (bool flagged : {false, true}) {
        SCOPED_TRACE(flagged);
        SetUp();
        mem.put8(kQ + 4 + 2, flagged ? 5 : 4);
        call(fn_8c0d08ce, kFighterTask, 0xffffff93, 0xfffffff0, 3);
        EXPECT_EQ(ctx.r[0], kOwnTask);
        EXPECT_EQ(stubs.calls_to(kFreeEntries)[0].r[0], kDescriptor);
        EXPECT_EQ(stubs.calls_to(kContext)[0].r[0], 1u);
        const auto creates = stubs.calls_to(kCreate);
        ASSERT_EQ(creates.size(), 2u);
        EXPECT_EQ(creates[0].r[0], flagged ? 0x8c0d1064u : 0x8c0d0ed0u);
        EXPECT_EQ(creates[0].r[1], la::kControlName);
        EXPECT_EQ(creates[0].r[2], 40u);
        EXPECT_EQ(creates[0].r[3], 1548u);
        EXPECT_EQ(creates[0].stack[0], kFighterTask);
        EXPECT_EQ(creates[1].r[0], 0x8c096074u);
        EXPECT_EQ(creates[1].r[1], la::kOwnName);
        EXPECT_EQ(creates[1].r[2], 41u);
        EXPECT_EQ(creates[1].stack[0], kFighterTask);
        EXPECT_EQ(mem.get32(la::child_entry(1, 5)), kControlTask);
        EXPECT_EQ(mem.get32(la::parent_entry(1, 5)), kOwnTask);
        EXPECT_EQ(mem.get32(kControl + actor::kDescriptor), 0x8025u);
        EXPECT_EQ(mem.get8(kControl + actor::kSel5f1), 5);
        EXPECT_EQ(mem.get32(kOwn + actor::kObjectTask), kOwnTask);
        EXPECT_EQ(mem.get16(kOwn + actor::kCharId), 0x93);
        EXPECT_EQ(mem.get8(kOwn + actor::kSel5f1), 5);
        const auto init = stubs.calls_to(kInit);
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0].r[0], kOwnTask);
        EXPECT_EQ(init[0].r[1], kFighterTask);
        EXPECT_EQ(mem.get16(kOwn + actor::kSignalF2), flagged ? 11 : 0);
        EXPECT_EQ(mem.get16(kOwn + actor::kX), 84);
        EXPECT_EQ(mem.get16(kOwn + actor::kY), 1);
    }
}

TEST_F(OneLinkedActor, NothingCreatedWithoutAFreeEntryOrTask) {
    stubs.stub(kFreeEntries, returns(0x10000));
    call(fn_8c0d08ce, kFighterTask, 1);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls_to(kCreate).empty());

    SetUp();
    stubs.stub(kContext, returns(0));
    stubs.script(kCreate, {returns(0)});
    call(fn_8c0d08ce, kFighterTask, 1);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kCreate)[0].r[0], 0x8c0d0ed0u);
    EXPECT_TRUE(stubs.calls_to(kFirstFree).empty());
}

TEST_F(OneLinkedActor, FailedOwnTaskClearsTheChildEntry) {
    stubs.script(kCreate, {returns(kControlTask), returns(0)});
    call(fn_8c0d08ce, kFighterTask, 1);
    EXPECT_EQ(ctx.r[0], 0u);
    const auto deletes = stubs.calls_to(kDelete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].r[0], kControlTask);
    EXPECT_EQ(mem.get32(la::child_entry(1, 5)), 0u);
    EXPECT_EQ(mem.get32(la::parent_entry(1, 5)), 0u);
    EXPECT_TRUE(stubs.calls_to(kInit).empty());
}

TEST_F(LinkedActors, RecordFromTheFighter) {
    for (u32 a : {kReset, kSpriteInit, kLayerCopy}) stubs.stub(a);
    stubs.stub(kCharData, returns(0x8c1a0000));
    mem.put16(kOwn + actor::kCharId, 0xfff3);
    mem.put_float(kFighter + actor::kScaleX, 1.5f);
    mem.put_float(kFighter + actor::kScaleY, -2.0f);
    mem.put8(kFighter + actor::kFacing, 0x41);
    mem.put16(kFighter + actor::kX, 321);
    mem.put16(kFighter + actor::kY, 0xff00);
    mem.put_float(kFighter + actor::kDepth, 10.0f);
    mem.put_float(la::kDepthOffset, 0.25f);
    mem.put32(kOwn + actor::kFractionX, 7);
    mem.put16(kOwn + la::kLinkWord5ec, 9);
    call(fn_8c0d0b04, kOwnTask, kFighterTask);
    const auto reset = stubs.calls_to(kReset);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].r[0], 0x8025u);
    EXPECT_EQ(reset[0].r[1], 0xfffffff3u);
    EXPECT_EQ(reset[0].r[2], kOwn);
    EXPECT_EQ(mem.get_float(kOwn + actor::kScaleX), 1.5f);
    EXPECT_EQ(mem.get_float(kOwn + actor::kScaleY), -2.0f);
    EXPECT_EQ(mem.get16(kOwn + la::kLinkWord5ec), 0);
    EXPECT_EQ(mem.get8(kOwn + actor::kFacing), 0x7d);
    EXPECT_EQ(mem.get16(kOwn + actor::kX), 321);
    EXPECT_EQ(mem.get16(kOwn + actor::kY), 0xff00);
    EXPECT_EQ(mem.get32(kOwn + actor::kFractionX), 0u);
    EXPECT_EQ(mem.get_float(kOwn + actor::kDepth), 10.25f);
    EXPECT_EQ(stubs.calls_to(kSpriteInit)[0].r[0], kOwn + 0x9c);
    EXPECT_EQ(stubs.calls_to(kCharData)[0].r[0], 0xfffffff3u);
    EXPECT_EQ(mem.get32(kOwn + 0x9c), 0x8c1a0000u);
    EXPECT_EQ(mem.get32(kOwn + 0xa0), 0x8c12afecu);
    const auto layers = stubs.calls_to(kLayerCopy);
    ASSERT_EQ(layers.size(), 3u);
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(layers[k].r[0], kOwn + 0x29c + 40 * k);
        EXPECT_EQ(layers[k].r[1], kFighter + 0x29c + 40 * k);
    }
}

TEST_F(LinkedActors, RemovalDeletesEachTaskOnce) {
    stubs.stub(kDelete);
    mem.put32(la::child_entry(1, 4), 0x8c310000);
    mem.put32(la::parent_entry(1, 4), 0x8c310040);
    mem.put32(la::parent_entry(1, 5), 0x8c310080);
    mem.put32(la::child_entry(1, 3), 0x8c3100c0);  // slot 1's: kept
    call(fn_8c0d07dc, kFighterTask);
    std::vector<u32> deleted;
    for (const StubCall& c : stubs.calls) deleted.push_back(c.r[0]);
    EXPECT_EQ(deleted, (std::vector<u32>{0x8c310000, 0x8c310040, 0x8c310080}));
    for (u32 i : {4u, 5u}) {
        EXPECT_EQ(mem.get32(la::child_entry(1, i)), 0u);
        EXPECT_EQ(mem.get32(la::parent_entry(1, i)), 0u);
    }
    EXPECT_EQ(mem.get32(la::child_entry(1, 3)), 0x8c3100c0u);
    call(fn_8c0d07dc, kFighterTask);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(LinkedActors, RemoveAndCreateAgain) {
    stubs.stub(kRemove);
    stubs.stub(kCreateAll);
    call(fn_8c0d08b4, kFighterTask);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, kRemove);
    EXPECT_EQ(stubs.calls[1].target, kCreateAll);
    EXPECT_EQ(stubs.calls[1].r[0], kFighterTask);
}

}  // namespace
}  // namespace orvex::gen::test
