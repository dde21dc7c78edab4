// The effect spawners against their translated twins: both argument pointer alignments, a
// failed and a successful allocation, both FPU transfer sizes, a slot byte that picks the
// animation, and with their leaf callees native.

#include "port/native/a029_bodies/entry.h"
#include "port/native/a029_bodies/composition.h"
#include "port/native/a029_bodies/handlers.h"
#include "port/native/a029_bodies/spawners.h"
#include "tests/gen/native_a029_bodies/a029_fixture.h"

namespace orvex::gen::test::a029 {
namespace {

using tavun::a029_bodies::call_fpu_body;
using tavun::a029_bodies::call_leaf;

constexpr u32 kEffectTask = 0x8c3b1000, kEffect = 0x8c3a0000, kArguments = 0x8c3f4000;

struct Member {
    u32 address;
    sh4::GuestFn native;
};
const Member kMembers[] = {
    {0x8c0c4ace, call_fpu_body<0x8c0c4ace, uni_a029_0c4ace_regs>},
    {0x8c0c4c32, call_fpu_body<0x8c0c4c32, uni_a029_0c4c32_regs>},
    {0x8c0c5588, call_fpu_body<0x8c0c5588, uni_a029_0c5588_regs>},
    {0x8c0c5c38, call_fpu_body<0x8c0c5c38, uni_a029_0c5c38_regs>},
    {0x8c0c5238, call_fpu_body<0x8c0c5238, uni_a029_0c5238_regs>},
    {0x8c0c53e0, call_fpu_body<0x8c0c53e0, uni_a029_0c53e0_regs>},
    {0x8c0c56f4, call_fpu_body<0x8c0c56f4, uni_a029_0c56f4_regs>},
};

struct Row {
    const char* name;
    u32 pointer;  // the argument pointer r6
    bool allocates;
    u32 fpscr;
};

void spawn_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const Row& row) {
    actor_state(mem, ctx);
    mem.put32(kActor + 0xdc, 0x000012f6);
    mem.put8(kActor + 0x8c, 0x03);
    mem.put8(kActor + 0xf7, 0x44);
    mem.put32(kEffectTask + 0x10, kEffect);
    mem.put8(kEffect + 0x8c, 0x02);
    mem.put_words(kArguments, {0x0000fff0, 0x00000020, 0x00300040, 0x00500060});
    mem.put8(0x8c35b058 + 49, 2);
    stubs.stub(0x8c0b16d4, returns(row.allocates ? kEffectTask : 0));
    StubResult counter = returns(0x1234);
    counter.fr0 = 2.75f;
    stubs.stub(0x8c08d170, counter);
    stubs.stub(0x8c0939b0, returns(0x99));
    for (u32 callee : {0x8c0825e4u, 0x8c0c62d6u, 0x8c0bca62u}) stubs.allow(callee);
    ctx.r[4] = 0x105;  // slot byte 5
    ctx.r[5] = kTask;
    ctx.r[6] = row.pointer;
    ctx.fpscr = row.fpscr;
    for (int i = 0; i < 16; ++i) ctx.fr[i] = float(i) * 1.5f;
}

TEST(A029Spawners, EachMemberLeavesWhatItsTwinLeavesAloneAndWithNativeLeaves) {
    const Row rows[] = {
        {"aligned, allocated", kArguments, true, 0x00040001},
        {"offset by 2, allocated, pairs", kArguments + 2, true, 0x00140001},
        {"aligned, allocation failed", kArguments + 4, false, 0x00040001},
    };
    std::vector<DifferentialCase> cases;
    for (const Member& member : kMembers) {
        for (const Row& row : rows) {
            char name[96];
            std::snprintf(name, sizeof name, "0x%08x %s", member.address, row.name);
            DifferentialCase alone = make_case(name, member.address, member.native,
                                               [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                                   spawn_state(mem, ctx, stubs, row);
                                               });
            DifferentialCase leaves = alone;
            leaves.name += ", leaves native";
            leaves.chain = {{0x8c0825e4, call_leaf<0x8c0825e4, uni_a029_0825e4_regs>},
                            {0x8c0c62d6, call_leaf<0x8c0c62d6, uni_a029_0c62d6_regs>},
                            {0x8c0bca62, call_leaf<0x8c0bca62, uni_a029_0bca62_regs>}};
            cases.push_back(alone);
            cases.push_back(leaves);
        }
    }
    expect_all_same(cases);
}

// The placed, camera-anchored and side members: each allocation outcome the member handles
// (the allocator answers in order from the row's list; 0 is a failure), both FPU transfer sizes.
struct ScriptRow {
    const char* name;
    u32 address;
    sh4::GuestFn native;
    std::vector<u32> allocations;  // 1 = a task, 0 = a failure
    u32 slot;                      // r4
    bool owner = true;
    u32 side_task = 0x8c3b3000;
    u8 owner_facing = 0x03;
};

void script_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const ScriptRow& row, u32 fpscr) {
    spawn_state(mem, ctx, stubs, {"", kArguments + 2, true, fpscr});
    if (!row.owner) mem.put32(kTask + 0x10, 0);
    mem.put8(kActor + 0x8c, row.owner_facing);
    mem.put16(0x8c27caa8, 0xff00);
    mem.put16(0x8c27caaa, 0x0040);
    std::vector<StubResult> results;
    for (u32 i = 0; i < row.allocations.size(); ++i) {
        const u32 task = kEffectTask + 0x100 * i;
        mem.put32(task + 0x10, kEffect + 0x1000 * i);
        mem.put8(kEffect + 0x1000 * i + 0x8c, u8(i & 1 ? 0x02 : 0x01));
        results.push_back(returns(row.allocations[i] ? task : 0));
    }
    stubs.script(0x8c0b16d4, results);
    // The side records: side 1 (descriptor 0x12f6 has side bits 01).
    mem.put32(0x8c35bdec + 36 + 0x1c, row.side_task);
    mem.put32(0x8c3b3000 + 0x10, 0x8c3a8000);
    mem.put16(0x8c3a8000 + 0x5e0, 0x0102);
    mem.put8(0x8c35bde4 + 1, 7);
    mem.put_words(0x8c35bdec + 36, {0x01010101, 0x3f800000});
    for (u32 callee : {0x8c0bf808u, 0x8c0b1788u, 0x8c086f54u}) stubs.stub(callee, returns(0x31));
    stubs.allow(0x8c0bf2b8);
    ctx.r[4] = row.slot;
}

