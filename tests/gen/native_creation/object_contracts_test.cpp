// The effect and projectile action-update contracts and the effect-allocation contract against
// their translated twins: frames, store pcs, call sites and arguments, registers and cycles, with
// the callees stubbed. The stubs scramble the scratch registers, so a contract that kept a value
// across a call would differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "port/native/catalogue.h"
#include "port/native/creation/creation_contracts.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kEffect = 0x8c06eddc, kProjectile = 0x8c06eae4;
constexpr u32 kActor = 0x8c3c0000, kOwner = 0x8c3c1000, kOpponent = 0x8c3c2000, kTable = 0x8c3c3000;

struct UpdateCase {
    const char* name;
    bool projectile;
    u32 action;      // requested, u16 +0xf0
    u32 property;    // the per-action byte (part 0)
    u32 flags_4a0;   // the new-projectile bit 5
    u32 gain;        // what each parameter column answers
};

// A stub answer that also scrambles r1-r3 and MACL.
StubResult answer(u32 r0) {
    StubResult s = returns(r0);
    s.action = [](sh4::Ctx& ctx, Memory&) {
        ctx.r[1] = 0xdead0001;
        ctx.r[2] = 0xdead0002;
        ctx.r[3] = 0xdead0003;
        ctx.macl = 0xdead0004;
    };
    return s;
}

DifferentialCase update_case(const UpdateCase& k) {
    DifferentialCase c;
    c.name = k.name;
    c.address = k.projectile ? kProjectile : kEffect;
    c.twin = sh4::find_function(c.address, nullptr);
    c.native = k.projectile ? uni_projectile_action_update_cpu : uni_effect_action_update_cpu;
    c.state = [k](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        ctx.r[4] = kActor;
        mem.put32(kActor + 0xdc, 0x8000 | 1 << 2 | 2 << 4);
        mem.put16(kActor + 0xea, 0x8012);  // sign-extended as a character id
        mem.put8(kActor + 0xf7, 0x81);
        mem.put16(kActor + 0xec, 0x0007);
        mem.put16(kActor + 0xf0, k.action);
        mem.put16(kActor + 0xf2, 0x1234);
        mem.put16(kActor + 0xf4, 0x4321);
        mem.put8(kActor + 0x39f, 0x80);
        mem.put32(kActor + 0x270, 0xffffffff);
        mem.put32(kActor + 0x490, 0x1003);
        mem.put32(kActor + 0x498, 0x11);
        mem.put32(kActor + 0x49c, 0xffff);
        mem.put32(kActor + 0x4a0, k.flags_4a0);
        mem.put8(kActor + 0x3ec, 0x55);
        mem.put32(kOwner + 0xdc, 0x100 | 1 << 2);
        mem.put16(kOwner + 0xea, 0x0003);
        mem.put8(kOwner + 0x3ec, 0x9a);
        mem.put16(kOwner + 0x4da, 0xfff0);
        mem.put16(kOpponent + 0x4da, 0x0010);
        mem.put32(kTable, 4);  // entries 0-3
        for (u32 i = 0; i < 4; ++i) mem.put32(kTable + 4 + 4 * i, 0x0000c0b0u + 0x0101u * i);
        stubs.stub(0x8c0a3806, answer(kOwner));
        stubs.stub(0x8c0a3836, answer(kOpponent));
        stubs.stub(0x8c0bc976, answer(kTable));
        stubs.stub(0x8c095d36, answer(0));
        stubs.script(0x8c0bd116, {answer(0x1c2), answer(k.property)});
        stubs.stub(0x8c0bcfee, answer(k.gain));
        stubs.stub(0x8c0a5e94, answer(0));
        stubs.stub(0x8c079176, answer(0));
    };
    return c;
}

