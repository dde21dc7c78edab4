// The release watch: one watch at a time, the owner's bits, and the watch clearing them on the
// fighter once its state bit 4 comes up.
#include "gen/tavun_part_11/release_watch.h"

#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kFighterActorLookup = 0x8c0a3806;
constexpr u32 kFighter = 0x8c352000;

class ReleaseWatch : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kFighterActorLookup, returns(kFighter));
        mem.put32(kOwner + actor::kDescriptor, 0x00000014);
    }
    bool watch_frame() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kNewTask;
        return run(fn_8c0c1a12);
    }
};

TEST_F(ReleaseWatch, OneWatchWhileBit4IsSet) {
    mem.put8(kOwner + kFlags59c, 0x01);
    ASSERT_TRUE(handle(fn_8c0c1a60, 3, {}));
    EXPECT_EQ(ctx.r[0], kNewTask);
    const StubCall alloc = calls_of(kAllocate).at(0);
    EXPECT_EQ(alloc.r[0], kOwnerTask);
    EXPECT_EQ(alloc.r[2], 0x8c0c1a12u);
    EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x00010014u);
    EXPECT_EQ(mem.get8(kOwner + kFlags59c), 0x19);
    expect_preserved();
    // A second run while the watch runs.
    ASSERT_TRUE(handle(fn_8c0c1a60, 3, {}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
    expect_preserved();
    // A failed allocation leaves the bits alone.
    mem.put8(kOwner + kFlags59c, 0x08);
    stub_allocation({0});
    ASSERT_TRUE(handle(fn_8c0c1a60, 3, {}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kOwner + kFlags59c), 0x08);
    expect_preserved();
}

TEST_F(ReleaseWatch, WatchClearsTheBitsOnRelease) {
    mem.put32(kNewActor + actor::kDescriptor, 0x00010014);
    mem.put8(kFighter + kFlags59c, 0xff);
    mem.put32(kFighter + actor::kStateFlags270, 0xffffffef);
    ASSERT_TRUE(watch_frame());
    EXPECT_EQ(call_targets(), (std::vector<u32>{kFighterActorLookup}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x00010014u);
    EXPECT_EQ(ctx.r[0], 0xffffffefu);
    EXPECT_EQ(mem.get8(kFighter + kFlags59c), 0xff);
    mem.put32(kFighter + actor::kStateFlags270, 0x10);
    ASSERT_TRUE(watch_frame());
    EXPECT_EQ(call_targets(), (std::vector<u32>{kFighterActorLookup, kTaskDelete}));
    EXPECT_EQ(calls_of(kTaskDelete).at(0).r[0], kNewTask);
    EXPECT_EQ(mem.get8(kFighter + kFlags59c), 0xe7);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
