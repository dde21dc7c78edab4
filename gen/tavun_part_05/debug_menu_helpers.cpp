// The debug menu's object helpers. The debug user interface's own routines are called through
// the runtime by address.
#include "gen/tavun_part_05/debug_menu_helpers.h"

#include "gen/tavun_part_00/debug_ui_title_button.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kUiAllocate = 0x8c01b82c;
constexpr u32 kUiRelease = 0x8c01647e;
constexpr u32 kUiBaseInit = 0x8c019d88;
constexpr u32 kDebugMenuClass = 0x8c116180;
constexpr u32 kClassWord = 20;

// Pushes pr and r4, reloads r4 and calls `target`; r0 is the callee's.
void forward(Fn& f, u32 target, u32 ret, bool resumed) {
    u32* r = f.r;
    if (resumed) goto returned;
    f.push(f.c.pr);
    f.push(r[4]);
    r[4] = f.ld32(r[15]);
    f.call_reg(target, ret);
returned:
    r[15] += 4;
    f.c.pr = f.pop();
}

// An empty method: r4 and r5 into a 12-byte frame that nothing reads, r0 = 0.
void empty_method(Fn& f) {
    u32* r = f.r;
    f.enter();
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    r[0] = 0;
    r[15] += 12;
}

}  // namespace

TAVUN_FUNCTION(fn_8c05c7f4) {
    Fn f(ctx, mem, resume_pc, 0x8c05c7f4);
    switch (f.at()) {
    case 0x8c05c7f4: goto entry;
    case 0x8c05c808: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, kUiAllocate, 0x8c05c808, false);
    return f.rts();
returned:
    forward(f, kUiAllocate, 0x8c05c808, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c818) {
    Fn f(ctx, mem, resume_pc, 0x8c05c818);
    switch (f.at()) {
    case 0x8c05c818: goto entry;
    case 0x8c05c826: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, kUiRelease, 0x8c05c826, false);
    return f.rts();
returned:
    forward(f, kUiRelease, 0x8c05c826, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c82e) {
    Fn f(ctx, mem, resume_pc, 0x8c05c82e);
    switch (f.at()) {
    case 0x8c05c82e: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c848) {
    Fn f(ctx, mem, resume_pc, 0x8c05c848);
    switch (f.at()) {
    case 0x8c05c848: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c85c) {
    Fn f(ctx, mem, resume_pc, 0x8c05c85c);
    switch (f.at()) {
    case 0x8c05c85c: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c870) {
    Fn f(ctx, mem, resume_pc, 0x8c05c870);
    switch (f.at()) {
    case 0x8c05c870: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c884) {
    Fn f(ctx, mem, resume_pc, 0x8c05c884);
    switch (f.at()) {
    case 0x8c05c884: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c898) {
    Fn f(ctx, mem, resume_pc, 0x8c05c898);
    switch (f.at()) {
    case 0x8c05c898: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c8ac) {
    Fn f(ctx, mem, resume_pc, 0x8c05c8ac);
    switch (f.at()) {
    case 0x8c05c8ac: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c8c0) {
    Fn f(ctx, mem, resume_pc, 0x8c05c8c0);
    switch (f.at()) {
    case 0x8c05c8c0: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c8d4) {
    Fn f(ctx, mem, resume_pc, 0x8c05c8d4);
    switch (f.at()) {
    case 0x8c05c8d4: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c8e8) {
    Fn f(ctx, mem, resume_pc, 0x8c05c8e8);
    switch (f.at()) {
    case 0x8c05c8e8: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c8fc) {
    Fn f(ctx, mem, resume_pc, 0x8c05c8fc);
    switch (f.at()) {
    case 0x8c05c8fc: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c910) {
    Fn f(ctx, mem, resume_pc, 0x8c05c910);
    switch (f.at()) {
    case 0x8c05c910: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c924) {
    Fn f(ctx, mem, resume_pc, 0x8c05c924);
    switch (f.at()) {
    case 0x8c05c924: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c938) {
    Fn f(ctx, mem, resume_pc, 0x8c05c938);
    switch (f.at()) {
    case 0x8c05c938: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c94c) {
    Fn f(ctx, mem, resume_pc, 0x8c05c94c);
    switch (f.at()) {
    case 0x8c05c94c: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c960) {
    Fn f(ctx, mem, resume_pc, 0x8c05c960);
    switch (f.at()) {
    case 0x8c05c960: goto entry;
    default: return f.miss();
    }
entry:
    empty_method(f);
    return f.rts();
}

// The object rides on the stack across the call and comes back as r0.
TAVUN_FUNCTION(fn_8c05c974) {
    Fn f(ctx, mem, resume_pc, 0x8c05c974);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05c974: goto entry;
    case 0x8c05c984: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call(kUiBaseInit, fn_8c019d88, 0x8c05c984);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c994) {
    Fn f(ctx, mem, resume_pc, 0x8c05c994);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05c994: goto entry;
    case 0x8c05c9a8: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.st32(r[4] + kClassWord, kDebugMenuClass);
    f.call(0x8c05c974, fn_8c05c974, 0x8c05c9a8);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05c7f4, fn_8c05c7f4, 0x8c05c818),
    TAVUN_ROW(0x8c05c818, fn_8c05c818, 0x8c05c82e),
    TAVUN_ROW(0x8c05c82e, fn_8c05c82e, 0x8c05c848),
    TAVUN_ROW(0x8c05c848, fn_8c05c848, 0x8c05c85c),
    TAVUN_ROW(0x8c05c85c, fn_8c05c85c, 0x8c05c870),
    TAVUN_ROW(0x8c05c870, fn_8c05c870, 0x8c05c884),
    TAVUN_ROW(0x8c05c884, fn_8c05c884, 0x8c05c898),
    TAVUN_ROW(0x8c05c898, fn_8c05c898, 0x8c05c8ac),
    TAVUN_ROW(0x8c05c8ac, fn_8c05c8ac, 0x8c05c8c0),
    TAVUN_ROW(0x8c05c8c0, fn_8c05c8c0, 0x8c05c8d4),
    TAVUN_ROW(0x8c05c8d4, fn_8c05c8d4, 0x8c05c8e8),
    TAVUN_ROW(0x8c05c8e8, fn_8c05c8e8, 0x8c05c8fc),
    TAVUN_ROW(0x8c05c8fc, fn_8c05c8fc, 0x8c05c910),
    TAVUN_ROW(0x8c05c910, fn_8c05c910, 0x8c05c924),
    TAVUN_ROW(0x8c05c924, fn_8c05c924, 0x8c05c938),
    TAVUN_ROW(0x8c05c938, fn_8c05c938, 0x8c05c94c),
    TAVUN_ROW(0x8c05c94c, fn_8c05c94c, 0x8c05c960),
    TAVUN_ROW(0x8c05c960, fn_8c05c960, 0x8c05c974),
    TAVUN_ROW(0x8c05c974, fn_8c05c974, 0x8c05c994),
    TAVUN_ROW(0x8c05c994, fn_8c05c994, 0x8c05c9b2),
};

}  // namespace orvex::gen
