// Effect allocation and deletion: the allocation's frame with its store pcs, the task list of the
// owner's side, the offsets and placement with an owner, nothing without one, nothing written
// when no task can be made; the deletion's frame and its task delete.
#include <gtest/gtest.h>

#include "gen/tavun_part_10/effect_objects.h"
#include "tests/gen/projectiles/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOwner = 0x8c540000;
constexpr u32 kUser = 0x8c541000, kCallback = 0x8c0c6056, kKind = 0x1000;

class EffectObjects : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stubs.stub(kSetUp);
        stubs.stub(kPlace);
    }
    bool allocate(u32 owner, u32 x = 40, u32 y = 0xfff0) {
        fill_registers();
        ctx.r[4] = kUser;
        ctx.r[5] = kKind;
        ctx.r[6] = kCallback;
        ctx.r[7] = x;
        ctx.r[15] -= 8;
        mem.put32(ctx.r[15], y);
        mem.put32(ctx.r[15] + 4, owner);
        mem.clear_logs();
        before_ = regs();
        return run(fn_8c0b16d4);
    }
    sh4::Ctx before_;
};

TEST_F(EffectObjects, AllocationBesideAnOwnerWithItsFrameStores) {
    make_tasks();
    owner_at(kOwner, descriptor(1, 2));
    ASSERT_TRUE(allocate(kOwner));
    const u32 t = task_of(0), a = record_of(0);
    const u32 s = before_.r[15], frame = s - 32;
    EXPECT_EQ(ctx.r[0], t);
    EXPECT_EQ(ctx.r[15], s);
    EXPECT_EQ(ctx.pr, before_.pr);
    const std::vector<StoreRecord> expected = {
        {s - 4, 4, kCallerPr, 0x8c0b16d4},
        {frame + 24, 4, kUser, 0x8c0b16d8},
        {frame + 20, 4, kKind, 0x8c0b16da},
        {frame + 16, 4, kCallback, 0x8c0b16dc},
        {frame + 14, 2, 40, 0x8c0b16e2},
        {frame + 3, 1, 1, 0x8c0b16f4},
        {frame - 4, 4, kUser, 0x8c0b1702},
        {frame + 8, 4, t, 0x8c0b171a},
        {frame + 4, 4, a, 0x8c0b172e},
        {a + actor::kObjectTask, 4, t, 0x8c0b1736},
        {a + actor::kPlacementDx, 2, 40, 0x8c0b1750},
        {a + actor::kPlacementDy, 2, 0xfff0, 0x8c0b175a},
    };
    std::vector<StoreRecord> guest_stores;
    for (const StoreRecord& r : mem.stores) {
        if (r.pc != 0) guest_stores.push_back(r);
    }
    EXPECT_EQ(guest_stores, expected);
    const auto creates = stubs.calls_to(kTaskCreate);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].pc + 4, 0x8c0b1718u);
    EXPECT_EQ(creates[0].r[0], kCallback);
    EXPECT_EQ(creates[0].r[1], 0x8c111628u);
    EXPECT_EQ(creates[0].r[2], 46u);
    EXPECT_EQ(creates[0].r[3], 1548u);
    EXPECT_EQ(creates[0].stack[0], kUser);
    const auto setups = stubs.calls_to(kSetUp);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].pr, 0x8c0b1742u);
    EXPECT_EQ(setups[0].r[0], t);
    EXPECT_EQ(setups[0].r[1], kOwner);
    EXPECT_EQ(setups[0].r[2], kKind);
    const auto places = stubs.calls_to(kPlace);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].pr, 0x8c0b1764u);
    EXPECT_EQ(places[0].r[0], a);
    EXPECT_EQ(places[0].r[1], kOwner);
}

TEST_F(EffectObjects, TheListIs45PlusTheOwnersSide) {
    struct Case {
        u32 owner_d;
        u32 list;
    };
    const Case cases[] = {{descriptor(0, 1), 45}, {descriptor(1, 0), 46}, {descriptor(3, 2), 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        stubs.calls.clear();
        make_tasks();
        owner_at(kOwner, c.owner_d);
        ASSERT_TRUE(allocate(kOwner));
        EXPECT_EQ(stubs.calls_to(kTaskCreate)[0].r[2], c.list);
    }
}

TEST_F(EffectObjects, WithoutAnOwnerNoOffsetsAndNoPlacement) {
    make_tasks();
    ASSERT_TRUE(allocate(0));
    EXPECT_EQ(ctx.r[0], task_of(0));
    EXPECT_EQ(stubs.calls_to(kTaskCreate)[0].r[2], 45u);
    EXPECT_EQ(stubs.calls_to(kSetUp)[0].r[1], 0u);
    EXPECT_TRUE(stubs.calls_to(kPlace).empty());
    EXPECT_EQ(mem.get16(record_of(0) + actor::kPlacementDx), 0u);
    bool side_zero = false;
    for (const StoreRecord& r : mem.stores) side_zero |= r.pc == 0x8c0b16fe && r.value == 0;
    EXPECT_TRUE(side_zero);
}

TEST_F(EffectObjects, NoTaskWritesNothingOutsideTheFrame) {
    make_tasks({0});
    owner_at(kOwner, descriptor(1, 2));
    ASSERT_TRUE(allocate(kOwner));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls_to(kSetUp).empty());
    for (const StoreRecord& r : mem.stores) EXPECT_GE(r.address, kStackTop - 0x100);
    EXPECT_EQ(ctx.r[15], before_.r[15]);
}

TEST_F(EffectObjects, DeletionKeepsTheTaskAndItsRecordInItsFrame) {
    const u32 t = 0x8c520000, a = 0x8c530000;
    mem.put32(t + task::kData, a);
    StubResult deleted = returns(0x77);
    stubs.stub(kTaskDelete, deleted);
    fill_registers();
    ctx.r[4] = t;
    const sh4::Ctx before = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0b1788));
    const u32 s = before.r[15];
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], t);
    EXPECT_EQ(ctx.r[0], 0x77u);
    EXPECT_EQ(mem.get32(s - 4), kCallerPr);
    EXPECT_EQ(mem.get32(s - 12 + 4), t);
    EXPECT_EQ(mem.get32(s - 12), a);
    EXPECT_EQ(ctx.r[15], s);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test