TEST(ActionUpdateContracts, LeaveWhatTheirTwinsLeave) {
    const UpdateCase cases[] = {
        {"effect, an action of the table", false, 2, 0, 0, 0},
        {"effect, an action past the table", false, 4, 0, 0, 0},
        {"effect, no action requested", false, 0xffff, 0, 0, 0},
        {"projectile, every property bit, new", true, 1, 0xff, 0x20, 0x8005},
        {"projectile, no property bits", true, 3, 0, 0x1f, 3},
        {"projectile, bits 0 and 3, past the table", true, 9, 0x09, 0x21, 0x7fff},
        {"projectile, bit 1 and the sub class", true, 0, 0x62, 0, 1},
    };
    std::vector<std::string> waiting;
    for (const UpdateCase& k : cases) {
        const DifferentialCase c = update_case(k);
        SCOPED_TRACE(c.name);
        if (!expect_same_as_twin(c)) waiting.push_back(c.name);
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for the translated updates";
}

// The native run on its own: the call sites and arguments the guest routine makes, the fields it
// leaves, and r8 and the stack restored.
TEST(ActionUpdateContracts, ProjectileMakesTheGuestCallsAndFieldUpdates) {
    const DifferentialCase c = update_case({"projectile", true, 1, 0x0b, 0x20, 0x0002});
    const DifferentialRun run = run_differential(c, true, FastWrite::null);
    ASSERT_EQ(run.exit, "return");
    const u32 targets[] = {0x8c0a3806, 0x8c0a3836, 0x8c0bc976, 0x8c095d36, 0x8c0bd116, 0x8c0bcfee,
                           0x8c0bcfee, 0x8c0bd116, 0x8c0bcfee, 0x8c0a5e94, 0x8c079176};
    const u32 sites[] = {0x8c06eb28, 0x8c06eb36, 0x8c06eb50, 0x8c06ebce, 0x8c06ec4a, 0x8c06ec68,
                         0x8c06ec86, 0x8c06ecae, 0x8c06ed94, 0x8c06edac, 0x8c06edb8};
    ASSERT_EQ(run.calls.size(), std::size(targets));
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        EXPECT_EQ(run.calls[i].target, targets[i]) << i;
        EXPECT_EQ(run.calls[i].pc, sites[i]) << i;
        EXPECT_EQ(run.calls[i].pr, sites[i] + 4) << i;
    }
    EXPECT_EQ(run.calls[2].r[1], 0xffff8012u);  // character id, sign-extended
    EXPECT_EQ(run.calls[2].r[2], 0xffffff81u);  // variant byte, sign-extended
    EXPECT_EQ(run.calls[4].stack[0], 1u);       // part 1, then part 0
    EXPECT_EQ(run.calls[7].stack[0], 0u);
    EXPECT_EQ(run.calls[5].r[2], 10u);
    EXPECT_EQ(run.calls[6].r[2], 12u);
    EXPECT_EQ(run.calls[8].r[2], 14u);
    EXPECT_EQ(run.calls[9].r[0], 1u);    // the owner's side
    EXPECT_EQ(run.calls[9].r[1], 200u);  // 2 * 100
    EXPECT_EQ(run.ctx.r[8], 0xa0a00008u);
    EXPECT_EQ(run.ctx.r[15], 0x8c7f0000u);
    // Owner gain +2 on 0xfff0, opponent gain +2 on 0x10; the class byte copied from the owner.
    bool owner_gain = false, class_byte = false;
    for (const StoreRecord& s : run.stores) {
        if (s.pc == 0x8c06ec70) owner_gain = s.address == kOwner + 0x4da && s.value == 0xfff2;
        if (s.pc == 0x8c06ed76) class_byte = s.address == kActor + 0x3ec && s.value == 0x9a;
    }
    EXPECT_TRUE(owner_gain);
    EXPECT_TRUE(class_byte);
}

constexpr u32 kAllocation = 0x8c0b16d4;
constexpr u32 kTask = 0x8c3c4000, kRecord = 0x8c3c5000;

struct AllocationCase {
    const char* name;
    u32 owner;  // 0 for none
    u32 task;   // what the task create answers
};

DifferentialCase allocation_case(const AllocationCase& k, sh4::GuestFn native) {
    DifferentialCase c;
    c.name = k.name;
    c.address = kAllocation;
    c.twin = sh4::find_function(kAllocation, nullptr);
    c.native = native;
    c.state = [k](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        ctx.r[4] = 0x8c3c6000;  // user word
        ctx.r[5] = 0x2000;      // class bits
        ctx.r[6] = 0x8c096074;  // handler
        ctx.r[7] = 0x1fff8;     // x offset, its low half kept
        mem.put32(ctx.r[15], 0xfffffff3);  // y offset
        mem.put32(ctx.r[15] + 4, k.owner);
        mem.put32(kOwner + 0xdc, 0x200 | 2 << 2 | 1 << 4);
        mem.put32(kTask + 0x10, kRecord);
        stubs.stub(0x8c079918, answer(k.task));
        stubs.stub(0x8c0b0ccc, answer(0x11));
        stubs.stub(0x8c0b1370, answer(0x22));
    };
    return c;
}

const AllocationCase kAllocationCases[] = {
    {"an owner of side 2", kOwner, kTask},
    {"no owner", 0, kTask},
    {"the task create refuses", kOwner, 0},
};

