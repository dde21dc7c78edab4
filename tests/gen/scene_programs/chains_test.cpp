// Programs run over frames as the system task's callback: each frame runs whatever step the
// callback word holds, the hand-overs are stores into that word (the set-handler, restore and
// saved-callback services run as translated), and a scripted scene change moves the selector.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "gen/tavun_part_13/scene_programs.h"
#include "gen/tavun_part_14/scene_programs.h"
#include "tests/gen/scene_programs/scene_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kProgression = 0x8c0cdb98;
constexpr u32 kSelector = sp::kSceneSelectorByte;

const std::map<u32, sh4::GuestFn> kSteps = {
    {0x8c0e994c, fn_8c0e994c}, {0x8c0e99f0, fn_8c0e99f0}, {0x8c0e9a6c, fn_8c0e9a6c},
    {0x8c0ea078, fn_8c0ea078}, {0x8c0ea124, fn_8c0ea124}, {0x8c0ea1d0, fn_8c0ea1d0},
    {0x8c0ea6b8, fn_8c0ea6b8}, {0x8c0ea764, fn_8c0ea764}, {0x8c0ea7e0, fn_8c0ea7e0},
    {0x8c0ea9e4, fn_8c0ea9e4}, {0x8c0eaab8, fn_8c0eaab8}, {0x8c0eab1c, fn_8c0eab1c},
    {0x8c0ead2c, fn_8c0ead2c}, {0x8c0ead9c, fn_8c0ead9c}, {0x8c0eae04, fn_8c0eae04},
};

class Chains : public SceneFixture {
protected:
    Chains() { real_callees = {kSetHandler, kRestore, kNameSuccessor}; }
    void SetUp() override {
        SceneFixture::SetUp();
        StubResult read;
        read.action = [](sh4::Ctx& c, Memory& m) { c.r[0] = m.read8(kSelector); };
        stubs.stub(kSelectorRead, read);
        stubs.stub(kSelectorClear, writes_selector(0));
        stubs.stub(kLeave, writes_selector(1));
    }
    static StubResult writes_selector(u8 value) {
        StubResult out;
        out.action = [value](sh4::Ctx&, Memory& m) { m.write8(kSelector, value); };
        return out;
    }
    // Runs frames from `first` until the callback is `until` (or `limit` frames): the steps run,
    // in order, with `before(frame)` run ahead of each frame's step.
    std::vector<u32> frames(u32 first, u32 until, int limit,
                            const std::function<void(int)>& before = [](int) {}) {
        mem.put32(kCallback, first);
        std::vector<u32> ran;
        for (int frame = 0; frame < limit; ++frame) {
            before(frame);
            const u32 step_at = mem.get32(kCallback);
            if (step_at == until) break;
            ran.push_back(step_at);
            const auto it = kSteps.find(step_at);
            if (it == kSteps.end()) {
                ADD_FAILURE() << std::hex << "no step at " << step_at;
                break;
            }
            if (!step(it->second)) break;
        }
        return ran;
    }
    static std::vector<u32> repeat(std::vector<u32> out, u32 step, int n) {
        out.insert(out.end(), n, step);
        return out;
    }
};

// Rank 11: the script shows content, a button after 200 counted frames skips it, the exit fades
// to black while the stream fades, leaves in the frame the stream stops, and hands over to the
// progression once the scene change reports 5.
TEST_F(Chains, SkippedSceneFadesLeavesAndHandsOver) {
    mem.put8(sp::kSceneLiveByte, 1);
    mem.put32(0x8c131e80, 0);
    stubs.script(kButtonTest, {returns(0), returns(0), returns(1)});
    stubs.script(kStreamFade, {returns(0), returns(0), returns(0), returns(1)});
    int left_at = -1;
    const auto ran = frames(0x8c0ea6b8, kProgression, 400, [&](int frame) {
        if (left_at < 0 && mem.get8(kSelector) == 1) left_at = frame;
        if (left_at >= 0 && frame == left_at + 4) mem.put8(kSelector, 5);  // scene change done
    });
    // entry; 201 frames of counting, then button tests in the frames that read 201, 202 and
    // 203 (the last one switches); 3 fade frames, the leave, 4 frames waiting for the scene
    // change, the hand-over.
    std::vector<u32> want = {0x8c0ea6b8};
    want = repeat(want, 0x8c0ea764, 204);
    want = repeat(want, 0x8c0ea7e0, 3 + 1 + 4 + 1);
    EXPECT_EQ(ran, want);
    EXPECT_EQ(mem.get32(kCallback), kProgression);
    EXPECT_EQ(mem.get32(kSaved), kProgression);
    EXPECT_EQ(mem.get32(0x8c131e80), 0u);
    EXPECT_EQ(mem.get8(sp::kResourceSkipByte), 0);
    EXPECT_EQ(mem.get32(sp::kResourceFrames), 204u);  // counted in the switching frame too
    if (storm_mode()) EXPECT_GT(storms, 0u);
}

