// Guest thread slots and blocks, and the interrupt-mask save/restore pair that guards every
// change of the slot table. The switch itself lives with the thread switch module.
#include "gen/tavun_part_01/kernel_threads.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "gen/tavun_part_02/thread_switch.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

// Kernel initialisation: table set-up, exception stack top, main-thread registration.
// r14 keeps the stack top, r13 the tag.
TAVUN_FUNCTION(fn_8c02248a) {
    Fn f(ctx, mem, resume_pc, 0x8c02248a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02248a: goto entry;
    case 0x8c022496: goto table_done;
    case 0x8c02249e: goto top_done;
    case 0x8c0224a6: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[6];
    r[13] = r[7];
    f.call(0x8c0221bc, fn_8c0221bc, 0x8c022496);
table_done:
    if (r[0] == 0xffffffffu) goto done;
    r[4] = r[14];
    f.call(0x8c022376, fn_8c022376, 0x8c02249e);
top_done:
    if (r[0] == 0xffffffffu) goto done;
    r[4] = r[13];
    f.call(0x8c0222aa, fn_8c0222aa, 0x8c0224a6);
registered:
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0221bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0221bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0221bc: goto entry;
    case 0x8c0221e0: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0 || s32(r[5]) < 1) {
        r[0] = 0xffffffffu;
        return f.rts();
    }
    f.push(ctx.pr);
    f.st32(kThreadSlots, r[4]);
    f.st32(kThreadSlotCount, r[5]);
    r[6] = r[5] << 3;
    r[5] = 0;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0221e0);
cleared:
    ctx.gbr = kMainThreadBlock;
    f.st32(kCurrentThreadSlot, 0xffffffffu);
    f.st32(kThreadSwitchHook, 0);
    f.st32(kMainThreadSlot, 0);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Registration of the running program as the main thread. r14 = the slot (0 when none was
// free), r13 = the tag; the save word is the lowest word of the frame.
TAVUN_FUNCTION(fn_8c0222aa) {
    Fn f(ctx, mem, resume_pc, 0x8c0222aa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0222aa: goto entry;
    case 0x8c0222c4: goto masked;
    case 0x8c0222cc: goto searched;
    case 0x8c0222e4: goto unmasked;
    case 0x8c0222ec: goto initialised;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kCurrentThreadSlot) != 0xffffffffu) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[13] = r[4];
    r[4] = r[15];
    f.call(0x8c0223e8, fn_8c0223e8, 0x8c0222c4);
masked:
    f.call(0x8c022300, fn_8c022300, 0x8c0222cc);
searched:
    r[14] = 0;
    if (r[0] != 0xffffffffu) {
        r[14] = f.ld32(kThreadSlots) + (r[0] << 3);
        f.st32(r[14], ctx.gbr);
        f.st32(r[14] + 4, r[13]);
        f.st32(kCurrentThreadSlot, r[14]);
        f.st32(kMainThreadSlot, r[14]);
    }
    r[4] = r[15];
    f.call(0x8c022400, fn_8c022400, 0x8c0222e4);
unmasked:
    r[4] = ctx.gbr;
    f.call(0x8c02242e, fn_8c02242e, 0x8c0222ec);
initialised:
    r[0] = r[14];
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Thread creation: r14 = block, r13 = entry, r12 = argument, r11 = slot (0 when none).
TAVUN_FUNCTION(fn_8c022240) {
    Fn f(ctx, mem, resume_pc, 0x8c022240);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022240: goto entry;
    case 0x8c022274: goto masked;
    case 0x8c022278: goto searched;
    case 0x8c022288: goto unmasked;
    case 0x8c022290: goto initialised;
    case 0x8c02229c: goto imaged;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] == 0 || r[4] == 0 || r[6] == 0) {
        r[0] = 0;
        return f.rts();
    }
    r[1] = ((r[4] + r[5]) & 0xffffffe0u) - kBlockSize1024;
    if (r[4] >= r[1]) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[1];
    r[13] = r[6];
    r[12] = r[7];
    r[4] = r[15];
    f.call(0x8c0223e8, fn_8c0223e8, 0x8c022274);
masked:
    f.call(0x8c022300, fn_8c022300, 0x8c022278);