TEST(A029Spawners, PlacedScreenAndSideMembersLeaveWhatTheirTwinsLeave) {
    const auto placed = call_fpu_body<0x8c0c5854, uni_a029_0c5854_regs>;
    const auto pair = call_fpu_body<0x8c0c4f9c, uni_a029_0c4f9c_regs>;
    const auto side = call_fpu_body<0x8c0c59e0, uni_a029_0c59e0_regs>;
    const auto end = call_fpu_body<0x8c0c5b42, uni_a029_0c5b42_regs>;
    const auto row_of_four = call_fpu_body<0x8c0c4d9c, uni_a029_0c4d9c_regs>;
    const ScriptRow rows[] = {
        {"placed, slot 1", 0x8c0c5854, placed, {1}, 0x101},
        {"placed, slot 0", 0x8c0c5854, placed, {1}, 0x100},
        {"placed, slot 2, failed", 0x8c0c5854, placed, {0}, 0x102},
        {"placed, slot 31", 0x8c0c5854, placed, {1}, 0x11f},
        {"placed, no owner", 0x8c0c5854, placed, {1}, 0x101, false},
        {"pair", 0x8c0c4f9c, pair, {1, 1}, 3},
        {"pair, second failed", 0x8c0c4f9c, pair, {1, 0}, 3},
        {"pair, first failed", 0x8c0c4f9c, pair, {0}, 3},
        {"side effect", 0x8c0c59e0, side, {1}, 0},
        {"side effect failed", 0x8c0c59e0, side, {0}, 0},
        {"side end", 0x8c0c5b42, end, {}, 0},
        {"side end, none", 0x8c0c5b42, end, {}, 0, true, 0},
        {"row of four", 0x8c0c4d9c, row_of_four, {1, 1, 1, 1}, 2},
        {"row of four, facing the other way", 0x8c0c4d9c, row_of_four, {1, 1, 1, 1}, 2, true, 0x8c3b3000, 0x01},
        {"row, first failed", 0x8c0c4d9c, row_of_four, {0}, 2},
        {"row, third failed", 0x8c0c4d9c, row_of_four, {1, 1, 0}, 2},
        {"row, fourth failed", 0x8c0c4d9c, row_of_four, {1, 1, 1, 0}, 2},
    };
    std::vector<DifferentialCase> cases;
    for (const ScriptRow& row : rows) {
        for (u32 fpscr : {0x00040001u, 0x00140001u}) {
            const std::string name = std::string(row.name) + (fpscr & 0x00100000 ? ", pairs" : "");
            cases.push_back(make_case(name, row.address, row.native,
                                      [row, fpscr](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                          script_state(mem, ctx, stubs, row, fpscr);
                                      }));
        }
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test::a029