// Rank 12, script ending before any button: the exit leaves at once without a fade.
TEST_F(Chains, ScriptEndWithoutSkipLeavesWithoutFade) {
    mem.put8(sp::kSceneLiveByte, 1);
    const auto ran = frames(0x8c0e994c, kProgression, 50, [&](int frame) {
        if (frame == 10) mem.put8(sp::kResourceByte, 1);  // the root task's script ended
        if (frame == 13) mem.put8(kSelector, 5);
    });
    std::vector<u32> want = repeat({0x8c0e994c}, 0x8c0e99f0, 10);
    want = repeat(want, 0x8c0e9a6c, 3);
    EXPECT_EQ(ran, want);
    EXPECT_TRUE(stubs.calls_to(kStreamFade).empty());
}

// Presentation setting 2: the start-up program runs its entry, goes straight to its exit, and
// hands over to the progression after the scene change.
TEST_F(Chains, StartUpSkippedWithSetting2) {
    mem.put8(sp::kPresentationSetting, 2);
    const auto ran = frames(0x8c0ea9e4, kProgression, 20, [&](int frame) {
        if (frame == 4) mem.put8(kSelector, 5);
    });
    EXPECT_EQ(ran, repeat({0x8c0ea9e4}, 0x8c0eab1c, 4));  // leave, 2 waiting, hand-over
}

// A join during scene 0x200 with check-value bit 0 set: the join check names the start screen
// and stores the exit into the callback; the exit leaves and hands over to the start screen.
TEST_F(Chains, JoinEndsTheTimedSceneFromOutside) {
    const auto ran = frames(0x8c0ea078, 0x8c0ea218, 30, [&](int frame) {
        if (frame == 5) {
            mem.put32(kSaved, 0x8c0ea218);
            mem.put32(kCallback, 0x8c0ea1d0);
        }
        if (frame == 7) mem.put8(kSelector, 5);
    });
    std::vector<u32> want = repeat({0x8c0ea078}, 0x8c0ea124, 4);
    want = repeat(want, 0x8c0ea1d0, 3);  // leave, waiting, hand-over
    EXPECT_EQ(ran, want);
    EXPECT_EQ(mem.get16(sp::kTimeoutFrames), 4);
}

// With no player marked the name-entry scene takes three frames and the progression runs from
// the fourth; with an entry pending the wait holds until it is finished.
TEST_F(Chains, NameEntrySceneWaitsForPendingEntries) {
    mem.put8(0x8c27cb70, 2);
    for (int pending_frames : {0, 5}) {
        SCOPED_TRACE(pending_frames);
        mem.put8(0x8c27d385, pending_frames ? 1 : 0);
        mem.put32(kSaved, 0);
        const auto ran = frames(0x8c0ead2c, kProgression, 20, [&](int frame) {
            if (frame == pending_frames) mem.put8(0x8c27d385, 4);  // finished, save requested
        });
        std::vector<u32> want = repeat({0x8c0ead2c}, 0x8c0ead9c, pending_frames ? pending_frames : 1);
        want.push_back(0x8c0eae04);
        EXPECT_EQ(ran, want);
        EXPECT_EQ(mem.get8(0x8c27caa4), 0xff);
    }
}

}  // namespace
}  // namespace orvex::gen::test