searched:
    r[11] = 0;
    if (r[0] != 0xffffffffu) {
        r[11] = f.ld32(kThreadSlots) + (r[0] << 3);
        f.st32(r[11], r[14]);
        f.st32(r[11] + 4, r[12]);
    }
    r[4] = r[15];
    f.call(0x8c022400, fn_8c022400, 0x8c022288);
unmasked:
    r[4] = r[14];
    f.call(0x8c02242e, fn_8c02242e, 0x8c022290);
initialised:
    r[4] = r[14];
    r[5] = r[14];
    r[6] = r[13];
    r[7] = r[12];
    f.call(0x8c03c648, fn_8c03c648, 0x8c02229c);
imaged:
    r[0] = r[11];
    r[15] += 4;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r0 = index, r1 = count, r2 = slot address.
TAVUN_FUNCTION(fn_8c022300) {
    Fn f(ctx, mem, resume_pc, 0x8c022300);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022300: goto entry;
    case 0x8c022310: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kThreadSlotCount);
    r[2] = f.ld32(kThreadSlots);
    r[0] = 0;
    if (s32(r[1]) <= 0) goto none;
loop:
    if (f.ld32(r[2]) == 0) return f.rts();
    r[0] += 1;
    r[2] += 8;
    if (s32(r[0]) < s32(r[1])) {
        f.loop_head(0x8c022310);
        goto loop;
    }
none:
    r[0] = 0xffffffffu;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02232e) {
    Fn f(ctx, mem, resume_pc, 0x8c02232e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02232e: goto entry;
    case 0x8c02234c: goto masked;
    case 0x8c022358: goto unmasked;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0 || r[4] == f.ld32(kCurrentThreadSlot)) {
        r[0] = 0xffffffffu;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c0223e8, fn_8c0223e8, 0x8c02234c);
masked:
    f.st32(r[14], 0);
    f.st32(r[14] + 4, 0);
    r[4] = r[15];
    f.call(0x8c022400, fn_8c022400, 0x8c022358);
unmasked:
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02236a) {
    Fn f(ctx, mem, resume_pc, 0x8c02236a);
    switch (f.at()) {
    case 0x8c02236a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kCurrentThreadSlot);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022376) {
    Fn f(ctx, mem, resume_pc, 0x8c022376);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022376: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = 0xffffffffu;
        return f.rts();
    }
    f.st32(kThreadExceptionStackTop, r[4]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022388) {
    Fn f(ctx, mem, resume_pc, 0x8c022388);
    switch (f.at()) {
    case 0x8c022388: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kThreadSlots) + (f.r[4] << 3);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022396) {
    Fn f(ctx, mem, resume_pc, 0x8c022396);
    switch (f.at()) {
    case 0x8c022396: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kThreadSlotCount);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02239c) {
    Fn f(ctx, mem, resume_pc, 0x8c02239c);
    switch (f.at()) {
    case 0x8c02239c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0223a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0223a4);
    switch (f.at()) {
    case 0x8c0223a4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4], f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0223a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0223a8);
    switch (f.at()) {
    case 0x8c0223a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + 4, f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0223ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0223ac);
    switch (f.at()) {
    case 0x8c0223ac: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.ld32(kThreadSlots) + (f.r[4] << 3));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0223e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0223e8);
    switch (f.at()) {
    case 0x8c0223e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4], imask(ctx));
    set_imask(ctx, 15);
    return f.rts();
}

