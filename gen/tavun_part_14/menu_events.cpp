// The operator menus' event reader: a long-press button of port A (short press steps, long press
// selects and repeats), the test and service buttons, and the game's masks over port A.
#include "gen/tavun_part_14/menu_events.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace ev = board_menus::events;
namespace port = board_io::port_record;
namespace io = board_io::io_state;
}  // namespace

// Menu event in r0. Port A's record is kept in r14, the board I/O state comes in r0.
TAVUN_FUNCTION(fn_8c0f97b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f97b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f97b4: goto entry;
    case 0x8c0f97c0: goto have_port;
    case 0x8c0f97c8: goto have_state;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = 0;
    f.call(0x8c0f5266, fn_8c0f5266, 0x8c0f97c0);
have_port:
    r[14] = r[0];
    f.call(0x8c0f525c, fn_8c0f525c, 0x8c0f97c8);
have_state:
    if ((f.ld32(r[14] + port::kReleased) & ev::kLongPressBit) &&
        (f.ld8(ev::kLongPress) & 0xff) == 0) {
        r[0] = 1;
        goto done;
    }
    if (f.ld32(r[14] + port::kHeld) & ev::kLongPressBit) {
        r[1] = f.ld32(ev::kHoldFrames) + 1;
        f.st32(ev::kHoldFrames, r[1]);
        if (r[1] < ev::kLongPressFrames) {
            r[0] = 0;
            goto done;
        }
        f.st8(ev::kLongPress, 1);
        r[1] = f.ld32(ev::kRepeatCount) + 1;
        f.st32(ev::kRepeatCount, r[1]);
        if (r[1] == 1) {
            r[0] = 2;
        } else if (r[1] % ev::kRepeatFrames != 0 || r[1] <= ev::kRepeatFold) {
            r[0] = 0;
        } else {
            f.st32(ev::kRepeatCount, ev::kRepeatFold);
            r[0] = 2;
        }
        goto done;
    }
    f.st8(ev::kLongPress, 0);
    f.st32(ev::kHoldFrames, 0);
    f.st32(ev::kRepeatCount, 0);
    r[1] = f.ld32(r[0] + io::kSysReleased);
    if (r[1] & io::kTestBit) {
        r[0] = 1;
    } else if (r[1] & io::kServiceBit) {
        r[0] = 2;
    } else {
        r[1] = f.ld32(r[14] + port::kReleased);
        r[2] = f.ld32(ev::kStepMask);
        r[3] = f.ld32(ev::kSelectMask);
        if (r[2] != 0 && (r[1] & r[2]) != 0) {
            r[0] = 1;
        } else if (r[3] != 0 && (r[1] & r[3]) != 0) {
            r[0] = 2;
        } else {
            r[0] = 0;
        }
    }
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// menu_step_mask = r4.
TAVUN_FUNCTION(fn_8c0f991c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f991c);
    switch (f.at()) {
    case 0x8c0f991c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ev::kStepMask, f.r[4]);
    return f.rts();
}

// menu_select_mask = r4.
TAVUN_FUNCTION(fn_8c0f992c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f992c);
    switch (f.at()) {
    case 0x8c0f992c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ev::kSelectMask, f.r[4]);
    return f.rts();
}

// Both masks cleared, the step mask first.
TAVUN_FUNCTION(fn_8c0f9944) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9944);
    switch (f.at()) {
    case 0x8c0f9944: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ev::kStepMask, 0);
    f.st32(ev::kSelectMask, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f97b4, fn_8c0f97b4, 0x8c0f991c),
    TAVUN_ROW(0x8c0f991c, fn_8c0f991c, 0x8c0f992c),
    TAVUN_ROW(0x8c0f992c, fn_8c0f992c, 0x8c0f9944),
    TAVUN_ROW(0x8c0f9944, fn_8c0f9944, 0x8c0f9954),
};

}  // namespace orvex::gen
