// The motion bodies against their translated twins: every axis mode (swing with its turn,
// scaled, accelerating, plain), both signs of the position, the rotation's two forms, the hold
// that skips the integrator, and the step with the integrator native as well.

#include "port/native/a029_bodies/motion.h"
#include "tests/gen/native_a029_bodies/a029_fixture.h"

namespace orvex::gen::test::a029 {
namespace {

using tavun::a029_bodies::call_motion_body;

constexpr auto kStepEntry = call_motion_body<0x8c0844fc, uni_a029_0844fc_regs>;
constexpr auto kIntegratorEntry = call_motion_body<0x8c084142, uni_a029_084142_regs>;

struct MotionRow {
    const char* name;
    u8 mode_x, mode_y, rotation_mode;
    u16 x, y;
    u32 velocity_x, velocity_y;
    u8 direction;  // r6
};

void motion_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const MotionRow& row) {
    actor_state(mem, ctx);
    mem.put16(kActor + 0x00, row.x);
    mem.put16(kActor + 0x02, row.y);
    mem.put_words(kActor + 0x18, {row.velocity_x, row.velocity_y, 0x00001000, 0xffff8000, 3, 0xfffffffe});
    mem.put8(kActor + 0x30, row.mode_x);
    mem.put8(kActor + 0x31, row.mode_y);
    mem.put_words(kActor + 0x34, {0x0000c000, 0x00018000});
    mem.put_words(kActor + 0x48, {0x0000f000, 0x00000123, 0x77, 0x88});
    mem.put16(kActor + 0x58, 2);
    mem.put16(kActor + 0x5a, 0xfffd);
    mem.put_words(kActor + 0x5c, {0x00018000, 0xfffe0000});
    mem.put_words(kActor + 0x68, {0x00020000, 0x00000100});
    mem.put8(kActor + 0x70, row.rotation_mode);
    mem.put32(kActor + 0x74, 0x00008000);
    mem.put8(kA + 0x1f, 0x40);
    mem.put32(kA + 0x08, 0);
    StubResult product = returns(0x00031234);
    stubs.stub(0x8c0840fa, product);
    ctx.r[4] = kActor;
    ctx.r[5] = kA;
    ctx.r[6] = row.direction;
    ctx.fpscr = 0x00040001;
    for (int i = 0; i < 16; ++i) ctx.fr[i] = float(i) + 0.5f;
}

const MotionRow kRows[] = {
    {"plain forward", 0x00, 0x00, 0, 10, 20, 0x00018000, 0xfffe8000, 0x03},
    {"swing both axes, turning", 0x10, 0x10, 1, 10, 0xfff0, 0x00010000, 0x00020000, 0x42},
    {"scaled and accelerating", 0x02, 0x01, 0, 0xffe0, 5, 0xfff00000, 0x00001000, 0xc0},
    {"negative position, scaled rotation", 0x03, 0x12, 4, 0x8000, 0xffff, 0xffff0001, 0x7fff0000, 0x81},
};

TEST(A029Motion, IntegratorLeavesWhatItsTwinLeaves) {
    std::vector<DifferentialCase> cases;
    for (const MotionRow& row : kRows)
        cases.push_back(make_case(row.name, 0x8c084142, kIntegratorEntry,
                                  [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                      motion_state(mem, ctx, stubs, row);
                                  }));
    expect_all_same(cases);
}

TEST(A029Motion, StepLeavesWhatItsTwinLeavesHeldFreeAndWithTheIntegratorNative) {
    std::vector<DifferentialCase> cases;
    for (const MotionRow& row : kRows) {
        for (u32 flags : {0x0u, 0x2000u}) {
            DifferentialCase c = make_case(std::string(row.name) + (flags ? ", held" : ""), 0x8c0844fc, kStepEntry,
                                           [row, flags](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                               motion_state(mem, ctx, stubs, row);
                                               mem.put32(kA + 0x08, flags);
                                               mem.put8(kA + 0x1f, flags ? 0x80 : 0x00);
                                               stubs.allow(0x8c084142);
                                           });
            DifferentialCase chained = c;
            chained.name += ", integrator native";
            chained.chain = {{0x8c084142, kIntegratorEntry}};
            cases.push_back(c);
            cases.push_back(chained);
        }
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test::a029
