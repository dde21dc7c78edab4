// The a029 step and its small callees against their translated twins: the step over its owner,
// screen and signal paths (alone, and with its whole routed tree native), the post-update, the
// pending sub-state over every table case, a displacement outside the table and the countdown,
// the event cursor, the contact candidate's refusals, the task delete, the CharDataRecord
// look-up, the actor-relative position, the deferred queue up to full and the actor list.

#include "port/native/a029_bodies/composition.h"
#include "port/native/a029_bodies/entry.h"
#include "port/native/a029_bodies/handlers.h"
#include "port/native/a029_bodies/motion.h"
#include "port/native/ram_view.h"
#include "tests/gen/native_a029_bodies/a029_fixture.h"

namespace orvex::gen::test::a029 {
namespace {

using tavun::a029_bodies::call_body;
using tavun::a029_bodies::call_leaf;
using tavun::a029_bodies::call_motion_body;

constexpr u32 kOwner = 0x8c3c4000;

// Every guest routine the step's tree reaches below its routed bodies, stubbed.
constexpr u32 kLeaves[] = {0x8c096792, 0x8c0bc7b8, 0x8c0bd30e, 0x8c0b18c0, 0x8c0b18a4, 0x8c082d78, 0x8c08d490,
                           0x8c0840fa, 0x8c084a34, 0x8c0c6338, 0x8c0a2060, 0x8c08d898, 0x8c0a5bf0, 0x8c087caa,
                           0x8c0b1a16, 0x8c0b1a64, 0x8c0b1ab4, 0x8c0b1b94, 0x8c0a3806, 0x8c0cf610, 0x8c079130};
// The routed bodies: translated in the twin's run, native in the chained run.
const std::vector<std::pair<u32, sh4::GuestFn>> kRouted = {
    {0x8c082616, call_body<0x8c082616, uni_a029_082616_regs>},
    {0x8c082664, call_body<0x8c082664, uni_a029_082664_regs>},
    {0x8c0829ac, call_body<0x8c0829ac, uni_a029_0829ac_regs>},
    {0x8c0824b8, call_body<0x8c0824b8, uni_a029_0824b8_regs>},
    {0x8c08258c, call_body<0x8c08258c, uni_a029_08258c_regs>},
    {0x8c076808, call_body<0x8c076808, uni_a029_076808_regs>},
    {0x8c0b1804, call_body<0x8c0b1804, uni_a029_0b1804_regs>},
    {0x8c078f80, call_body<0x8c078f80, uni_a029_078f80_regs>},
    {0x8c079230, call_body<0x8c079230, uni_a029_079230_regs>},
    {0x8c0844fc, call_motion_body<0x8c0844fc, uni_a029_0844fc_regs>},
    {0x8c084142, call_motion_body<0x8c084142, uni_a029_084142_regs>},
};

// The pending sub-state's displacement table as the guest program holds it.
void branch_table(FixtureMemory& mem) {
    const u16 d[] = {30, 50, 70, 90, 110, 130, 150, 170, 190, 210, 236, 256, 276};
    for (u32 i = 0; i < 13; ++i) mem.put16(0x8c078fa8 + 2 * i, d[i]);
}

struct StepRow {
    const char* name;
    u32 descriptor;
    u32 owner494;
    u16 outcode, mask42e, signal;
};

void step_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const StepRow& row) {
    actor_state(mem, ctx);
    branch_table(mem);
    mem.put32(kActor + 0xdc, row.descriptor);
    mem.put32(kOwner + 0x494, row.owner494);
    mem.put32(kActor + 0x270, 0x00018020);
    mem.put16(kActor + 0x00, 0x7ff0);
    mem.put16(kActor + 0x02, 0x0010);
    mem.put16(kActor + 0x434, 0x8010);
    mem.put16(kActor + 0x436, 0x0020);
    mem.put16(kActor + 0x430, 0x7fff);
    mem.put16(kActor + 0x432, 0x8000);
    mem.put8(kActor + 0x8c, 0x82);
    mem.put16(kActor + 0x42e, row.mask42e);
    mem.put16(kActor + 0xf2, row.signal);
    mem.put16(kActor + 0x4f8, 3);
    mem.put16(kActor + 0x4f6, 2);
    mem.put8(kActor + 0x281, 0x08);
    mem.put32(kActor + 0x200, 0x8c3f0010);
    mem.put8(kA + 0x15, 2);
    mem.put8(0x8c217924, 1);
    mem.put8(0x8c217958, 1);
    mem.put_words(0x8c217928, {kTask, 0x1234, 0x00020001});
    mem.put_words(0x8c21795c, {kTask, 0xe0001});
    for (u32 leaf : kLeaves) stubs.stub(leaf, returns(0));
    stubs.stub(0x8c096792, returns(kOwner));
    stubs.stub(0x8c0965a4, returns(row.outcode));
    stubs.stub(0x8c0bc7b8, returns(kTable));
    stubs.stub(0x8c0a3806, returns(kOwner));
    for (u32 callee : {0x8c082330u, 0x8c08249au, 0x8c082574u}) stubs.allow(callee);
    for (const auto& routed : kRouted) stubs.allow(routed.first);
    ctx.r[4] = 0x8c3f8000;
    ctx.r[5] = kActor;
    ctx.r[6] = kTask;
}

TEST(A029Handlers, StepLeavesWhatItsTwinLeavesAloneAndWithItsWholeTreeNative) {
    const StepRow rows[] = {
        {"owner held, inside", 0x00000804, 0x08000000, 0x0000, 0x0000, 0xffff},
        {"owner free, screen bits masked", 0x01400800, 0x0, 0x0030, 0xf030, 0x0000},
        {"no owner class, pending, no signal", 0x00200000, 0x0, 0x0004, 0x0000, 0xffff},
        {"pending with a signal", 0x01000000, 0x0, 0x0008, 0x0001, 0x0002},
        {"no screen class", 0x00000010, 0x0, 0x0fff, 0x0000, 0xffff},
    };
    std::vector<DifferentialCase> cases;
    for (const StepRow& row : rows) {
        DifferentialCase alone = make_case(row.name, 0x8c0991be, call_body<0x8c0991be, uni_a029_context_regs>,
                                           [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                               step_state(mem, ctx, stubs, row);
                                           });
        DifferentialCase tree = alone;
        tree.name += ", tree native";
        tree.chain = kRouted;
        cases.push_back(alone);
        cases.push_back(tree);
    }
    expect_all_same(cases);
}

TEST(A029Handlers, PostUpdateAndEventCursorLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (u32 descriptor : {0x0u, 0x100u, 0x200u}) {
        cases.push_back(make_case("post-update " + std::to_string(descriptor), 0x8c076808,
                                  call_body<0x8c076808, uni_a029_076808_regs>,
                                  [descriptor](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                      actor_state(mem, ctx);
                                      mem.put32(kActor + 0xdc, descriptor);
                                      for (u32 leaf : kLeaves) stubs.stub(leaf, returns(leaf & 0xfff));
                                      ctx.r[4] = kActor;
                                  }));
    }
    struct CursorRow {
        u8 byte281;
        u32 flags270, pointer;
    };
    for (CursorRow row : {CursorRow{0x00, 0x20, 0x8c3f0010}, CursorRow{0x08, 0x00, 0x8c3f0010},
                          CursorRow{0x08, 0x20, 0x8c3f0010}, CursorRow{0x0c, 0x21, 0}}) {
        cases.push_back(make_case("event cursor " + std::to_string(row.byte281) + "/" + std::to_string(row.flags270) +
                                      "/" + std::to_string(row.pointer),
                                  0x8c079230, call_body<0x8c079230, uni_a029_079230_regs>,
                                  [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                      actor_state(mem, ctx);
                                      mem.put8(kActor + 0x281, row.byte281);
                                      mem.put32(kActor + 0x270, row.flags270);
                                      mem.put32(kActor + 0x200, row.pointer);
                                      mem.put8(0x8c3f0011, 0x9a);
                                      mem.put32(kActor + 0x498, 0x11);
                                      ctx.r[4] = kActor;
                                  }));
    }
    expect_all_same(cases);
}

// Every table case, a state past the table, a displacement that lands on the countdown, and
// both countdown outcomes.
TEST(A029Handlers, PendingSubStateLeavesWhatItsTwinLeaves) {
    std::vector<DifferentialCase> cases;
    for (u16 n = 0; n <= 14; ++n) {
        for (u16 timer : {u16(0), u16(5)}) {
            const bool outside = n == 14;
            cases.push_back(make_case("sub-state " + std::to_string(n) + (outside ? " (displacement to the countdown)" : "") +
                                          ", timer " + std::to_string(timer),
                                      0x8c078f80, call_body<0x8c078f80, uni_a029_078f80_regs>,
                                      [n, timer, outside](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                          actor_state(mem, ctx);
                                          branch_table(mem);
                                          mem.put16(kActor + 0x4f8, outside ? 2 : n);
                                          if (outside) mem.put16(0x8c078fa8 + 4, 0x8c0790cc - 0x8c078fa4);
                                          mem.put16(kActor + 0x4f6, timer);
                                          stubs.stub(0x8c0cf610, returns(0));
                                          stubs.stub(0x8c079130, returns(0x4f8));
                                          stubs.allow(0x8c0790cc);
                                          ctx.r[4] = kActor;
                                      }));
        }
    }
    expect_all_same(cases);
}

TEST(A029Handlers, ContactCandidateAndTaskDeleteLeaveWhatTheirTwinsLeave) {
    struct Row {
        const char* name;
        u8 fighter4f0;
        u16 block, count;
    };
    std::vector<DifferentialCase> cases;
    for (Row row : {Row{"registered", 0x00, 0x0000, 5}, Row{"fighter out", 0x80, 0x0000, 5},
                    Row{"blocked", 0x7f, 0x0080, 5}, Row{"last slot", 0x00, 0x0000, 63}, Row{"full", 0x00, 0x0000, 64}}) {
        cases.push_back(make_case(row.name, 0x8c0b1804, call_body<0x8c0b1804, uni_a029_0b1804_regs>,
                                  [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                      actor_state(mem, ctx);
                                      mem.put8(kOwner + 0x4f0, row.fighter4f0);
                                      mem.put16(kActor + 0x3a4, row.block);
                                      mem.put16(0x8c35a99c, row.count);
                                      stubs.stub(0x8c0a3806, returns(kOwner));
                                      ctx.r[4] = kActor;
                                  }));
    }
    cases.push_back(make_case("task delete", 0x8c0b1788, call_body<0x8c0b1788, uni_a029_0b1788_regs, true>,
                              [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                  actor_state(mem, ctx);
                                  stubs.stub(0x8c079a54, returns(0x77));
                                  ctx.r[4] = kTask;
                              }));
    expect_all_same(cases);
}

TEST(A029Handlers, LeafBodiesLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (u32 selector : {0x0u, 0x12345u, 0x7fu}) {
        cases.push_back(make_case("record of " + std::to_string(selector), 0x8c0bca62,
                                  call_leaf<0x8c0bca62, uni_a029_0bca62_regs>,
                                  [selector](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                      actor_state(mem, ctx);
                                      mem.put8(0x8c35b058 + (selector & 0xffff), 0x83);
                                      ctx.r[4] = selector;
                                  }));
    }
    for (u32 facing : {0x0u, 0x1u, 0x2u, 0xffu}) {
        for (u32 actor : {kActor, 0u}) {
            cases.push_back(make_case("position, facing " + std::to_string(facing) + (actor ? "" : ", no actor"),
                                      0x8c0bf2b8, call_leaf<0x8c0bf2b8, uni_a029_0bf2b8_regs>,
                                      [facing, actor](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                          actor_state(mem, ctx);
                                          mem.put16(kActor + 0, 0x7ff0);
                                          mem.put16(kActor + 2, 0xfff0);
                                          mem.put8(kActor + 0x8c, u8(facing));
                                          mem.put16(0x8c3f0000, 0x0020);
                                          mem.put16(0x8c3f0002, 0xffe0);
                                          ctx.r[4] = actor;
                                          ctx.r[5] = 0x8c3f0000;
                                          ctx.r[6] = 0x8c3f0002;
                                      }));
        }
    }
    for (u32 task : {kTask, 0u}) {
        for (u8 count : {0, 2, 3}) {
            if (task == 0 && count != 0) continue;
            cases.push_back(make_case("deferred entry, count " + std::to_string(count) + (task ? "" : ", no task"),
                                      0x8c0c6200, call_leaf<0x8c0c6200, uni_a029_0c6200_regs>,
                                      [task, count](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                          actor_state(mem, ctx);
                                          mem.put8(kActor + 0x5a8, count);
                                          mem.put8(kActor + 0x59c, 0x10);
                                          ctx.r[4] = 0x12e5;
                                          ctx.r[5] = task;
                                          ctx.r[6] = 0x18001;
                                          ctx.r[7] = 0xfffe;
                                      }));
        }
        for (u8 count : {5, 31, 32}) {
            if (task == 0 && count != 5) continue;
            cases.push_back(make_case("actor list of " + std::to_string(count) + (task ? "" : ", no task"), 0x8c0c62d6,
                                      call_leaf<0x8c0c62d6, uni_a029_0c62d6_regs>,
                                      [task, count](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                          actor_state(mem, ctx);
                                          mem.put8(0x8c35bd60, count);
                                          ctx.r[4] = task;
                                          ctx.r[5] = 0x10040;
                                          ctx.r[6] = 0x8002;
                                      }));
        }
    }
    expect_all_same(cases);
}

// The value-level forms leave guest RAM as the register forms do.
TEST(A029Handlers, ValueLevelFormsFillTheQueueAndThePosition) {
    FixtureMemory mem;
    sh4::Ctx ctx{};
    tavun::view::enter(mem);
    actor_state(mem, ctx);
    mem.put8(kActor + 0x5a8, 2);
    EXPECT_EQ(uni_a029_0c6200(0x12e5, kTask, 0x8001, 0xfffe), 0x5a8);
    EXPECT_EQ(mem.get8(kActor + 0x5a8), 3);
    EXPECT_EQ(mem.get8(kActor + 0x59c) & 1, 1);
    EXPECT_EQ(mem.get16(kActor + 0x5ac + 24), 0x12e5);
    EXPECT_EQ(mem.get32(kActor + 0x5ac + 28), kTask);
    EXPECT_EQ(mem.get16(kActor + 0x5ac + 32), 0x8001);
    EXPECT_EQ(mem.get16(kActor + 0x5ac + 34), 0xfffe);
    mem.put8(kActor + 0x59c, 0);
    EXPECT_EQ(uni_a029_0c6200(1, kTask, 2, 3), 0x5a8);  // full: nothing written
    EXPECT_EQ(mem.get8(kActor + 0x5a8), 3);
    EXPECT_EQ(mem.get8(kActor + 0x59c), 0);
    EXPECT_EQ(uni_a029_0c6200(1, 0, 2, 3), 0);

    mem.put16(kActor + 0, 100);
    mem.put16(kActor + 2, 50);
    mem.put8(kActor + 0x8c, 0x2);
    mem.put16(0x8c3f0000, 7);
    mem.put16(0x8c3f0002, 9);
    EXPECT_EQ(uni_a029_0bf2b8(kActor, 0x8c3f0000, 0x8c3f0002), 1);
    EXPECT_EQ(mem.get16(0x8c3f0000), 107);
    EXPECT_EQ(mem.get16(0x8c3f0002), 41);
    EXPECT_EQ(uni_a029_0bf2b8(0, 0x8c3f0000, 0x8c3f0002), 0);
}

}  // namespace
}  // namespace orvex::gen::test::a029
