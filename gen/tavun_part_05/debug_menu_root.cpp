// The debug menu's root. Framework routines not translated yet are called by address.
#include "gen/tavun_part_05/debug_menu_root.h"

#include "gen/tavun_part_00/debug_ui_hooks.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "gen/tavun_part_05/flag_switch_window.h"
#include "gen/tavun_part_05/debug_window_methods.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace debug_window;

namespace {

constexpr u32 kOnRescale = 0x8c05fe70;

}  // namespace

// dbgmenu_alloc: a block of the debug UI pool, or 0.
TAVUN_FUNCTION(fn_8c05fe28) {
    Fn f(ctx, mem, resume_pc, 0x8c05fe28);
    switch (f.at()) {
    case 0x8c05fe28: goto entry;
    case 0x8c05fe34: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call_reg(kUiAllocate, 0x8c05fe34);
allocated:
    ctx.pr = f.pop();
    return f.rts();
}

// dbgmenu_heap_alloc: a block of the guest heap, or 0.
TAVUN_FUNCTION(fn_8c05fe46) {
    Fn f(ctx, mem, resume_pc, 0x8c05fe46);
    switch (f.at()) {
    case 0x8c05fe46: goto entry;
    case 0x8c05fe52: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c02193a, fn_8c02193a, 0x8c05fe52);
allocated:
    ctx.pr = f.pop();
    return f.rts();
}

// dbgmenu_on_rescale: event 0 saves the open flags of C and B, detaches and deletes the three
// windows; event 1 builds them anew, opens A and reopens B and C as saved; other events nothing.
TAVUN_FUNCTION(fn_8c05fe70) {
    Fn f(ctx, mem, resume_pc, 0x8c05fe70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05fe70: goto entry;
    case 0x8c05fe80: goto r1;
    case 0x8c05fe88: goto r2;
    case 0x8c05fe90: goto r3;
    case 0x8c05fe98: goto r4;
    case 0x8c05fea0: goto r5;
    case 0x8c05fea8: goto r6;
    case 0x8c05feb0: goto r7;
    case 0x8c05feb8: goto r8;
    case 0x8c05fec0: goto r9;
    case 0x8c05fec8: goto r10;
    case 0x8c05fed0: goto r11;
    case 0x8c05fed8: goto r12;
    case 0x8c05fee0: goto r13;
    case 0x8c05fee8: goto r14;
    case 0x8c05fef0: goto r15;
    case 0x8c05fef8: goto r16;
    case 0x8c05ff00: goto r17;
    case 0x8c05ff08: goto r18;
    case 0x8c05ff10: goto r19;
    case 0x8c05ff18: goto r20;
    case 0x8c05ff20: goto r21;
    case 0x8c05ff28: goto r22;
    case 0x8c05ff30: goto r23;
    case 0x8c05ff38: goto r24;
    case 0x8c05ff40: goto r25;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (r[4] == 0) goto before;
    if (r[4] != 1) goto done;
    r[4] = kWindowABytes;
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c05fe80);
r1:
    if (r[0] == 0) {
        f.st32(kWindowA, 0);
        goto skip_A_8c05fe70;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c05fe88);
r2:
    r[5] = r[0];
    r[4] = r[14];
    f.call(0x8c05cca4, fn_8c05cca4, 0x8c05fe90);
r3:
    f.st32(kWindowA, r[0]);
skip_A_8c05fe70:
    r[4] = kWindowBcBytes;
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c05fe98);
r4:
    if (r[0] == 0) {
        f.st32(kWindowB, 0);
        goto skip_B_8c05fe70;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c05fea0);
r5:
    r[5] = r[0];
    r[4] = r[14];
    f.call(0x8c05d6ba, fn_8c05d6ba, 0x8c05fea8);
r6:
    f.st32(kWindowB, r[0]);
skip_B_8c05fe70:
    r[4] = kWindowBcBytes;
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c05feb0);
r7:
    if (r[0] == 0) {
        f.st32(kWindowC, 0);
        goto skip_C_8c05fe70;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c05feb8);
r8:
    r[5] = r[0];
    r[4] = r[14];
    f.call(0x8c05e206, fn_8c05e206, 0x8c05fec0);
r9:
    f.st32(kWindowC, r[0]);
