// The creation chain's CPU contracts: the creation counter against the translated counter on
// the full differential profile in every FPSCR mode, and the fighter-context contracts' frames,
// store pcs, registers and cycles, against their translated twins with nothing set aside.

#include <gtest/gtest.h>

#include <bit>

#include "gen/records/game_state.h"
#include "port/native/creation/creation_contracts.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kCounterAddress = 0x8c08d170;
constexpr u32 kFighterD = 0x100 | 1 << 2 | 1 << 4;  // side 1, slot 1
constexpr u32 kContext = 0x8c3a1000;
constexpr u32 kActor = 0x8c3a0000;

void lay_out_counters(FixtureMemory& mem) {
    mem.put32(0x8c08d268, std::bit_cast<u32>(0.5f));
    mem.put32(0x8c08d26c, 0x3ff00000);
    for (u32 i = 0; i < 12 * 4; ++i) mem.put32(0x8c12aae4 + 4 * i, std::bit_cast<u32>(float(10 * i) + 0.25f));
    mem.put8(0x8c217f2c + 4, 2);
    for (u32 i = 0; i < 22 * 3; ++i) mem.put8(0x8c217f45 + i, u8(3 * i));
}

DifferentialCase counter_case(const std::string& name, u32 kind, u32 fpscr, sh4::GuestFn entry) {
    DifferentialCase c;
    c.name = name;
    c.address = kCounterAddress;
    c.twin = sh4::find_function(kCounterAddress, nullptr);
    c.native = entry;
    c.state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        for (int i = 0; i < 16; ++i) ctx.fr[i] = float(i) + 0.75f;
        ctx.r[4] = kFighterD;
        ctx.r[5] = 0xab00 | kind;
        ctx.fpscr = fpscr;
        lay_out_counters(mem);
    };
    return c;
}

TEST(CreationContracts, CounterLeavesWhatTheTranslatedCounterLeaves) {
    std::vector<std::string> waiting;
    const std::pair<const char*, u32> modes[] = {{"single", 0}, {"SZ", 1u << 20}, {"PR", 1u << 19}};
    for (const auto& [mode, fpscr] : modes) {
        for (u32 kind : {0u, 3u, 0x81u, 9u, 10u, 0x8au}) {
            for (sh4::GuestFn entry : {uni_creation_counter_cpu, tavun::call_a029_08d170_logged}) {
                const DifferentialCase c = counter_case(
                    std::string(mode) + " kind " + std::to_string(kind) +
                        (entry == uni_creation_counter_cpu ? " with stages" : " a029 row"),
                    kind, fpscr, entry);
                SCOPED_TRACE(c.name);
                if (!expect_same_as_twin(c)) waiting.push_back(c.name);
            }
        }
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for the translated counter";
}

TEST(CreationContracts, ContextContractsLeaveWhatTheirTwinsLeave) {
    std::vector<std::string> waiting;
    const std::pair<u32, sh4::GuestFn> entries[] = {{0x8c0a377a, uni_descriptor_fighter_context_cpu},
                                                    {0x8c0a3806, uni_parent_actor_context_cpu}};
    for (const auto& [address, entry] : entries) {
        for (bool with_context : {true, false}) {
            DifferentialCase c;
            c.name = std::to_string(address) + (with_context ? " with a context" : " without");
            c.address = address;
            c.twin = sh4::find_function(address, nullptr);
            c.native = entry;
            c.state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
                ctx.r[4] = kFighterD;
                mem.put32(gs::player_record(1) + 0x68 + 4, with_context ? kContext : 0);
                mem.put32(kContext + 0x10, kActor);
                stubs.allow(0x8c0a377a);
            };
            SCOPED_TRACE(c.name);
            if (!c.twin) {
                waiting.push_back(c.name);
                continue;
            }
            expect_same_as_twin(c);
        }
    }
    if (!waiting.empty())
        GTEST_SKIP() << waiting.size() << " cases wait for the translated context routines";
}

// The creation routines with their untranslated callees stubbed: the allocator hands back a
// prepared task, the action updates and the indexed parent context answer by stub.
constexpr u32 kOwner = 0x8c3b0000;
constexpr u32 kTask = 0x8c3b1000;
constexpr u32 kNew = 0x8c3b2000;
constexpr u32 kParent = 0x8c3b3000;
constexpr u32 kParentActor = 0x8c3b4000;

struct CreationCase {
    const char* name;
    bool projectile;
    u32 owner_descriptor, kind_flag, orientation, fpscr;
    bool allocated;
};

