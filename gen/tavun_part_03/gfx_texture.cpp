// Texture memory upload (a channel-2 DMA for the aligned bulk, the CPU for the rest), the
// assignment of texture memory to a texture object, and the release of page slots. The calls
// into the upload and the two allocation front ends stay guest calls: the host traces them.
#include "gen/tavun_part_03/gfx_texture.h"

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_00/texture_formats.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/tavun_part_03/gfx_interrupts.h"
#include "gen/tavun_part_03/texture_params.h"
#include "gen/tavun_part_03/vram_pool.h"
#include "gen/tavun_part_04/gfx_pool_lists.h"
#include "gen/tavun_part_04/texture_memory_copies.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_pool;

namespace {
constexpr u32 kRefused = 0xeeee;
constexpr u32 kTextureArea = 0xa4000000;
constexpr u32 kDmaEnabled = 0x8c053580, kInHandler = 0x8c042580, kDescAlloc = 0x8c025f00,
              kDescFill = 0x8c026a20, kDescCallback = 0x8c0269a0, kDescSubmit = 0x8c026640,
              kTransferPending = 0x8c0260e0;
constexpr u32 kLastUploadId = 0x8c15b1b8;
constexpr u32 kObjectSetup = 0x8c011af0, kSlotClass = 0x8c04742e, kFramePhase = 0x8c043ca0;
constexpr u32 kRenderFlags = 0x8c13d7f4;
}  // namespace

