// Round display: each frame the judgement meter takes the fighters' pending contributions and
// plays its wobble (and after a finish moves toward the winner), the round clock counts down
// while the round runs and raises time over when it runs out, the clock's elements follow the
// clock, and the meter is drawn as three draw records, flashing over the last ten counts.
#include "gen/tavun_part_09/round_display.h"

#include "gen/fpu.h"
#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/quad_entries.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;
namespace rw = fight_display::round_work;

constexpr u32 kAppendRecord = 0x8c06df92;  // r4 list, r5-r7, fr4-fr6 and 20 stacked words
constexpr u32 kNeutral = 0x80fcb212;
constexpr u32 kSide0Ahead = 0x80ff0000;
constexpr u32 kSide1Ahead = 0x800000ff;
constexpr u32 kW = 0xffffffff;
constexpr u32 kRecordWords = 20;

// Frame: [r15] the list count, [r15 + 4] the list's record pointer (r15 + 16), [r15 + 8] the
// colour, [r15 + 12] unused, [r15 + 16] room for six 96-byte draw records.
constexpr u32 kCount = 0;
constexpr u32 kRecords = 4;
constexpr u32 kColour = 8;
constexpr u32 kRoom = 16;
constexpr u32 kFrame = kRoom + 6 * 96;

// Record k (1-3) of the meter: r4 = the list, r5-r7 and fr4-fr6, then its twenty words pushed
// last to first (word 0 at the lowest address). r13 = x, r12 = y, r11 = half; the shown value
// and the colour are read from the work record and the frame.
void prepare_record(Fn& f, u32 k) {
    u32* r = f.r;
    const u32 shown = f.ld16(r[14] + rw::kJudgementShown);
    const u32 c = k == 2 ? f.ld32(r[15] + kColour) : kW;
    const u32 top = k == 1 ? 64 : 0;
    const u32 words[kRecordWords] = {0, k == 1 ? 0u : 64u, 128, 64, 0, 0, 0, 128, 128, c, c, c, c,
                                     64, top, 0, 0, 0, shown, k == 3 ? 0u : 0x2000u};
    r[4] = r[15] + kCount;
    r[5] = k == 3 ? 3 : 1;
    r[6] = r[13];
    r[7] = k == 1 ? r[12] : r[12] + r[11];
    f.c.fr[4] = k == 1 ? 0.0f : fpu::from_bits(f.ld32(k == 2 ? fd::kMeterDepth2 : fd::kMeterDepth3));
    f.c.fr[5] = 1.0f;
    f.c.fr[6] = 1.0f;
    for (u32 i = kRecordWords; i-- > 0;) f.push(words[i]);
}

// The s16 truncation of the float at `a` (FTRC through fr1), sign-extended.
u32 truncated(Fn& f, u32 a) {
    f.fld(1, a);
    fpu::ftrc(f.c, 1);
    return u32(s32(s16(f.c.fpul)));
}

}  // namespace

