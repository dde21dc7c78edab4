// The projectile task pair: creation into the owner side's lowest free slot, refusal on a full
// side, creation without an owner, clean-up when a task cannot be made, the contact tag, and the
// ends of both tasks with the first task's callback.
#include <gtest/gtest.h>

#include "gen/tavun_part_10/projectile_pair.h"
#include "tests/gen/projectiles/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kContactStep = 0x8c0b08a0;
constexpr u32 kFirstLists = 0x8c12c0f4, kSecondLists = 0x8c12c104;
constexpr u32 kOwner = 0x8c540000, kUserTask = 0x8c541000, kUserRecord = 0x8c542000;
constexpr u32 kFirstCallback = 0x8c095aa0, kSecondCallback = 0x8c096074;
constexpr u32 kKind = 0x200000;

class ProjectilePair : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stubs.allow(0x8c0b114c);
        stubs.allow(0x8c0b11a6);
        stubs.stub(kSetUp);
        stubs.stub(kPlace);
        stubs.stub(kTaskDelete);
        for (u32 side = 0; side < 4; ++side) {
            mem.put32(kFirstLists + 4 * side, 20 + side);
            mem.put32(kSecondLists + 4 * side, 30 + side);
            for (u32 i = 0; i < 8; ++i) {
                mem.put32(slot_word(side, i), 0);
                mem.put32(partner_word(side, i), 0);
            }
        }
        mem.put32(kUserTask + task::kData, kUserRecord);
    }
    // Runs the creation with the stacked x and y offsets and the owner.
    bool create(u32 user, u32 owner, u32 x = 40, u32 y = 0xfff0) {
        fill_registers();
        ctx.r[4] = user;
        ctx.r[5] = kKind;
        ctx.r[6] = kFirstCallback;
        ctx.r[7] = kSecondCallback;
        ctx.r[15] -= 12;
        mem.put32(ctx.r[15], x);
        mem.put32(ctx.r[15] + 4, y);
        mem.put32(ctx.r[15] + 8, owner);
        before_ = regs();
        return run(fn_8c0b13fc);
    }
    sh4::Ctx before_;
};

TEST_F(ProjectilePair, MadeIntoTheLowestFreeSlotOfTheOwnersSide) {
    make_tasks();
    owner_at(kOwner, descriptor(1, 2));
    mem.put32(kUserRecord + actor::kDescriptor, descriptor(1, 2));
    mem.put32(slot_word(1, 0), 0x8c5f0000);
    mem.put32(slot_word(1, 2), 0x8c5f0040);
    ASSERT_TRUE(create(kUserTask, kOwner));
    const u32 first = task_of(0), second = task_of(1), a = record_of(0);
    EXPECT_EQ(ctx.r[0], second);
    expect_kept(before_, {0, 1, 2, 3, 4, 5, 6, 7});
    const auto creates = stubs.calls_to(kTaskCreate);
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].r[0], kFirstCallback);
    EXPECT_EQ(creates[0].r[1], 0x8c111618u);
    EXPECT_EQ(creates[0].r[2], 21u);
    EXPECT_EQ(creates[0].r[3], 1548u);
    EXPECT_EQ(creates[0].stack[0], kUserTask);
    EXPECT_EQ(creates[1].r[0], kSecondCallback);
    EXPECT_EQ(creates[1].r[1], 0x8c111620u);
    EXPECT_EQ(creates[1].r[2], 31u);
    EXPECT_EQ(creates[1].r[3], 0u);
    EXPECT_EQ(creates[1].stack[0], kUserTask);
    // Slot 1 is the lowest free one.
    EXPECT_EQ(mem.get32(slot_word(1, 1)), first);
    EXPECT_EQ(mem.get32(partner_word(1, 1)), second);
    EXPECT_EQ(mem.get32(second + task::kData), a);
    EXPECT_EQ(mem.get32(a + actor::kObjectTask), second);
    EXPECT_EQ(mem.get8(a + actor::kProjectileSlot), 1u);
    EXPECT_EQ(mem.get16(a + actor::kPlacementDx), 40u);
    EXPECT_EQ(mem.get16(a + actor::kPlacementDy), 0xfff0u);
    const auto setups = stubs.calls_to(kSetUp);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].r[0], second);
    EXPECT_EQ(setups[0].r[1], kOwner);
    EXPECT_EQ(setups[0].r[2], kKind);
    const auto places = stubs.calls_to(kPlace);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].r[0], a);
    EXPECT_EQ(places[0].r[1], kOwner);
    // The owner's identity is the user's: the tag stays as the set-up left it.
    EXPECT_EQ(mem.get16(a + actor::kObjectWord5e2), 0u);
}

