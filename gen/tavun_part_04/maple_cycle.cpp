// The Maple transfer cycle. The periodic step holds the command lock for its whole run and the
// collection start leaves it held for the walk (the collection end releases it).
#include "gen/tavun_part_04/maple_cycle.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_04/maple_commands.h"
#include "gen/tavun_part_04/maple_dma.h"
#include "gen/tavun_part_04/maple_lock.h"
#include "gen/tavun_part_04/maple_locked.h"
#include "gen/tavun_part_04/maple_presence.h"
#include "gen/tavun_part_04/maple_queue.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 kCycleBusyText = 0x8c10d06c;    // game data: the cycle's busy message
constexpr u32 kCycleStartTicks = 0x8c147b88;  // maple_cycle_start_ticks
constexpr u32 kPortHandling = 0x8c0513b8;     // r4 port
constexpr u32 kUnitHandling = 0x8c051534;     // r4 unit, r5 port

u32 transfer_running(Fn& f, u32 state) {
    return f.ld32(f.ld32(state + kRegisterBase) + kRegDmaStart) & 1;
}

}  // namespace

// Frame: +0 the condition word, +4 the device record, +8 the port record, +12 the unit.
TAVUN_FUNCTION(fn_8c04fe7c) {
    Fn f(ctx, mem, resume_pc, 0x8c04fe7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04fe7c: goto entry;
    case 0x8c04fe9c: goto lead_in_written;
    case 0x8c04fea0: goto unit;
    case 0x8c04ff00: goto next;
    case 0x8c04ff10: goto next;
    case 0x8c04ff20: goto next;
    case 0x8c04ff30: goto next;
    case 0x8c04ff40: goto next;
    case 0x8c04ffa8: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    r[2] = f.ld32(kMapleStatePtr);
    r[4] = f.ld32(r[2] + kNopLeadIn);
    if (s32(r[4]) <= 0) goto lead_in_written;
    f.call(0x8c050b04, fn_8c050b04, 0x8c04fe9c);
lead_in_written:
    f.st32(r[15] + 12, 0);
unit:
    r[4] = f.ld32(r[15] + 12);
    r[2] = f.ld32(kMapleStatePtr);
    f.st32(r[15] + 4, device_record(r[2], r[4]));
    f.st32(r[15] + 8, port_record(r[2], r[4]));
    if ((f.ld8(r[2] + kUnitEnable + r[4]) & 0xff) == 0) goto next;
    r[1] = f.ld32(r[15] + 4);
    if ((f.ld8(r[1] + kQueuedCommand) & 0xff) != 0) goto next;
    switch (f.ld8(r[1] + kNextCommand) & 0xff) {
    case 1: f.call(0x8c051e44, fn_8c051e44, 0x8c04ff00); goto next;
    case 2: f.call(0x8c051fd2, fn_8c051fd2, 0x8c04ff10); goto next;
    case 3: f.call(0x8c051f50, fn_8c051f50, 0x8c04ff20); goto next;
    case 4: f.call(0x8c051ec6, fn_8c051ec6, 0x8c04ff30); goto next;
    case 9: break;
    default: goto next;
    }
    r[1] = f.ld32(f.ld32(r[15] + 8) + kFunctions);
    f.st32(r[15], (r[1] & 1) ? 1 : r[1]);
    r[5] = f.ld32(r[15]);
    f.call(0x8c051db8, fn_8c051db8, 0x8c04ff40);
next:
    r[1] = f.ld32(r[15] + 12) + 1;
    f.st32(r[15] + 12, r[1]);
    if (r[1] != kUnits) {
        f.loop_head(0x8c04fea0);
        goto unit;
    }
    f.call(0x8c0525b4, fn_8c0525b4, 0x8c04ffa8);
closed:
    r[0] = 0;
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// r8 = the state block; frame: +0 the device record, +4 the unit of the record roll.
TAVUN_FUNCTION(fn_8c04ffc8) {
    Fn f(ctx, mem, resume_pc, 0x8c04ffc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04ffc8: goto entry;
    case 0x8c050010: goto printed;
    case 0x8c050050: goto divided;
    case 0x8c050090: goto commands_queued;
    case 0x8c0500b0: goto address_made;
    case 0x8c0500c0: goto ticks_read;
    case 0x8c050100: goto roll;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[8] = f.ld32(kMapleStatePtr);
    if (f.ld32(r[8] + kTransferPhase) != 1) {
        r[0] = u32(-3);
        goto out;
    }
    if (transfer_running(f, r[8])) {
        r[0] = u32(-1);
        goto out;
    }
    test_and_set_lock(f);
    if (ctx.t) goto locked;
    f.push(kCycleBusyText);
    f.call(0x8c050484, fn_8c050484, 0x8c050010);
printed:
    r[15] += 4;
    r[0] = u32(-2);
    goto out;
locked:
    r[1] = f.ld32(r[8] + kFlashMaskRequest);
    if (r[1] == f.ld32(r[8] + kFlashMask)) goto queue;
    f.st32(r[8] + kFlashMask, r[1]);
    if (r[1] == 0) {
        f.st32(r[8] + kSystemControl, kDefaultSystemControl);
        goto write_control;
    }
    r[1] = f.ld32(kFlashTimeoutBase) * 1000;
    r[0] = 20;
    f.call(0x8c0fc218, libc_sdiv, 0x8c050050);
divided:
    f.st32(r[8] + kSystemControl, r[0] << 16);
write_control:
    r[1] = f.ld32(r[8] + kRegisterBase);
    f.st32(r[1] + kRegDmaEnable, 0);
    f.st32(r[1] + kRegSystemControl,
           f.ld32(r[8] + kSystemControl) | f.ld32(r[8] + kSystemControlExtra));
    f.st32(r[1] + kRegDmaEnable, 1);
queue:
    f.call(0x8c04fe7c, fn_8c04fe7c, 0x8c050090);
commands_queued:
    r[4] = f.ld32(r[8] + kTableBase + 4 * f.ld32(r[8] + kTableHalf));
    f.st32(r[8] + kStartedTable, r[4]);
    f.call(0x8c052620, fn_8c052620, 0x8c0500b0);
address_made:
    r[1] = f.ld32(r[8] + kRegisterBase);
    f.st32(r[1] + kRegTableAddress, r[0]);
    f.st32(r[1] + kRegDmaStart, 1);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0500c0);
ticks_read:
    f.st32(kCycleStartTicks, r[0]);
    f.st32(r[8] + kLastEntryWords, 0);
    r[1] = f.ld32(r[8] + kTableHalf) ^ 1;
    f.st32(r[8] + kTableHalf, r[1]);
    f.st32(r[8] + kTableCursor, f.ld32(r[8] + kTableBase + 4 * r[1]));
    f.st32(r[8] + kBufferHalf, f.ld32(r[8] + kBufferHalf) ^ 1);
    f.st32(r[8] + kTableBytes, 0);
    f.st32(r[15] + 4, 0);
roll:
    r[4] = f.ld32(r[15] + 4);
    if ((f.ld8(r[8] + kUnitEnable + r[4]) & 0xff) != 0) {
        f.st32(r[15], device_record(r[8], r[4]));
        r[1] = f.ld32(r[15]);
        f.st8(r[1] + kCommandInFlight, f.ld8(r[1] + kQueuedCommand));
        f.st8(r[1] + kQueuedCommand, 0);
        f.st32(r[1] + kTicketInFlight, f.ld32(r[1] + kQueuedTicket));
        f.st32(r[1] + kQueuedTicket, 0);
    }
    f.st32(r[15] + 4, r[4] + 1);
    if (r[4] + 1 != kUnits) {
        f.loop_head(0x8c050100);
        goto roll;
    }
    f.st32(r[8] + kTransferPhase, 0);
    release_lock(f);
    r[0] = 0;
out:
    r[15] += 8;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// 0 with the command lock left held for the collection; -3, -1 or -2 as the periodic step.
TAVUN_FUNCTION(fn_8c05025c) {
    Fn f(ctx, mem, resume_pc, 0x8c05025c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05025c: goto entry;
    case 0x8c0502a0: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    r[2] = f.ld32(kMapleStatePtr);
    if (f.ld32(r[2] + kTransferPhase) != 0) {
        r[0] = u32(-3);
        goto out;
    }
    if (transfer_running(f, r[2])) {
        r[0] = u32(-1);
        goto out;
    }
    test_and_set_lock(f);
    if (ctx.t) {
        r[0] = 0;
        goto out;
    }
    f.push(kCycleBusyText);
    f.call(0x8c050484, fn_8c050484, 0x8c0502a0);
printed:
    r[15] += 4;
    r[0] = u32(-2);
out:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: +0 the sub-unit s, +4 the port p, +8 the unit. r0 = 0.
TAVUN_FUNCTION(fn_8c0502e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0502e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0502e8: goto entry;
    case 0x8c050300: goto port;
    case 0x8c050320: goto port_handled;
    case 0x8c050330: goto sub_unit;
    case 0x8c050350: goto next_sub_unit;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 4, 0);
port:
    r[2] = f.ld32(kMapleStatePtr);
    r[1] = f.ld32(kPortUnitTable + 4 * f.ld32(r[15] + 4));
    if ((f.ld8(r[2] + kUnitEnable + r[1]) & 0xff) == 0) goto next_port;
    r[4] = f.ld32(r[15] + 4);
    f.call(kPortHandling, fn_8c0513b8, 0x8c050320);
port_handled:
    f.st32(r[15], 0);
sub_unit:
    r[2] = f.ld32(kMapleStatePtr);
    r[4] = 6 * f.ld32(r[15] + 4) + f.ld32(r[15]);
    f.st32(r[15] + 8, r[4]);
    if ((f.ld8(r[2] + kUnitEnable + r[4]) & 0xff) == 0) goto next_sub_unit;
    r[5] = f.ld32(r[15] + 4);
    f.call(kUnitHandling, fn_8c051534, 0x8c050350);
next_sub_unit:
    r[1] = f.ld32(r[15]) + 1;
    f.st32(r[15], r[1]);
    if (r[1] != 6) {
        f.loop_head(0x8c050330);
        goto sub_unit;
    }
next_port:
    r[1] = f.ld32(r[15] + 4) + 1;
    f.st32(r[15] + 4, r[1]);
    if (r[1] != kPorts) {
        f.loop_head(0x8c050300);
        goto port;
    }
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04fe7c, fn_8c04fe7c, 0x8c04ffc8),
    TAVUN_ROW(0x8c04ffc8, fn_8c04ffc8, 0x8c05025c),
    TAVUN_ROW(0x8c05025c, fn_8c05025c, 0x8c0502cc),
    TAVUN_ROW(0x8c0502e8, fn_8c0502e8, 0x8c0503a0),
};

}  // namespace orvex::gen