skip_C_8c05fe70:
    r[4] = f.ld32(kWindowA);
    f.call_reg(kAttach, 0x8c05fec8);
r10:
    r[4] = f.ld32(kWindowB);
    f.call_reg(kAttach, 0x8c05fed0);
r11:
    r[4] = f.ld32(kWindowC);
    f.call_reg(kAttach, 0x8c05fed8);
r12:
    r[4] = f.ld32(kWindowA);
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c05fee0);
r13:
    r[4] = f.ld32(kWindowB);
    if (f.ld32(kSavedOpenB) == 0) goto close_B;
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c05fee8);
r14:
    goto shown_B;
close_B:
    f.call(0x8c016fae, fn_8c016fae, 0x8c05fef0);
r15:
shown_B:
    r[4] = f.ld32(kWindowC);
    if (f.ld32(kSavedOpenC) == 0) goto close_C;
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c05fef8);
r16:
    goto shown_C;
close_C:
    f.call(0x8c016fae, fn_8c016fae, 0x8c05ff00);
r17:
shown_C:
    goto done;
before:
    r[4] = f.ld32(kWindowC);
    f.call(0x8c016fc8, fn_8c016fc8, 0x8c05ff08);
r18:
    f.st32(kSavedOpenC, r[0]);
    r[4] = f.ld32(kWindowB);
    f.call(0x8c016fc8, fn_8c016fc8, 0x8c05ff10);
r19:
    f.st32(kSavedOpenB, r[0]);
    r[4] = f.ld32(kWindowC);
    f.call_reg(kDetach, 0x8c05ff18);
r20:
    r[4] = f.ld32(kWindowB);
    f.call_reg(kDetach, 0x8c05ff20);
r21:
    r[4] = f.ld32(kWindowA);
    f.call_reg(kDetach, 0x8c05ff28);
r22:
    if (f.ld32(kWindowC) == 0) goto deleted_C;
    delete_args(f, f.ld32(kWindowC));
    f.call_reg(r[1], 0x8c05ff30);
r23:
    f.st32(kWindowC, 0);
deleted_C:
    if (f.ld32(kWindowB) == 0) goto deleted_B;
    delete_args(f, f.ld32(kWindowB));
    f.call_reg(r[1], 0x8c05ff38);
r24:
    f.st32(kWindowB, 0);
deleted_B:
    if (f.ld32(kWindowA) == 0) goto deleted_A;
    delete_args(f, f.ld32(kWindowA));
    f.call_reg(r[1], 0x8c05ff40);
r25:
    f.st32(kWindowA, 0);
deleted_A:
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// dbgmenu_start: builds A, B and C closed and registers the re-scale callback for events 0
// and 1.
TAVUN_FUNCTION(fn_8c0600b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0600b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0600b4: goto entry;
    case 0x8c0600c4: goto r1;
    case 0x8c0600cc: goto r2;
    case 0x8c0600d4: goto r3;
    case 0x8c0600dc: goto r4;
    case 0x8c0600e4: goto r5;
    case 0x8c0600ec: goto r6;
    case 0x8c0600f4: goto r7;
    case 0x8c0600fc: goto r8;
    case 0x8c060104: goto r9;
    case 0x8c06010c: goto r10;
    case 0x8c060114: goto r11;
    case 0x8c06011c: goto r12;
    case 0x8c060124: goto r13;
    case 0x8c06012c: goto r14;
    case 0x8c060134: goto r15;
    case 0x8c06013c: goto r16;
    case 0x8c060144: goto r17;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = kWindowABytes;
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c0600c4);
r1:
    if (r[0] == 0) {
        f.st32(kWindowA, 0);
        goto skip_A_8c0600b4;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c0600cc);
r2:
    r[5] = r[0];
    r[4] = r[14];
    f.call(0x8c05cca4, fn_8c05cca4, 0x8c0600d4);
r3:
    f.st32(kWindowA, r[0]);
skip_A_8c0600b4:
    r[4] = kWindowBcBytes;
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c0600dc);
r4:
    if (r[0] == 0) {
        f.st32(kWindowB, 0);
        goto skip_B_8c0600b4;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c0600e4);
r5:
    r[5] = r[0];
    r[4] = r[14];
    f.call(0x8c05d6ba, fn_8c05d6ba, 0x8c0600ec);
