// Sound driver control. The hold, the release and the whole stop run with SR.IMASK 15; the
// stop's waits have no time limit and run the service tick once per pass.
#include "gen/tavun_part_02/sound_driver.h"

#include "gen/tavun_part_00/sound_driver_requests.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_03/sound_block_queue.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/tavun_part_04/sound_library_state.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kArmReset = 0xa0702c00;  // bit 0 holds the ARM7 in reset
constexpr u32 kQueueCountGet = 0x8c04b980;
constexpr u32 kDriverCheck = 0x8c04ccdc;
constexpr u32 kRequestReset = 0x8c01bd64;  // request 0x80
constexpr u32 kRequest85 = 0x8c01bc88;
constexpr u32 kPumpWrapper = 0x8c04cd64;
constexpr u32 kByteRead = 0x8c04be14;
constexpr u32 kWordRead = 0x8c04bd40;
constexpr u32 kStopRequest = kStopRequestBlock;
constexpr u32 kRunStateDone = 0xffffffff;

// The read-modify-write of the reset register with r15 + 8 as the local word; `hold` sets
// bit 0, else clears it.
void reset_register_read(Fn& f) {
    u32* r = f.r;
    f.st32(r[15], 1);
    f.st32(r[15] + 4, 1);
    r[4] = kArmReset;
    r[5] = r[15] + 8;
    r[6] = 4;
    r[7] = 1;
}
void reset_register_write(Fn& f, bool hold) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + 8);
    r[1] = hold ? (r[1] | 1) : (r[1] & ~1u);
    f.st32(r[15] + 8, r[1]);
    f.st32(r[15], 1);
    f.st32(r[15] + 4, 1);
    r[4] = r[15] + 8;
    r[5] = kArmReset;
    r[6] = 4;
    r[7] = 1;
}
}  // namespace

TAVUN_FUNCTION(fn_8c031d6c) {
    Fn f(ctx, mem, resume_pc, 0x8c031d6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031d6c: goto entry;
    case 0x8c031d9c: goto read;
    case 0x8c031dbc: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 12;
    reset_register_read(f);
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c031d9c);
read:
    reset_register_write(f, true);
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c031dbc);
written:
    r[15] += 12;
    mask_pop(f);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c031ddc) {
    Fn f(ctx, mem, resume_pc, 0x8c031ddc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031ddc: goto entry;
    case 0x8c031e0c: goto read;
    case 0x8c031e2c: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 12;
    reset_register_read(f);
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c031e0c);
read:
    reset_register_write(f, false);
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c031e2c);
written:
    r[15] += 12;
    mask_pop(f);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Driver stop. r14 = the code; the local word at r15 receives each value read, the saved mask
// lies above it.
TAVUN_FUNCTION(fn_8c0333a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0333a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0333a0: goto entry;
    case 0x8c0333c0: goto queue_wait;
    case 0x8c0333c8: goto queue_read;
    case 0x8c0333d0: goto queue_ticked;
    case 0x8c0333d8: goto checked;
    case 0x8c0333e0: goto reset_queued;
    case 0x8c0333e8: goto request85_queued;
    case 0x8c0333ec: goto pump_wait1;
    case 0x8c0333f4: goto pumped1;
    case 0x8c0333fc: goto pump_ticked1;
    case 0x8c033400: goto mailbox_wait1;
    case 0x8c03340c: goto mailbox_read1;
    case 0x8c033414: goto mailbox_ticked1;
    case 0x8c033418: goto dma_wait1;
    case 0x8c033424: goto dma_ticked1;
    case 0x8c033440: goto stop_queued;
    case 0x8c033444: goto pump_wait2;
    case 0x8c03344c: goto pumped2;
    case 0x8c033454: goto pump_ticked2;
    case 0x8c033458: goto dma_wait2;
    case 0x8c033464: goto dma_ticked2;
    case 0x8c033468: goto mailbox_wait2;
    case 0x8c033474: goto mailbox_read2;
    case 0x8c03347c: goto mailbox_ticked2;
    case 0x8c033480: goto run_wait;
    case 0x8c03348c: goto run_read;
    case 0x8c033494: goto run_ticked;
    case 0x8c03351a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 4;
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
queue_wait:
    r[4] = r[15];
    f.call(kQueueCountGet, fn_8c04b980, 0x8c0333c8);
queue_read:
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c0333d0);
queue_ticked:
    if (s32(f.ld32(r[15])) > 0) {
        f.loop_head(0x8c0333c0);
        goto queue_wait;
    }
    f.call(kDriverCheck, fn_8c04ccdc, 0x8c0333d8);
checked:
    if (r[0] != 0) {
        r[14] = r[0];
        goto done;
    }
    f.call(kRequestReset, fn_8c01bd64, 0x8c0333e0);
reset_queued:
    f.call(kRequest85, fn_8c01bc88, 0x8c0333e8);
request85_queued:
pump_wait1:
    f.call(kPumpWrapper, fn_8c04cd64, 0x8c0333f4);
pumped1:
    r[14] = r[0];
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c0333fc);
pump_ticked1:
    if (r[14] != 0) {
        f.loop_head(0x8c0333ec);
        goto pump_wait1;
    }
mailbox_wait1:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kMailboxOffset);
    r[5] = r[15];
    f.call(kByteRead, fn_8c04be14, 0x8c03340c);
mailbox_read1:
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c033414);
mailbox_ticked1:
    if (f.ld8(r[15]) != 0) {
        f.loop_head(0x8c033400);
        goto mailbox_wait1;
    }