// Upload: r8 = offset, r9 = source, r10 = bytes, r11 = completion, r12 = the DMA bulk, r13 = the
// descriptor, r14 = inside a graphics interrupt handler. An aligned upload under 32 bytes on the
// DMA path is copied by the CPU and its completion routine is neither called nor handed on, as
// the guest leaves it.
TAVUN_FUNCTION(fn_8c040ec0) {
    Fn f(ctx, mem, resume_pc, 0x8c040ec0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040ec0: goto entry;
    case 0x8c040ee8: goto dma_asked;
    case 0x8c040f10: goto cpu_copied;
    case 0x8c040f20: goto done;
    case 0x8c040f38: goto handler_asked;
    case 0x8c040f4c: goto got_once;
    case 0x8c040f54: goto retry;
    case 0x8c040f60: goto got;
    case 0x8c040f74: goto filled;
    case 0x8c040f84: goto called_back;
    case 0x8c040f90: goto submitted;
    case 0x8c040fb0: goto tail_copied;
    case 0x8c040fc0: goto still_enabled;
    case 0x8c040fd0: goto wait;
    case 0x8c040fd8: goto waited;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[6] == 0) {
        r[0] = kRefused;
        return f.rts();
    }
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    f.call(kDmaEnabled, fn_8c053580, 0x8c040ee8);
dma_asked:
    if (((r[8] | r[9]) & 31) != 0 || kernel::imask(ctx) != 0 || r[0] == 0) goto cpu;
    f.call(kInHandler, fn_8c042580, 0x8c040f38);
handler_asked:
    r[14] = r[0];
    r[12] = r[10] & ~31u;
    if (r[12] == 0) goto tail;
    r[4] = 1;
    if (r[14] != 0) {
        f.call(kDescAlloc, gfx_ta_desc_alloc, 0x8c040f4c);
    got_once:
        if (r[0] == 0) goto cpu;
        goto have_descriptor;
    }
retry:
    r[4] = 1;
    f.call(kDescAlloc, gfx_ta_desc_alloc, 0x8c040f60);
got:
    if (r[0] == 0) {
        f.loop_head(0x8c040f54);
        goto retry;
    }
have_descriptor:
    r[13] = r[0];
    r[4] = r[13];
    r[5] = r[8];
    r[6] = r[9];
    r[7] = r[12];
    f.call(kDescFill, fn_8c026a20, 0x8c040f74);
filled:
    if (r[11] != 0) {
        r[4] = r[13];
        r[5] = r[11];
        f.call(kDescCallback, gfx_ta_desc_set_callback, 0x8c040f84);
    }
called_back:
    r[4] = r[13];
    f.call(kDescSubmit, gfx_ta_desc_submit, 0x8c040f90);
submitted:
    f.st32(kLastUploadId, r[0]);
tail:
    if ((r[10] & 31) != 0) {
        r[4] = kTextureArea + r[8] + r[12];
        r[5] = r[9] + r[12];
        r[6] = r[10] & 31;
        f.call(0x8c040640, gfx_mem_copy, 0x8c040fb0);
    }
tail_copied:
    if (r[11] != 0 || r[14] != 0) goto finished;
    f.call(kDmaEnabled, fn_8c053580, 0x8c040fc0);
still_enabled:
    if (r[0] != 0) goto finished;
wait:
    r[4] = f.ld32(kLastUploadId);
    f.call(kTransferPending, fn_8c0260e0, 0x8c040fd8);
waited:
    if (r[0] != 257) {
        f.loop_head(0x8c040fd0);
        goto wait;
    }
    goto finished;
cpu:
    r[4] = kTextureArea + r[8];
    r[5] = r[9];
    r[6] = r[10];
    f.call(0x8c040640, gfx_mem_copy, 0x8c040f10);
cpu_copied:
    if (r[11] != 0) {
        r[4] = 0;
        f.call_reg(r[11], 0x8c040f20);
    }
done:
finished:
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Texture object memory: the render framework's set-up, then a page slot (kind 3) or a block of
// the object's size, with frame phase 3 when texture memory has run out. r8 = object, r9 = the
// allocation flags and then the result.
TAVUN_FUNCTION(fn_8c03fc10) {
    Fn f(ctx, mem, resume_pc, 0x8c03fc10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03fc10: goto entry;
    case 0x8c03fc20: goto set_up;
    case 0x8c03fc40: goto classed;
    case 0x8c03fc50:
    case 0x8c03fc68: goto allocated;
    case 0x8c03fc80: goto phased;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(kObjectSetup, fn_8c011af0, 0x8c03fc20);
set_up:
    if (r[0] != 0) goto done;
    r[9] = (f.ld32(kRenderFlags) & 0x100) != 0 ? 1 : 0;
    if ((f.ld16(r[8]) & 0xffff) == 3) {
        r[4] = r[8];
        f.call(kSlotClass, fn_8c04742e, 0x8c03fc40);
    classed:
        r[5] = r[0];
        r[4] = r[9];
        r[6] = r[8] + 28;
        f.call(0x8c040aa0, fn_8c040aa0, 0x8c03fc50);
    } else {
        r[4] = r[9];
        r[5] = f.ld32(r[8] + 20);
        r[6] = r[8] + 28;
        f.call(0x8c040960, fn_8c040960, 0x8c03fc68);
    }
allocated:
    if (r[0] != 3) goto done;
    r[9] = r[0];
    r[4] = 3;
    f.call(kFramePhase, gfx_frame_phase_dispatch, 0x8c03fc80);
phased:
    r[0] = r[9];
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Slot release by class: the class record in the frame is the stack of the release. A class
// outside 1 to 8 fills no record and finds no slot: 7. r8 = the slot offset.
TAVUN_FUNCTION(fn_8c041c40) {
    Fn f(ctx, mem, resume_pc, 0x8c041c40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041c40: goto entry;
    case 0x8c041c5a: goto filled;
    case 0x8c041c66: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[5];
    r[15] -= kClassRecordSize;
    r[5] = r[4];
    r[4] = r[15];
    f.call(kFillClass, fn_8c054320, 0x8c041c5a);
filled:
    if (r[0] == 0) {
        r[0] = 7;
        goto done;
    }
    r[4] = r[8];
    f.call(0x8c041c7a, fn_8c041c7a, 0x8c041c66);
done:
    r[15] += kClassRecordSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Slot release: r8 = offset, r9 = page, r10 = class mark, r11 = stride (multiple of 4), r12 =
// slot count, r13 = slot index.
TAVUN_FUNCTION(fn_8c041c7a) {
    Fn f(ctx, mem, resume_pc, 0x8c041c7a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041c7a: goto entry;
    case 0x8c041ca0: goto page;
    case 0x8c041cb0: goto slot;
    case 0x8c041ce0: goto still_used;
    case 0x8c041d10: goto block_freed;
    case 0x8c041d20: goto unlinked;
    case 0x8c041d2c: goto given_back;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 13; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[10] = f.stack_word(28 + kClassMark);
    r[11] = f.stack_word(28 + kStride) & ~3u;
    r[12] = f.stack_word(28 + kSlotCount);
    r[8] = r[4];
    r[9] = f.ld32(kBase + kPages);
page:
    if (r[9] == 0) {
        r[0] = 7;
        goto done;
    }
    if ((f.ld16(r[9] + kPageFlags) & kClassMask) != r[10]) goto next_page;
    r[13] = 0;
slot:
    if (r[13] < r[12]) {
        if (f.ld32(r[9] + kSlots + 4 * r[13]) != 0 && f.ld32(r[9] + kPageBase) + r[13] * r[11] == r[8]) goto found;
        r[13] += 1;
        f.loop_head(0x8c041cb0);
        goto slot;
    }
next_page:
    r[9] = f.ld32(r[9] + kPageNext);
    f.loop_head(0x8c041ca0);
    goto page;
found:
    f.st32(r[9] + kSlots + 4 * r[13], 0);
    r[13] = 0;
still_used:
    if (r[13] < r[12]) {
        if (f.ld32(r[9] + kSlots + 4 * r[13]) != 0) {
            r[0] = 0;
            goto done;
        }
        r[13] += 1;
        f.loop_head(0x8c041ce0);
        goto still_used;
    }
    r[4] = f.ld32(r[9] + kPageBase);
    f.call(0x8c041a60, fn_8c041a60, 0x8c041d10);
block_freed:
    if (r[0] != 0) goto done;
    r[4] = kBase + kPages;
    r[5] = r[9];
    f.call(0x8c041d50, fn_8c041d50, 0x8c041d20);
unlinked:
    r[4] = r[9];
    f.call(kPageGiveBack, fn_8c054448, 0x8c041d2c);
given_back:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 13; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Unlink node r5 from the singly linked list at head word r4 (links at +4); r1 walks.
TAVUN_FUNCTION(fn_8c041d50) {
    Fn f(ctx, mem, resume_pc, 0x8c041d50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041d50: goto entry;
    case 0x8c041d5c: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4]) == r[5]) {
        f.st32(r[4], f.ld32(r[5] + kPageNext));
        return f.rts();
    }
    r[1] = f.ld32(r[4]);
walk:
    if (r[1] != 0 && f.ld32(r[1] + kPageNext) != r[5]) {
        r[1] = f.ld32(r[1] + kPageNext);
        f.loop_head(0x8c041d5c);
        goto walk;
    }
    if (r[1] != 0) f.st32(r[1] + kPageNext, f.ld32(r[5] + kPageNext));
    return f.rts();
}

// Page by base: the first page of the list whose base is r4, or 0; r0 walks.
TAVUN_FUNCTION(fn_8c041ff4) {
    Fn f(ctx, mem, resume_pc, 0x8c041ff4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041ff4: goto entry;
    case 0x8c041ffa: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kBase + kPages);
walk:
    if (r[0] != 0 && f.ld32(r[0] + kPageBase) != r[4]) {
        r[0] = f.ld32(r[0] + kPageNext);
        f.loop_head(0x8c041ffa);
        goto walk;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c040ec0, fn_8c040ec0, 0x8c041060),
    TAVUN_ROW(0x8c03fc10, fn_8c03fc10, 0x8c03fcbc),
    TAVUN_ROW(0x8c041c40, fn_8c041c40, 0x8c041c7a),
    TAVUN_ROW(0x8c041c7a, fn_8c041c7a, 0x8c041d50),
    TAVUN_ROW(0x8c041d50, fn_8c041d50, 0x8c041dc0),
    TAVUN_ROW(0x8c041ff4, fn_8c041ff4, 0x8c042014),
};

}  // namespace orvex::gen
