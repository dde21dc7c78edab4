// Sound-file player stepping: chunk set-up units by kind, the step state protocol, the dispatch
// by kind, the step of every player and one kind-0 step from request to report.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/sound_file_stepping.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace sound::file_player::field;
using sound::file_player::kRecordSize;
using sound::file_player::kTable;

constexpr u32 kPlayer = kTable + kRecordSize;
constexpr u32 kChannelState = 0x8c057f26, kAdvance = 0x8c057fc0, kAcknowledge = 0x8c057f8e,
              kIdle = 0x8c057f78, kPlan = 0x8c04e3a2, kAccount = 0x8c04e4d8;
constexpr u32 kPlanFnAddr = 0x8c2a0000, kReportFnAddr = 0x8c2a0100;

class Stepping : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0fc218u, 0x8c04e5bcu, 0x8c04e634u}) stubs.allow(a);
        for (u32 a : {kAdvance, kAcknowledge, kIdle, kPlan, kAccount, kPlanFnAddr, kReportFnAddr}) stubs.stub(a);
        stubs.script(kChannelState, {returns(0), returns(3)});
        mem.record(kPlayer).half(kInUse, 1).word(kChannel, 0x8c15b66c).word(kPlanFn, kPlanFnAddr)
            .word(kPlanCtx, 0x11).word(kReportFn, kReportFnAddr).word(kReportCtx, 0x22)
            .word(kStepBytes, 288).word(kStepSamples, 512);
    }
    void call(GuestFn fn, u32 r5 = 0, u32 r6 = 0) {
        stubs.calls.clear();
        ctx.r[4] = kPlayer;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ASSERT_TRUE(run(fn));
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(Stepping, ChunkUnitsByKind) {
    struct Case {
        u16 kind;
        u8 bits, channels, block;
        u32 bytes, units;
    };
    const Case cases[] = {{1, 16, 2, 0, 4096, 1024}, {0, 4, 1, 18, 4096, 227}, {1, 4, 2, 0, 4096, 0}};
    for (const Case& c : cases) {
        mem.record(kPlayer).half(kKind, c.kind).byte(kSampleBits, c.bits).byte(kChannelCount, c.channels)
            .byte(kBlockBytes, c.block).word(kStepSamples, 5).word(kStepBytes, 5).word(132, 5);
        mem.put32(libc::kErrno, 0);
        call(fn_8c04e27c, 0x8c300000, c.bytes);
        EXPECT_EQ(mem.get32(kPlayer + kChunkSource), 0x8c300000u);
        EXPECT_EQ(mem.get32(kPlayer + kChunkUnits), c.units);
        EXPECT_EQ(mem.get32(kPlayer + kStepSamples), 0u);
        EXPECT_EQ(mem.get32(kPlayer + kStepBytes), 0u);
        EXPECT_EQ(mem.get32(kPlayer + 132), 0u);
        EXPECT_EQ(mem.get32(libc::kErrno), c.units == 0 ? 1102u : 0u);
    }
}

TEST_F(Stepping, StateProtocol) {
    for (u32 state : {0u, 1u, 2u, 3u}) {
        mem.put32(kPlayer + kStepState, state);
        call(fn_8c04e2ce);
        EXPECT_EQ(mem.get32(kPlayer + kStepState), state == 0 ? 1u : state);
        mem.put32(kPlayer + kStepState, state);
        mem.put32(kPlayer + kBufferPos, 77);
        call(fn_8c04e2f6);
        EXPECT_EQ(mem.get32(kPlayer + kStepState), state == 3 ? 0u : state);
        EXPECT_EQ(mem.get32(kPlayer + kBufferPos), state == 3 ? 0u : 77u);
        EXPECT_EQ(stubs.calls_to(kAcknowledge).size(), state == 3 ? 1u : 0u);
        mem.put32(kPlayer + kStepState, state);
        call(fn_8c04e2dc);
        EXPECT_EQ(mem.get32(kPlayer + kStepState), 0u);
        EXPECT_EQ(stubs.calls_to(kIdle).size(), 1u);
    }
}

TEST_F(Stepping, KindZeroStepFromRequestToReport) {
    mem.put32(kPlayer + kStepState, 1);
    call(fn_8c04e634);
    EXPECT_EQ(targets(), (std::vector<u32>{kChannelState, kPlanFnAddr, kPlan, kAdvance, kChannelState,
                                           kAccount, kAcknowledge, kReportFnAddr}));
    const StubCall plan = stubs.calls_to(kPlanFnAddr)[0];
    EXPECT_EQ((std::vector<u32>{plan.r[0], plan.r[1], plan.r[2], plan.r[3]}),
              (std::vector<u32>{0x11, kPlayer + 112, kPlayer + 116, kPlayer + 120}));
    const StubCall report = stubs.calls_to(kReportFnAddr)[0];
    EXPECT_EQ((std::vector<u32>{report.r[0], report.r[1], report.r[2]}), (std::vector<u32>{0x22, 288, 512}));
    EXPECT_EQ(mem.get32(kPlayer + kStepState), 3u);
    // A busy channel leaves the request for the next call.
    stubs.script(kChannelState, {returns(2)});
    mem.put32(kPlayer + kStepState, 1);
    call(fn_8c04e5bc);
    EXPECT_EQ(targets(), std::vector<u32>{kChannelState});
    EXPECT_EQ(mem.get32(kPlayer + kStepState), 1u);
}

TEST_F(Stepping, DispatchAndStepAll) {
    for (u32 a : {0x8c057e3cu, 0x8c05771cu, 0x8c056deeu, 0x8c05753cu}) stubs.stub(a);
    struct Case {
        u16 kind;
        u32 target;
    };
    for (const Case& c : {Case{1, 0x8c057e3c}, Case{2, 0x8c05771c}, Case{3, 0x8c056dee}, Case{4, 0x8c05753c}, Case{5, 0}}) {
        mem.put16(kPlayer + kKind, c.kind);
        call(fn_8c04e634);
        EXPECT_EQ(targets(), c.target ? std::vector<u32>{c.target} : std::vector<u32>{});
        if (c.target) EXPECT_EQ(stubs.calls[0].pr, kCallerPr) << "entered with the caller's pr";
    }
    mem.put16(kPlayer + kKind, 1);
    mem.record(kTable).half(kInUse, 2).half(kKind, 1);
    mem.record(kTable + 3 * kRecordSize).half(kInUse, 1).half(kKind, 1);
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c04e676));
    ASSERT_EQ(stubs.calls_to(0x8c057e3c).size(), 2u);
    EXPECT_EQ(stubs.calls_to(0x8c057e3c)[0].r[0], kPlayer);
    EXPECT_EQ(stubs.calls_to(0x8c057e3c)[1].r[0], kTable + 3 * kRecordSize);
}

}  // namespace
}  // namespace orvex::gen::test
