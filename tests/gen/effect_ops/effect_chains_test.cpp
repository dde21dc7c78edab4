// The chain spawners: where each chain ends or waits, and the copy each link makes.
#include "gen/tavun_part_11/effect_chains.h"

#include <bit>

#include "gen/records/camera.h"
#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kStage = 0x8c086f54;
constexpr u32 kAllocate = 0x8c0b16d4;
constexpr u32 kCharRecord = 0x8c0bca62;
constexpr u32 kSpriteInit = 0x8c0939b0;
constexpr u32 kRequest = 0x8c0825e4;
constexpr u32 kCounter = 0x8c08d170;
constexpr u32 kCopyTask = 0x8c313000;
constexpr u32 kCopy = 0x8c308000;
constexpr u32 kRecord49 = 0x8c35b1d8 + 152 * 3;
constexpr s16 kCameraY = -100;

class Chains : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        mem.put32(kCopyTask + task::kData, kCopy);
        mem.put16(camera::kCameraY, u16(kCameraY));
        mem.put32(kOwner + actor::kDescriptor, 0xff000075);
        mem.put8(kOwner + actor::kFacing, 0x02);
        mem.put32(kOwner + actor::kStateFlags490, 0x2000);
        mem.record(kEffect).half(actor::kX, 100).word(actor::kFractionX, 0x1111)
            .word(actor::kFractionY, 0x2222);
        mem.put16(kEffect + kAnimRecord + 0x0c, 0xfff3);
        stubs.stub(kAllocate, returns(kCopyTask));
        stubs.stub(kCharRecord, returns(kRecord49));
        for (u32 t : {kStage, kSpriteInit, kRequest}) stubs.stub(t, returns(0));
        StubResult counter;
        counter.fr0 = 7.25f;
        stubs.stub(kCounter, counter);
    }
};

TEST_F(Chains, EndsWaitsOrSpawns) {
    const std::vector<u32> spawn = {kAllocate, kCharRecord, kSpriteInit, kRequest, kCounter};
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 owner_498, owner_490;
        u16 countdown;
        s16 y;
        u32 allocated;
        u32 step;
        u16 countdown_after;
        std::vector<u32> calls;
    };
    const s16 up_edge = kCameraY - 256, down_edge = kCameraY + 736;
    const Case cases[] = {
        {"up: the owner's flag ends it", fn_8c0c06d6, 0x20, 0x2000, 5, -1000, kCopyTask, 1, 5, {}},
        {"down: the owner's bit 13 clear ends it", fn_8c0c08da, 0, 0, 5, 1000, kCopyTask, 1, 5,
         {kStage}},
        {"up: lifetime over", fn_8c0c06d6, 0, 0x2000, 0, -1000, kCopyTask, 1, 0xffff, {}},
        {"down: lifetime over restarts the stage", fn_8c0c08da, 0, 0x2000, 0, 1000, kCopyTask, 1,
         0xffff, {kStage}},
        {"up: at the edge still waits", fn_8c0c06d6, 0, 0, 5, up_edge, kCopyTask, 0x80, 4, {}},
        {"up: one past spawns", fn_8c0c06d6, 0, 0, 5, s16(up_edge - 1), kCopyTask, 1, 4, spawn},
        {"down: at the edge still waits", fn_8c0c08da, 0, 0x2000, 5, down_edge, kCopyTask, 0x80,
         4, {}},
        {"down: one past spawns", fn_8c0c08da, 0, 0x2000, 5, s16(down_edge + 1), kCopyTask, 1, 4,
         spawn},
        {"up: a failed allocation ends it", fn_8c0c06d6, 0, 0, 5, -1000, 0, 1, 4, {kAllocate}},
        {"down: a failed allocation leaves the stage", fn_8c0c08da, 0, 0x2000, 5, 1000, 0, 1, 4,
         {kAllocate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOwner + actor::kActionFlags498, c.owner_498);
        mem.put32(kOwner + actor::kStateFlags490, c.owner_490);
        mem.put16(kEffect + kCountdown266, c.countdown);
        mem.put16(kEffect + actor::kY, u16(c.y));
        mem.put32(kEffect + actor::kStateFlags270, 0x0401);
        stubs.stub(kAllocate, returns(c.allocated));
        ASSERT_TRUE(op(c.fn));
        EXPECT_EQ(ctx.r[0], c.step);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), c.countdown_after);
        EXPECT_EQ(mem.get32(kEffect + actor::kStateFlags270), 0x0001u);
        EXPECT_EQ(call_targets(), c.calls);
        for (const StubCall& s : stubs.calls_to(kStage)) EXPECT_EQ(s.r[0], 1u);
        expect_preserved();
    }
}

