// The paired flash spawner: two effects at the owner-relative point, the flash, the event
// unless the owner is busy, the list adds, index 74, and the failure of either allocation.
#include "gen/tavun_part_11/a029_flash_pair.h"

#include <bit>

#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kSecondTask = 0x8c312000;
constexpr u32 kSecondActor = 0x8c306000;

class FlashPair : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        mem.put32(kSecondTask + actor_context::kTaskData, kSecondActor);
        mem.record(kOwner).half(actor::kX, 100).half(actor::kY, 200).byte(actor::kFacing, 0);
        mem.put32(kOwner + actor::kDescriptor, 0xff000006);
        stub_allocation({kNewTask, kSecondTask});
    }
};

TEST_F(FlashPair, TwoEffectsAFlashAndAnEvent) {
    struct Case {
        const char* what;
        u32 index;
        u8 owner_facing;
        u8 owner_flags;
        std::vector<u32> calls;
        u32 animation0;
        u16 char_id;
        u32 event;
    };
    const std::vector<u32> sprite = {kAllocate, kCharRecord, kSpriteInit, kAnimate, kCounter,
                                     kAllocate, kCharRecord, kSpriteInit, kAnimate, kCounter,
                                     kFlash, kEventDispatch, kListAdd, kListAdd};
    const std::vector<u32> plain = {kAllocate, kAnimate, kCounter, kAllocate, kAnimate, kCounter,
                                    kFlash, kEventDispatch, kListAdd, kListAdd};
    std::vector<u32> busy = sprite;
    busy.erase(busy.begin() + 11);
    const Case cases[] = {
        {"index 58", 58, 0x00, 0, sprite, 0, 49, 0x123},
        {"index 57 wraps", 57, 0x02, 0, sprite, 65533, 49, 0x122},
        {"index 74 keeps the character", 74, 0x00, 0, plain, 67, 48, 0x133},
        {"r4 0x14a is index 74", 0x14a, 0x00, 0, plain, 67, 48, 0x133},
        {"index 0: event word in 32 bits", 0, 0x00, 0, sprite, 65362, 49, 0xffffffe9},
        {"a busy owner sends no event", 58, 0x00, kFlagBusy, busy, 0, 49, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + actor::kFacing, c.owner_facing);
        mem.put8(kOwner + kFlags59c, c.owner_flags);
        for (u32 e : {kNewActor, kSecondActor}) {
            mem.put16(e + actor::kCharId, 48);
            mem.put8(e + actor::kFacing, 0);
        }
        stub_allocation({kNewTask, kSecondTask});
        ASSERT_TRUE(handle(fn_8c0c3b34, c.index, {0xfff6, 20}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        EXPECT_EQ(call_targets(), c.calls);
        const std::vector<StubCall> anims = calls_of(kAnimate);
        ASSERT_EQ(anims.size(), 2u);
        EXPECT_EQ(anims[0].r[0] & 0xffff, c.animation0);
        EXPECT_EQ(anims[1].r[0] & 0xffff, (c.animation0 + 1) & 0xffff);
        EXPECT_EQ(anims[0].r[1], kNewActor + kAnimRecord);
        EXPECT_EQ(anims[1].r[1], kSecondActor + kAnimRecord);
        for (const StubCall& a : calls_of(kAllocate)) {
            EXPECT_EQ(a.r[3], 0u);
            EXPECT_EQ(a.stack[0], 0u);
            EXPECT_EQ(a.stack[1], 0u);
        }
        if (c.event != 0) {
            EXPECT_EQ(calls_of(kEventDispatch).at(0).r[0], c.event);
            EXPECT_EQ(calls_of(kEventDispatch).at(0).r[1], 0u);
        }
        EXPECT_EQ(calls_of(kFlash).at(0).r[0], 0u);
        const std::vector<StubCall> adds = calls_of(kListAdd);
        EXPECT_EQ(adds[0].r[0], kNewTask);
        EXPECT_EQ(adds[1].r[0], kSecondTask);
        for (const StubCall& a : adds) {
            EXPECT_EQ(a.r[1], 0xfffffff6u);
            EXPECT_EQ(a.r[2], 20u);
        }
        const u32 kinds[] = {10, 9};
        u32 k = 0;
        for (u32 e : {kNewActor, kSecondActor}) {
            EXPECT_EQ(mem.get16(e + actor::kCharId), c.char_id);
            EXPECT_EQ(mem.get32(e + kEffectProgram), 0x8c12cac5u);
            EXPECT_EQ(mem.get32(e + actor::kDescriptor), 0x10006u);
            EXPECT_EQ(mem.get8(e + actor::kFacing), c.owner_facing & 2);
            // Operands (-10, 20) at (100, 200), facing left and up: (110, 180).
            const s16 x = (c.owner_facing & 2) ? 90 : 110;
            EXPECT_EQ(s16(mem.get16(e + actor::kX)), x);
            EXPECT_EQ(s16(mem.get16(e + actor::kY)), 180);
            EXPECT_EQ(mem.get8(e + kCreationKind), kinds[k++]);
            EXPECT_EQ(mem.get32(e + kCreationOffset), std::bit_cast<u32>(kDepth));
        }
        expect_preserved();
    }
}

TEST_F(FlashPair, Failures) {
    struct Case {
        const char* what;
        u32 owner;
        std::vector<u32> tasks;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"no owner", 0, {kNewTask}, {}},
        {"first allocation fails", kOwner, {0}, {kAllocate}},
        {"second fails: the first is deleted", kOwner, {kNewTask, 0},
         {kAllocate, kCharRecord, kSpriteInit, kAnimate, kCounter, kAllocate, kTaskDelete}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOwnerTask + actor_context::kTaskData, c.owner);
        stub_allocation(c.tasks);
        ASSERT_TRUE(handle(fn_8c0c3b34, 58, {1, 2}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        if (!c.calls.empty() && c.calls.back() == kTaskDelete) {
            EXPECT_EQ(calls_of(kTaskDelete).at(0).r[0], kNewTask);
        }
        expect_preserved();
    }
}

}  // namespace
}  // namespace orvex::gen::test