TEST_F(ProjectilePair, TagsTheRecordWhenTheOwnerIsNotTheUser) {
    struct Case {
        const char* what;
        u32 user, user_d;
        u32 tag;
    };
    const Case cases[] = {
        {"other identity", kUserTask, descriptor(0, 1), 0x8000 | (descriptor(1, 2) & 0x3f)},
        {"same identity, other kind bits", kUserTask, descriptor(1, 2, 0x1000), 0},
        {"no user", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_tasks();
        owner_at(kOwner, descriptor(1, 2));
        mem.put32(kUserRecord + actor::kDescriptor, c.user_d);
        mem.put16(record_of(0) + actor::kObjectWord5e2, 0);
        ASSERT_TRUE(create(c.user, kOwner));
        EXPECT_EQ(mem.get16(record_of(0) + actor::kObjectWord5e2), c.tag);
    }
}

TEST_F(ProjectilePair, AFullSideMakesNothing) {
    make_tasks();
    owner_at(kOwner, descriptor(0, 0));
    for (u32 i = 0; i < 8; ++i) mem.put32(slot_word(0, i), 0x8c5f0000 + 0x40 * i);
    mem.clear_logs();
    ASSERT_TRUE(create(kUserTask, kOwner));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls_to(kTaskCreate).empty());
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
    // A side-1 owner still gets its projectile.
    owner_at(kOwner, descriptor(1, 0));
    ASSERT_TRUE(create(kUserTask, kOwner));
    EXPECT_EQ(ctx.r[0], task_of(1));
}

TEST_F(ProjectilePair, WithoutAnOwnerTheListsOfSide0AndNoSlot) {
    make_tasks();
    mem.clear_logs();
    ASSERT_TRUE(create(kUserTask, 0));
    EXPECT_EQ(ctx.r[0], task_of(1));
    EXPECT_EQ(stubs.calls_to(kTaskCreate)[0].r[2], 20u);
    EXPECT_EQ(stubs.calls_to(kTaskCreate)[1].r[2], 30u);
    EXPECT_EQ(mem.get8(record_of(0) + actor::kProjectileSlot), kNoSlot);
    EXPECT_TRUE(stubs.calls_to(kPlace).empty());
    EXPECT_EQ(stubs.calls_to(kSetUp)[0].r[1], 0u);
    for (const StoreRecord& s : mem.stores) {
        EXPECT_FALSE(s.address >= player::kRecords && s.address < player::kRecordsEnd) << std::hex << s.address;
    }
}

