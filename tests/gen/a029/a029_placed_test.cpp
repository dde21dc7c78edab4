// Spawners that place their effect at the owner-relative point: the point, the animation and
// program each member picks, stand-alone against tied effects, and the failure paths.
#include "gen/tavun_part_11/a029_placed.h"

#include <bit>

#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

class PlacedSpawners : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        mem.record(kOwner).half(actor::kX, 100).half(actor::kY, 200).byte(actor::kFacing, 0);
        mem.put32(kOwner + actor::kDescriptor, 0xffff0004);  // side 1, other bits high
    }
};

TEST_F(PlacedSpawners, PlaceTheEffect) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 index;
        u8 facing;
        u32 descriptor;
        u32 animation, program;
        s16 x, y;
        bool tied;
        bool listed;
    };
    constexpr u32 kCpu = 0x200;
    const Case cases[] = {
        {"3f04 facing left: x = 100 - 24, y fixed", fn_8c0c3f04, 6, 0x00, 0x04, 0, 0x8c12cad1, 76,
         672, false, false},
        {"3f04 index 60 facing right", fn_8c0c3f04, 60, 0x02, 0x04, 54, 0x8c12cacf, 124, 672,
         false, false},
        {"3f04 index 5: animation 255", fn_8c0c3f04, 5, 0x00, 0x04, 255, 0x8c12cad1, 76, 672,
         false, false},
        {"40d0 side 0", fn_8c0c40d0, 4, 0x03, 0x00, 0, 0x8c12cad4, 124, 210, false, true},
        {"40d0 side 1", fn_8c0c40d0, 4, 0x03, 0x04, 1, 0x8c12cad4, 124, 210, false, true},
        {"40d0 computer control wins", fn_8c0c40d0, 4, 0x03, 0x04 | kCpu, 2, 0x8c12cad4, 124, 210,
         false, true},
        {"43d2 index 40", fn_8c0c43d2, 40, 0x01, 0x04, 0, 0x8c12cae1, 76, 210, false, true},
        {"43d2 index 41", fn_8c0c43d2, 41, 0x00, 0x04, 2, 0x8c12cae1, 76, 190, false, true},
        {"43d2 index 168", fn_8c0c43d2, 168, 0x00, 0x04, 0, 0x8c12cae1, 76, 190, false, true},
        {"5854 index 1", fn_8c0c5854, 1, 0x02, 0x04, 203, 0x8c12cc81, 124, 190, true, true},
        {"5854 index 0", fn_8c0c5854, 0, 0x02, 0x04, 202, 0x8c12cc7c, 124, 190, true, true},
        {"5854 index 3", fn_8c0c5854, 3, 0x02, 0x04, 205, 0x8c12cc7c, 124, 190, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + actor::kFacing, c.facing);
        mem.put32(kOwner + actor::kDescriptor, 0xfc000000u | c.descriptor);
        mem.put8(kNewActor + actor::kFacing, 0xff);
        ASSERT_TRUE(handle(c.fn, c.index, {24, 10}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        const StubCall alloc = calls_of(kAllocate).at(0);
        EXPECT_EQ(alloc.r[0], kOwnerTask);
        EXPECT_EQ(alloc.r[2], kEffectCallback);
        EXPECT_EQ(alloc.r[3], c.tied ? 24u : 0u);
        EXPECT_EQ(alloc.stack[0], c.tied ? 10u : 0u);
        EXPECT_EQ(alloc.stack[1], c.tied ? kOwner : 0u);
        EXPECT_EQ(calls_of(kAnimate).at(0).r[0], c.animation);
        const u32 e = kNewActor;
        EXPECT_EQ(mem.get32(e + actor::kDescriptor),
                  (c.descriptor & 0x3f) | (c.tied ? kTiedFlag : kStandaloneFlag));
        EXPECT_EQ(mem.get32(e + kEffectProgram), c.program);
        EXPECT_EQ(s16(mem.get16(e + actor::kX)), c.x);
        EXPECT_EQ(s16(mem.get16(e + actor::kY)), c.y);
        EXPECT_EQ(mem.get16(e + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(e + kEffectState), 0);
        const bool copies_facing = c.fn == fn_8c0c3f04 || c.fn == fn_8c0c43d2;
        EXPECT_EQ(mem.get8(e + actor::kFacing), copies_facing ? (0xfd | (c.facing & 2)) : 0xff);
        const std::vector<StubCall> adds = calls_of(kListAdd);
        ASSERT_EQ(adds.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(adds[0].r[0], kNewTask);
            EXPECT_EQ(adds[0].r[1], 24u);  // the offsets, not the point
            EXPECT_EQ(adds[0].r[2], 10u);
        }
        if (c.fn == fn_8c0c3f04) {
            EXPECT_EQ(mem.get8(e + kCreationKind), 10);
            EXPECT_EQ(mem.get32(e + kCreationOffset), std::bit_cast<u32>(kDepth));
            EXPECT_EQ(calls_of(kCounter).at(0).r[1], 10u);
        } else {
            EXPECT_TRUE(calls_of(kCounter).empty());
        }
        expect_preserved();
    }
}

TEST_F(PlacedSpawners, NoOwnerAndNoTask) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 owner;
        u32 task;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"3f04 without an owner learns it from the position", fn_8c0c3f04, 0, kNewTask, {}},
        {"40d0 without an owner reads no operand", fn_8c0c40d0, 0, kNewTask, {}},
        {"5854 without an owner", fn_8c0c5854, 0, kNewTask, {}},
        {"3f04 failed allocation", fn_8c0c3f04, kOwner, 0, {kAllocate}},
        {"43d2 failed allocation still calls the list add", fn_8c0c43d2, kOwner, 0,
         {kAllocate, kListAdd}},
        {"5854 failed allocation still calls the list add", fn_8c0c5854, kOwner, 0,
         {kAllocate, kListAdd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOwnerTask + actor_context::kTaskData, c.owner);
        stub_allocation({c.task});
        ASSERT_TRUE(handle(c.fn, 1, {24, 10}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_TRUE(effects().empty());
        if (c.fn == fn_8c0c40d0) {
            EXPECT_EQ(mem.get32(kStackTop - 40 + 24), kSlots);  // the cursor never moved
        }
        expect_preserved();
    }
}

TEST_F(PlacedSpawners, ProgramChoiceCyclesOf5854) {
    // The index comparison chain costs 20 (index 1), 22 (0), 24 (2) or 25 (any other).
    const u32 expected[] = {22, 20, 24, 25};
    // Compare whole runs: the chain is the only difference between the indexes.
    std::vector<u64> totals;
    for (u32 index = 0; index < 4; ++index) {
        const u64 start = ctx.cycles;
        ASSERT_TRUE(handle(fn_8c0c5854, index, {24, 10}));
        totals.push_back(ctx.cycles - start);
    }
    for (u32 index = 1; index < 4; ++index)
        EXPECT_EQ(totals[index] - totals[0], u64(expected[index]) - expected[0]) << index;
}

}  // namespace
}  // namespace orvex::gen::test
