// The game's switches of the board main menu: row enable words, the hook row and its handler,
// and the slot layouts the coin settings pages may offer.
#include "gen/tavun_part_14/main_menu_hooks.h"

#include "gen/menu_pattern.h"
#include "gen/records/board.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace mm = board_menus::main_menu;
namespace se = board_io::settings;
}  // namespace

// Handler: main_menu_hook's routine, or r0 = 0 when the slot is empty.
TAVUN_FUNCTION(fn_8c0f9954) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9954);
    switch (f.at()) {
    case 0x8c0f9954: goto entry;
    case 0x8c0f9968: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (!call_hook(f, mm::kHook, 0x8c0f9968)) f.r[0] = 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// main_menu_enable[r4] = r5, unchecked.
TAVUN_FUNCTION(fn_8c0f9986) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9986);
    switch (f.at()) {
    case 0x8c0f9986: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(mm::kEnable + 4 * f.r[4], f.r[5]);
    return f.rts();
}

// main_menu_hook = r4; registering it (even 0) enables row 5.
TAVUN_FUNCTION(fn_8c0f99a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f99a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f99a0: goto entry;
    case 0x8c0f99b2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(mm::kHook, r[4]);
    r[4] = 5;
    r[5] = 1;
    f.call(0x8c0f9986, fn_8c0f9986, 0x8c0f99b2);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Main menu row 1 on.
TAVUN_FUNCTION(fn_8c0f99bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f99bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f99bc: goto entry;
    case 0x8c0f99ca: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 1;
    r[5] = 1;
    f.call(0x8c0f9986, fn_8c0f9986, 0x8c0f99ca);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Main menu row 1 off.
TAVUN_FUNCTION(fn_8c0f99d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f99d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f99d0: goto entry;
    case 0x8c0f99dc: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 1;
    r[5] = 0;
    f.call(0x8c0f9986, fn_8c0f9986, 0x8c0f99dc);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// slot_layout_mask from the list at r15 (count word, then one value word each, low bytes): bit
// v per value v; a value above 2 leaves mask 3 and returns -2. The record is not saved. r2 = the
// record, r3 = the count, r1 = i, r6 = the next value word's address.
TAVUN_FUNCTION(fn_8c0f9dac) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9dac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f9dac: goto entry;
    case 0x8c0f9db6: goto have_record;
    case 0x8c0f9dc4: goto next_value;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f8464, fn_8c0f8464, 0x8c0f9db6);
have_record:
    r[2] = r[0];
    f.st8(r[2] + se::kLayoutMask, 0);
    r[3] = f.ld8(r[15] + 4) & 0xff;
    r[6] = r[15] + 8;
    r[1] = 0;
next_value:
    if (s32(s16(r[1])) >= s32(r[3])) {
        r[0] = 0;
        goto done;
    }
    r[7] = f.ld8(r[6]) & 0xff;
    if (r[7] > 2) {
        f.st8(r[2] + se::kLayoutMask, 3);
        r[0] = u32(-2);
        goto done;
    }
    f.st8(r[2] + se::kLayoutMask, f.ld8(r[2] + se::kLayoutMask) | (1u << r[7]));
    r[6] += 4;
    r[1] += 1;
    f.loop_head(0x8c0f9dc4);
    goto next_value;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f9954, fn_8c0f9954, 0x8c0f9986),
    TAVUN_ROW(0x8c0f9986, fn_8c0f9986, 0x8c0f99a0),
    TAVUN_ROW(0x8c0f99a0, fn_8c0f99a0, 0x8c0f99bc),
    TAVUN_ROW(0x8c0f99bc, fn_8c0f99bc, 0x8c0f99d0),
    TAVUN_ROW(0x8c0f99d0, fn_8c0f99d0, 0x8c0f99e0),
    TAVUN_ROW(0x8c0f9dac, fn_8c0f9dac, 0x8c0f9e7c),
};

}  // namespace orvex::gen
