// Coin inputs and coin meters, run from the board I/O interrupt; the service credit switches
// that end every coin step; and the coin step switch-off, board program flag and software reset.
#include "gen/tavun_part_14/coin_inputs.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace io = board_io;
namespace ci = board_io::coin_input;
constexpr u32 kSysHeld = io::io_state::kBase + io::io_state::kSysHeld;
constexpr u32 kSysReleased = io::io_state::kBase + io::io_state::kSysReleased;
constexpr u32 kSlotButton = 0x8000;
}  // namespace

// Clears the coin input state; r1 counts the slots. coin_step_enable and the per-slot service
// flags are left alone.
TAVUN_FUNCTION(fn_8c0f4b24) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4b24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4b24: goto entry;
    case 0x8c0f4b40: goto slot_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(ci::kPrev, 0);
    f.st8(ci::kNow, 0);
    f.st8(ci::kRise, 0);
    f.st8(ci::kFall, 0);
    r[1] = 0;
slot_loop:
    f.st8(ci::kHold + r[1], 0);
    f.st8(ci::kMeterPending + r[1], 0);
    f.st8(ci::kMeterOn + r[1], 0);
    f.st8(ci::kMeterOff + r[1], 0);
    f.st32(ci::kSpareWords + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f4b40);
        goto slot_loop;
    }
    f.st32(ci::kFault, 0);
    return f.rts();
}

// Coin sample: switches active low in bits 0-3, inverted so that 1 = closed.
TAVUN_FUNCTION(fn_8c0f4bc8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4bc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4bc8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(ci::kNow);
    f.st8(ci::kPrev, r[1]);
    r[2] = f.ld8(io::kCoinRegister) ^ 0x0f;
    f.st8(ci::kNow, r[2]);
    f.st8(ci::kRise, (r[2] ^ r[1]) & r[2]);
    f.st8(ci::kFall, (r[2] ^ r[1]) & r[1]);
    return f.rts();
}

// r0 = coin_fault.
TAVUN_FUNCTION(fn_8c0f4c14) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4c14);
    switch (f.at()) {
    case 0x8c0f4c14: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(ci::kFault);
    return f.rts();
}

// r0 = coin_step_enable.
TAVUN_FUNCTION(fn_8c0f5246) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5246);
    switch (f.at()) {
    case 0x8c0f5246: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(ci::kStepEnable);
    return f.rts();
}

// Coin query: r4 = slot 1-4 (byte); r0 = 1 while that switch reads closed.
TAVUN_FUNCTION(fn_8c0f4f54) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4f54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4f54: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(io::kCoinBitNumbers + ((r[4] & 0xff) - 1)) & 0x1f;
    r[0] = ((f.ld8(ci::kNow) & 0xff) >> r[1]) & 1;
    return f.rts();
}

// Coin step: r8 the slot, r9 the out byte, r10 the settings record, r11 the slot count (2 or 4).
TAVUN_FUNCTION(fn_8c0f4c38) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4c38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4c38: goto entry;
    case 0x8c0f4c50: goto have_settings;
    case 0x8c0f4c60: goto slot_loop;
    case 0x8c0f4c80: goto coin_check;
    case 0x8c0f4ca0: goto coin_stored;
    case 0x8c0f4cb0: goto coin_counted;
    case 0x8c0f4cc0: goto meter;
    case 0x8c0f4e80: goto served;
    case 0x8c0f4e90: goto served;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[9] = 0;
    f.call(0x8c0f8464, fn_8c0f8464, 0x8c0f4c50);
have_settings:
    r[10] = r[0];
    r[11] = (f.ld8(r[10] + io::settings::kSlotLayout) & 0xff) == 2 ? 4 : 2;
    r[8] = 0;
slot_loop:
    // The hold watchdog: the 31st consecutive step with the switch closed faults.
    if (f.ld8(ci::kNow) & f.ld8(io::kCoinInputMasks + r[8])) {
        r[1] = f.ld8(ci::kHold + r[8]) & 0xff;
        f.st8(ci::kHold + r[8], r[1] + 1);
        if (r[1] >= ci::kFaultHoldSteps) {
            f.st32(ci::kFault, 1);
            f.call(0x8c0f4ed0, fn_8c0f4ed0, 0x8c0f4c80);
        }
    } else {
        f.st8(ci::kHold + r[8], 0);
    }
