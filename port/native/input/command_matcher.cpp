// The command routines as their translated functions run them (1 at entry, 1 per load or store,
// 2 per call, 1 per loop head, 2 for the return; stores at the routine's own address).
//
// The matcher keeps everything in a 64-byte frame: +60 actor, +56 table, +52 count, +48
// single-frame flag, +46 the entry's input word, +44 the two-frame word, +42 the frame's word,
// +40 held buttons, +38 frame f, +36 entry i, +34 frames to scan, +28 the entry, +26 allowed
// buttons, +22 and +20 the team resources, +19 switch choice, +16 variant, +12 side, +8 channel,
// +4 permission, +0 result. Both loops charge their head and poll before every pass (0x8c07f7c4
// per frame, 0x8c07f850 per entry). The permission is kept as its low 16 bits.
#include "port/native/input/command_matcher.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "port/native/input/input_steps.h"
#include "port/native/input/row_entry.h"

namespace tavun {
namespace {
namespace act = orvex::gen::actor;
namespace cmd = orvex::gen::command;
namespace in = orvex::gen::input;

constexpr u32 kChannelOf = 0x8c07a3e2, kChannelReset = 0x8c07a210, kHistoryRead = 0x8c07a920;

// Button test frame and record.
constexpr u32 kTestActor = 12, kTestRecord = 8, kTestBits = 6, kTestChannel = 0, kTestFrame = 16;

// Matcher frame.
constexpr u32 kActor = 60, kTable = 56, kCount = 52, kSingle = 48, kEntryWord = 46, kTwoFrameWord = 44,
              kFrameWord = 42, kHeld = 40, kFrameIndex = 38, kEntryIndex = 36, kFrames = 34, kCursor = 28,
              kAllowed = 26, kResource1 = 22, kResource0 = 20, kChoice = 19, kVariant = 16, kSide = 12,
              kChannel = 8, kPermission = 4, kResult = 0, kFrame = 64;

// Entry flags.
constexpr u32 kMark400 = 0x1, kMark800 = 0x2, kSwitchD0 = 0x100, kSwitchD1 = 0x200, kNear = 0x400, kFar = 0x800,
              kVariantAdded = 0x1000, kMark1 = 0x2000, kMark2 = 0x4000, kMark4 = 0x8000, kTwoFrame = 0x10000,
              kNoPermission = 0x40000;

u32 entry(InputSteps& s) { return s.ld32(s.r()[15] + kCursor); }
u32 entry_flags(InputSteps& s) { return s.ld32(entry(s) + cmd::kCandidateFlags); }

// A history read of the frame being scanned.
u32 read_frame(InputSteps& s, u32 mode, u32 ret) {
    u32* r = s.r();
    r[4] = s.ld32(r[15] + kChannel);
    r[5] = mode;
    r[6] = s.ld16s(r[15] + kFrameIndex);
    return s.call(kHistoryRead, ret);
}

// A condition call with r4 = actor, r5 = which.
u32 actor_call(InputSteps& s, u32 target, u32 which, u32 ret) {
    s.r()[4] = s.ld32(s.r()[15] + kActor);
    s.r()[5] = which;
    return s.call(target, ret);
}

// A switch condition: its result byte kept as the choice; whether it failed (255).
bool switch_fails(InputSteps& s, u32 target, u32 which, u32 ret) {
    actor_call(s, target, which, ret);
    s.st8(s.r()[15] + kChoice, s.r()[0]);
    return s.ld8u(s.r()[15] + kChoice) == 0xff;
}

struct SwitchCondition {
    u32 flag, target, which, ret;
};
constexpr SwitchCondition kSwitchConditions[] = {
    {0x4, 0x8c0a3d98, 0, 0x8c07f906},      {0x8, 0x8c0a3d98, 1, 0x8c07f930},
    {0x10, 0x8c0a3e64, 0, 0x8c07f966},     {0x20, 0x8c0a3e64, 1, 0x8c07f990},
    {0x40, 0x8c0a3f50, 0, 0x8c07f9ba},     {0x80, 0x8c0a3f50, 1, 0x8c07f9ee},
    {kSwitchD0, 0x8c0a4070, 0, 0x8c07fa1a}, {kSwitchD1, 0x8c0a4070, 1, 0x8c07fa46},
};

// The conditions of the entry's flags, in their order; whether they all hold.
bool conditions_hold(InputSteps& s) {
    u32* r = s.r();
    if (entry_flags(s) == 0) return true;
    if (entry_flags(s) & kMark400) {
        r[4] = s.ld32(r[15] + kActor);
        if (s.call(0x8c0a4158, 0x8c07f8b6) == 0) return false;
    }
    if (entry_flags(s) & kMark800) {
        r[4] = s.ld32(r[15] + kActor);
        if (s.call(0x8c0a4158, 0x8c07f8e4) == 0) return false;
    }
    for (const SwitchCondition& c : kSwitchConditions) {
        if ((entry_flags(s) & c.flag) && switch_fails(s, c.target, c.which, c.ret)) return false;
    }
    if (entry_flags(s) & kNear) {
        r[4] = s.ld32(r[15] + kActor);
        r[5] = s.ld16s(entry(s) + cmd::kCandidateButtons);
        if (s.call(0x8c07ff10, 0x8c07fa82) != 0) return false;
    }
    if (entry_flags(s) & kFar) {
        r[4] = s.ld32(r[15] + kActor);
        r[5] = s.ld16s(entry(s) + cmd::kCandidateButtons);
        if (s.call(0x8c07ff10, 0x8c07faa8) != 1) return false;
    }
    constexpr std::pair<u32, u32> kMarkTests[] = {{kMark1, 0x8c07facc}, {kMark2, 0x8c07faf8}, {kMark4, 0x8c07fb1a}};
    for (auto [flag, ret] : kMarkTests) {
        if ((entry_flags(s) & flag) && actor_call(s, 0x8c0a41a2, 0, ret) == 0) return false;
    }
    return true;
}

// Resources, input words, held buttons and permission; whether the entry may be taken.
bool entry_allowed(InputSteps& s) {
    u32* r = s.r();
    r[4] = s.ld32(r[15] + kSide);
    r[5] = 0;
    s.call(0x8c0a5a50, 0x8c07fb3e);
    s.st16(r[15] + kResource0, r[0]);
    r[4] = s.ld32(r[15] + kSide);
    r[5] = 1;
    s.call(0x8c0a5a50, 0x8c07fb4a);
    s.st16(r[15] + kResource1, r[0]);
    r[1] = entry(s);
    if (s32(s.ld16s(r[15] + kResource0)) < s32(s.ld16s(r[1] + cmd::kCandidateMeterMin))) return false;
    if (s32(s.ld16s(r[15] + kResource1)) < s32(s.ld16s(r[1] + cmd::kCandidateGauge2Min))) return false;
    r[2] = s.ld16u(r[1] + cmd::kCandidateButtons);
    if ((s.ld16s(r[15] + kEntryWord) & r[2] & 0xffff) != r[2]) return false;
    if (r[2] != 0) {
        read_frame(s, in::kSelectState, 0x8c07fba0);
        s.st16(r[15] + kHeld, r[0] & in::kButtonMask);
        r[1] = entry(s);
        const u32 extra = s.ld16s(r[1] + cmd::kCandidateExtraButtons);
        s.st16(r[15] + kAllowed, extra | s.ld16s(r[1] + cmd::kCandidateButtons));
        const u32 held = s.ld16s(r[15] + kHeld);
        if (held & ~s.ld16s(r[15] + kAllowed) & 0xffff) return false;
    }
    if (entry_flags(s) & kNoPermission) {
        s.st32(r[15] + kPermission, 1);
    } else {
        r[4] = s.ld32(r[15] + kActor);
        r[5] = s.ld16s(entry(s) + cmd::kCandidateAction);
        s.call(0x8c07f6c0, 0x8c07fbfe);
        s.st32(r[15] + kPermission, r[0] & 0xffff);
    }
    return s.ld32(r[15] + kPermission) != 0;
}

// A taken entry: the channel reset, the costs, the variant and the result word.
void take_entry(InputSteps& s) {
    u32* r = s.r();
    r[4] = s.ld32(r[15] + kChannel);
    r[5] = s.ld8s(entry(s) + cmd::kCandidateHistoryMode);
    s.call(kChannelReset, 0x8c07fc1a);
    r[1] = s.ld32(r[15] + kActor);
    r[2] = entry(s);
    s.st16(r[1] + act::kResourceChange4da,
           s.ld16s(r[1] + act::kResourceChange4da) - s.ld16s(r[2] + cmd::kCandidateMeterCost));
    s.st16(r[1] + act::kResourceChange4e0,
           s.ld16s(r[1] + act::kResourceChange4e0) - s.ld16s(r[2] + cmd::kCandidateGauge2Cost));
    if (entry_flags(s) & kVariantAdded) {
        r[4] = 1;
        r[5] = s.ld32(s.ld32(r[15] + kActor) + act::kDescriptor);
        r[6] = s.ld16s(s.ld32(r[15] + kActor) + act::kCharId);
        s.call(0x8c0bd39e, 0x8c07fc5c);
        s.st16(r[15] + kVariant, r[0] & 0xff);
    }
    const u32 permission = s.ld32(r[15] + kPermission);
    const u32 action = s.ld16u(entry(s) + cmd::kCandidateAction);
    s.st32(r[15] + kResult, permission << 16 | (action + s.ld16s(r[15] + kVariant)));
}

// The effects of a taken entry; whether the scan goes on (otherwise r1 is the actor and the
// command is final).
bool effect_continues(InputSteps& s) {
    u32* r = s.r();
    r[1] = s.ld32(r[15] + kActor);
    r[2] = entry_flags(s);
    if (r[2] & (kMark400 | kMark800)) {
        if (r[2] & kMark400) s.st32(r[1] + act::kActionFlags498, s.ld32(r[1] + act::kActionFlags498) | 0x400);
        if (r[2] & kMark800) s.st32(r[1] + act::kActionFlags498, s.ld32(r[1] + act::kActionFlags498) | 0x800);
        return true;
    }
    if (r[2] & kMark1) r[3] = 0x01;
    else if (r[2] & kMark2) r[3] = 0x02;
    else if (r[2] & kMark4) r[3] = 0x04;
    else if (r[2] & kSwitchD0) r[3] = 0x08;
    else if (r[2] & kSwitchD1) r[3] = 0x10;
    else return false;
    r[0] = s.ld8s(r[1] + act::kSelectorByte57d) + 3;
    s.st16(r[1] + act::kPendingWindow39a, r[0]);
    s.st16(r[1] + act::kPendingWindow39c, r[0]);
    s.st32(r[1] + act::kPendingInput4a0, s.ld32(r[1] + act::kPendingInput4a0) | r[3]);
    return true;
}

// The four history reads of one frame: the words of the two-frame window and of the frame.
void frame_words(InputSteps& s) {
    u32* r = s.r();
    s.st32(r[15] + kCursor, s.ld32(r[15] + kTable));
    read_frame(s, in::kSelectChord, 0x8c07f7d8);
    s.st16(r[15] + kTwoFrameWord, r[0] & in::kButtonMask);
    read_frame(s, in::kSelectPress, 0x8c07f7f2);
    s.st16(r[15] + kFrameWord, r[0] & in::kButtonMask);
    read_frame(s, in::kSelectState, 0x8c07f80c);
    s.st16(r[15] + kTwoFrameWord, s.ld16s(r[15] + kTwoFrameWord) | (r[0] & 0xff));
    read_frame(s, in::kSelectState, 0x8c07f82a);
    s.st16(r[15] + kFrameWord, s.ld16s(r[15] + kFrameWord) | (r[0] & 0xff));
}

// One entry of the scan; whether it ended the scan with a final command (r0 its result).
bool scan_entry(InputSteps& s) {
    u32* r = s.r();
    r[1] = entry_flags(s);
    s.st16(r[15] + kEntryWord, s.ld16s(r[15] + ((r[1] & kTwoFrame) ? kTwoFrameWord : kFrameWord)));
    r[5] = s.ld8u(entry(s) + cmd::kCandidateCommand);
    if (r[5] != 0) {
        r[4] = s.ld32(r[15] + kChannel);
        r[6] = 0;
        if (s.call(0x8c07e3ec, 0x8c07f88c) == 0) return false;
    }
    if (!conditions_hold(s) || !entry_allowed(s)) return false;
    take_entry(s);
    if (effect_continues(s)) return false;
    s.st8(r[1] + act::kSwitchMember507, s.ld8s(r[15] + kChoice));
    r[0] = s.ld32(r[15] + kResult);
    return true;
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

std::uint32_t uni_8c07dd9c(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c07dd9c);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= kTestFrame;
    s.st32(r[15] + kTestActor, r[4]);
    s.st32(r[15] + kTestRecord, r[5]);
    r[4] = s.ld32(r[4] + act::kDescriptor);
    s.call(kChannelOf, 0x8c07ddb8);
    s.st32(r[15] + kTestChannel, r[0]);
    r[1] = s.ld32(r[15] + kTestRecord);
    if ((s.ld16s(r[1] + cmd::kConditionFlags) & 0x100) && s.ld8u(r[1] + cmd::kScanIndex)) {
        r[0] = 0;
    } else {
        r[2] = s.ld16u(r[1] + cmd::kConditionMode);
        if (r[2] <= 3) {
            r[4] = s.ld32(r[15] + kTestChannel);
            r[5] = r[2] == 0 ? in::kSelectPress : r[2] == 1 ? in::kSelectRelease : in::kSelectState;
            r[6] = s.ld8u(r[1] + cmd::kScanIndex);
            s.call(kHistoryRead, 0x8c07de1c);
            if (s.ld16u(s.ld32(r[15] + kTestRecord) + cmd::kConditionMode) == 3) r[0] = ~r[0];
            s.st16(r[15] + kTestBits, r[0] & in::kButtonMask);
        }
        r[1] = s.ld32(r[15] + kTestRecord);
        r[4] = s.ld16s(r[15] + kTestBits);
        r[5] = s.ld16s(r[1] + cmd::kButtons);
        r[6] = s.ld16s(r[1] + cmd::kButtonSet);
        r[7] = s.ld16s(r[1] + cmd::kFlags) & 2;
        s.call(0x8c07bf58, 0x8c07de7c);
    }
    r[15] += kTestFrame;
    g->pr = s.pop();
    return s.rts();
}

std::uint32_t uni_8c07f724(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c07f724);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= kFrame;
    s.st32(r[15] + kActor, r[4]);
    s.st32(r[15] + kTable, r[5]);
    s.st32(r[15] + kCount, r[6]);
    s.st32(r[15] + kSingle, r[7]);
    s.st16(r[15] + kAllowed, 0);
    r[3] = 255;
    s.st8(r[15] + kChoice, r[3]);
    s.st16(r[15] + kVariant, 0);
    r[4] = s.ld32(r[4] + act::kDescriptor);
    s.st32(r[15] + kSide, (r[4] >> 2) & 3);
    s.call(kChannelOf, 0x8c07f756);
    s.st32(r[15] + kChannel, r[0]);
    r[1] = s.ld32(r[15] + kActor);
    if (s.ld16u(r[1] + act::kInputLock4fe)) {
        r[0] = cmd::kNoMatch;
    } else {
        if (s.ld32(r[15] + kSingle) != 0) {
            s.st16(r[15] + kFrames, 1);
        } else {
            r[4] = s.ld32(r[15] + kChannel);
            r[5] = in::kSelectFill;
            r[6] = 0;
            s.call(kHistoryRead, 0x8c07f798);
            s.st16(r[15] + kFrames, r[0]);
        }
        r[1] = s.ld32(r[15] + kActor);
        r[2] = s.ld32(r[1] + act::kActionFlags498);
        if (!(r[2] & 0x2000)) s.st32(r[1] + act::kActionFlags498, r[2] & 0xfffff3ff);
        s.st16(r[15] + kFrameIndex, 0);
        while (s.ld16s(r[15] + kFrameIndex) < s.ld16s(r[15] + kFrames)) {
            s.loop_head(0x8c07f7c4);
            frame_words(s);
            s.st16(r[15] + kEntryIndex, 0);
            while (s32(s.ld16u(r[15] + kEntryIndex)) < s32(s.ld32(r[15] + kCount))) {
                s.loop_head(0x8c07f850);
                if (scan_entry(s)) goto done;
                s.st32(r[15] + kCursor, entry(s) + cmd::kCandidateSize);
                s.st16(r[15] + kEntryIndex, s.ld16s(r[15] + kEntryIndex) + 1);
            }
            s.st16(r[15] + kFrameIndex, s.ld16s(r[15] + kFrameIndex) + 1);
        }
        r[0] = cmd::kNoMatch;
    }
done:
    r[15] += kFrame;
    g->pr = s.pop();
    return s.rts();
}

}  // extern "C"

namespace tavun {
TAVUN_TRANSCRIBED_ROW_ENTRY(8c07dd9c)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c07f724)
}  // namespace tavun
