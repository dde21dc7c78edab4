// Basic command conditions and command checks.
#include "gen/tavun_part_07/command_conditions.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/extended_check.h"
#include "gen/tavun_part_07/sequence_matcher.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kExtendedCheck = 0x8c07e470, kCommandKey = 0x8c07f4dc;
constexpr u32 kDirectionSetTable = 0x8c110ef4, kDirectionBitTable = 0x8c110f14,
              kHistoryDirectionSetTable = 0x8c110f34;

// r1 = the frame copy's address, r2 = the table, r0 = 32: the byte copy's arguments.
void copy_args(Fn& f, u32 frame_offset, u32 table) {
    f.r[1] = f.r[15] + frame_offset;
    f.r[2] = table;
    f.r[0] = 32;
}

}  // namespace

// Basic condition k on the state word (r6 = 0) or the press edges. Frame: +0 the direction sets,
// +32 the direction bits, +64 channel, +68 code, +72 flag. Codes above 34 read past the copy.
TAVUN_FUNCTION(fn_8c07e01e) {
    Fn f(ctx, mem, resume_pc, 0x8c07e01e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e01e: goto entry;
    case 0x8c07e032: goto sets_copied;
    case 0x8c07e042: goto bits_copied;
    case 0x8c07e052: goto word_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 76;
    f.st32(r[15] + 64, r[4]);
    f.st32(r[15] + 68, r[5] & 0xff);
    f.st32(r[15] + 72, r[6]);
    copy_args(f, 0, kDirectionSetTable);
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c07e032);
sets_copied:
    copy_args(f, 32, kDirectionBitTable);
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c07e042);
bits_copied:
    r[4] = f.ld32(r[15] + 64);
    r[5] = f.ld32(r[15] + 72) != 0 ? input::kSelectPress : input::kSelectState;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c07e052);
word_read:
    r[1] = r[0] & 0xffff;  // w
    r[2] = f.ld32(r[15] + 68);
    if (r[2] == 0) {
        r[0] = 1;
    } else if (r[2] == 1) {
        r[0] = r[1] == 0;
    } else if (r[2] == 18) {
        r[0] = r[1] != 0;
    } else {
        r[3] = f.ld16(r[15] + 32 + 2 * (r[1] & 0xf)) & 0xffff;  // b
        if (r[2] < 18) r[0] = (r[3] & f.ld16(r[15] + 2 * (r[2] - 2))) != 0;
        else r[0] = (r[3] & ~f.ld16(r[15] + 2 * (r[2] - 19)) & 0xffff) != 0;
    }
    r[15] += 76;
    ctx.pr = f.pop();
    return f.rts();
}

// History condition k over the change log of channel r4, within the window of extended command
// r5's first step. Frame: +0 the direction-code sets, +32 channel, +36 index, +40 code, +44
// mask, +48 window, +52 probe e, +56 the slot probed.
TAVUN_FUNCTION(fn_8c07e170) {
    Fn f(ctx, mem, resume_pc, 0x8c07e170);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e170: goto entry;
    case 0x8c07e184: goto copied;
    case 0x8c07e1b0: goto block_found;
    case 0x8c07e1f0: goto probe;
    case 0x8c07e220: goto keyed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 60;
    f.st32(r[15] + 32, r[4]);
    f.st32(r[15] + 36, r[5] & 0xff);
    f.st32(r[15] + 40, r[6] & 0xff);
    copy_args(f, 0, kHistoryDirectionSetTable);
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c07e184);
copied:
    r[2] = f.ld32(r[15] + 40);
    if (r[2] == 0) {
        r[0] = 1;
        goto done;
    }
    if (r[2] == 1) r[3] = 0;
    else if (r[2] == 18) r[3] = 0xff;
    else if (r[2] < 18) r[3] = f.ld16(r[15] + 2 * (r[2] - 2)) & 0xffff;
    else r[3] = ~f.ld16(r[15] + 2 * (r[2] - 19)) & 0xff;
    f.st32(r[15] + 44, r[3]);
    f.call(0x8c0bc664, fn_8c0bc664, 0x8c07e1b0);
block_found:
    if (r[0] == 0) goto absent;
    r[1] = f.ld32(r[15] + 36);
    if (!(s32(r[1]) < s32(f.ld16(r[0]) & 0xffff))) goto absent;
    r[2] = r[0] + ((f.ld16(r[0] + 2 + 2 * r[1]) & 0xfffe));
    f.st32(r[15] + 48, f.ld16(r[2] + 2) & 0x1f);
    f.st32(r[15] + 52, 0);
