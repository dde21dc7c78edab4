// The release step: arming and releasing a segment over two frames, with and without its data,
// the budget stop inside a texture set and the scan start.
#include <algorithm>

#include "gen/records/scene_stream.h"
#include "gen/tavun_part_12/texture_release_step.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_stream;

constexpr u32 kBudget = 0x8c0d8f18;
constexpr u32 kSetCurrent = 0x8c01306a;
constexpr u32 kReleaseEntry = 0x8c0128a6;
constexpr u32 kArenaFree = 0x8c0236fc;
constexpr u32 kPackage = 0x8c400000;

class ReleaseStep : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        mem.put32(kScenePackage, kPackage);
        mem.put16(kPackage + kPackageSegmentCount, 4);
        mem.put32(kFrameBudgetTicks, 10312);
        mem.put16(kReleaseResumeSegment, 0xffff);
        stubs.allow(0x8c0d77a4);
        for (u32 t : {kSetCurrent, kReleaseEntry, kArenaFree}) stubs.stub(t);
        stubs.stub(kBudget, returns(0));
    }
    u32 record(u32 k) const { return kSegmentTextures + 12 * k; }
    void segment(u32 k, u8 flags, u32 table, u32 entries) {
        mem.put8(kSegmentFlags + k, flags);
        mem.put32(record(k) + kTextureSet, table);
        mem.put32(record(k) + kTextureCount, entries);
        mem.put32(record(k) + kSegmentTag, (k + 1) << 12);
        mem.put32(kSegmentData + 4 * k, 0x8c600000 + k);
        mem.put32(kSegmentSource + 4 * k, 0x8c610000 + k);
        mem.put8(kSegmentReleased + k, 0);
    }
    std::vector<u32> released_entries() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kReleaseEntry)) out.push_back(c.r[0]);
        return out;
    }
    std::vector<u32> freed() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kArenaFree)) out.push_back(c.r[1]);
        return out;
    }
    void step() {
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d7dd4));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
};

