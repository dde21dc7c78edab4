// The object table: registration and its refusals, the class test, the reset and the draw walk
// with its fog set-up, in registration order.
#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_08/object_table.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kFillFog = 0x8c013796, kTableFog = 0x8c013756, kNoFog = 0x8c01375c;
constexpr u32 kDraw = 0x8c08e75e;

class ObjectTable : public ObjectTest {
protected:
    u32 count() const { return mem.get32(objects::kObjectCount); }
    u32 entry(u32 i) const { return mem.get32(objects::kObjects + 4 * i); }
    u32 actor(u32 i, u32 descriptor) {
        const u32 a = kActor + actor::kRecordSize * i;
        mem.put32(a + actor::kDescriptor, descriptor);
        return a;
    }
};

TEST_F(ObjectTable, ClassTestAcceptsExactlyOneClassBit) {
    struct Case {
        u32 descriptor;
        u32 r0;
    };
    const Case cases[] = {{0x1ff, 0},      {0x4005, 0},   {0x100003c, 0}, {0x80000, 0},
                          {0x300, 1},      {0x2000000, 1}, {0x0, 1},      {0xff, 1},
                          {0x80000100, 1}, {0x1000100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        ASSERT_TRUE(call(fn_8c08d738, c.descriptor));
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(ObjectTable, RegistrationAppendsOrEntersTheStopLoop) {
    struct Case {
        u32 descriptor;
        bool registered;
    };
    const Case cases[] = {{0x1ff, true},  {0x4005, true},     {0x100003c, true},
                          {0x300, false}, {0x2000000, false}, {0x0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        mem.put32(objects::kObjectCount, 5);
        mem.put32(objects::kObjects + 20, 0xdead);
        stubs.calls.clear();
        const u32 a = actor(1, c.descriptor);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(call(fn_8c08d898, a));
        EXPECT_EQ(count(), c.registered ? 6u : 5u);
        EXPECT_EQ(entry(5), c.registered ? a : 0xdeadu);
        EXPECT_EQ(ctx.r[0], c.registered ? objects::kObjects : 0u);
        EXPECT_EQ(stubs.calls_to(kStopLoop).size(), c.registered ? 0u : 1u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(ObjectTable, NullObjectAndFullTableAreRefused) {
    const u32 a = actor(0, 0x400);
    mem.put32(objects::kObjectCount, 127);
    ASSERT_TRUE(call(fn_8c08d898, a));
    EXPECT_EQ(count(), 128u);
    EXPECT_EQ(entry(127), a);
    EXPECT_TRUE(stubs.calls_to(kStopLoop).empty());
    for (u32 object : {a, 0u}) {
        mem.put32(objects::kObjectCount, object ? 128 : 3);
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c08d898, object));
        EXPECT_EQ(count(), object ? 128u : 3u);
        EXPECT_EQ(stubs.calls_to(kStopLoop).size(), 1u);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 16);
    }
}

TEST_F(ObjectTable, ResetZeroesEveryEntryInOrder) {
    for (u32 i = 0; i < 128; ++i) mem.put32(objects::kObjects + 4 * i, 0x8c000000 + i);
    mem.put32(objects::kObjectCount, 7);
    ASSERT_TRUE(call(fn_8c08d818));
    std::vector<u32> expected = {objects::kSpriteRing, objects::kSpriteRingPrev,
                                 objects::kSpriteWord1fc, objects::kObjectCount};
    for (u32 i = 0; i < 128; ++i) expected.push_back(objects::kObjects + 4 * i);
    for (u32 i = 0; i < 4; ++i) expected.push_back(objects::kSpriteWords240 + 4 * i);
    std::vector<u32> addresses;
    for (const StoreRecord& s : mem.stores) {
        addresses.push_back(s.address);
        EXPECT_EQ(s.value, 0u);
    }
    EXPECT_EQ(addresses, expected);
}

TEST_F(ObjectTable, DrawWalkDrawsInOrderWithItsFogCalls) {
    struct Case {
        u8 fog;
        std::vector<u32> per_object;
    };
    const Case cases[] = {{0, {kDraw}},
                          {1, {kFillFog, kTableFog, kDraw}},
                          {2, {kDraw, kNoFog}},
                          {3, {kFillFog, kTableFog, kDraw, kNoFog}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fog));
        for (u32 t : {kFillFog, kTableFog, kDraw, kNoFog}) stubs.stub(t);
        stubs.calls.clear();
        const u32 a = actor(0, 0x400), b = actor(1, 0x100);
        mem.put32(objects::kObjectCount, 3);
        mem.put_words(objects::kObjects, {a, b, a});  // registered twice: drawn twice
        mem.put8(objects::kFogFlags, c.fog);
        mem.put_float(objects::kFogDensity, 0.75f);
        mem.put32(objects::kSpriteRing, 321);
        mem.put32(objects::kSpriteWord1fc, 9);
        mem.put8(objects::kReorderFlag, 1);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c08d900));
        std::vector<u32> expected;
        for (int i = 0; i < 3; ++i) expected.insert(expected.end(), c.per_object.begin(), c.per_object.end());
        EXPECT_EQ(call_targets(), expected);
        std::vector<u32> drawn;
        for (const StubCall& s : stubs.calls_to(kDraw)) drawn.push_back(s.r[0]);
        EXPECT_EQ(drawn, (std::vector<u32>{a, b, a}));
        for (const StubCall& s : stubs.calls_to(kFillFog)) EXPECT_EQ(s.fr[0], 0.75f);
        EXPECT_EQ(count(), 0u);
        EXPECT_EQ(entry(0), a);
        EXPECT_EQ(entry(1), b);
        EXPECT_EQ(mem.get32(objects::kSpriteRingPrev), 321u);
        EXPECT_EQ(mem.get32(objects::kSpriteWord1fc), 0u);
        EXPECT_EQ(mem.get8(objects::kReorderFlag), 0);
        for (int n : {8, 9, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(ObjectTable, DrawWalkOverAnEmptyTableOnlyClosesTheFrame) {
    mem.put32(objects::kObjectCount, 0);
    mem.put32(objects::kSpriteRing, 44);
    mem.put8(objects::kReorderFlag, 1);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c08d900));
    std::vector<std::pair<u32, u64>> outside_stack;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64 || s.address >= kStackTop) outside_stack.push_back({s.address, s.value});
    EXPECT_EQ(outside_stack, (std::vector<std::pair<u32, u64>>{{objects::kSpriteRingPrev, 44},
                                                                {objects::kSpriteWord1fc, 0},
                                                                {objects::kObjectCount, 0},
                                                                {objects::kReorderFlag, 0}}));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(ObjectTable, DrawWalkStopsOnAnEntryWithoutDescriptor) {
    stubs.stub(kDraw);
    mem.put32(objects::kObjectCount, 1);
    mem.put32(objects::kObjects, actor(2, 0));
    ASSERT_TRUE(run(fn_8c08d900));
    EXPECT_EQ(call_targets().front(), kStopLoop);
}

TEST_F(ObjectTable, TextureReleaseReturnsTheReleaseResult) {
    stubs.stub(0x8c012928, returns(u32(-1)));
    ASSERT_TRUE(run(fn_8c08d7fe));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], objects::kObjectTextureSet);
    EXPECT_EQ(ctx.r[0], u32(-1));
}

}  // namespace
}  // namespace orvex::gen::test
