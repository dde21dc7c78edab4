// Side flag bits of effects. Every change is a read-modify-write of the whole u16 flag word
// through the accessors of the team queries, the opposing side's word first, then the own.
#include "gen/tavun_part_11/side_flags.h"

#include "gen/records/a029.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// The change of one mode (or pulse state 0-3): opposing |= opposing_set, then own |= own_set
// and own &= own_keep.
struct SideBits {
    u32 opposing_set;
    u32 own_set;
    u32 own_keep;
};
constexpr SideBits kModes[] = {
    {0x0008, 0x0004, 0xffff},
    {0x0010, 0x0000, 0xfffb},
    {0x0080, 0x0080, 0xffff},
    {0x0100, 0x0100, 0xffff},
};
constexpr u32 kModeCount = 4;
// The pulse's second frame lowers the opposing bits of states 0-1 (4) or 2-3 (5).
constexpr u32 kLowerLow = 4;
constexpr u32 kLowerHigh = 5;
constexpr u32 kLowerLowKeep = 0xffe7;
constexpr u32 kLowerHighKeep = 0xfe7f;

// SideFlagPulse data record.
constexpr u32 kPulseDescriptor = 0x00;  // u32
constexpr u32 kPulseState = 0x04;       // i8

bool known_mode(u32 mode) { return s32(mode) >= 0 && mode < kModeCount; }

}  // namespace

// Frame [r15] the mode, [r15 + 4] the descriptor, then pr.
TAVUN_FUNCTION(fn_8c0bfb58) {
    Fn f(ctx, mem, resume_pc, 0x8c0bfb58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bfb58: goto entry;
    case 0x8c0bfb80: goto opposing_read;
    case 0x8c0bfb90: goto opposing_written;
    case 0x8c0bfba0: goto own_read;
    case 0x8c0bfbb0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.push(u32(s32(s8(r[5]))));
    if (!known_mode(f.ld32(r[15]))) goto done;
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0a4324, fn_8c0a4324, 0x8c0bfb80);
opposing_read:
    r[5] = (r[0] | kModes[f.ld32(r[15])].opposing_set) & 0xffff;
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0a4354, fn_8c0a4354, 0x8c0bfb90);
opposing_written:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c0bfba0);
own_read:
    r[1] = f.ld32(r[15]);
    r[5] = ((r[0] | kModes[r[1]].own_set) & kModes[r[1]].own_keep) & 0xffff;
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0a42f0, fn_8c0a42f0, 0x8c0bfbb0);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// Both side flag operations: the effect's descriptor and the i8 operand.
template <u32 kSelf>
void side_flags_op(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kApplied = kSelf + 0x14;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kApplied: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = r[4];
    r[4] = f.ld32(r[5] + actor::kDescriptor);
    r[5] = f.ld8(r[1]);
    f.call(0x8c0bfb58, fn_8c0bfb58, kApplied);
done:
    r[0] = 2;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0bfca8) { side_flags_op<0x8c0bfca8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0bfcec) { side_flags_op<0x8c0bfcec>(ctx, mem, resume_pc); }

// Pulse task: frame [r15] the data record, [r15 + 4] the task, then pr.
TAVUN_FUNCTION(fn_8c0bf94e) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf94e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf94e: goto entry;
    case 0x8c0bf9a0: goto raise_opposing;
    case 0x8c0bf9b0: goto raised_opposing;
    case 0x8c0bf9c0: goto raise_own;
    case 0x8c0bf9d0: goto raised;
    case 0x8c0bfa00: goto lower_opposing;
    case 0x8c0bfa10: goto remove;
    case 0x8c0bfa20: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.push(f.ld32(r[4] + task::kData));
    r[1] = f.ld8(f.ld32(r[15]) + kPulseState);
    if (known_mode(r[1])) {
        r[4] = f.ld32(f.ld32(r[15]) + kPulseDescriptor);
        f.call(0x8c0a4324, fn_8c0a4324, 0x8c0bf9a0);
        goto raise_opposing;
    }
    if (r[1] == kLowerLow || r[1] == kLowerHigh) {
        r[4] = f.ld32(f.ld32(r[15]) + kPulseDescriptor);
        f.call(0x8c0a4324, fn_8c0a4324, 0x8c0bfa00);
        goto lower_opposing;
    }
    goto remove;
raise_opposing:
    r[1] = f.ld8(f.ld32(r[15]) + kPulseState);
    r[5] = (r[0] | kModes[r[1]].opposing_set) & 0xffff;
    r[4] = f.ld32(f.ld32(r[15]) + kPulseDescriptor);
    f.call(0x8c0a4354, fn_8c0a4354, 0x8c0bf9b0);
raised_opposing:
    r[4] = f.ld32(f.ld32(r[15]) + kPulseDescriptor);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c0bf9c0);
raise_own:
    r[1] = f.ld8(f.ld32(r[15]) + kPulseState);
    r[5] = ((r[0] | kModes[r[1]].own_set) & kModes[r[1]].own_keep) & 0xffff;
    r[4] = f.ld32(f.ld32(r[15]) + kPulseDescriptor);
    f.call(0x8c0a42f0, fn_8c0a42f0, 0x8c0bf9d0);
raised:
    r[2] = f.ld32(r[15]);
    r[1] = f.ld8(r[2] + kPulseState);
    f.st8(r[2] + kPulseState, r[1] < 2 ? kLowerLow : kLowerHigh);
    goto done;
lower_opposing:
    r[1] = f.ld8(f.ld32(r[15]) + kPulseState);
    r[5] = r[0] & (r[1] == kLowerLow ? kLowerLowKeep : kLowerHighKeep);
    r[4] = f.ld32(f.ld32(r[15]) + kPulseDescriptor);
    f.call(0x8c0a4354, fn_8c0a4354, 0x8c0bfa10);
remove:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c079a54, fn_8c079a54, 0x8c0bfa20);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bf94e, fn_8c0bf94e, 0x8c0bfb44),
    TAVUN_ROW(0x8c0bfb58, fn_8c0bfb58, 0x8c0bfc94),
    TAVUN_ROW(0x8c0bfca8, fn_8c0bfca8, 0x8c0bfce2),
    TAVUN_ROW(0x8c0bfcec, fn_8c0bfcec, 0x8c0bfd26),
};

}  // namespace orvex::gen
