// The game's hooks into the board menus. Hook handlers have the form of menu handlers: their r0
// is the hooked routine's ("run again"), or 0 when the slot is empty.
#include "gen/tavun_part_15/menu_hooks.h"

#include "gen/menu_pattern.h"
#include "gen/records/board.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace mb = board_menus::menu_block;
namespace hm = board_menus::hook_menu;
}  // namespace

// coin_list_mode = the low byte of r4 when it is 0 or 1; r0 = that byte, sign-extended.
TAVUN_FUNCTION(fn_8c0fb55c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb55c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb55c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = u32(s32(s8(r[4])));
    if (r[0] == 0 || r[0] == 1) f.st8(mb::kCoinListMode, r[0]);
    return f.rts();
}

// hook_menu_enable[r4] = r5, unchecked.
TAVUN_FUNCTION(fn_8c0fb590) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb590);
    switch (f.at()) {
    case 0x8c0fb590: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(hm::kEnable + 4 * f.r[4], f.r[5]);
    return f.rts();
}

// Hook menu entry 1 on.
TAVUN_FUNCTION(fn_8c0fb5a6) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb5a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb5a6: goto entry;
    case 0x8c0fb5b4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 1;
    r[5] = 1;
    f.call(0x8c0fb590, fn_8c0fb590, 0x8c0fb5b4);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Hook menu entry 1 off.
TAVUN_FUNCTION(fn_8c0fb5bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb5bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb5bc: goto entry;
    case 0x8c0fb5ca: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 1;
    r[5] = 0;
    f.call(0x8c0fb590, fn_8c0fb590, 0x8c0fb5ca);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Handler: menu_hook_b's routine, or r0 = 0 when the slot is empty.
TAVUN_FUNCTION(fn_8c0fb5e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb5e0);
    switch (f.at()) {
    case 0x8c0fb5e0: goto entry;
    case 0x8c0fb5f4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (!call_hook(f, mb::kHookB, 0x8c0fb5f4)) f.r[0] = 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// menu_hook_b = r4; registering it enables entry 2 of the hook menu.
TAVUN_FUNCTION(fn_8c0fb608) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb608);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb608: goto entry;
    case 0x8c0fb61a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(mb::kHookB, r[4]);
    r[4] = 2;
    r[5] = 1;
    f.call(0x8c0fb590, fn_8c0fb590, 0x8c0fb61a);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Handler: menu_hook_c's routine, or r0 = 0 when the slot is empty.
TAVUN_FUNCTION(fn_8c0fb624) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb624);
    switch (f.at()) {
    case 0x8c0fb624: goto entry;
    case 0x8c0fb638: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (!call_hook(f, mb::kHookC, 0x8c0fb638)) f.r[0] = 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The five hook slots = 0; r0 = 0. The enable words and the list mode stay.
TAVUN_FUNCTION(fn_8c0fb668) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb668);
    switch (f.at()) {
    case 0x8c0fb668: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(mb::kHookB, 0);
    f.st32(mb::kClearHook, 0);
    f.st32(mb::kHookC, 0);
    f.st32(mb::kHookA, 0);
    f.st32(mb::kClockHook, 0);
    f.r[0] = 0;
    return f.rts();
}

// Runs clear_hook's routine when the slot is set; with the slot empty r0 stays as it was.
TAVUN_FUNCTION(fn_8c0fbb48) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbb48);
    switch (f.at()) {
    case 0x8c0fbb48: goto entry;
    case 0x8c0fbb5a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    call_hook(f, mb::kClearHook, 0x8c0fbb5a);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// clear_hook = r4; r0 = r4.
TAVUN_FUNCTION(fn_8c0fbb64) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbb64);
    switch (f.at()) {
    case 0x8c0fbb64: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(mb::kClearHook, f.r[4]);
    f.r[0] = f.r[4];
    return f.rts();
}

// Handler: menu_hook_a's routine, or r0 = 0 when the slot is empty.
TAVUN_FUNCTION(fn_8c0f9e7c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9e7c);
    switch (f.at()) {
    case 0x8c0f9e7c: goto entry;
    case 0x8c0f9e90: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (!call_hook(f, mb::kHookA, 0x8c0f9e90)) f.r[0] = 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// menu_hook_a = r4.
TAVUN_FUNCTION(fn_8c0f9ea4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9ea4);
    switch (f.at()) {
    case 0x8c0f9ea4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(mb::kHookA, f.r[4]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0f9e7c, fn_8c0f9e7c, 0x8c0f9ea4),
    TAVUN_ROW(0x8c0f9ea4, fn_8c0f9ea4, 0x8c0f9eb8),
    TAVUN_ROW(0x8c0fb55c, fn_8c0fb55c, 0x8c0fb590),
    TAVUN_ROW(0x8c0fb590, fn_8c0fb590, 0x8c0fb5a6),
    TAVUN_ROW(0x8c0fb5a6, fn_8c0fb5a6, 0x8c0fb5bc),
    TAVUN_ROW(0x8c0fb5bc, fn_8c0fb5bc, 0x8c0fb5e0),
    TAVUN_ROW(0x8c0fb5e0, fn_8c0fb5e0, 0x8c0fb608),
    TAVUN_ROW(0x8c0fb608, fn_8c0fb608, 0x8c0fb624),
    TAVUN_ROW(0x8c0fb624, fn_8c0fb624, 0x8c0fb668),
    TAVUN_ROW(0x8c0fb668, fn_8c0fb668, 0x8c0fb68a),
    TAVUN_ROW(0x8c0fbb48, fn_8c0fbb48, 0x8c0fbb64),
    TAVUN_ROW(0x8c0fbb64, fn_8c0fbb64, 0x8c0fbb74),
};

}  // namespace orvex::gen