// r14 = work record; r13 = side and r12 = slot of the contribution loop, r11 = the largest
// level, then r13/r12/r11 = the meter's x, y and half height; r10 = the wobble offset. r0-r7,
// fr0-fr6 and fpul are scratch.
// When a finish is wanted and round_result is not 0, 1 or 2, the meter has no target and is
// not moved.
TAVUN_FUNCTION(fn_8c0a7964) {
    constexpr u32 kSideHead = 0x8c0a7990;
    constexpr u32 kSlotHead = 0x8c0a7998;
    constexpr u32 kFound = 0x8c0a79a4;
    constexpr u32 kIntroStarted = 0x8c0a7b04;
    constexpr u32 kIntroTested = 0x8c0a7b24;
    constexpr u32 kDigit16 = 0x8c0a7b44;
    constexpr u32 kStarted16 = 0x8c0a7b64;
    constexpr u32 kDigit32 = 0x8c0a7b84;
    constexpr u32 kStarted32 = 0x8c0a7ba4;
    constexpr u32 kRecord1 = 0x8c0a7d04;
    constexpr u32 kRecord2 = 0x8c0a7d84;
    constexpr u32 kRecord3 = 0x8c0a7e04;
    constexpr u32 kTextures = 0x8c0a7e44;
    constexpr u32 kDrawn = 0x8c0a7e64;
    Fn f(ctx, mem, resume_pc, 0x8c0a7964);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a7964: goto entry;
    case kSideHead: goto side;
    case kSlotHead: goto slot;
    case kFound: goto found;
    case kIntroStarted: goto intro_started;
    case kIntroTested: goto intro_tested;
    case kDigit16: goto digit16;
    case kStarted16: goto started16;
    case kDigit32: goto digit32;
    case kStarted32: goto started32;
    case kRecord1: goto record1;
    case kRecord2: goto record2;
    case kRecord3: goto record3;
    case kTextures: goto textures;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = f.ld32(r[4] + task::kData);
    f.st32(r[15] + kColour, kNeutral);
    f.st32(r[15] + kCount, 0);
    f.st32(r[15] + kRecords, r[15] + kRoom);
    // Contributions of the six fighters, unless time over is wanted.
    if ((f.ld32(fd::kFightFlags) & fd::kTimeOverWanted) != 0) goto wobble;
    r[11] = 0;
    r[13] = 0;
side:
    r[12] = 0;
slot:
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0a38ca, fn_8c0a38ca, kFound);
found:
    if (r[0] == 0) goto next_slot;
    r[1] = f.ld16(r[0] + fd::kJudgementDelta);
    if (r[1] != 0) {
        r[2] = f.ld16(fd::kRoundJudgement);
        f.st16(fd::kRoundJudgement, r[13] == 0 ? r[2] + r[1] : r[2] - r[1]);
    }
    r[2] = u32(s32(s16(f.ld16(fd::kRoundJudgement))));
    if (s32(r[2]) <= -fd::kJudgementMax) {
        r[2] = u32(-fd::kJudgementMax);
        f.st16(fd::kRoundJudgement, r[2]);
    }
    if (s32(r[2]) >= fd::kJudgementMax) f.st16(fd::kRoundJudgement, fd::kJudgementMax);
    r[3] = f.ld16(r[0] + fd::kJudgementLevel);
    if (s32(s8(r[11])) < s32(r[3])) r[11] = u32(s32(s8(r[3])));
    f.st16(r[0] + fd::kJudgementDelta, 0);
    f.st16(r[0] + fd::kJudgementLevel, 0);
    if ((r[11] & 0xff) != 0) {
        f.st8(fd::kWobbleIndex, 0);
        f.st8(fd::kWobbleLevel, r[11]);
    }
next_slot:
    r[12] += 1;
    if (r[12] < 3) {
        f.loop_head(kSlotHead);
        goto slot;
    }
    r[13] += 1;
    if (r[13] < 2) {
        f.loop_head(kSideHead);
        goto side;
    }