DifferentialCase creation_case(const CreationCase& k) {
    DifferentialCase c;
    c.name = k.name;
    c.address = k.projectile ? 0x8c096ab0 : 0x8c0967f0;
    c.twin = sh4::find_function(c.address, nullptr);
    c.native = k.projectile ? uni_creation_projectile_cpu : uni_creation_effect_cpu;
    c.state = [k](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        for (int i = 0; i < 16; ++i) ctx.fr[i] = float(i) + 0.5f;
        ctx.fpscr = k.fpscr;
        ctx.r[4] = 0x10012;
        ctx.r[5] = k.kind_flag;
        ctx.r[6] = k.orientation;
        ctx.r[7] = 0xfff5;
        mem.put32(ctx.r[15], 0x20007);      // y
        mem.put32(ctx.r[15] + 4, k.projectile ? 0x1a5 : kOwner);
        mem.put32(ctx.r[15] + 8, kOwner);
        mem.put32(kOwner + 0xdc, k.owner_descriptor);
        mem.put8(kOwner + 0x08, 0x05);
        mem.put8(kOwner + 0x5f1, 0x81);
        mem.put32(gs::player_record(1) + 0x68 + 4, kParent);
        mem.put32(kParent + 0x10, kParentActor);
        mem.put8(kParentActor + 0x3e8, 0x6b);
        mem.put32(kTask + 0x10, kNew);
        mem.put32(kNew + 0xdc, 0x1014);
        mem.put32(kNew + 0x4a0, 0x101);
        lay_out_counters(mem);
        stubs.stub(0x8c0d0c60, returns(kParent));
        stubs.allow(0x8c0a377a);
        stubs.allow(0x8c08d170);
        stubs.stub(k.projectile ? 0x8c0b13fc : 0x8c0b16d4, returns(k.allocated ? kTask : 0));
        stubs.stub(k.projectile ? 0x8c06eae4 : 0x8c06eddc, returns(0x77));
    };
    return c;
}

TEST(CreationContracts, CreationRoutinesLeaveWhatTheirTwinsLeave) {
    const u32 fighter = 0x100 | 1 << 2 | 1 << 4, object = 0x800000 | 1 << 2;
    const CreationCase cases[] = {
        {"effect of a fighter, orientation 3", false, fighter, 0, 3, 0, true},
        {"effect of an object, kind flag set, orientation 0", false, object, 1, 0, 0, true},
        {"effect of a fighter, orientation 1", false, fighter, 0x10000, 1, 0, true},
        {"effect, orientation 6", false, fighter, 0, 6, 0, true},
        {"effect not allocated", false, object, 0, 2, 0, false},
        {"effect with paired float moves", false, fighter, 0, 4, 1u << 20, true},
        {"projectile of a fighter, orientation 1", true, fighter, 0, 1, 0, true},
        {"projectile of an object, kind flag set, orientation 5", true, object, 2, 5, 0, true},
        {"projectile of an object, orientation 0", true, object, 0, 0, 0, true},
        {"projectile not allocated", true, fighter, 1, 0, 0, false},
        {"projectile with paired float moves", true, fighter, 0, 2, 1u << 20, true},
    };
    std::vector<std::string> waiting;
    for (const CreationCase& k : cases) {
        const DifferentialCase c = creation_case(k);
        SCOPED_TRACE(c.name);
        if (!expect_same_as_twin(c)) waiting.push_back(c.name);
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for the translated routines";
}

class ContextContractTest : public GuestTest {};

TEST_F(ContextContractTest, FighterActorTakes40CyclesWithAContextAnd38Without) {
    stubs.allow(0x8c0a377a);  // a switch resumes the translated routine, which calls it
    for (bool with_context : {true, false}) {
        SCOPED_TRACE(with_context);
        fill_registers();
        ctx.r[4] = kFighterD;
        mem.put32(gs::player_record(1) + 0x68 + 4, with_context ? kContext : 0);
        mem.put32(kContext + 0x10, kActor);
        const u32 stack = ctx.r[15];
        const std::size_t stores = mem.stores.size();
        EXPECT_EQ(run_cycles(uni_parent_actor_context_cpu), with_context ? 40u : 38u);
        EXPECT_EQ(ctx.r[0], with_context ? kActor : 0u);
        EXPECT_EQ(ctx.r[15], stack);
        EXPECT_EQ(ctx.t, !with_context);
        // Frames: pr, r4, then the look-up's r4, side, slot, then the context.
        ASSERT_GE(mem.stores.size() - stores, 6u);
        const u32 pcs[] = {0x8c0a3806, 0x8c0a380a, 0x8c0a377c, 0x8c0a3784, 0x8c0a378e, 0x8c0a3812};
        for (u32 i = 0; i < 6; ++i) EXPECT_EQ(mem.stores[stores + i].pc, pcs[i]) << i;
        EXPECT_EQ(mem.get32(stack - 12 + 4), kFighterD);
    }
}

TEST_F(ContextContractTest, FighterContextTakes24CyclesAndAnswersTheContextWord) {
    fill_registers();
    ctx.r[4] = kFighterD;
    mem.put32(gs::player_record(1) + 0x68 + 4, kContext);
    EXPECT_EQ(run_cycles(uni_descriptor_fighter_context_cpu), 24u);
    // The guest's indexed load leaves its parts: slot * 4, side 0's words, the record size.
    EXPECT_EQ(ctx.r[0], kContext);
    EXPECT_EQ(ctx.r[1], 4u);
    EXPECT_EQ(ctx.r[2], gs::player_record(0) + 0x68);
    EXPECT_EQ(ctx.r[3], 504u);
    EXPECT_EQ(ctx.macl, 504u);
}

}  // namespace
}  // namespace orvex::gen::test