probe:
    r[1] = input::live_record(f.ld32(r[15] + 32));
    if (s32(f.ld32(r[15] + 52)) > 0) {
        r[2] = f.ld32(r[15] + 48) - (f.ld16(r[1] + input::kChangeLog + 4 * f.ld32(r[15] + 56)) & 0xffff);
        f.st32(r[15] + 48, r[2]);
        if (s32(r[2]) < 0) goto absent;
    }
    r[2] = ((f.ld16(r[1] + input::kChangeHead) & 0xffff) - f.ld32(r[15] + 52) + 64) & 63;
    f.st32(r[15] + 56, r[2]);
    r[4] = f.ld16(r[1] + input::kChangeLog + 4 * r[2] + input::kEntryState);
    f.call(kCommandKey, fn_8c07f4dc, 0x8c07e220);
keyed:
    r[1] = r[0] & 0xff;
    r[3] = f.ld32(r[15] + 44);
    if (r[3] == 0) {
        r[0] = r[1] == 0;
        goto done;
    }
    if (r[1] & r[3]) {
        r[0] = 1;
        goto done;
    }
    if (r[1] != 0) goto absent;
    f.st32(r[15] + 52, f.ld32(r[15] + 52) + 1);
    if (f.ld32(r[15] + 52) < 64) {
        f.loop_head(0x8c07e1f0);
        goto probe;
    }
absent:
    r[0] = 0;
done:
    r[15] += 60;
    ctx.pr = f.pop();
    return f.rts();
}

// Entry direction check: the history condition for an extended command, else the basic
// condition of the entry's direction condition code.
TAVUN_FUNCTION(fn_8c07df88) {
    Fn f(ctx, mem, resume_pc, 0x8c07df88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07df88: goto entry;
    case 0x8c07df98: goto channel_found;
    case 0x8c07dfc8: goto done;
    case 0x8c07dff8: goto basic_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07df98);
channel_found:
    r[4] = r[0];
    r[1] = f.ld32(r[15]);
    r[2] = f.ld16(r[1] + command::kCommand) & 0xffff;
    r[6] = f.ld16(r[1] + command::kCondition) & 0xffff;
    if (r[2] >= 35) {
        r[5] = r[2] + 221;
        f.call(0x8c07e170, fn_8c07e170, 0x8c07dfc8);
        goto done;
    }
    r[5] = r[6];
    r[6] = (f.ld16(r[1] + command::kFlags) & 0x100) ? 1 : 0;
    f.call(0x8c07e01e, fn_8c07e01e, 0x8c07dff8);
basic_done:
    r[0] = r[0] != 0;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Entry command check: the command check of the entry's command and flags on the actor's channel.
TAVUN_FUNCTION(fn_8c07e3a6) {
    Fn f(ctx, mem, resume_pc, 0x8c07e3a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e3a6: goto entry;
    case 0x8c07e3b6: goto channel_found;
    case 0x8c07e3ce: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07e3b6);
channel_found:
    r[4] = r[0];
    r[1] = f.ld32(r[15]);
    r[5] = f.ld16(r[1] + command::kCommand) & 0xffff;
    r[6] = f.ld16(r[1] + command::kFlags) & 0xffff;
    f.call(0x8c07e3ec, fn_8c07e3ec, 0x8c07e3ce);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Command check: extended numbers (35 up) through the extended check, whose remembered answer
// 2 becomes 1; basic numbers through the basic condition.
TAVUN_FUNCTION(fn_8c07e3ec) {
    Fn f(ctx, mem, resume_pc, 0x8c07e3ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e3ec: goto entry;
    case 0x8c07e408: goto checked;
    case 0x8c07e428: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] &= 0xffff;
    if (r[5] >= 35) {
        r[5] -= 35;
        f.call(kExtendedCheck, fn_8c07e470, 0x8c07e408);
        goto checked;
    }
    r[6] = (r[6] & 0x100) ? 1 : 0;
    f.call(0x8c07e01e, fn_8c07e01e, 0x8c07e428);
checked:
    r[0] = r[0] != 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07df88, fn_8c07df88, 0x8c07e01e),
    TAVUN_ROW(0x8c07e01e, fn_8c07e01e, 0x8c07e170),
    TAVUN_ROW(0x8c07e170, fn_8c07e170, 0x8c07e3a6),
    TAVUN_ROW(0x8c07e3a6, fn_8c07e3a6, 0x8c07e3ec),
    TAVUN_ROW(0x8c07e3ec, fn_8c07e3ec, 0x8c07e470),
};

}  // namespace orvex::gen
