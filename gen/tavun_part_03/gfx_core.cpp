// The graphics library's leaf routines. The copy and the clear move the widest unit that the
// OR of their addresses and count allows, 8 bytes through the pair fr0/fr1 with FPSCR.SZ
// toggled around the loop; the step counter decrements before it is tested, so a count of 0
// runs 2^32 steps, as the guest's loop would.
#include "gen/tavun_part_03/gfx_core.h"

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kPvrBase = 0xa05f8000;
void fschg(Ctx& c) { c.fpscr ^= fpu::kSz; }
// The unit's size as a shift: 3, 2, 1 or 0 for 8, 4, 2 or 1 bytes.
u32 unit_shift(u32 or_value) {
    if ((or_value & 7) == 0) return 3;
    if ((or_value & 3) == 0) return 2;
    if ((or_value & 1) == 0) return 1;
    return 0;
}
}  // namespace

// One 32-bit store of r5 at 0xa05f8000 + r4; r3 = the base, r4 = the register's address.
TAVUN_FUNCTION(gfx_pvr_write_reg) {
    Fn f(ctx, mem, resume_pc, 0x8c040700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040700: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = kPvrBase;
    r[4] += r[3];
    f.st32(r[4], r[5]);
    r[0] = 1;
    return f.rts();
}

// One 32-bit load from 0xa05f8000 + r4.
TAVUN_FUNCTION(gfx_pvr_read_reg) {
    Fn f(ctx, mem, resume_pc, 0x8c04070a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04070a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kPvrBase + r[4]);
    return f.rts();
}

// Copy in ascending order, each unit read before it is written; r6 counts the steps down and
// r0 carries the units of the narrower paths.
TAVUN_FUNCTION(gfx_mem_copy) {
    Fn f(ctx, mem, resume_pc, 0x8c040640);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040640: goto entry;
    case 0x8c040656: goto pairs;
    case 0x8c040668: goto words;
    case 0x8c040676: goto halves;
    case 0x8c040684: goto bytes;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4] | r[5] | r[6];
    switch (unit_shift(r[0])) {
    case 3:
        r[6] >>= 3;
        fschg(ctx);
        goto pairs;
    case 2: r[6] >>= 2; goto words;
    case 1: r[6] >>= 1; goto halves;
    default: goto bytes;
    }
pairs:
    f.fld(0, r[5]);
    r[5] += 8;
    r[6] -= 1;
    ctx.t = r[6] == 0;
    f.fst(0, r[4]);
    r[4] += 8;
    if (!ctx.t) {
        f.loop_head(0x8c040656);
        goto pairs;
    }
    fschg(ctx);
    return f.rts();
words:
    r[0] = f.ld32(r[5]);
    r[5] += 4;
    r[6] -= 1;
    ctx.t = r[6] == 0;
    f.st32(r[4], r[0]);
    r[4] += 4;
    if (!ctx.t) {
        f.loop_head(0x8c040668);
        goto words;
    }
    return f.rts();
halves:
    r[0] = f.ld16(r[5]);
    r[5] += 2;
    r[6] -= 1;
    ctx.t = r[6] == 0;
    f.st16(r[4], r[0]);
    r[4] += 2;
    if (!ctx.t) {
        f.loop_head(0x8c040676);
        goto halves;
    }
    return f.rts();
bytes:
    r[0] = f.ld8(r[5]);
    r[5] += 1;
    r[6] -= 1;
    ctx.t = r[6] == 0;
    f.st8(r[4], r[0]);
    r[4] += 1;
    if (!ctx.t) {
        f.loop_head(0x8c040684);
        goto bytes;
    }
    return f.rts();
}

// Clear in ascending order with the copy's unit choice; r5 counts the steps down. The 8-byte
// path stores fr0/fr1 = +0.0, the others a zero r0.
TAVUN_FUNCTION(gfx_mem_zero) {
    Fn f(ctx, mem, resume_pc, 0x8c040694);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040694: goto entry;
    case 0x8c0406b2: goto pairs;
    case 0x8c0406c4: goto words;
    case 0x8c0406d2: goto halves;
    case 0x8c0406e0: goto bytes;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4] | r[5];
    switch (unit_shift(r[0])) {
    case 3:
        r[5] >>= 3;
        ctx.fr[0] = 0.0f;
        ctx.fr[1] = 0.0f;
        fschg(ctx);
        goto pairs;
    case 2:
        r[5] >>= 2;
        r[0] = 0;
        goto words;
    case 1:
        r[5] >>= 1;
        r[0] = 0;
        goto halves;
    default:
        r[0] = 0;
        goto bytes;
    }
pairs:
    r[5] -= 1;
    ctx.t = r[5] == 0;
    f.fst(0, r[4]);
    r[4] += 8;
    if (!ctx.t) {
        f.loop_head(0x8c0406b2);
        goto pairs;
    }
    fschg(ctx);
    return f.rts();
words:
    r[5] -= 1;
    ctx.t = r[5] == 0;
    f.st32(r[4], r[0]);
    r[4] += 4;
    if (!ctx.t) {
        f.loop_head(0x8c0406c4);
        goto words;
    }
    return f.rts();
halves:
    r[5] -= 1;
    ctx.t = r[5] == 0;
    f.st16(r[4], r[0]);
    r[4] += 2;
    if (!ctx.t) {
        f.loop_head(0x8c0406d2);
        goto halves;
    }
    return f.rts();
bytes:
    r[5] -= 1;
    ctx.t = r[5] == 0;
    f.st8(r[4], r[0]);
    r[4] += 1;
    if (!ctx.t) {
        f.loop_head(0x8c0406e0);
        goto bytes;
    }
    return f.rts();
}

// The empty per-line hook: returns at once.
TAVUN_FUNCTION(fn_8c0406f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0406f8);
    switch (f.at()) {
    case 0x8c0406f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c040700, gfx_pvr_write_reg, 0x8c04070a),
    TAVUN_ROW(0x8c04070a, gfx_pvr_read_reg, 0x8c040740),
    TAVUN_ROW(0x8c040640, gfx_mem_copy, 0x8c040694),
    TAVUN_ROW(0x8c040694, gfx_mem_zero, 0x8c0406f8),
    TAVUN_ROW(0x8c0406f8, fn_8c0406f8, 0x8c040700),
};

}  // namespace orvex::gen