dma_wait1:
    if (f.ld32(f.ld32(kSystemPointer) + kDmaBusy) != 0) {
        f.call(0x8c0336e0, fn_8c0336e0, 0x8c033424);
    dma_ticked1:
        f.loop_head(0x8c033418);
        goto dma_wait1;
    }
    r[1] = 0x8f;
    f.st32(kStopRequest, r[1]);
    f.st8(kStopRequest + 6, 'S');
    f.st8(kStopRequest + 7, 'E');
    f.st8(kStopRequest + 8, 'G');
    f.st8(kStopRequest + 9, 'A');
    r[4] = kStopRequest;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c033440);
stop_queued:
    if (r[0] != 0) {
        r[14] = r[0];
        goto done;
    }
pump_wait2:
    f.call(kPumpWrapper, fn_8c04cd64, 0x8c03344c);
pumped2:
    r[14] = r[0];
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c033454);
pump_ticked2:
    if (r[14] != 0) {
        f.loop_head(0x8c033444);
        goto pump_wait2;
    }
dma_wait2:
    if (f.ld32(f.ld32(kSystemPointer) + kDmaBusy) != 0) {
        f.call(0x8c0336e0, fn_8c0336e0, 0x8c033464);
    dma_ticked2:
        f.loop_head(0x8c033458);
        goto dma_wait2;
    }
mailbox_wait2:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kMailboxOffset);
    r[5] = r[15];
    f.call(kByteRead, fn_8c04be14, 0x8c033474);
mailbox_read2:
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c03347c);
mailbox_ticked2:
    if (f.ld8(r[15]) != 0) {
        f.loop_head(0x8c033468);
        goto mailbox_wait2;
    }
run_wait:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kDriverInfo) + 216;
    r[5] = r[15];
    f.call(0x8c03293c, fn_8c03293c, 0x8c03348c);
run_read:
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c033494);
run_ticked:
    if (f.ld32(r[15]) != kRunStateDone) {
        f.loop_head(0x8c033480);
        goto run_wait;
    }
    f.st32(kDriverStarted, 0);
    r[14] = 0;
done:
    r[15] += 4;
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c03351a);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Status reader: *r4 = 0xffffffff first; with the driver running, the mailbox status word.
TAVUN_FUNCTION(fn_8c033538) {
    Fn f(ctx, mem, resume_pc, 0x8c033538);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033538: goto entry;
    case 0x8c033580: goto read;
    case 0x8c033598: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (r[4] == 0) {
        r[14] = kErrNullResult;
        goto done;
    }
    f.st32(r[4], 0xffffffff);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0 || f.ld32(kDriverStarted) != 1) {
        f.st32(r[4], 0xffffffff);
        r[14] = kErrNotOpen;
        goto done;
    }
    r[5] = r[4];
    r[4] = f.ld32(r[1] + kMailboxOffset) + 24;
    f.call(0x8c03293c, fn_8c03293c, 0x8c033580);
read:
    r[14] = 0;
done:
    if (r[14] != 0) report(f, r[14], 0x8c033598);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Driver information copy: r14 walks the steps; the mask is left alone.
TAVUN_FUNCTION(fn_8c0335ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0335ac);
    u32* r = f.r;
    constexpr u32 kByteReturns = 0x8c0335e4;  // three byte reads, 8 bytes apart
    constexpr u32 kWordReturns = 0x8c033604;  // six word reads, 8 bytes apart
    u32 step = 0;  // the read to make next, named by the resume pc
    switch (f.at()) {
    case 0x8c0335ac: goto entry;
    case 0x8c033694: goto reported;
    default: {
        if (int k = step_at(f.at(), kByteReturns, 3, 8); k >= 0) {
            step = u32(k) + 1;
            goto bytes;
        }
        if (int k = step_at(f.at(), kWordReturns, 6, 8); k >= 0) {
            step = u32(k) + 1;
            goto words;
        }
        return f.miss();
    }
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        r[14] = kErrNotOpen;
        report(f, r[14], 0x8c033694);
        goto reported;
    }
    f.st32(r[1] + kDriverInfo, f.ld32(r[1] + kDriverHeader) + 32);
bytes:
    for (; step < 3; ++step) {
        r[1] = f.ld32(kSystemPointer);
        r[4] = f.ld32(r[1] + kDriverInfo) + step;
        r[5] = r[1] + kDriverInfoBytes + step;
        f.call(kByteRead, fn_8c04be14, kByteReturns + 8 * step);
    }
    f.st8(f.ld32(kSystemPointer) + kDriverInfoBytes + 3, 0);
    step = 0;
words:
    for (; step < 6; ++step) {
        r[1] = f.ld32(kSystemPointer);
        r[4] = f.ld32(r[1] + kDriverInfo) + 160 + 4 * step;
        r[5] = r[1] + kDriverOffsets + 4 * step;
        f.call(kWordRead, fn_8c04bd40, kWordReturns + 8 * step);
    }
    r[1] = f.ld32(kSystemPointer);
    f.st8(r[1] + kChannelSplit, 48);
    f.st8(r[1] + kChannelSplit + 1, 8);
    f.st8(r[1] + kChannelSplit + 2, 8);
    r[14] = 0;
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c031d6c, fn_8c031d6c, 0x8c031ddc),
    TAVUN_ROW(0x8c031ddc, fn_8c031ddc, 0x8c031e54),
    TAVUN_ROW(0x8c0333a0, fn_8c0333a0, 0x8c033538),
    TAVUN_ROW(0x8c033538, fn_8c033538, 0x8c0335ac),
    TAVUN_ROW(0x8c0335ac, fn_8c0335ac, 0x8c0336a8),
};

}  // namespace orvex::gen
