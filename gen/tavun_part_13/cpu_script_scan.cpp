// The follow-on scan keeps its cursor and step count in the fighter's record, so a scan that
// waits or whose condition fails stops for this call and carries on at the next. Its handlers
// lie inside its code behind a table of displacements; the four known ones run inline.
#include "gen/tavun_part_13/cpu_script_scan.h"

#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_13/cpu_script_bytes.h"
#include "gen/tavun_part_13/cpu_script_classes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kClassOf = 0x8c0e4df4;        // r4 byte: its class 0-19
constexpr u32 kOffsetInClass = 0x8c0e4e4a;  // r4 byte, r5 class: its offset in the class
constexpr u32 kNone = 0xffffffff;

// A 16-bit field saved sign-extended into a frame word.
void save16(Fn& f, u32 slot, u32 field) { f.st32(f.r[15] + slot, f.ld16(field)); }

}  // namespace

// Frame (below r8 and pr): +4 the wait offset, +0 the fighter; r8 = its cpu_wait_until.
TAVUN_FUNCTION(fn_8c0e6ef0) {
    constexpr u32 kLengthRead = 0x8c0e6f24, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e6ef0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6ef0: goto entry;
    case kLengthRead: goto length_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 0, r[5]);
    r[8] = r[5] + kWaitUntil;
    r[1] = f.ld32(r[5] + kFlags);
    if ((r[1] & kFlagWaiting) != 0) goto compare;
    f.st32(r[5] + kFlags, r[1] | kFlagWaiting);
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0e5d70, fn_8c0e5d70, kLengthRead);
length_read:
    f.st16(r[8], f.ld16(r[8]) + r[0]);
compare:
    r[5] = f.ld32(r[15] + 0);
    if (s32(f.ld16(r[8])) > s32(f.ld16(r[5] + kClock))) {
        r[0] = 1;
    } else {
        f.st32(r[5] + kFlags, f.ld32(r[5] + kFlags) & ~kFlagWaiting);
        r[0] = 0;
    }
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Frame: +8 the fighter, +4 the offset B, +0 the class A of the byte handled.
TAVUN_FUNCTION(fn_8c0e6fd0) {
    constexpr u32 kLoop = 0x8c0e701e, kClassRead = 0x8c0e702e, kOffsetRead = 0x8c0e7042;
    constexpr u32 kDispatch = 0x8c0e7076;
    constexpr u32 kAction = 0x8c0e70aa, kCondition = 0x8c0e70c0, kWait = 0x8c0e70fe,
                  kSkip = 0x8c0e7150;
    constexpr u32 kConditionRead = 0x8c0e70d8, kWaitRead = 0x8c0e7118;
    constexpr u32 kFrame = 12, kHandledClasses = 19;
    Fn f(ctx, mem, resume_pc, 0x8c0e6fd0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6fd0: goto entry;
    case kLoop: goto loop;
    case kClassRead: goto class_read;
    case kOffsetRead: goto offset_read;
    case kAction: goto action;
    case kCondition: goto condition;
    case kConditionRead: goto condition_read;
    case kWait: goto wait;
    case kWaitRead: goto wait_read;
    case kSkip: goto skip;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 8, r[4]);
    r[1] = f.ld32(r[4] + kFlags);
    if ((r[1] & kFlagScanStarted) == 0) {
        f.st32(r[4] + kFlags, r[1] | kFlagScanStarted);
        r[2] = f.ld32(r[4] + kScript) + 1;
        f.st32(r[4] + kScan, r[2]);
        if (r[2] == 0) goto none;
        f.st16(r[4] + kWaitUntil, 0);
        f.st8(r[4] + kScanSteps, 0);
    }
loop:
    r[1] = f.ld32(r[15] + 8);
    if ((f.ld8(r[1] + kScanSteps) & 0xff) > kScanStepLimit) goto none;
    r[4] = f.ld8(f.ld32(r[1] + kScan));
    f.call(kClassOf, fn_8c0e4df4, kClassRead);
class_read:
    f.st32(r[15] + 0, r[0]);
    r[4] = f.ld8(f.ld32(f.ld32(r[15] + 8) + kScan));
    r[5] = f.ld32(r[15] + 0);
    f.call(kOffsetInClass, fn_8c0e4e4a, kOffsetRead);
offset_read:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 0);
    if (r[1] >= kHandledClasses) goto skip;
    r[0] = kScanHandlerBase + f.ld16(kScanHandlers + 2 * r[1]);
    switch (f.table_jump(kDispatch, r[0], {kAction, kCondition, kWait, kSkip})) {
    case 0: goto action;
    case 1: goto condition;
    case 2: goto wait;
    case 3: goto skip;
    default: return;  // an unknown handler ran and returned for the scan
    }
action:
    r[1] = f.ld32(r[15] + 8);
    f.st32(r[1] + kScanHit, f.ld32(r[1] + kScan));
    r[0] = f.ld32(r[15] + 0);
    goto done;
condition:
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15] + 8);
    f.call_reg(f.ld32(kConditionRoutineTable + 4 * f.ld32(r[15] + 0)), kConditionRead);
condition_read:
    if (r[0] != 0) goto advance;
    if (f.ld32(r[15] + 0) == kScriptEndClass) f.st32(f.ld32(r[15] + 8) + kScript, 0);
    goto skip;
