// The emitter operation: the slot and owner conditions that stop it, the busy wait and the
// counter, and one spawn with its three rand() calls scaled by the image's floats.
#include "gen/tavun_part_11/effect_emitter.h"

#include <bit>

#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kAllocate = 0x8c0b16d4;
constexpr u32 kRequest = 0x8c0825e4;
constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kSpawnTask = 0x8c313000;
constexpr u32 kSpawn = 0x8c308000;
constexpr u32 kSide = 3;

class Emitter : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        mem.put32(kSpawnTask + task::kData, kSpawn);
        mem.record(kOwner).half(actor::kX, 100).half(actor::kY, 200);
        mem.put32(kOwner + actor::kDescriptor, 0xff00000e);  // side 3
        mem.put16(kOwner + kOwnerState292, 6);
        mem.put8(kEffect + actor::kScriptByteF7, 5);
        mem.put8(kEffect + kSpawnAnim274, 0xd1);
        mem.put8(kEffect + kLayer298, 0x2a);
        mem.put32(side_record(kSide) + kSideTracked20, kEffectTask);
        set_scales(0.01f, 1.0f, 0.001f);
        stubs.stub(kAllocate, returns(kSpawnTask));
        stubs.stub(kRequest, returns(0));
        stubs.script(kRand, {returns(12345), returns(300), returns(32767)});
    }
    void set_scales(float k1, float k2, float k3) {
        mem.put32(0x8c0bffec, std::bit_cast<u32>(k1));
        mem.put32(0x8c0c0074, std::bit_cast<u32>(k2));
        mem.put32(0x8c0c007c, std::bit_cast<u32>(k3));
    }
};

TEST_F(Emitter, StopsWaitsOrCountsDown) {
    struct Case {
        const char* what;
        u32 tracked;
        u16 owner_state;
        u32 state_flags;
        u16 countdown;
        u32 step;
        u16 countdown_after;
        u16 effect_flags_after;
        u32 tracked_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"another effect holds the slot: end mark, move on", 0x8c3ff000, 6, 0, 3, 1, 3, 0x8001,
         0x8c3ff000, {}},
        {"owner state changed: slot released", kEffectTask, 7, 0, 3, 1, 3, 0x0001, 0, {}},
        {"busy: wait, counter kept", kEffectTask, 6, 0x08000, 3, 0x80, 3, 0x0001, kEffectTask,
         {}},
        {"counting down", kEffectTask, 6, 0, 3, 0x80, 2, 0x0001, kEffectTask, {}},
        {"0 wraps to -1: no spawn", kEffectTask, 6, 0, 0, 0x80, 0xffff, 0x0001, kEffectTask, {}},
        {"1 spawns", kEffectTask, 6, 0, 1, 0x80, 33, 0x0001, kEffectTask,
         {kAllocate, kRequest, kRand, kRand, kRand}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(side_record(kSide) + kSideTracked20, c.tracked);
        mem.put16(kOwner + kOwnerState292, c.owner_state);
        mem.put32(kEffect + actor::kStateFlags270, c.state_flags);
        mem.put16(kEffect + kCountdown266, c.countdown);
        mem.put16(kEffect + kEffectState, 0x0001);
        stubs.script(kRand, {returns(12345), returns(300), returns(32767)});
        ASSERT_TRUE(op(fn_8c0bfe54));
        EXPECT_EQ(ctx.r[0], c.step);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), c.countdown_after);
        EXPECT_EQ(mem.get16(kEffect + kEffectState), c.effect_flags_after);
        EXPECT_EQ(mem.get32(side_record(kSide) + kSideTracked20), c.tracked_after);
        EXPECT_EQ(call_targets(), c.calls);
        expect_preserved();
    }
}

TEST_F(Emitter, SpawnsNearTheOwner) {
    struct Case {
        const char* what;
        float k1, k2, k3;
        s16 x, y;
        u16 countdown;
    };
    const Case cases[] = {
        // 12345 * 0.01 = 123.45: x = 100 + 123 - 40; 300 & 0xff = 44: y = 200 - 44 - 40;
        // 32767 * 0.001 = 32.767: the next spawn 33 frames on.
        {"small factors", 0.01f, 1.0f, 0.001f, 183, 116, 33},
        // Only the low byte counts: 98760 & 0xff = 200, 2400 & 0xff = 96.
        {"large factors keep the low byte", 8.0f, 8.0f, 0.0f, 100 + 200 - 40, 200 - 96 - 40, 1},
        // -123 & 0xff = 133; -300 & 0xff = 212.
        {"negative factors", -0.01f, -1.0f, 0.0f, 100 + 133 - 40, 200 - 212 - 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_scales(c.k1, c.k2, c.k3);
        mem.put16(kEffect + kCountdown266, 1);
        mem.put8(kSpawn + actor::kFacing, 0);
        stubs.script(kRand, {returns(12345), returns(300), returns(32767)});
        ASSERT_TRUE(op(fn_8c0bfe54));
        EXPECT_EQ(ctx.r[0], 0x80u);
        const StubCall alloc = stubs.calls_to(kAllocate).at(0);
        EXPECT_EQ(alloc.r[0], 0u);
        EXPECT_EQ(alloc.r[1], 0u);
        EXPECT_EQ(alloc.r[2], 0x8c0c6056u);
        EXPECT_EQ(alloc.r[3], 0u);
        EXPECT_EQ(alloc.stack[0], 0u);
        EXPECT_EQ(alloc.stack[1], 0u);
        const StubCall request = stubs.calls_to(kRequest).at(0);
        EXPECT_EQ(request.r[0], 0xd1u);
        EXPECT_EQ(request.r[1], kSpawn + kAnimRecord);
        EXPECT_EQ(mem.get32(kSpawn + actor::kDescriptor), 0x1000eu);
        EXPECT_EQ(mem.get32(kSpawn + kEffectProgram), 0x8c12ca18u);
        EXPECT_EQ(mem.get8(kSpawn + kLayer298), 0x2a);
        EXPECT_EQ(s16(mem.get16(kSpawn + actor::kX)), c.x);
        EXPECT_EQ(s16(mem.get16(kSpawn + actor::kY)), c.y);
        EXPECT_EQ(mem.get16(kSpawn + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(kSpawn + kEffectState), 0);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), c.countdown);
        // Not added to the actor list.
        EXPECT_EQ(mem.get8(kListCount), 0);
        expect_preserved();
    }
}

// A failed allocation leaves the counter at 0: the next frame wraps it to -1.
TEST_F(Emitter, FailedAllocationWrapsTheCounter) {
    stubs.stub(kAllocate, returns(0));
    mem.put16(kEffect + kCountdown266, 1);
    ASSERT_TRUE(op(fn_8c0bfe54));
    EXPECT_EQ(ctx.r[0], 0x80u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kAllocate}));
    EXPECT_EQ(mem.get16(kEffect + kCountdown266), 0);
    ASSERT_TRUE(op(fn_8c0bfe54));
    EXPECT_EQ(mem.get16(kEffect + kCountdown266), 0xffff);
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
