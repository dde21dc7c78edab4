// A synthetic script run through the real action-script runner and a synthetic handler table of
// translated handlers: signals, a request, frame-count conditions that request the finish, the
// checkpoint and the finish wait that hold their segments until then, and the actor's end.
#include "gen/records/actor_script.h"
#include "gen/records/task.h"
#include "gen/tavun_part_08/script_runner.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kTask = 0x8c402000;
constexpr u32 kScript = 0x8c403000;
constexpr u32 kEffect = 0x1000;

constexpr u32 kScriptStep = 0x8c09df02;
constexpr u32 kEffectActionSwitch = 0x8c06eddc;
constexpr u32 kEndEffect = 0x8c0b1788;

// Segment 1: signal 0x11, request 8, finish once three frames have run, checkpoint.
// Segment 2: facing bit 1 set, signal 0x22, finish from frame 5 on, finish wait.
// Segment 3: end, with words behind it that never run.
constexpr u32 kSegment2 = kScript + 2 * 8;
constexpr u32 kSegment3 = kScript + 2 * 16;
const std::vector<u16> kWords = {
    0xa000, 0x0011, 0xa078, 0x0abc, 0xa024, 0xffff, 0x0003, 0xa028,
    0xa07f, 0x0000, 0xa000, 0x0022, 0xa024, 0xffff, 0x0005, 0xa05c,
    0xa030, 0xa000, 0x0033,
};

class ScriptRun : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        const std::pair<u32, u32> handlers[] = {
            {0x00, 0x8c097e38}, {0x24, 0x8c098e20}, {0x28, 0x8c099166},
            {0x30, 0x8c099654}, {0x5c, 0x8c09b6fc}, {0x78, 0x8c09c8f8}, {0x7f, 0x8c09cc42},
        };
        for (const auto& [n, address] : handlers) mem.put32(script::kHandlerTable + 4 * n, address);
        for (std::size_t i = 0; i < kWords.size(); ++i) mem.put16(kScript + 2 * u32(i), kWords[i]);
        mem.put32(kTask + task::kData, kActor);
        mem.put16(kTask + task::kAge, 5);  // not a first run: no placement
        mem.put32(kActor + kDescriptor, kEffect);
        mem.put16(kActor + kSignalF2, 0xffff);
        mem.put32(kActor + kCursor3f8, kScript);
        mem.put32(kActor + kCursor3fc, kScript);
        mem.put8(kActor + kScriptFlags438, kFlagFirstPass);
        for (u32 a : {0x8c0a4a78u, kEffectActionSwitch, 0x8c082712u, 0x8c09e974u, kEndEffect})
            stubs.stub(a);
        stubs.stub(kScriptStep, returns(0xffff));
    }
    void run_frame() {
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c096074, kTask));
    }
    u8 flags() const { return mem.get8(kActor + kScriptFlags438); }
};

TEST_F(ScriptRun, SegmentsSignalsWaitAndEnd) {
    // Frame 1: the first pass; the checkpoint ends it and stops the frame.
    run_frame();
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 0x11u);
    EXPECT_EQ(mem.get32(kActor + kScriptRequests410), 0x100u);
    EXPECT_EQ(mem.get16(kActor + kRequestParams414 + 16), 0x0abcu);
    EXPECT_EQ(mem.get16(kActor + kScriptFrames400), 1u);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 1u);
    EXPECT_EQ(mem.get32(kActor + kCursor3fc), kSegment2);
    EXPECT_EQ(mem.get32(kActor + kCursor3f8), kScript);
    EXPECT_EQ(flags() & (kFlagFirstPass | kFlagFinish), 0u);
    EXPECT_TRUE(stubs.calls_to(kEffectActionSwitch).empty());

    // Frame 2: the pending signal becomes the requested action before the run; the segment
    // runs again from its start and the wait has not been reached.
    run_frame();
    EXPECT_EQ(mem.get16(kActor + kRequestedActionF0), 0x11u);
    EXPECT_EQ(stubs.calls_to(kEffectActionSwitch).size(), 1u);
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 0x11u);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 2u);
    EXPECT_EQ(mem.get32(kActor + kCursor3f8), kScript);

    // Frame 3: the wait requests the finish; the checkpoint moves on to segment 2.
    run_frame();
    EXPECT_EQ(mem.get16(kActor + kScriptFrames400), 3u);
    EXPECT_EQ(mem.get32(kActor + kCursor3f8), kSegment2);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 1u);  // cleared by the advance, then stopped
    EXPECT_EQ(flags() & (kFlagFirstPass | kFlagFinish), u32(kFlagFirstPass));

    // Frame 4: segment 2 turns the actor and signals; the finish wait holds it.
    mem.put16(kActor + kFacing, 0x0100);
    run_frame();
    EXPECT_EQ(mem.get16(kActor + kFacing), 0x0102u);
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 0x22u);
    EXPECT_EQ(mem.get32(kActor + kCursor3f8), kSegment2);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 2u);
    EXPECT_EQ(flags() & (kFlagFirstPass | kFlagFinish), 0u);

    // Frame 5: the finish is requested, so the wait commits to the words behind it, keeping
    // cursor_3fc and the stop count.
    run_frame();
    EXPECT_EQ(mem.get32(kActor + kCursor3f8), kSegment3);
    EXPECT_EQ(mem.get32(kActor + kCursor3fc), kSegment2);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 3u);
    EXPECT_EQ(flags() & (kFlagFirstPass | kFlagFinish), u32(kFlagFirstPass));
    EXPECT_TRUE(stubs.calls_to(kEndEffect).empty());

    // Frame 6: segment 3 ends the effect through its end routine; the words behind the end
    // never run and nothing counts a stop.
    mem.put16(kActor + kSignalF2, 0x0044);
    run_frame();
    EXPECT_EQ(mem.get16(kActor + kRequestedActionF0), 0x44u);  // the pending signal, taken
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 0xffffu);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 3u);
    const auto ends = stubs.calls_to(kEndEffect);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].r[0], kTask);
}

}  // namespace
}  // namespace orvex::gen::test
