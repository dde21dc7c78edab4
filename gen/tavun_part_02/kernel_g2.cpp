// G2-bus-safe block transfers, wrapped in the G2 DMA driver's suspend, FIFO waits and resume.
#include "gen/tavun_part_02/kernel_g2.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_04/g2_front_end.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

constexpr u32 kSuspend = 0x8c04f774;
constexpr u32 kResume = 0x8c04f730;
constexpr u32 kWaitFifo = 0x8c04f7b8;   // SB_FFST bit 4
constexpr u32 kWaitAica = 0x8c04f618;   // SB_FFST bit 0

bool in_aica_range(u32 a) {
    const u32 p = a & 0x1fffffff;
    return p >= 0x00700000 && p <= 0x01000000;
}

u32 step_of(u32 mode) {
    switch (mode) {
    case 1: return 1;
    case 2: return 0xffffffffu;
    default: return 0;
    }
}

bool mask_flag_set(Fn& f) { return f.ld32(f.ld32(kG2DriverStatePtr) + kG2DriverMaskFlag) == 1; }

// One element of `size` bytes from r14 to r13.
void move_element(Fn& f, u32 size) {
    u32* r = f.r;
    switch (size) {
    case 1: f.st8(r[13], f.ld8(r[14])); break;
    case 2: f.st16(r[13], f.ld16(r[14])); break;
    default: f.st32(r[13], f.ld32(r[14])); break;
    }
    r[14] += r[10] * size;
    r[13] += r[9] * size;
}

}  // namespace

TAVUN_FUNCTION(fn_8c03a45c) {
    Fn f(ctx, mem, resume_pc, 0x8c03a45c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a45c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    if (f.ld32(r[4] + kG2ChannelOpen) == 1) {
        f.st32(r[4] + kG2ChannelOpen, 0);
        r[0] = 0;
    } else {
        r[0] = kG2ChannelNotOpen;
    }
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 4;
    return f.rts();
}

// r14 = source, r13 = destination, r12 = element size, r11 = elements left, r10 and r9 = the
// source and destination steps; the kept SR.IMASK is the local word at r15 + 4.
TAVUN_FUNCTION(fn_8c03a4a0) {
    Fn f(ctx, mem, resume_pc, 0x8c03a4a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a4a0: goto entry;
    case 0x8c03a4f4: goto suspended;
    case 0x8c03a4fc: goto drained;
    case 0x8c03a50c: goto copy_start;
    case 0x8c03a520: goto copy;
    case 0x8c03a5e4: goto resumed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[12] = r[6];
    r[14] = r[4];
    r[13] = r[5];
    r[11] = r[7];
    if (mask_flag_set(f)) {
        f.st32(r[15] + 4, imask(ctx));
        set_imask(ctx, 15);
    }
    r[10] = step_of(f.stack_word(36));
    r[9] = step_of(f.stack_word(40));
    f.call(kSuspend, fn_8c04f774, 0x8c03a4f4);
suspended:
    f.call(kWaitFifo, fn_8c04f7b8, 0x8c03a4fc);
drained:
    if (!in_aica_range(r[14])) goto copy_start;
    f.call(kWaitAica, fn_8c04f618, 0x8c03a50c);
copy_start:
    if (!(r[12] == 1 || r[12] == 2 || r[12] == 4) || s32(r[11]) <= 0) goto copied;
copy:
    move_element(f, r[12]);
    r[11] -= 1;
    if (r[11] != 0) {
        f.loop_head(0x8c03a520);
        goto copy;
    }
copied:
    f.call(kResume, fn_8c04f730, 0x8c03a5e4);
resumed:
    if (mask_flag_set(f)) set_imask(ctx, f.ld32(r[15] + 4) & 15);
    r[0] = 0;
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// As the read, with r8 = the element index; before every eighth element it waits for the FIFO
// and, for a destination in the AICA range, for the AICA side. The kept IMASK is at r15 + 4.
TAVUN_FUNCTION(fn_8c03a60c) {
    Fn f(ctx, mem, resume_pc, 0x8c03a60c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a60c: goto entry;
    case 0x8c03a664: goto suspended;
    case 0x8c03a66c: goto drained;
    case 0x8c03a680: goto element;
    case 0x8c03a690: goto group_drained;
    case 0x8c03a6a0: goto group_ready;
    case 0x8c03a7e8: goto resumed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 28;
    r[12] = r[6];
    r[14] = r[4];
    r[13] = r[5];
    r[11] = r[7];
    if (mask_flag_set(f)) {
        f.st32(r[15] + 4, imask(ctx));
        set_imask(ctx, 15);
    }
    r[10] = step_of(f.stack_word(60));
    r[9] = step_of(f.stack_word(64));
    f.call(kSuspend, fn_8c04f774, 0x8c03a664);
suspended:
    f.call(kWaitFifo, fn_8c04f7b8, 0x8c03a66c);
drained:
    if (!(r[12] == 1 || r[12] == 2 || r[12] == 4) || s32(r[11]) <= 0) goto copied;
    r[8] = 0;
element:
    if ((r[8] & 7) != 0) goto group_ready;
    f.call(kWaitFifo, fn_8c04f7b8, 0x8c03a690);
group_drained:
    if (!in_aica_range(r[13])) goto group_ready;
    f.call(kWaitAica, fn_8c04f618, 0x8c03a6a0);
group_ready:
    move_element(f, r[12]);
    r[8] += 1;
    if (s32(r[8]) < s32(r[11])) {
        f.loop_head(0x8c03a680);
        goto element;
    }
copied:
    f.call(kResume, fn_8c04f730, 0x8c03a7e8);
resumed:
    if (mask_flag_set(f)) set_imask(ctx, f.ld32(r[15] + 4) & 15);
    r[0] = 0;
    r[15] += 28;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03a45c, fn_8c03a45c, 0x8c03a4a0),
    TAVUN_ROW(0x8c03a4a0, fn_8c03a4a0, 0x8c03a60c),
    TAVUN_ROW(0x8c03a60c, fn_8c03a60c, 0x8c03a820),
};

}  // namespace orvex::gen