wobble:
    r[10] = 0;
    r[1] = f.ld8(fd::kWobbleIndex);
    if (s32(r[1]) >= 0) {
        r[10] = f.ld16(fd::kWobbleTable + fd::kWobbleRowSize * (f.ld8(fd::kWobbleLevel) & 0xff) + 2 * r[1]);
        f.st8(fd::kWobbleIndex, r[1] + 1);
    }
    if (r[10] == fd::kWobbleEnd) {
        f.st8(fd::kWobbleIndex, 0xff);
        f.st8(fd::kWobbleLevel, 0);
        r[10] = 0;
    }
    // After a finish, once idle: toward the winner's side by at most 4.
    if (s32(f.ld8(fd::kWobbleIndex)) == -1 && (f.ld32(fd::kFightFlags) & fd::kFinishWanted) != 0) {
        r[1] = f.ld8(fd::kRoundResult) & 0xff;
        if (r[1] <= 2) {
            if (r[1] == 0) {
                r[2] = fd::kJudgementMax;
            } else if (r[1] == 1) {
                r[2] = u32(-fd::kJudgementMax);
            } else {
                r[3] = f.ld8(game_state::kJoinBits) & 3;
                r[2] = r[3] == 3 ? 0 : r[3] == 1 ? u32(-fd::kJudgementMax) : fd::kJudgementMax;
            }
            r[3] = f.ld16(fd::kRoundJudgement);
            r[2] -= r[3];
            if (s32(r[2]) > 3) r[2] = 4;
            if (s32(r[2]) < -3) r[2] = u32(-4);
            f.st16(fd::kRoundJudgement, r[3] + r[2]);
            r[10] = 0;
        }
    }
    f.st16(r[14] + rw::kJudgementShown, r[10] + f.ld16(fd::kRoundJudgement));
    // The clock.
    f.st16(fd::kClockPrevious, f.ld16(fd::kClockReal));
    r[1] = f.ld32(fd::kFightFlags);
    if ((r[1] & fd::kRoundRunning) != 0 && (r[1] & 0xfffffff8) == 0) {
        f.st16(fd::kRoundFrameCount, f.ld16(fd::kRoundFrameCount) + 1);
        if ((f.ld32(fd::kDebugFlagWords) & fd::kClockStop) == 0) {
            r[2] = f.ld16(fd::kClockFrames) - 1;
            f.st16(fd::kClockFrames, r[2]);
            if (s32(s16(r[2])) < 0) {
                f.st16(fd::kClockFrames, f.ld16(fd::kClockFramesReload));
                f.st16(fd::kClockReal, f.ld16(fd::kClockReal) - 1);
            }
            if (s32(s16(f.ld16(fd::kClockReal))) < 0) {
                f.st32(fd::kFightFlags, f.ld32(fd::kFightFlags) | fd::kTimeOver);
                f.st16(fd::kClockReal, 0);
            }
        }
    }
    r[1] = f.ld16(fd::kClockReal);
    f.st16(fd::kClock, r[1]);
    if (r[1] != f.ld16(fd::kClockPrevious)) f.st8(r[14] + rw::kClockAnim, s32(r[1]) > 10 ? 16 : 32);
    switch (f.ld8(r[14] + rw::kClockAnim) & 0xff) {
    case 0:
        r[4] = 37;
        r[5] = 1;
        r[6] = fd::kElementGroup;
        f.call(0x8c06154c, fn_8c06154c, kIntroStarted);
    intro_started:
        f.st8(r[14] + rw::kClockAnim, 1);
        [[fallthrough]];
    case 1:
        r[4] = 37;
        r[5] = fd::kElementGroup;
        f.call(0x8c06175a, fn_8c06175a, kIntroTested);
    intro_tested:
        if (r[0] != 0) f.st8(r[14] + rw::kClockAnim, s32(f.ld16(fd::kClockReal)) > 10 ? 16 : 32);
        break;
    case 16:
        r[1] = f.ld16(fd::kClockReal);
        r[0] = 10;
        f.call(0x8c0fc374, libc_smod, kDigit16);
    digit16:
        r[4] = r[0] == 9 ? 39 : 41;
        r[5] = 1;
        r[6] = fd::kElementGroup;
        f.call(0x8c06154c, fn_8c06154c, kStarted16);
    started16:
        f.st8(r[14] + rw::kClockAnim, 17);
        break;
    case 32:
        r[1] = f.ld16(fd::kClockReal);
        r[0] = 10;
        f.call(0x8c0fc374, libc_smod, kDigit32);
    digit32:
        r[4] = r[0] == 9 ? 40 : 42;
        r[5] = 1;
        r[6] = fd::kElementGroup;
        f.call(0x8c06154c, fn_8c06154c, kStarted32);
    started32:
        f.st8(r[14] + rw::kClockAnim, 33);
        break;
    default:
        break;
    }
    // The meter.
    r[1] = f.ld16(fd::kRoundJudgement);
    if (s32(r[1]) > 0) f.st32(r[15] + kColour, kSide0Ahead);
    if (s32(r[1]) < 0) f.st32(r[15] + kColour, kSide1Ahead);
    r[13] = truncated(f, fd::kAnchorPoints);
    r[12] = truncated(f, fd::kAnchorPoints + 4);
    f.fld(1, fd::kAnchorPoints + 12 + 4);
    f.fld(2, fd::kAnchorPoints + 4);
    fpu::fsub(ctx, 2, 1);
    ctx.fr[2] = 2.0f;
    fpu::fdiv(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[11] = u32(s32(s16(ctx.fpul)));
    r[0] = 1;
    if (s32(f.ld16(fd::kClockReal)) <= 10 && (f.ld32(fd::kFightFlags) & fd::kRoundEnding) == 0) {
        r[1] = f.ld8(r[14] + rw::kBlinkCount);
        r[0] = r[1] & 4;
        f.st8(r[14] + rw::kBlinkCount, r[1] + 1);
    }
    if (r[0] == 0) goto slide;
    prepare_record(f, 1);
    f.call(kAppendRecord, fn_8c06df92, kRecord1);
record1:
    r[15] += 4 * kRecordWords;
    prepare_record(f, 2);
    f.call(kAppendRecord, fn_8c06df92, kRecord2);
record2:
    r[15] += 4 * kRecordWords;
    prepare_record(f, 3);
    f.call(kAppendRecord, fn_8c06df92, kRecord3);
record3:
    r[15] += 4 * kRecordWords;
slide:
    r[1] = f.ld16(r[14] + rw::kSlide) + 4;
    f.st16(r[14] + rw::kSlide, r[1]);
    if (s32(s16(r[1])) >= 0) f.st16(r[14] + rw::kSlide, 0);
    r[4] = fd::kMeterTextures;
    f.call(0x8c01306a, fn_8c01306a, kTextures);
textures:
    r[4] = f.ld32(r[15] + kRecords);
    r[5] = f.ld32(r[15] + kCount);
    r[6] = 0;
    r[7] = 0;
    f.fld(4, fd::kAnchorPoints + 8);
    f.call(0x8c0941bc, fn_8c0941bc, kDrawn);
drawn:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a7964, fn_8c0a7964, 0x8c0a8090),
};

}  // namespace orvex::gen
