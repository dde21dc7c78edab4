// The register-level a029 dispatcher and flash-pair handler against their translated twins on
// the full differential profile (registers, frames, stores with their pcs, stub calls with pc,
// pr and stacked words, polls, cycles, the way the call ended), on every path: deferred (room,
// full queue, no target), flagged, character and common tables with the busy bit, indexes
// without a table, handlers answering a task or 0 or leaving non-locally; and for the handler
// index 74 and sprite indexes, both facings, busy targets, no point, failed allocations and
// both FPSCR.SZ settings.

#include <gtest/gtest.h>

#include <algorithm>

#include "port/native/a029/handlers.h"
#include "tests/gen/native_a029/a029_fixture.h"

namespace orvex::gen::test::a029_native {
namespace {

using namespace a029;

constexpr u32 kDispatcher = 0x8c0c6338;
constexpr u32 kFlashPair = 0x8c0c3b34;
constexpr u32 kHandler = 0x8c0c7f00;  // what every table names, stubbed
constexpr u32 kCharTable = 0x8c330000;
constexpr u32 kCharId = 7;
constexpr u32 kNewTask = 0x8c311000;
constexpr u32 kNewActor = 0x8c304000;
constexpr u32 kEnqueue = 0x8c0c6200;

StubResult leaves_to(u32 pr) {
    StubResult leaves;
    leaves.cycles = 5;
    leaves.action = [pr](sh4::Ctx& ctx, Memory& mem) { sh4::nonlocal_return(ctx, mem, pr); };
    return leaves;
}

struct DispatchCase {
    const char* what;
    u32 request;
    u32 target;                // the stacked target task
    u8 queue_count;
    u8 flags;                  // the target's +0x59c
    std::vector<u32> slots;    // the operand slots
    StubResult handler;
};

DifferentialCase dispatch(const DispatchCase& d) {
    return make_case(d.what, kDispatcher, tavun::call_a029_0c6338,
                     [d](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& s) {
                         base_state(mem, ctx, d.target, d.slots);
                         ctx.r[4] = d.request;
                         mem.put16(kTarget + actor::kCharId, kCharId);
                         mem.put32(kCharacterTables + 4 * kCharId, kCharTable);
                         mem.put8(kTarget + kQueueCount, d.queue_count);
                         mem.put8(kTarget + kFlags59c, d.flags);
                         mem.put32(kNewTask + actor_context::kTaskData, kNewActor);
                         mem.put16(kNewActor + kParam, 0x1234);
                         const u32 index = d.request & 0xff;
                         mem.put32(kFlaggedTable + 4 * index, kHandler);
                         if (index < kCommonCount) mem.put32(kCommonTable + 4 * index, kHandler);
                         if (index >= kCharacterFirst)
                             mem.put32(kCharTable + 4 * (index - kCharacterFirst), kHandler);
                         s.stub(kHandler, d.handler);
                         s.allow(kEnqueue);
                     });
}

TEST(A029NativeDispatcher, EveryPathLeavesWhatTheTwinLeaves) {
    const std::vector<u32> slots = {0xffff8001, 0x00017fff};
    const DispatchCase cases[] = {
        {"deferred, two queued: a third", 0x1104, kTargetTask, 2, 0x10, slots, {}},
        {"deferred, three queued: dropped", 0x1104, kTargetTask, 3, 0x10, slots, {}},
        {"deferred, no target", 0x1104, 0, 0, 0, slots, {}},
        {"deferred with operand slots at 2 mod 4", 0x1005, kTargetTask, 0, 0, {0x11112222, 0x3333}, {}},
        {"flagged answers a task", 0x0105, kTargetTask, 0, 0x04, slots, returns(kNewTask)},
        {"flagged answers 0", 0x01e3, kTargetTask, 0, 0, slots, returns(0)},
        {"character table index 230", 0x00e6, kTargetTask, 0, 0, slots, returns(kNewTask)},
        {"character table ignores busy", 0x08ff, kTargetTask, 0, 0x04, slots, returns(0)},
        {"common busy while it runs", 0x0a05, kTargetTask, 0, 0x10, slots, returns(kNewTask)},
        {"common without busy clears it", 0x005f, kTargetTask, 0, 0x07, slots, returns(kNewTask)},
        {"index 0x80 runs nothing, busy cleared", 0x0880, kTargetTask, 0, 0x05, slots, {}},
        {"common with no target", 0x0005, 0, 0, 0, slots, returns(kNewTask)},
        {"handler leaves non-locally", 0x0003, kTargetTask, 0, 0, slots, leaves_to(0x8c7ff00c)},
    };
    std::vector<DifferentialCase> all;
    for (const DispatchCase& d : cases) all.push_back(dispatch(d));
    expect_all(all);
}

// The deferred entry the native dispatcher leaves: {request without 0x1000, task, x, y}.
TEST(A029NativeDispatcher, DeferredRequestIsQueuedInTheTarget) {
    const DifferentialCase c =
        dispatch({"deferred", 0x1104, kTargetTask, 2, 0, {0xabcd8001, 0x7fff}, {}});
    const DifferentialRun run = run_differential(c, true, FastWrite::null);
    ASSERT_EQ(run.exit, "return");
    const auto stored = [&](u32 address, u32 size) {
        const auto it = std::find_if(run.stores.begin(), run.stores.end(), [&](const StoreRecord& s) {
            return s.address == address && s.size == size;
        });
        return it == run.stores.end() ? ~u64(0) : it->value;
    };
    const u32 entry = kTarget + kQueue + 2 * kEntrySize;
    EXPECT_EQ(stored(entry + kEntryRequest, 2), 0x104u);
    EXPECT_EQ(stored(entry + kEntryTarget, 4), kTargetTask);
    EXPECT_EQ(stored(entry + kEntryFirst, 2), 0x8001u);
    EXPECT_EQ(stored(entry + kEntrySecond, 2), 0x7fffu);
    EXPECT_EQ(stored(kTarget + kQueueCount, 1), 3u);
    EXPECT_EQ(run.ctx.r[0], 0u);
}

// --- flash pair ---------------------------------------------------------------------------------

constexpr u32 kPosition = 0x8c0bf2b8;
constexpr u32 kAllocate = 0x8c0b16d4;
constexpr u32 kTaskDelete = 0x8c0b1788;
constexpr u32 kRequestAnimation = 0x8c0825e4;
constexpr u32 kCharData = 0x8c0bca62;
constexpr u32 kSpriteInit = 0x8c0939b0;
constexpr u32 kCreationCounter = 0x8c08d170;
constexpr u32 kFlash = 0x8c0bf808;
constexpr u32 kEventDispatch = 0x8c0a2060;
constexpr u32 kListAdd = 0x8c0c62d6;
constexpr u32 kFirstTask = 0x8c312000, kFirstActor = 0x8c305000;
constexpr u32 kSecondTask = 0x8c313000, kSecondActor = 0x8c306000;

struct PairCase {
    const char* what;
    u32 index;
    u8 facing;       // the target's +0x8c
    u8 flags;        // the target's +0x59c
    u32 placed;      // what the position answers
    std::vector<u32> allocations;
    u32 fpscr;
};

DifferentialCase flash_pair(const PairCase& p) {
    return make_case(p.what, kFlashPair, tavun::call_a029_0c3b34,
                     [p](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& s) {
                         base_state(mem, ctx, 0, {});
                         ctx.r[4] = 0xabcd0000 | p.index;
                         ctx.r[5] = kTargetTask;
                         ctx.r[6] = 0x8c320002;
                         ctx.fpscr = p.fpscr;
                         mem.put32(0x8c320000, 0xfff60000);  // y slot behind a 2 mod 4 cursor
                         mem.put32(0x8c320004, 0x00000014);
                         mem.put32(0x8c320008, 0x0000ffec);
                         mem.put8(kTarget + actor::kFacing, p.facing);
                         mem.put8(kTarget + kFlags59c, p.flags);
                         mem.put32(kTarget + actor::kDescriptor, 0x123456e5);
                         mem.put32(kFirstTask + actor_context::kTaskData, kFirstActor);
                         mem.put32(kSecondTask + actor_context::kTaskData, kSecondActor);
                         for (u32 a : {kFirstActor, kSecondActor}) {
                             mem.put8(a + actor::kFacing, 0xfd);
                             mem.put16(a + actor::kCharId, 3);
                             mem.put32(a + actor::kDescriptor, 0xffffffff);
                         }
                         s.stub(kPosition, returns(p.placed));
                         std::vector<StubResult> allocations;
                         for (u32 task : p.allocations) allocations.push_back(returns(task));
                         s.script(kAllocate, allocations);
                         s.stub(kCharData, returns(0x8c35b1d8));
                         StubResult offset = returns(0x11);
                         offset.fr0 = 12.5f;
                         s.stub(kCreationCounter, offset);
                         for (u32 t : {kTaskDelete, kRequestAnimation, kSpriteInit, kFlash,
                                       kEventDispatch, kListAdd})
                             s.stub(t, returns(0x22));
                     });
}

TEST(A029NativeFlashPair, EveryPathLeavesWhatTheTwinLeaves) {
    const std::vector<u32> both = {kFirstTask, kSecondTask};
    std::vector<DifferentialCase> all;
    for (u32 fpscr : {0u, kFprSz}) {
        const PairCase cases[] = {
            {"index 74 keeps the character", 74, 0x02, 0, 1, both, fpscr},
            {"index 80: sprite effects, event 0x139", 80, 0x00, 0, 1, both, fpscr},
            {"busy target sends no event", 80, 0x03, 0x04, 1, both, fpscr},
            {"no point", 80, 0x02, 0, 0, both, fpscr},
            {"first allocation fails", 74, 0, 0, 1, {0}, fpscr},
            {"second allocation fails: first deleted", 80, 0, 0, 1, {kFirstTask, 0}, fpscr},
        };
        for (const PairCase& p : cases) {
            DifferentialCase c = flash_pair(p);
            c.name += fpscr ? ", SZ" : ", single";
            all.push_back(c);
        }
    }
    // A callee leaving non-locally ends both runs the same way.
    DifferentialCase leaving = flash_pair({"flash leaves non-locally", 80, 0, 0, 1, both, 0});
    const State state = leaving.state;
    leaving.state = [state](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& s) {
        state(mem, ctx, s);
        s.stub(kFlash, leaves_to(0x8c7ff00c));
    };
    all.push_back(leaving);
    expect_all(all);
}

// What the Part's cases name, on the native run: index 80 sends event 0x139, sets character 49
// and requests animations 66 and 67; index 74 requests 67 and 68 and keeps the character.
TEST(A029NativeFlashPair, AnimationsCharacterAndEvent) {
    for (const auto& [index, first_animation, event_calls] :
         {std::tuple{80u, 66u, 1u}, std::tuple{74u, 67u, 1u}}) {
        SCOPED_TRACE(index);
        const DifferentialCase c =
            flash_pair({"", index, 0x02, 0, 1, {kFirstTask, kSecondTask}, 0});
        const DifferentialRun run = run_differential(c, true, FastWrite::null);
        ASSERT_EQ(run.exit, "return");
        std::vector<u32> animations, events;
        for (const StubCall& call : run.calls) {
            if (call.target == kRequestAnimation) animations.push_back(call.r[0] & 0xffff);
            if (call.target == kEventDispatch) events.push_back(call.r[0]);
        }
        EXPECT_EQ(animations, (std::vector<u32>{first_animation, first_animation + 1}));
        ASSERT_EQ(events.size(), event_calls);
        EXPECT_EQ(events[0], (index - 23) | 0x100);
        const bool sets_character = std::any_of(run.stores.begin(), run.stores.end(), [](const StoreRecord& s) {
            return s.address == kFirstActor + actor::kCharId && s.value == 49;
        });
        EXPECT_EQ(sets_character, index != 74);
        EXPECT_EQ(run.ctx.r[0], kFirstTask);
    }
}

// A body without its call table or a memory slot names its address.
TEST(A029NativeBodies, MissingTablesAreNamed) {
    UniExtraFpuRegs regs{};
    UniMemoryCalls memory{};
    const UniExtraFpuCalls calls{};
    using Body = u32 (*)(UniExtraFpuRegs*, const UniExtraFpuCalls*, const UniMemoryCalls*);
    const std::pair<Body, const char*> bodies[] = {{uni_a029_0c6338_regs, "0x8c0c6338"},
                                                   {uni_a029_0c3b34_regs, "0x8c0c3b34"}};
    for (const auto& [body, name] : bodies) {
        try {
            body(&regs, &calls, &memory);
            ADD_FAILURE() << name << " ran without tables";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test::a029_native
