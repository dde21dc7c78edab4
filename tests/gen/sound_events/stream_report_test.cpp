// The stream load with a report: sizes in whole sectors, the 64-byte alignment of the data, the
// read polled until it completes with a frame step between polls, the report's formatter call
// into the routine's own buffer, and the failure paths.
#include <gtest/gtest.h>

#include "gen/tavun_part_09/sound_sets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kStreamOpen = 0x8c01f542, kStreamSectors = 0x8c01fb9c, kStreamRead = 0x8c01f892,
              kStreamState = 0x8c01fc20, kStreamRelease = 0x8c01f6cc, kAlloc = 0x8c02193a,
              kFrameStep = 0x8c0115b6, kPrint = 0x8c0fc934;
constexpr u32 kFormat = 0x8c1113a0;
constexpr u32 kReportText = 0x8c118c00;
constexpr u32 kName = 0x8c300000, kStream = 0x8c400000;

class StreamReport : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kStreamRead, returns(0));
        stubs.stub(kStreamRelease, returns(0));
        stubs.stub(kFrameStep, returns(0));
        stubs.stub(kPrint, returns(0));
        mem.put_string(kName, "SE.BIN");
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
};

TEST_F(StreamReport, ThreeSectorsAreAlignedAndReported) {
    struct Case {
        u32 block, data;
    };
    // A block already on a 64-byte boundary keeps its address; any other moves up to the next.
    const Case cases[] = {{0x8c500000, 0x8c500000}, {0x8c500004, 0x8c500040}, {0x8c50003f, 0x8c500040}};
    stubs.stub(kStreamOpen, returns(kStream));
    stubs.stub(kStreamSectors, returns(3));
    stubs.stub(kStreamState, returns(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        stubs.calls.clear();
        stubs.stub(kAlloc, returns(c.block));
        fill_registers();
        ctx.r[4] = kName;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c09fa1e));
        EXPECT_EQ(ctx.r[0], kReportText);
        EXPECT_EQ(targets(), (std::vector<u32>{kStreamOpen, kStreamSectors, kAlloc, kStreamRead,
                                               kStreamState, kStreamRelease, kPrint}));
        // The report: into the routine's buffer, the format, the data address, the byte count.
        const StubCall& print = stubs.calls[6];
        EXPECT_EQ(print.r[0], kReportText);
        EXPECT_EQ(print.stack[0], kFormat);
        EXPECT_EQ(print.stack[1], c.data);
        EXPECT_EQ(print.stack[2], 6144u);
        EXPECT_EQ(stubs.calls[0].r[0], kName);
        EXPECT_EQ(stubs.calls[0].r[1], 0u);
        EXPECT_EQ(stubs.calls[2].r[0], 6208u);
        EXPECT_EQ(stubs.calls[3].r[0], kStream);
        EXPECT_EQ(stubs.calls[3].r[1], 3u);
        EXPECT_EQ(stubs.calls[3].r[2], c.data);
        EXPECT_EQ(stubs.calls[5].r[0], kStream);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(StreamReport, PollsUntilTheReadCompletesWithAFrameStepBetween) {
    stubs.stub(kStreamOpen, returns(kStream));
    stubs.stub(kStreamSectors, returns(1));
    stubs.stub(kAlloc, returns(0x8c500000));
    stubs.script(kStreamState, {returns(1), returns(2), returns(2), returns(3)});
    fill_registers();
    ctx.r[4] = kName;
    ASSERT_TRUE(run(fn_8c09fa1e));
    EXPECT_EQ(ctx.r[0], kReportText);
    EXPECT_EQ(targets(), (std::vector<u32>{kStreamOpen, kStreamSectors, kAlloc, kStreamRead,
                                           kStreamState, kFrameStep, kStreamState, kFrameStep,
                                           kStreamState, kFrameStep, kStreamState, kStreamRelease, kPrint}));
}

TEST_F(StreamReport, FailuresAnswerZeroAndHoldNoStream) {
    struct Case {
        const char* name;
        u32 stream, block;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"no stream", 0, 0x8c500000, {kStreamOpen}},
        {"no memory", kStream, 0, {kStreamOpen, kStreamSectors, kAlloc, kStreamRelease}},
    };
    stubs.stub(kStreamSectors, returns(2));
    stubs.stub(kStreamState, returns(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kStreamOpen, returns(c.stream));
        stubs.stub(kAlloc, returns(c.block));
        mem.put32(kReportText, 0x5a5a5a5a);
        fill_registers();
        ctx.r[4] = kName;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c09fa1e));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(targets(), c.calls);
        if (c.stream) {
            EXPECT_EQ(stubs.calls.back().r[0], kStream);
        }
        EXPECT_EQ(mem.get32(kReportText), 0x5a5a5a5au);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

}  // namespace
}  // namespace orvex::gen::test