TEST(EffectAllocationContract, LeavesWhatItsTwinLeaves) {
    std::vector<std::string> waiting;
    for (const AllocationCase& k : kAllocationCases) {
        const DifferentialCase c = allocation_case(k, tavun::call_effect_allocation);
        SCOPED_TRACE(c.name);
        if (!expect_same_as_twin(c)) waiting.push_back(c.name);
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for the translated allocation";
}

// The native run on its own: the task create's arguments (list 45 + the owner's side, the user
// word stacked), the record's task and offsets, the result; the catalogue's logged form counts.
TEST(EffectAllocationContract, CreatesTheTaskInTheOwnersSideListAndPlacesTheRecord) {
    auto& counters = tavun::overrides::report(tavun::overrides::report_a029_callees_compose_entries);
    const u64 entries = counters.entries, returns = counters.returns;
    const DifferentialRun run = run_differential(allocation_case(kAllocationCases[0], tavun::call_a029_0b16d4_logged),
                                                 true, FastWrite::null);
    ASSERT_EQ(run.exit, "return");
    EXPECT_EQ(counters.entries, entries + 1);
    EXPECT_EQ(counters.returns, returns + 1);
    ASSERT_EQ(run.calls.size(), 3u);
    EXPECT_EQ(run.calls[0].pc, 0x8c0b1714u);
    EXPECT_EQ(run.calls[0].r[0], 0x8c096074u);
    EXPECT_EQ(run.calls[0].r[1], 0x8c111628u);
    EXPECT_EQ(run.calls[0].r[2], 47u);
    EXPECT_EQ(run.calls[0].r[3], 1548u);
    EXPECT_EQ(run.calls[0].stack[0], 0x8c3c6000u);
    EXPECT_EQ(run.calls[1].pc, 0x8c0b173eu);
    EXPECT_EQ(run.calls[1].r[2], 0x2000u);
    EXPECT_EQ(run.calls[2].pc, 0x8c0b1760u);
    EXPECT_EQ(run.calls[2].r[0], kRecord);
    EXPECT_EQ(run.ctx.r[0], kTask);
    const StoreRecord dx{kRecord + 0x5ec, 2, 0xfff8, 0x8c0b1750}, dy{kRecord + 0x5ee, 2, 0xfff3, 0x8c0b175a};
    EXPECT_NE(std::find(run.stores.begin(), run.stores.end(), dx), run.stores.end());
    EXPECT_NE(std::find(run.stores.begin(), run.stores.end(), dy), run.stores.end());
}

// The indexed parent context: the guest frame, MACL, r0-r3 and 21 cycles for every side, whole-
// array indices past the array and index bytes with high bits, a linked actor's descriptor.
TEST(IndexedParentContextContract, LeavesWhatItsTwinLeaves) {
    struct Case {
        u32 descriptor, index;
    };
    const Case cases[] = {{0x100, 0},          {0x200 | 1 << 2 | 2 << 4, 5}, {0x8000 | 2 << 2 | 1 << 4, 3},
                          {3 << 2 | 3 << 4, 6}, {1 << 2, 7},                  {2 << 2, 0xffffff81},
                          {0x100 | 1 << 2, 0x1ff}};
    std::vector<std::string> waiting;
    for (const Case& k : cases) {
        DifferentialCase c;
        c.name = "descriptor " + std::to_string(k.descriptor) + ", index " + std::to_string(k.index);
        c.address = 0x8c0d0c60;
        c.twin = sh4::find_function(c.address, nullptr);
        c.native = uni_indexed_parent_context_cpu;
        c.state = [k](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
            for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
            ctx.r[4] = k.descriptor;
            ctx.r[5] = k.index;
            for (u32 side = 0; side < 4; ++side)
                for (u32 i = 0; i < 256; ++i) mem.put32(0x8c27cc3c + 504 * side + 4 * i, 0x8c500000 + side * 0x1000 + i);
        };
        SCOPED_TRACE(c.name);
        if (!expect_same_as_twin(c)) waiting.push_back(c.name);
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for the translated look-up";
}

TEST(IndexedParentContextContract, AnswersTheParentContextWordIn21Cycles) {
    DifferentialCase c;
    c.address = 0x8c0d0c60;
    c.native = uni_indexed_parent_context_cpu;
    c.poll_every_check = false;
    c.state = [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
        ctx.r[4] = 0x200 | 2 << 2 | 1 << 4;
        ctx.r[5] = 0x304;
        mem.put32(0x8c27cc3c + 2 * 504 + 16, 0x8c3f0000);
    };
    const DifferentialRun run = run_differential(c, true, FastWrite::null);
    EXPECT_EQ(run.ctx.r[0], 0x8c3f0000u);
    EXPECT_EQ(run.ctx.r[3], 0x8c27cc3cu + 2 * 504);
    EXPECT_EQ(run.ctx.macl, 2u * 504);
    EXPECT_EQ(run.ctx.cycles, 21u);
    ASSERT_EQ(run.stores.size(), 3u);
    EXPECT_EQ(run.stores[0].pc, 0x8c0d0c62u);
    EXPECT_EQ(run.stores[1].pc, 0x8c0d0c68u);
    EXPECT_EQ(run.stores[1].value, 4u);
    EXPECT_EQ(run.stores[2].pc, 0x8c0d0c70u);
}

// An object owner's parent context is asked for with the owner's index byte sign-extended, by the
// creation routine's contract as by its translated twin.
TEST(IndexedParentContextContract, CreationRoutinesPassTheIndexByteSignExtended) {
    constexpr u32 kCreator = 0x8c3b0000;
    for (bool native : {false, true}) {
        SCOPED_TRACE(native ? "native" : "translated");
        DifferentialCase c;
        c.address = 0x8c0967f0;
        c.twin = sh4::find_function(c.address, nullptr);
        c.native = uni_creation_effect_cpu;
        c.poll_every_check = false;
        c.state = [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            ctx.r[6] = 6;  // no orientation
            mem.put32(ctx.r[15] + 4, kCreator);
            mem.put32(kCreator + 0xdc, 0x800000 | 1 << 2);
            mem.put8(kCreator + 0x5f1, 0x81);
            stubs.stub(0x8c0d0c60, returns(0));
            stubs.stub(0x8c0b16d4, returns(0));
        };
        const DifferentialRun run = run_differential(c, native, FastWrite::null);
        ASSERT_FALSE(run.calls.empty());
        EXPECT_EQ(run.calls[0].target, 0x8c0d0c60u);
        EXPECT_EQ(run.calls[0].r[1], 0xffffff81u);
    }
}

// In a fresh process: each new entry announces itself on its first call that returns normally, and
// only then; an effect update that returns elsewhere (its saved pr overwritten by a callee) says
// nothing.
void announce_and_exit() {
    std::size_t count[3] = {};
    const char* lines[3] = {"tavun C override entered: 0x8c06eddc uni_effect_action_update_cpu\n",
                            "tavun C override entered: 0x8c06eae4 uni_projectile_action_update_cpu\n",
                            "tavun C override entered: 0x8c0d0c60 uni_indexed_parent_context_cpu\n"};
    const auto count_lines = [&](const std::string& text) {
        for (int i = 0; i < 3; ++i)
            for (std::size_t at = text.find(lines[i]); at != std::string::npos; at = text.find(lines[i], at + 1))
                ++count[i];
    };
    DifferentialCase returning_elsewhere = update_case({"effect", false, 2, 0, 0, 0});
    const auto state = returning_elsewhere.state;
    returning_elsewhere.state = [state](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        state(mem, ctx, stubs);
        StubResult overwrite = answer(0);
        overwrite.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[15] + 40, 0x8c0b16e0); };
        stubs.stub(0x8c095d36, overwrite);
    };
    testing::internal::CaptureStderr();
    const std::string exit = run_differential(returning_elsewhere, true, FastWrite::null).exit;
    count_lines(testing::internal::GetCapturedStderr());
    const bool silent = count[0] == 0 && exit == "non-local return to 0x8c0b16e0";
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        run_differential(update_case({"effect", false, 2, 0, 0, 0}), true, FastWrite::null);
        run_differential(update_case({"projectile", true, 1, 0, 0, 0}), true, FastWrite::null);
        DifferentialCase look_up;
        look_up.address = 0x8c0d0c60;
        look_up.native = uni_indexed_parent_context_cpu;
        run_differential(look_up, true, FastWrite::set);
    }
    count_lines(testing::internal::GetCapturedStderr());
    std::fprintf(stderr, "silent %d, lines %zu %zu %zu\n", silent, count[0], count[1], count[2]);
    std::exit(silent && count[0] == 1 && count[1] == 1 && count[2] == 1 ? 0 : 1);
}

