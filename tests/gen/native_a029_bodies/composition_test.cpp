// The animation-record composition bodies against their translated twins: request, start
// (refusals and the limit's edges), apply with and without a pending change, the record step
// over its paths, and the two queue flushes (with an entry appended during the flush).

#include "port/native/a029_bodies/composition.h"
#include "port/native/a029_bodies/entry.h"
#include "tests/gen/native_a029_bodies/a029_fixture.h"

namespace orvex::gen::test::a029 {
namespace {

using tavun::a029_bodies::call_body;
using tavun::a029_bodies::call_leaf;

constexpr auto kRequest = call_leaf<0x8c0825e4, uni_a029_0825e4_regs>;
constexpr auto kApply = call_body<0x8c082616, uni_a029_082616_regs>;
constexpr auto kStart = call_body<0x8c082664, uni_a029_082664_regs>;
constexpr auto kStep = call_body<0x8c0829ac, uni_a029_0829ac_regs>;
constexpr auto kFlushA029 = call_body<0x8c0824b8, uni_a029_0824b8_regs>;
constexpr auto kFlushEvents = call_body<0x8c08258c, uni_a029_08258c_regs>;

struct StartRow {
    const char* name;
    u32 flags;
    u16 requested;
};

TEST(A029Composition, RequestAndStartLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    cases.push_back(make_case("request", 0x8c0825e4, kRequest, [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
        actor_state(mem, ctx);
        mem.put32(kA + 0x08, 0x40000001);
        ctx.r[4] = 0x12345;
        ctx.r[5] = kA;
    }));
    const StartRow rows[] = {
        {"start accepted", 0x00000888, 2},
        {"start at the limit", 0x00000008, 6},
        {"start past the limit", 0x00000008, 7},
        {"start of 0x8000 refused", 0x00000008, 0x8000},
        {"start under a hold", 0x00001008, 1},
    };
    for (const StartRow& row : rows) {
        cases.push_back(make_case(row.name, 0x8c082664, kStart, [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            actor_state(mem, ctx);
            mem.put32(kA + 0x08, row.flags);
            mem.put16(kA + 0x0c, row.requested);
            mem.put8(0x8c217924, 3);
            mem.put_words(kA + 0x10, {0x11111111, 0x22222222, 0x33333333, 0x44444444});
            stubs.allow(0x8c082330);
            ctx.r[4] = kA;
            ctx.r[5] = kTable;
        }));
    }
    expect_all_same(cases);
}

TEST(A029Composition, ApplyLeavesWhatItsTwinLeavesAloneAndWithNativeCallees) {
    std::vector<DifferentialCase> cases;
    for (u32 flags : {0x0u, 0x8u, 0x1008u}) {
        DifferentialCase c = make_case("apply, flags " + std::to_string(flags), 0x8c082616, kApply,
                                       [flags](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                           actor_state(mem, ctx);
                                           mem.put32(kA + 0x08, flags);
                                           mem.put16(kA + 0x0c, 4);
                                           stubs.stub(0x8c0bc7b8, returns(kTable));
                                           stubs.allow(0x8c082664);
                                           stubs.allow(0x8c082330);
                                           stubs.stub(0x8c0829ac, returns(0));
                                           ctx.r[4] = kActor;
                                           ctx.r[5] = kTask;
                                       });
        DifferentialCase chained = c;
        chained.name += ", start native";
        chained.chain = {{0x8c082664, kStart}};
        cases.push_back(c);
        cases.push_back(chained);
    }
    expect_all_same(cases);
}

struct StepRow {
    const char* name;
    u32 flags;       // A+0x08
    u16 mode;        // A+0x0e
    u8 timer, ticks; // A+0x14, A+0x15
    u16 pending;     // A+0x20
    u32 entry;       // what the entry look-up answers
    u8 bits1b, prev; // A+0x1b, A+0x22
    u32 flags494;
    s8 source;       // H+49
};

void step_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const StepRow& row) {
    actor_state(mem, ctx);
    mem.put32(kA + 0x08, row.flags);
    mem.put16(kA + 0x0e, row.mode);
    mem.put8(kA + 0x12, 7);
    mem.put8(kA + 0x13, 2);
    mem.put8(kA + 0x14, row.timer);
    mem.put8(kA + 0x15, row.ticks);
    mem.put8(kA + 0x19, 0xff);
    mem.put8(kA + 0x1b, row.bits1b);
    mem.put8(kA + 0x1d, 0x5f);
    mem.put16(kA + 0x20, row.pending);
    mem.put8(kA + 0x22, row.prev);
    mem.put8(kH + 49, u8(row.source));
    mem.put8(kActor + 0x39e, 0xff);
    mem.put32(kActor + 0x494, row.flags494);
    mem.put_words(0x8c3f0000, {0x81f27f80, 0x12345678});
    mem.put_words(0x8c12a7c4, {0x0102ff03, 0x04050607});
    mem.put8(0x8c217924, 2);
    mem.put8(0x8c217958, 1);
    for (u32 callee : {0x8c08249au, 0x8c082574u}) stubs.allow(callee);
    stubs.stub(0x8c0bd30e, returns(row.entry));
    stubs.stub(0x8c0bc7b8, returns(kTable));
    for (u32 callee : {0x8c0b18c0u, 0x8c0b18a4u, 0x8c082d78u, 0x8c08d490u}) stubs.stub(callee, returns(0x55));
    ctx.r[4] = kActor;
    ctx.r[5] = kTask;
}

TEST(A029Composition, RecordStepLeavesWhatItsTwinLeavesOnEveryPath) {
    const StepRow rows[] = {
        {"hold", 0x00009000, 0xc000, 3, 3, 0xffff, 0, 0, 0, 0, 1},
        {"skip once", 0x00200000, 0xc000, 3, 3, 0xffff, 0, 0, 0, 0, 1},
        {"mid-frame, no entry, source 2", 0x0, 0x0040, 0, 3, 0xffff, 0, 0x20, 0x20, 0, 2},
        {"mid-frame, no entry, source -1", 0x0, 0x0, 0, 3, 0xffff, 0, 0, 0, 0, -1},
        {"entry found, frame end", 0x0, 0x4000, 3, 3, 5, 0x8c3f0000, 0x20, 0, 0x08000000, 0},
        {"entry missing, change requested", 0x8, 0xc000, 0xff, 1, 9, 0, 0, 0x20, 0x00fe0000, 0},
        {"change requested, looping both bits", 0x8, 0xc040, 9, 3, 0xffff, 0, 0, 0, 0, 7},
    };
    std::vector<DifferentialCase> cases;
    for (const StepRow& row : rows) {
        cases.push_back(make_case(row.name, 0x8c0829ac, kStep, [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            step_state(mem, ctx, stubs, row);
        }));
    }
    expect_all_same(cases);
}

// The dispatcher appends one entry during the first dispatch: the same flush dispatches it.
TEST(A029Composition, QueueFlushesLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (u8 count : {0, 2}) {
        cases.push_back(make_case("a029 flush of " + std::to_string(count), 0x8c0824b8, kFlushA029,
                                  [count](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            actor_state(mem, ctx);
            mem.put8(0x8c217924, count);
            for (u32 i = 0; i < 4; ++i)
                mem.put_words(0x8c217928 + 12 * i, {kTask + i, 0x1000 + i, 0x8001fffe - i});
            StubResult append = returns(1);
            append.action = [](sh4::Ctx&, Memory& m) { m.write8(0x8c217924, m.read8(0x8c217924) + 1); };
            stubs.script(0x8c0c6338, {append, returns(2), returns(3)});
            ctx.r[4] = kActor;
        }));
        cases.push_back(make_case("event flush of " + std::to_string(count), 0x8c08258c, kFlushEvents,
                                  [count](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            actor_state(mem, ctx);
            mem.put8(0x8c217958, count);
            for (u32 i = 0; i < 4; ++i) mem.put_words(0x8c21795c + 8 * i, {kTask, 0xe0000 + i});
            stubs.stub(0x8c0a2060, returns(9));
            ctx.r[4] = kActor;
        }));
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test::a029