coin_check:
    if ((f.ld8(ci::kFall) & f.ld8(io::kCoinInputMasks + r[8])) == 0) goto meter;
    f.st8(ci::kMeterPending + r[8], f.ld8(ci::kMeterPending + r[8]) + 1);
    r[4] = r[8];
    f.call(0x8c0f77d4, fn_8c0f77d4, 0x8c0f4ca0);
coin_stored:
    r[4] = r[8];
    f.call(0x8c0f8258, fn_8c0f8258, 0x8c0f4cb0);
coin_counted:
    r[4] = r[8];
    r[5] = 0;
    f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f4cc0);
meter:
    r[1] = f.ld8(ci::kMeterOn + r[8]) & 0xff;
    if (r[1] != 0) {
        if (r[11] == 4 && r[8] >= 2)
            f.st8(io::kOutputLatch, f.ld8(io::kOutputLatch) | f.ld8(io::kMeterLatchMasks + r[8]));
        else
            r[9] |= f.ld8(io::kMeterOutMasks + r[8]);
        f.st8(ci::kMeterOn + r[8], r[1] - 1);
        if (r[1] - 1 == 0) f.st8(ci::kMeterOff + r[8], ci::kMeterSteps);
    } else if ((r[1] = f.ld8(ci::kMeterOff + r[8]) & 0xff) != 0) {
        f.st8(ci::kMeterOff + r[8], r[1] - 1);
    } else {
        if (r[11] == 4 && r[8] >= 2)
            f.st8(io::kOutputLatch, f.ld8(io::kOutputLatch) & ~f.ld8(io::kMeterLatchMasks + r[8]));
        r[1] = f.ld8(ci::kMeterPending + r[8]) & 0xff;
        if (r[1] != 0) {
            f.st8(ci::kMeterOn + r[8], ci::kMeterSteps);
            f.st8(ci::kMeterPending + r[8], r[1] - 1);
        }
    }
    r[8] += 1;
    if (r[8] < r[11]) {
        f.loop_head(0x8c0f4c60);
        goto slot_loop;
    }
    if (r[11] == 4 && (f.ld8(r[10] + io::settings::kSharedSlots) & 0xff) == 1)
        f.call(0x8c0f50fc, fn_8c0f50fc, 0x8c0f4e80);
    else
        f.call(0x8c0f4fdc, fn_8c0f4fdc, 0x8c0f4e90);
served:
    f.st8(io::kOutputByte, r[9]);
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Shared service step: service alone credits slot 0 on its release; test pressed and released
// while service is held credits slot 1.
TAVUN_FUNCTION(fn_8c0f4fdc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4fdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4fdc: goto entry;
    case 0x8c0f5010: goto second_granted;
    case 0x8c0f5050: goto first_granted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(ci::kFault) != 0) goto done;
    if ((f.ld32(kSysHeld) & io::io_state::kServiceBit) == 0) goto service_released;
    if ((f.ld32(kSysReleased) & io::io_state::kTestBit) && (f.ld8(io::kSvcSecondArmed) & 0xff) == 1) {
        r[4] = 1;
        r[5] = 1;
        f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f5010);
        goto second_granted;
    }
    if (f.ld32(kSysHeld) & io::io_state::kTestBit) f.st8(io::kSvcSuppress, 1);
    goto service_held_done;
second_granted:
    f.st8(io::kSvcSuppress, 1);
    f.st8(io::kSvcSecondArmed, 0);
service_held_done:
    f.st8(io::kSvcArmed, 1);
service_released:
    if ((f.ld32(kSysReleased) & io::io_state::kServiceBit) == 0) goto test_held;
    if ((f.ld8(io::kSvcSuppress) & 0xff) == 1) {
        f.st8(io::kSvcSuppress, 0);
    } else if ((f.ld8(io::kSvcArmed) & 0xff) == 1) {
        r[4] = 0;
        r[5] = 1;
        f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f5050);
    }
first_granted:
    f.st8(io::kSvcArmed, 0);
