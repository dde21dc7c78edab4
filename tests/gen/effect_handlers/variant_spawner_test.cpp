// The variant spawner: animations by index and variant, the event code and the 0x32 call, the
// owner-relative position and the failures.
#include "gen/tavun_part_11/variant_spawner.h"

#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

class VariantSpawner : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.record(kOwner).half(actor::kX, 100).half(actor::kY, 200).byte(actor::kFacing, 0x00);
    }
};

TEST_F(VariantSpawner, AnimationsAndCalls) {
    struct Case {
        const char* what;
        u32 n;
        u8 variant_byte;
        u8 flags;
        std::vector<u32> animations;
        u32 event;  // 0: none
        bool large;
        bool word_cleared;
    };
    const Case cases[] = {
        {"n 4, v 0", 4, 0x00, 0, {1, 1}, 259, false, true},
        {"n 3, v 1", 3, 0x10, 0, {0, 6}, 266, false, true},
        {"n 3, v 0", 3, 0x8f, 0, {0, 2}, 257, false, true},
        {"n 10, v 2", 10, 0x20, 0, {1, 1}, 259, true, true},
        {"n 11, v 1", 11, 0x10, 0, {2, 6}, 267, true, true},
        {"n 5, v 3", 5, 0x30, 0, {2, 2}, 265, false, true},
        {"n 7, v 0: no event, word still cleared", 7, 0x00, 0, {1, 1}, 0, true, true},
        {"v 5: no animation, no event", 9, 0x50, 0, {}, 0, true, true},
        {"busy owner with n 9", 9, 0x00, kFlagBusy, {0, 0}, 0, true, false},
        {"only the low byte of r4", 0x104, 0x00, 0, {1, 1}, 259, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + kVariant27e, c.variant_byte);
        mem.put8(kOwner + kFlags59c, c.flags);
        mem.put32(kOwner + kWord5a0, 0x77);
        mem.put32(side_record() + kSideEvent10, 0x55);
        mem.put8(kNewActor + actor::kFacing, 0xf2);
        ASSERT_TRUE(handle(fn_8c0c1db0, c.n, {10, 0xffff0005}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        std::vector<u32> animations;
        for (const StubCall& a : calls_of(kAnimate)) {
            animations.push_back(a.r[0]);
            EXPECT_EQ(a.r[1], kNewActor + kAnimRecord);
        }
        EXPECT_EQ(animations, c.animations);
        const std::vector<StubCall> d = dispatches();
        ASSERT_EQ(d.size(), std::size_t(c.event != 0) + std::size_t(c.large));
        std::size_t next = 0;
        if (c.event) {
            EXPECT_EQ(d[next].r[0], 0x106u);
            EXPECT_EQ(d[next].stack[0], kOwnerTask);
            EXPECT_EQ(d[next].stack[1], 0u);
            EXPECT_EQ(d[next].stack[2], c.event);
            ++next;
        }
        if (c.large) {
            EXPECT_EQ(d[next].r[0], 0x32u);
            EXPECT_EQ(d[next].stack[0], kOwnerTask);
            EXPECT_EQ(d[next].stack[1], 0u);
            EXPECT_EQ(d[next].stack[2], 0u);
        }
        EXPECT_EQ(mem.get32(side_record() + kSideEvent10), c.event ? 271u : 0x55u);
        EXPECT_EQ(mem.get32(kOwner + kWord5a0), c.word_cleared ? 0xffffffffu : 0x77u);
        // The calls' order: list add last.
        EXPECT_EQ(call_targets().back(), kListAdd);
        EXPECT_EQ(calls_of(kOpponentLookup).at(0).r[0], mem.get32(kOwner + actor::kDescriptor));
        // Facing bit 1 clear: x = 100 - 10; y = 200 - 5.
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kX)), 90);
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kY)), 195);
        EXPECT_EQ(mem.get8(kNewActor + actor::kFacing), 0xf0);
        EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x10039u);
        EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), 0x8c12ca90u);
        EXPECT_EQ(mem.get16(kNewActor + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(kNewActor + kEffectState), 0);
        const StubCall add = calls_of(kListAdd).at(0);
        EXPECT_EQ(add.r[0], kNewTask);
        EXPECT_EQ(add.r[1], 10u);
        EXPECT_EQ(add.r[2], 5u);
        const StubCall alloc = calls_of(kAllocate).at(0);
        EXPECT_EQ(alloc.r[0], kOwnerTask);
        EXPECT_EQ(alloc.r[2], kEffectStep);
        expect_preserved();
    }
}

TEST_F(VariantSpawner, Failures) {
    // Allocation failure: only the list add with 0 follows.
    stub_allocation({0});
    ASSERT_TRUE(handle(fn_8c0c1db0, 9, {1, 2}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kOpponentLookup, kAllocate, kListAdd}));
    EXPECT_EQ(calls_of(kListAdd).at(0).r[0], 0u);
    expect_preserved();
    // No owner: the position routine answers 0, nothing else follows.
    mem.put32(kOwnerTask + task::kData, 0);
    ASSERT_TRUE(handle(fn_8c0c1db0, 9, {1, 2}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kOpponentLookup}));
    expect_preserved();
}

}  // namespace
}  // namespace orvex::gen::test