TEST_F(ProjectilePair, AMissingTaskDeletesWhicheverWasMade) {
    struct Case {
        const char* what;
        std::vector<int> refuse;
        std::vector<u32> deleted;
    };
    const Case cases[] = {
        {"no second task", {1}, {task_of(0)}},
        {"no first task", {0}, {task_of(1)}},
        {"neither", {0, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        make_tasks(c.refuse);
        owner_at(kOwner, descriptor(2, 0));
        ASSERT_TRUE(create(kUserTask, kOwner));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stubs.calls_to(kTaskCreate).size(), 2u);
        std::vector<u32> deleted;
        for (const StubCall& d : stubs.calls_to(kTaskDelete)) deleted.push_back(d.r[0]);
        EXPECT_EQ(deleted, c.deleted);
        for (u32 i = 0; i < 8; ++i) EXPECT_EQ(mem.get32(slot_word(2, i)), 0u);
        EXPECT_TRUE(stubs.calls_to(kSetUp).empty());
    }
}

TEST_F(ProjectilePair, SecondTaskEndsFirstThenTheCallbackEndsTheFirst) {
    const u32 first = 0x8c520000, second = 0x8c520040, record = 0x8c530000;
    mem.put32(first + task::kData, record);
    mem.put32(second + task::kData, record);
    mem.put32(record + actor::kDescriptor, 0x400 | descriptor(3, 1, 0));
    mem.put8(record + actor::kProjectileSlot, 5);
    mem.put16(record + actor::kPairFlags5e0, 0x0001);
    mem.put32(slot_word(3, 5), first);
    mem.put32(partner_word(3, 5), second);
    stubs.stub(kTaskDelete);
    stubs.stub(kContactStep);
    stubs.allow(0x8c0b15dc);

    // The callback before the mark: contact results only.
    ctx.r[4] = first;
    ASSERT_TRUE(run(fn_8c0b0c98));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kContactStep);
    EXPECT_EQ(stubs.calls[0].r[0], record);

    stubs.calls.clear();
    ctx.r[4] = second;
    ASSERT_TRUE(run(fn_8c0b162c));
    EXPECT_EQ(mem.get16(record + actor::kPairFlags5e0), 0x8001u);
    EXPECT_EQ(mem.get32(partner_word(3, 5)), 0u);
    EXPECT_EQ(mem.get32(slot_word(3, 5)), first);
    EXPECT_EQ(mem.get32(second + task::kData), 0u);  // the record is not freed with it
    ASSERT_EQ(stubs.calls_to(kTaskDelete).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kTaskDelete)[0].r[0], second);

    stubs.calls.clear();
    ctx.r[4] = first;
    ASSERT_TRUE(run(fn_8c0b0c98));
    EXPECT_EQ(mem.get32(slot_word(3, 5)), 0u);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[1].target, kTaskDelete);
    EXPECT_EQ(stubs.calls[1].r[0], first);
}

TEST_F(ProjectilePair, EndsOfARecordWithoutASlotTouchNoSlotWord) {
    const u32 task = 0x8c520040, record = 0x8c530000;
    stubs.stub(kTaskDelete);
    for (u32 index : {kNoSlot, 0u}) {
        SCOPED_TRACE(index);
        mem.put32(task + task::kData, record);
        mem.put32(record + actor::kDescriptor, 0x1000 | descriptor(1, 0, 0));
        mem.put8(record + actor::kProjectileSlot, u8(index));
        mem.put32(partner_word(1, 0), 0x8c5f0000);
        mem.put32(slot_word(1, 0), 0x8c5f0040);
        ctx.r[4] = task;
        ASSERT_TRUE(run(fn_8c0b162c));
        // An effect's record has index 0: its end clears partner word 0 of its side.
        EXPECT_EQ(mem.get32(partner_word(1, 0)), index == kNoSlot ? 0x8c5f0000u : 0u);
        mem.put32(task + task::kData, record);
        ctx.r[4] = task;
        ASSERT_TRUE(run(fn_8c0b15dc));
        EXPECT_EQ(mem.get32(slot_word(1, 0)), index == kNoSlot ? 0x8c5f0040u : 0u);
    }
    // A second task without a record: nothing happens.
    stubs.calls.clear();
    mem.put32(task + task::kData, 0);
    mem.clear_logs();
    ctx.r[4] = task;
    ASSERT_TRUE(run(fn_8c0b162c));
    EXPECT_TRUE(stubs.calls.empty());
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
}

}  // namespace
}  // namespace orvex::gen::test