TEST_F(Chains, TheCopyContinuesTheLink) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u8 owner_facing;
        s16 y;
        s16 copy_x, copy_y;
        u32 program;
    };
    const Case cases[] = {
        {"up, facing bit 1 set", fn_8c0c06d6, 0x02, -1000, -236, 24, 0x8c12cc6e},
        {"up, facing bit 1 clear", fn_8c0c06d6, 0xfd, -1000, 436, 24, 0x8c12cc6e},
        {"down keeps x", fn_8c0c08da, 0x02, 1000, 100, -24, 0x8c12cc72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + actor::kFacing, c.owner_facing);
        mem.put16(kEffect + actor::kY, u16(c.y));
        mem.put16(kEffect + kCountdown266, 5);
        mem.put32(kCopy + actor::kStateFlags270, 0x8);
        mem.put16(kCopy + kEffectState, 0x55);
        ASSERT_TRUE(op(c.fn));
        EXPECT_EQ(ctx.r[0], 1u);
        const StubCall alloc = stubs.calls_to(kAllocate).at(0);
        EXPECT_EQ(alloc.r[0], kOwnerTask);
        EXPECT_EQ(alloc.r[1], 0u);
        EXPECT_EQ(alloc.r[2], 0x8c0c6056u);
        EXPECT_EQ(alloc.r[3], 0u);
        EXPECT_EQ(alloc.stack[0], 0u);
        EXPECT_EQ(alloc.stack[1], 0u);
        EXPECT_EQ(stubs.calls_to(kCharRecord).at(0).r[0], 49u);
        const StubCall sprite = stubs.calls_to(kSpriteInit).at(0);
        EXPECT_EQ(sprite.r[0], kCopy + kSpriteObject);
        EXPECT_EQ(sprite.r[1], 0x8c12afecu);
        EXPECT_EQ(sprite.r[2], kRecord49);
        const StubCall request = stubs.calls_to(kRequest).at(0);
        EXPECT_EQ(request.r[0], 0xfffffff3u);
        EXPECT_EQ(request.r[1], kCopy + kAnimRecord);
        const StubCall counter = stubs.calls_to(kCounter).at(0);
        EXPECT_EQ(counter.r[0], 0x10035u);
        EXPECT_EQ(counter.r[1], 10u);
        EXPECT_EQ(mem.get16(kCopy + actor::kCharId), 49);
        EXPECT_EQ(mem.get32(kCopy + actor::kDescriptor), 0x10035u);
        EXPECT_EQ(mem.get32(kCopy + kEffectProgram), c.program);
        EXPECT_EQ(mem.get8(kCopy + actor::kFacing), c.owner_facing);
        EXPECT_EQ(s16(mem.get16(kCopy + actor::kX)), c.copy_x);
        EXPECT_EQ(s16(mem.get16(kCopy + actor::kY)), c.copy_y);
        EXPECT_EQ(mem.get32(kCopy + actor::kFractionX), 0x1111u);
        EXPECT_EQ(mem.get32(kCopy + actor::kFractionY), 0x2222u);
        EXPECT_EQ(mem.get16(kCopy + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(kCopy + kEffectState), 0);
        EXPECT_EQ(mem.get8(kCopy + kCreationKind), 10);
        EXPECT_EQ(mem.get32(kCopy + kCreationOffset), std::bit_cast<u32>(7.25f));
        EXPECT_EQ(mem.get32(kCopy + actor::kStateFlags270), 0x408u);
        // The link keeps 4, the copy starts with the 5 of the start of the frame.
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), 4);
        EXPECT_EQ(mem.get16(kCopy + kCountdown266), 5);
        expect_preserved();
    }
}

}  // namespace
}  // namespace orvex::gen::test