TEST(EnteredMessages, OncePerEntryOnItsFirstNormalReturn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, its once flags clear
    EXPECT_EXIT(announce_and_exit(), ::testing::ExitedWithCode(0), "silent 1, lines 1 1 1");
}

// The whole creation chain as TAVUN_C_CREATION_CHAIN installs it: a creation routine's contract
// whose guest calls of the parent context, the counter, the action update (and its fighter-actor
// look-up) run the other contracts through the override table, while the effect allocation runs
// translated; against the translated routines with the same stubs.
constexpr std::pair<u32, sh4::GuestFn> kCreationChain[] = {
    {0x8c0967f0, uni_creation_effect_cpu},          {0x8c096ab0, uni_creation_projectile_cpu},
    {0x8c06eddc, uni_effect_action_update_cpu},     {0x8c06eae4, uni_projectile_action_update_cpu},
    {0x8c0a377a, uni_descriptor_fighter_context_cpu}, {0x8c0a3806, uni_parent_actor_context_cpu},
    {0x8c0d0c60, uni_indexed_parent_context_cpu},   {0x8c08d170, uni_creation_counter_cpu},
};

DifferentialCase chain_case(bool projectile, u32 orientation) {
    constexpr u32 kParent = 0x8c3b3000, kParentActor = 0x8c3b4000, kNew = 0x8c3b2000;
    DifferentialCase c;
    c.name = std::string(projectile ? "projectile" : "effect") + ", orientation " + std::to_string(orientation);
    c.address = projectile ? 0x8c096ab0 : 0x8c0967f0;
    c.twin = sh4::find_function(c.address, nullptr);
    c.native = projectile ? uni_creation_projectile_cpu : uni_creation_effect_cpu;
    for (const auto& row : kCreationChain)
        if (row.first != c.address) c.chain.push_back(row);
    c.state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        ctx.r[4] = 2;  // action
        ctx.r[5] = 0;
        ctx.r[6] = orientation;
        ctx.r[7] = 0x10;
        mem.put32(ctx.r[15], 0x20);
        mem.put32(ctx.r[15] + 4, projectile ? 0x1a5 : kOwner);
        mem.put32(ctx.r[15] + 8, kOwner);
        mem.put32(kOwner + 0xdc, 0x800000 | 1 << 2 | 1 << 4);  // an object owner of side 1, slot 1
        mem.put8(kOwner + 0x08, 0x05);
        mem.put8(kOwner + 0x5f1, 0x03);
        mem.put32(0x8c27cc3c + 504 + 12, kParent);
        mem.put32(kParent + 0x10, kParentActor);
        mem.put8(kParentActor + 0x3e8, 0x6b);
        mem.put32(kTask + 0x10, kNew);
        mem.put32(kNew + 0xdc, 0x1014 | 1 << 2 | 1 << 4);
        mem.put16(kNew + 0xf0, 1);
        mem.put32(0x8c27cc0c + 504 + 4, kParent);  // the new object's fighter context
        mem.put32(kTable, 4);
        mem.put32(0x8c08d268, 0x3f000000);  // the counter's factor 0.5, row and offset tables
        for (u32 i = 0; i < 48; ++i) mem.put32(0x8c12aae4 + 4 * i, 0x41200000 + i);
        for (u32 i = 0; i < 66; ++i) mem.put8(0x8c217f45 + i, u8(3 * i));
        for (u32 target : {0x8c0b16d4u, 0x8c0d0c60u, 0x8c08d170u, 0x8c06eddcu, 0x8c06eae4u, 0x8c0a3806u, 0x8c0a377au})
            stubs.allow(target);
        stubs.stub(0x8c079918, answer(kTask));  // task create under the translated effect allocation
        stubs.stub(0x8c0b0ccc, answer(0));
        stubs.stub(0x8c0b1370, answer(0));
        stubs.stub(0x8c0b13fc, answer(kTask));  // the projectile pair's allocation
        stubs.stub(0x8c0a3836, answer(kOpponent));
        stubs.stub(0x8c0bc976, answer(kTable));
        stubs.stub(0x8c095d36, answer(0));
        stubs.stub(0x8c0bd116, answer(0x0b));
        stubs.stub(0x8c0bcfee, answer(3));
        stubs.stub(0x8c0a5e94, answer(0));
        stubs.stub(0x8c079176, answer(0));
    };
    return c;
}

TEST(CreationChain, ContractsCallingEachOtherLeaveWhatTheTranslatedChainLeaves) {
    std::vector<std::string> waiting;
    for (bool projectile : {false, true}) {
        for (u32 orientation : {0u, 2u, 6u}) {
            const DifferentialCase c = chain_case(projectile, orientation);
            SCOPED_TRACE(c.name);
            if (!expect_same_as_twin(c)) waiting.push_back(c.name);
        }
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for the translated chain";
}

}  // namespace
}  // namespace orvex::gen::test