test_held:
    if (f.ld32(kSysHeld) & io::io_state::kTestBit) {
        if (f.ld32(kSysReleased) & io::io_state::kServiceBit) f.st8(io::kSvcArmed, 0);
        f.st8(io::kSvcSuppress, 1);
        f.st8(io::kSvcSecondArmed, 1);
        goto done;
    }
    if (f.ld32(kSysReleased) & io::io_state::kTestBit)
        f.st8(io::kSvcSuppress, (f.ld32(kSysHeld) & io::io_state::kServiceBit) ? 1 : 0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Per-slot service step: r8 the slot, r9 its port record.
TAVUN_FUNCTION(fn_8c0f50fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f50fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f50fc: goto entry;
    case 0x8c0f5110: goto slot_loop;
    case 0x8c0f5150: goto granted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    if (f.ld32(ci::kFault) != 0) goto done;
    r[8] = 0;
slot_loop:
    r[9] = io::port_record::kBase + io::port_record::kSize * r[8];
    if ((f.ld32(kSysHeld) & io::io_state::kServiceBit) == 0) goto button_held;
    if ((f.ld32(r[9] + io::port_record::kReleased) & kSlotButton) &&
        (f.ld8(ci::kSlotServiceArmed + r[8]) & 0xff) == 1) {
        r[4] = r[8];
        r[5] = 1;
        f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f5150);
        goto granted;
    }
    if (f.ld32(r[9] + io::port_record::kHeld) & kSlotButton) f.st8(io::kSvcSuppress, 1);
    goto button_held;
granted:
    f.st8(io::kSvcSuppress, 1);
    f.st8(ci::kSlotServiceArmed + r[8], 0);
button_held:
    if (f.ld32(r[9] + io::port_record::kHeld) & kSlotButton) {
        f.st8(io::kSvcSuppress, 1);
        f.st8(ci::kSlotServiceArmed + r[8], 1);
    } else if (f.ld32(r[9] + io::port_record::kReleased) & kSlotButton) {
        f.st8(io::kSvcSuppress, (f.ld32(kSysHeld) & io::io_state::kServiceBit) ? 1 : 0);
    }
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0f5110);
        goto slot_loop;
    }
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Coin step off: the four stores in their order.
TAVUN_FUNCTION(fn_8c0f4ed0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4ed0);
    switch (f.at()) {
    case 0x8c0f4ed0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ci::kStepEnable, 0);
    f.st8(io::kSvcSuppress, 0);
    f.st8(io::kSvcArmed, 0);
    f.st8(io::kSvcUnused, 1);
    return f.rts();
}

// board_program_active = 1.
TAVUN_FUNCTION(fn_8c0f8ce8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8ce8);
    switch (f.at()) {
    case 0x8c0f8ce8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(io::kBoardProgramActive, 1);
    return f.rts();
}

// r0 = board_program_active, r1 = its address.
TAVUN_FUNCTION(fn_8c0f8cf2) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8cf2);
    switch (f.at()) {
    case 0x8c0f8cf2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[1] = io::kBoardProgramActive;
    f.r[0] = f.ld32(f.r[1]);
    return f.rts();
}

// Software reset: one 32-bit store of the soft-reset code; returns only when it is refused,
// with r2 = SB_SFRES and r3 = the code.
TAVUN_FUNCTION(fn_8c0f65e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f65e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f65e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = io::kSfres;
    r[3] = io::kSfresValue;
    f.st32(r[2], r[3]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f4b24, fn_8c0f4b24, 0x8c0f4bc8),
    TAVUN_ROW(0x8c0f4bc8, fn_8c0f4bc8, 0x8c0f4c14),
    TAVUN_ROW(0x8c0f4c14, fn_8c0f4c14, 0x8c0f4c38),
    TAVUN_ROW(0x8c0f4c38, fn_8c0f4c38, 0x8c0f4ed0),
    TAVUN_ROW(0x8c0f4ed0, fn_8c0f4ed0, 0x8c0f4eec),
    TAVUN_ROW(0x8c0f4f54, fn_8c0f4f54, 0x8c0f4fa0),
    TAVUN_ROW(0x8c0f4fdc, fn_8c0f4fdc, 0x8c0f50fc),
    TAVUN_ROW(0x8c0f50fc, fn_8c0f50fc, 0x8c0f5246),
    TAVUN_ROW(0x8c0f5246, fn_8c0f5246, 0x8c0f525c),
    TAVUN_ROW(0x8c0f65e8, fn_8c0f65e8, 0x8c0f65fc),
    TAVUN_ROW(0x8c0f8ce8, fn_8c0f8ce8, 0x8c0f8cf2),
    TAVUN_ROW(0x8c0f8cf2, fn_8c0f8cf2, 0x8c0f8d04),
};

}  // namespace orvex::gen