// The lowered mask is checked at once: an interrupt pending at the restored level is taken
// right after the LDC.
TAVUN_FUNCTION(fn_8c022400) {
    Fn f(ctx, mem, resume_pc, 0x8c022400);
    switch (f.at()) {
    case 0x8c022400: goto entry;
    case 0x8c02240e: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    set_imask(ctx, f.ld32(f.r[4]) & 15);
    f.poll(0x8c02240e);
restored:
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022416) {
    Fn f(ctx, mem, resume_pc, 0x8c022416);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022416: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = ((r[4] + r[5]) & 0xffffffe0u) - kBlockSize1024;
    if (r[4] >= r[0]) r[0] = 0;
    return f.rts();
}

// r14 = the block.
TAVUN_FUNCTION(fn_8c02242e) {
    Fn f(ctx, mem, resume_pc, 0x8c02242e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02242e: goto entry;
    case 0x8c022444: goto save_area_cleared;
    case 0x8c022454: goto staging_cleared;
    case 0x8c022468: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = r[14] + 128;
    r[5] = 0;
    r[6] = 256;
    f.call(0x8c0fc8a0, libc_memset, 0x8c022444);
save_area_cleared:
    r[4] = r[14] + 64;
    r[5] = 0;
    r[6] = 64;
    f.call(0x8c0fc8a0, libc_memset, 0x8c022454);
staging_cleared:
    f.st32(r[14] + kBlockSaveArea, r[14] + 128);
    f.st32(r[14] + kBlockSaveEnd, r[14] + 384);
    r[4] = r[14] + 64;
    f.call(0x8c039dc8, fn_8c039dc8, 0x8c022468);
converted:
    f.st32(r[14] + kBlockSqWindow, r[0]);
    f.st32(r[14] + kBlockSqArea, r[14] + 64);
    f.st32(r[14] + kBlockR0, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02247e) {
    Fn f(ctx, mem, resume_pc, 0x8c02247e);
    switch (f.at()) {
    case 0x8c02247e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.gbr = kMainThreadBlock;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022484) {
    Fn f(ctx, mem, resume_pc, 0x8c022484);
    switch (f.at()) {
    case 0x8c022484: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kMainThreadSlot);
    return f.rts();
}

// r14 = the routine.
TAVUN_FUNCTION(fn_8c0224b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0224b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0224b8: goto entry;
    case 0x8c0224c4: goto masked;
    case 0x8c0224cc: goto unmasked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c0223e8, fn_8c0223e8, 0x8c0224c4);
masked:
    f.st32(kThreadSwitchHook, r[14]);
    r[4] = r[15];
    f.call(0x8c022400, fn_8c022400, 0x8c0224cc);
unmasked:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0224d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0224d4);
    switch (f.at()) {
    case 0x8c0224d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02220e) {
    Fn f(ctx, mem, resume_pc, 0x8c02220e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02220e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = 0xffffffffu;
        return f.rts();
    }
    f.st32(kAltExceptionMode, kExceptionStackMode);
    r[4] = r[4] + (r[5] << 2);
    f.st32(kExceptionStackTopWord, r[4]);
    return f.jump(0x8c022376, fn_8c022376);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c0221bc, fn_8c0221bc, 0x8c02220e),
    TAVUN_ROW(0x8c02220e, fn_8c02220e, 0x8c022240),
    TAVUN_ROW(0x8c022240, fn_8c022240, 0x8c0222aa),
    TAVUN_ROW(0x8c0222aa, fn_8c0222aa, 0x8c022300),
    TAVUN_ROW(0x8c022300, fn_8c022300, 0x8c02232e),
    TAVUN_ROW(0x8c02232e, fn_8c02232e, 0x8c02236a),
    TAVUN_ROW(0x8c02236a, fn_8c02236a, 0x8c022376),
    TAVUN_ROW(0x8c022376, fn_8c022376, 0x8c022388),
    TAVUN_ROW(0x8c022388, fn_8c022388, 0x8c022396),
    TAVUN_ROW(0x8c022396, fn_8c022396, 0x8c02239c),
    TAVUN_ROW(0x8c02239c, fn_8c02239c, 0x8c0223a4),
    TAVUN_ROW(0x8c0223a4, fn_8c0223a4, 0x8c0223a8),
    TAVUN_ROW(0x8c0223a8, fn_8c0223a8, 0x8c0223ac),
    TAVUN_ROW(0x8c0223ac, fn_8c0223ac, 0x8c0223e8),
    TAVUN_ROW(0x8c0223e8, fn_8c0223e8, 0x8c022400),
    TAVUN_ROW(0x8c022400, fn_8c022400, 0x8c022416),
    TAVUN_ROW(0x8c022416, fn_8c022416, 0x8c02242e),
    TAVUN_ROW(0x8c02242e, fn_8c02242e, 0x8c02247e),
    TAVUN_ROW(0x8c02247e, fn_8c02247e, 0x8c022484),
    TAVUN_ROW(0x8c022484, fn_8c022484, 0x8c02248a),
    TAVUN_ROW(0x8c02248a, fn_8c02248a, 0x8c0224b8),
    TAVUN_ROW(0x8c0224b8, fn_8c0224b8, 0x8c0224d4),
    TAVUN_ROW(0x8c0224d4, fn_8c0224d4, 0x8c0224f4),
};

}  // namespace orvex::gen
