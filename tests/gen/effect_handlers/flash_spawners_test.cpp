// The program-only spawners: the gate and the white flash, the program by index with its black
// flash or its a029 call on the opponent, and the halved wait operand.
#include "gen/tavun_part_11/flash_spawners.h"

#include "gen/records/guest_main.h"
#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kOpponentContext = 0x8c0a37b8;
constexpr u32 kContext = 0x8c353000;

class FlashSpawners : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kOpponentContext, returns(kContext));
        mem.put8(guest_main::kGate, 2);
        mem.put32(kNewActor + actor::kX, 0x00f00140);
    }
    void expect_effect(u32 program, u16 wait) {
        EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x10039u);
        EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), program);
        EXPECT_EQ(mem.get16(kNewActor + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(kNewActor + kEffectState), 0);
        EXPECT_EQ(mem.get16(kNewActor + kCountdown266), wait);
        EXPECT_EQ(mem.get32(kNewActor + actor::kX), 0x00f00140u);  // the allocation's place
    }
    // Index of the first store to `address` in the log, or -1.
    int first_store(u32 address) const {
        for (std::size_t i = 0; i < mem.stores.size(); ++i)
            if (mem.stores[i].address == address) return int(i);
        return -1;
    }
};

TEST_F(FlashSpawners, WhiteFlash) {
    mem.put16(kNewActor + kCountdown266, 0x55);
    ASSERT_TRUE(handle(fn_8c0c3710, 9, {}));
    EXPECT_EQ(ctx.r[0], kNewTask);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kAllocate, kFlash}));
    EXPECT_EQ(calls_of(kAllocate)[0].r[0], kOwnerTask);
    EXPECT_EQ(calls_of(kAllocate)[0].r[2], kLightStep);
    EXPECT_EQ(calls_of(kAllocate)[0].stack[0], 0u);
    EXPECT_EQ(calls_of(kAllocate)[0].stack[1], 0u);
    EXPECT_EQ(calls_of(kFlash)[0].r[0], 1u);
    expect_effect(0x8c12caa8, 4);
    expect_preserved();

    for (u8 gate : {u8(0), u8(1), u8(0xfd)}) {
        SCOPED_TRACE(int(gate));
        mem.put8(guest_main::kGate, gate);
        ASSERT_TRUE(handle(fn_8c0c3710, 9, {}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
        expect_preserved();
    }
    mem.put8(guest_main::kGate, 2);
    stub_allocation({0});
    ASSERT_TRUE(handle(fn_8c0c3710, 9, {}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kAllocate}));
    expect_preserved();
}

TEST_F(FlashSpawners, ProgramByIndex) {
    struct Case {
        const char* what;
        u32 n;
        u32 v;
        u32 program;
        u16 wait;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"51 black flash", 51, 7, 0x8c12caaf, 3, {kAllocate, kFlash}},
        {"52", 52, 0xfffffffd, 0x8c12cab6, 0xffff, {kAllocate}},
        {"53", 53, 0x8000, 0x8c12cab9, 0xc000, {kAllocate}},
        {"54 calls a029 0x35 on the opponent", 54, 9, 0x8c12cab9, 4,
         {kAllocate, kOpponentContext, kDispatcher}},
        {"55", 55, 1, 0x8c12cac0, 0, {kAllocate}},
        {"50", 50, 2, 0x8c12cab6, 1, {kAllocate}},
        {"56", 0x138, 2, 0x8c12cab6, 1, {kAllocate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(handle(fn_8c0c37dc, c.n, {c.v}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        EXPECT_EQ(call_targets(), c.calls);
        expect_effect(c.program, c.wait);
        if (c.n == 51) {
            EXPECT_EQ(calls_of(kFlash)[0].r[0], 0u);
        }
        if (c.n == 54) {
            EXPECT_EQ(calls_of(kOpponentContext)[0].r[0], mem.get32(kOwner + actor::kDescriptor));
            const StubCall call = dispatches().at(0);
            EXPECT_EQ(call.r[0], 0x35u);
            EXPECT_EQ(call.stack[0], kContext);
            EXPECT_EQ(call.stack[1], 4u);
            EXPECT_EQ(call.stack[2], 0u);
        }
        expect_preserved();
    }
}

// The black flash and the a029 call come before the signal and wait stores.
TEST_F(FlashSpawners, CallsBeforeTheLastStores) {
    for (u32 n : {51u, 54u}) {
        SCOPED_TRACE(n);
        std::size_t stores_at_call = 0;
        StubResult marker = returns(0);
        marker.action = [&](sh4::Ctx&, Memory&) { stores_at_call = mem.stores.size(); };
        stubs.stub(n == 51 ? kFlash : kDispatcher, marker);
        ASSERT_TRUE(handle(fn_8c0c37dc, n, {6}));
        EXPECT_GT(first_store(kNewActor + actor::kSignalF2), int(stores_at_call) - 1);
        EXPECT_LT(first_store(kNewActor + kEffectProgram), int(stores_at_call));
    }
}

}  // namespace
}  // namespace orvex::gen::test
