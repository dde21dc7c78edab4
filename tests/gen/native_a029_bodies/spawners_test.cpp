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

}  // namespace
}  // namespace orvex::gen::test::a029
