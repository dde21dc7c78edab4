#pragma once

// A fixture for scene step programs: every callee stubbed, the step run with r4 = the system
// task, and helpers to read the calls and the stores outside the stack.
#include <map>
#include <vector>

#include "gen/records/scene_program.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace sp = scene_program;

// Callees of the scene programs.
inline constexpr u32 kInputUpdate = 0x8c07a1e4, kTaskReset = 0x8c079850, kStopSounds = 0x8c0a0906,
                     kFlagsClear = 0x8c095750, kFlagsLocked = 0x8c095800,
                     kFlagsSwitch = 0x8c095814, kTriangle = 0x8c010978, kSetScene = 0x8c0950cc,
                     kNameSuccessor = 0x8c07a118, kRootReset = 0x8c081530,
                     kRootTask = 0x8c081a74, kSelectorClear = 0x8c0d93d0,
                     kSetHandler = 0x8c079b32, kRestore = 0x8c079b50, kButtonTest = 0x8c081af4,
                     kStreamFade = 0x8c0a1dac, kFadeBlack = 0x8c0e2398, kFadeWhite = 0x8c0e2360,
                     kLeave = 0x8c0d6666, kSelectorRead = 0x8c0d93da, kDrawState = 0x8c0c8758,
                     kSpriteDraw = 0x8c0df798, kPaletteLoad = 0x8c0c86e4,
                     kPlayerResets = 0x8c095854, kNameEntrySetUp = 0x8c0eae3e;

inline constexpr u32 kCallback = sp::kTask + 0x08;
inline constexpr u32 kSaved = sp::kTask + 0x0c;

// One expected call: target and r4 (when it matters).
struct Call {
    u32 target;
    u32 r4 = 0;
    bool check_r4 = false;
};
inline Call to(u32 target) { return {target}; }
inline Call to(u32 target, u32 r4) { return {target, r4, true}; }

class SceneFixture : public GuestTest {
protected:
    void SetUp() override;
    // Runs one step of the program (r4 = the system task) with fresh logs.
    bool step(sh4::GuestFn fn);
    // The calls of the last step, and their targets.
    std::vector<u32> targets() const;
    void expect_calls(const std::vector<Call>& expected) const;
    // Stores of the last step outside the stack: (address, value).
    std::vector<std::pair<u32, u64>> data_stores() const;
    // Every call's site lies in [row, end) and returns to site + 4; the frame is back.
    void expect_sites_in(u32 row, u32 end) const;
    // The handler installed by the last step through the set-handler service (0: none).
    u32 installed() const;
    // The scene change's progress as the selector read answers it.
    void selector_reads(u32 value);

    std::vector<u32> real_callees;  // run as translated instead of stubbed (set before SetUp)
};

}  // namespace orvex::gen::test