r6:
    f.st32(kWindowB, r[0]);
skip_B_8c0600b4:
    r[4] = kWindowBcBytes;
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c0600f4);
r7:
    if (r[0] == 0) {
        f.st32(kWindowC, 0);
        goto skip_C_8c0600b4;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c0600fc);
r8:
    r[5] = r[0];
    r[4] = r[14];
    f.call(0x8c05e206, fn_8c05e206, 0x8c060104);
r9:
    f.st32(kWindowC, r[0]);
skip_C_8c0600b4:
    r[4] = f.ld32(kWindowA);
    f.call_reg(kAttach, 0x8c06010c);
r10:
    r[4] = f.ld32(kWindowB);
    f.call_reg(kAttach, 0x8c060114);
r11:
    r[4] = f.ld32(kWindowC);
    f.call_reg(kAttach, 0x8c06011c);
r12:
    r[4] = f.ld32(kWindowA);
    f.call(0x8c016fae, fn_8c016fae, 0x8c060124);
r13:
    r[4] = f.ld32(kWindowB);
    f.call(0x8c016fae, fn_8c016fae, 0x8c06012c);
r14:
    r[4] = f.ld32(kWindowC);
    f.call(0x8c016fae, fn_8c016fae, 0x8c060134);
r15:
    r[4] = f.ld32(framework::kRootWord);
    r[5] = 0;
    r[6] = kOnRescale;
    f.call(0x8c018c6e, fn_8c018c6e, 0x8c06013c);
r16:
    r[4] = f.ld32(framework::kRootWord);
    r[5] = 1;
    r[6] = kOnRescale;
    f.call(0x8c018c6e, fn_8c018c6e, 0x8c060144);
r17:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// dbgmenu_stop: unregisters the callback, then detaches and deletes C, B and A.
TAVUN_FUNCTION(fn_8c0601d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0601d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0601d0: goto entry;
    case 0x8c0601e0: goto r1;
    case 0x8c0601e8: goto r2;
    case 0x8c0601f0: goto r3;
    case 0x8c0601f8: goto r4;
    case 0x8c060200: goto r5;
    case 0x8c060208: goto r6;
    case 0x8c060210: goto r7;
    case 0x8c060218: goto r8;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = f.ld32(framework::kRootWord);
    r[5] = 0;
    r[6] = kOnRescale;
    f.call(0x8c018c94, fn_8c018c94, 0x8c0601e0);
r1:
    r[4] = f.ld32(framework::kRootWord);
    r[5] = 1;
    r[6] = kOnRescale;
    f.call(0x8c018c94, fn_8c018c94, 0x8c0601e8);
r2:
    r[4] = f.ld32(kWindowC);
    f.call_reg(kDetach, 0x8c0601f0);
r3:
    r[4] = f.ld32(kWindowB);
    f.call_reg(kDetach, 0x8c0601f8);
r4:
    r[4] = f.ld32(kWindowA);
    f.call_reg(kDetach, 0x8c060200);
r5:
    if (f.ld32(kWindowC) == 0) goto deleted_C;
    delete_args(f, f.ld32(kWindowC));
    f.call_reg(r[1], 0x8c060208);
r6:
    f.st32(kWindowC, 0);
deleted_C:
    if (f.ld32(kWindowB) == 0) goto deleted_B;
    delete_args(f, f.ld32(kWindowB));
    f.call_reg(r[1], 0x8c060210);
r7:
    f.st32(kWindowB, 0);
deleted_B:
    if (f.ld32(kWindowA) == 0) goto deleted_A;
    delete_args(f, f.ld32(kWindowA));
    f.call_reg(r[1], 0x8c060218);
r8:
    f.st32(kWindowA, 0);
deleted_A:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05fe28, fn_8c05fe28, 0x8c05fe46),
    TAVUN_ROW(0x8c05fe46, fn_8c05fe46, 0x8c05fe70),
    TAVUN_ROW(0x8c05fe70, fn_8c05fe70, 0x8c0600b4),
    TAVUN_ROW(0x8c0600b4, fn_8c0600b4, 0x8c0601d0),
    TAVUN_ROW(0x8c0601d0, fn_8c0601d0, 0x8c0602dc),
};

}  // namespace orvex::gen