TEST_F(ReleaseStep, ArmsThenReleasesOverTwoFrames) {
    struct Case {
        const char* what;
        u8 flags;
        u32 table;
        u8 armed, after;
        std::vector<u32> freed;
    };
    const Case cases[] = {
        {"with its data", 0xc2, 0x8c620000, 0xca, 0x00, {0x8c620000, 0x8c600002, 0x8c610002}},
        {"without a table", 0xc2, 0, 0xca, 0x00, {0x8c600002, 0x8c610002}},
        {"unpacking bit survives", 0xd2, 0x8c620000, 0xda, 0x10, {0x8c620000, 0x8c600002, 0x8c610002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        segment(2, c.flags, c.table, 3);
        step();
        EXPECT_EQ(mem.get8(kSegmentFlags + 2), c.armed);
        EXPECT_TRUE(stubs.calls.empty());
        step();
        EXPECT_EQ(mem.get8(kSegmentFlags + 2), c.after);
        const std::vector<u32> entries = c.table ? std::vector<u32>{0, 1, 2} : std::vector<u32>{};
        EXPECT_EQ(released_entries(), entries);
        if (c.table) {
            EXPECT_EQ(stubs.calls_to(kSetCurrent)[0].r[0], c.table);
        }
        EXPECT_EQ(freed(), c.freed);
        for (u32 w : {kTextureSet, kTextureCount, kSegmentTag}) EXPECT_EQ(mem.get32(record(2) + w), 0u);
        EXPECT_EQ(mem.get32(kSegmentData + 8), 0u);
        EXPECT_EQ(mem.get32(kSegmentSource + 8), 0u);
        EXPECT_EQ(mem.get8(kSegmentReleased + 2), 1u);
        EXPECT_EQ(mem.get16(kReleaseScanStart), 0u);
    }
}

TEST_F(ReleaseStep, FreesTheDescriptorAreaBeforeTheTable) {
    constexpr u32 kHeapFree = 0x8c021a08;
    stubs.stub(kHeapFree);
    segment(2, 0xca, 0x8c620000, 3);
    mem.put32(0x8c620000, 0x8c630000);  // entry 0's descriptor: the built set's area
    step();
    const auto calls = call_order();
    const auto heap = std::find(calls.begin(), calls.end(), std::pair<u32, u32>{kHeapFree, 0x8c0d7eb0});
    ASSERT_NE(heap, calls.end());
    EXPECT_EQ(*(heap + 1), (std::pair<u32, u32>{kArenaFree, 0x8c0d77bc})) << "the area goes just before the table";
    ASSERT_EQ(stubs.calls_to(kHeapFree).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kHeapFree)[0].r[0], 0x8c630000u);
    EXPECT_EQ(stubs.calls_to(kHeapFree)[0].pr, 0x8c0d7eb0u);
    EXPECT_EQ(freed(), (std::vector<u32>{0x8c620000, 0x8c600002, 0x8c610002}));
}

TEST_F(ReleaseStep, ArmedWithoutTheDataMark) {
    segment(1, 0xc8, 0x8c620000, 1);
    step();
    EXPECT_EQ(mem.get8(kSegmentFlags + 1), 0x08u);
    EXPECT_EQ(freed(), (std::vector<u32>{0x8c620000}));
    EXPECT_EQ(mem.get32(kSegmentData + 4), 0x8c600001u);
    EXPECT_EQ(mem.get8(kSegmentReleased + 1), 1u);
}

TEST_F(ReleaseStep, SegmentsThatDoNotQualifyAreLeftAlone) {
    for (u8 flags : {u8(0x42), u8(0x82), u8(0xc0), u8(0xc1)}) {
        segment(0, flags, 0x8c620000, 1);
        mem.clear_logs();
        step();
        EXPECT_EQ(mem.get8(kSegmentFlags), flags);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_TRUE(global_stores().size() == 1);  // only the scan start
    }
}

TEST_F(ReleaseStep, BudgetStopsInsideATextureSet) {
    segment(3, 0xca, 0x8c620000, 20);
    std::vector<StubResult> budget(5, returns(0));
    budget.push_back(returns(0xffffffff));
    stubs.script(kBudget, budget);
    step();
    EXPECT_EQ(released_entries(), (std::vector<u32>{0, 1, 2, 3, 4}));
    EXPECT_EQ(mem.get16(kReleaseResumeEntry), 5u);
    EXPECT_EQ(mem.get8(kSegmentFlags + 3), 0xcau);
    EXPECT_EQ(mem.get32(record(3) + kTextureSet), 0x8c620000u);
    // The next frame goes through the whole set again.
    stubs.stub(kBudget, returns(0));
    step();
    EXPECT_EQ(released_entries().size(), 20u);
    EXPECT_EQ(released_entries().front(), 0u);
    EXPECT_EQ(mem.get8(kSegmentFlags + 3), 0x00u);
    EXPECT_EQ(mem.get16(kReleaseResumeEntry), 0u);
    EXPECT_EQ(mem.get16(kReleaseResumeSegment), 0xffffu);
}

TEST_F(ReleaseStep, ResumeCellsNamingTheSegment) {
    segment(1, 0xc8, 0x8c620000, 4);
    mem.put16(kReleaseResumeSegment, 1);
    mem.put16(kReleaseResumeEntry, 2);
    step();
    EXPECT_EQ(released_entries(), (std::vector<u32>{2, 3}));
}

TEST_F(ReleaseStep, ScanStartPastTheCountStartsAgainAtZero) {
    segment(0, 0xc2, 0, 0);
    mem.put16(kReleaseScanStart, 4);
    step();
    EXPECT_EQ(mem.get8(kSegmentFlags), 0xcau);
    segment(0, 0xc2, 0, 0);
    mem.put16(kReleaseScanStart, 1);
    step();
    EXPECT_EQ(mem.get8(kSegmentFlags), 0xc2u);  // the scan started at segment 1
}

}  // namespace
}  // namespace orvex::gen::test