wait:
    r[5] = f.ld32(r[15] + 8);
    f.st32(r[5] + kFlags, f.ld32(r[5] + kFlags) | kFlagWaitMet);
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0e6ef0, fn_8c0e6ef0, kWaitRead);
wait_read:
    if (r[0] != 0) goto none;
    goto advance;
skip:
    if ((f.ld8(f.ld32(f.ld32(r[15] + 8) + kScan)) & 0xff) != kFillerByte) goto none;
advance:
    r[1] = f.ld32(r[15] + 8);
    f.st32(r[1] + kScan, f.ld32(r[1] + kScan) + 1);
    f.st8(r[1] + kScanSteps, f.ld8(r[1] + kScanSteps) + 1);
    if ((f.ld8(f.ld32(r[1] + kScan)) & 0xff) == kEndByte) goto none;
    f.loop_head(kLoop);
    goto loop;
none:
    r[0] = kNone;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +32 the fighter, +28 the action byte's address, +24 the scan's result, +20 the action
// byte's offset, +16 cpu_word_214, +12 cpu_countdown, +8 cpu_flags, +4 cpu_clock_saved, +0
// cpu_clock, all as the scan left them.
TAVUN_FUNCTION(fn_8c0e71b0) {
    constexpr u32 kScanned = 0x8c0e71c4, kOffsetRead = 0x8c0e7230, kActed = 0x8c0e7250;
    constexpr u32 kFrame = 36;
    Fn f(ctx, mem, resume_pc, 0x8c0e71b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e71b0: goto entry;
    case kScanned: goto scanned;
    case kOffsetRead: goto offset_read;
    case kActed: goto acted;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 32, r[4]);
    f.call(0x8c0e6fd0, fn_8c0e6fd0, kScanned);
scanned:
    f.st32(r[15] + 24, r[0]);
    r[1] = f.ld32(r[15] + 32);
    f.st32(r[15] + 28, f.ld32(r[1] + kScanHit));
    f.st32(r[15] + 16, f.ld32(r[1] + kWord214));
    save16(f, 12, r[1] + kCountdown);
    f.st32(r[15] + 8, f.ld32(r[1] + kFlags));
    save16(f, 4, r[1] + kClockSaved);
    save16(f, 0, r[1] + kClock);
    f.st32(r[1] + kWord214, 1);
    if (s32(f.ld32(r[15] + 24)) < 0) {
        f.st32(r[1] + kWord214, f.ld32(r[15] + 16));
        r[0] = kCountdown;
        f.st16(r[1] + r[0], f.ld32(r[15] + 12));
        close_frame(f, kFrame);
        return f.rts();
    }
    r[4] = f.ld8(f.ld32(r[15] + 28));
    r[5] = f.ld32(r[15] + 24);
    f.call(kOffsetInClass, fn_8c0e4e4a, kOffsetRead);
offset_read:
    f.st32(r[15] + 20, r[0]);
    r[4] = r[0];
    r[5] = f.ld32(r[15] + 32);
    f.call_reg(f.ld32(kActionRoutineTable + 4 * f.ld32(r[15] + 24)), kActed);
acted:
    r[1] = f.ld32(r[15] + 32);
    f.st32(r[1] + kWord214, f.ld32(r[15] + 16));
    f.st16(r[1] + kCountdown, f.ld32(r[15] + 12));
    f.st16(r[1] + kClockSaved, f.ld32(r[15] + 4));
    f.st16(r[1] + kClock, f.ld32(r[15] + 0));
    r[2] = f.ld32(r[1] + kFlags) & kFlagKeptByAction;
    f.st32(r[1] + kFlags, r[2]);
    r[2] |= f.ld32(r[15] + 8) & ~kFlagKeptByAction;
    f.st32(r[1] + kFlags, r[2]);
    r[2] &= ~kFlagCommandStarted;
    f.st32(r[1] + kFlags, r[2]);
    r[2] |= kFlagActionRan;
    f.st32(r[1] + kFlags, r[2]);
    r[0] = kActionCount;
    f.st16(r[1] + r[0], f.ld16(r[1] + r[0]) + 1);
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +8 the fighter, +4 the address of the byte after the current one, byte +3 its offset.
TAVUN_FUNCTION(fn_8c0e72ce) {
    constexpr u32 kTested = 0x8c0e72f0, kOffsetRead = 0x8c0e7310, kFrame = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e72ce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e72ce: goto entry;
    case kTested: goto tested;
    case kOffsetRead: goto offset_read;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, f.ld32(r[4] + kScript) + 1);
    r[4] = f.ld8(f.ld32(r[15] + 4));
    r[5] = kNextStepClass;
    f.call(0x8c0e604c, fn_8c0e604c, kTested);
tested:
    if (r[0] == 0) goto done;
    r[4] = f.ld8(f.ld32(r[15] + 4));
    r[5] = kNextStepClass;
    f.call(kOffsetInClass, fn_8c0e4e4a, kOffsetRead);
offset_read:
    f.st8(r[15] + 3, r[0]);
    r[1] = f.ld8(r[15] + 3) & 0xff;
    r[0] = r[1] == 0 ? 6 : r[1] <= 5 ? r[1] : 0;
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e6ef0, fn_8c0e6ef0, 0x8c0e6f74),
    TAVUN_ROW(0x8c0e6fd0, fn_8c0e6fd0, 0x8c0e71b0),
    TAVUN_ROW(0x8c0e71b0, fn_8c0e71b0, 0x8c0e72ce),
    TAVUN_ROW(0x8c0e72ce, fn_8c0e72ce, 0x8c0e737a),
};

}  // namespace orvex::gen
