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
constexpr u32 kWindows = 3;

// The word, record size and saved open flag of window r13 (0 A, 1 B, 2 C).
u32 window_word(Fn& f) {
    constexpr u32 kWords[] = {kWindowA, kWindowB, kWindowC};
    return kWords[f.r[13]];
}
u32 window_bytes(Fn& f) { return f.r[13] == 0 ? kWindowABytes : kWindowBcBytes; }
u32 saved_open_word(Fn& f) { return f.r[13] == 1 ? kSavedOpenB : kSavedOpenC; }

// r4 = the UI root, r5 = `event`, r6 = the re-scale callback.
void callback_args(Fn& f, u32 event) {
    f.r[4] = f.ld32(framework::kRootWord);
    f.r[5] = event;
    f.r[6] = kOnRescale;
}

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
// r13 walks the windows (0 A, 1 B, 2 C).
TAVUN_FUNCTION(fn_8c05fe70) {
    Fn f(ctx, mem, resume_pc, 0x8c05fe70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05fe70: goto entry;
    case 0x8c05fe80: goto create;
    case 0x8c05fe88: goto allocated;
    case 0x8c05fe90: goto framed;
    case 0x8c05fe98: goto created;
    case 0x8c05fea0: goto attach;
    case 0x8c05fea8: goto attached;
    case 0x8c05feb0: goto reopen;
    case 0x8c05feb8: goto reopened;
    case 0x8c05fec0: goto saved_c;
    case 0x8c05fec8: goto saved_b;
    case 0x8c05fed0: goto detach;
    case 0x8c05fed8: goto detached;
    case 0x8c05fee0: goto remove;
    case 0x8c05fee8: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    if (r[4] == 0) goto before;
    if (r[4] != 1) goto done;
    r[13] = 0;
create:
    r[4] = window_bytes(f);
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c05fe88);
allocated:
    if (r[0] == 0) {
        f.st32(window_word(f), 0);
        goto next_create;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c05fe90);
framed:
    r[5] = r[0];
    r[4] = r[14];
    if (r[13] == 0)
        f.call(0x8c05cca4, fn_8c05cca4, 0x8c05fe98);
    else if (r[13] == 1)
        f.call(0x8c05d6ba, fn_8c05d6ba, 0x8c05fe98);
    else
        f.call(0x8c05e206, fn_8c05e206, 0x8c05fe98);
created:
    f.st32(window_word(f), r[0]);
next_create:
    r[13] += 1;
    if (r[13] < kWindows) {
        f.loop_head(0x8c05fe80);
        goto create;
    }
    r[13] = 0;
attach:
    r[4] = f.ld32(window_word(f));
    f.call_reg(kAttach, 0x8c05fea8);
attached:
    r[13] += 1;
    if (r[13] < kWindows) {
        f.loop_head(0x8c05fea0);
        goto attach;
    }
    // A opens; B and C open when they were open before, else close.
    r[13] = 0;
reopen:
    r[4] = f.ld32(window_word(f));
    if (r[13] == 0 || f.ld32(saved_open_word(f)) != 0)
        f.call(0x8c016fa4, fn_8c016fa4, 0x8c05feb8);
    else
        f.call(0x8c016fae, fn_8c016fae, 0x8c05feb8);
reopened:
    r[13] += 1;
    if (r[13] < kWindows) {
        f.loop_head(0x8c05feb0);
        goto reopen;
    }
    goto done;
before:
    r[4] = f.ld32(kWindowC);
    f.call(0x8c016fc8, fn_8c016fc8, 0x8c05fec0);
saved_c:
    f.st32(kSavedOpenC, r[0]);
    r[4] = f.ld32(kWindowB);
    f.call(0x8c016fc8, fn_8c016fc8, 0x8c05fec8);
saved_b:
    f.st32(kSavedOpenB, r[0]);
    r[13] = kWindows - 1;
detach:
    r[4] = f.ld32(window_word(f));
    f.call_reg(kDetach, 0x8c05fed8);
detached:
    r[13] -= 1;
    if (s32(r[13]) >= 0) {
        f.loop_head(0x8c05fed0);
        goto detach;
    }
    r[13] = kWindows - 1;
remove:
    if (f.ld32(window_word(f)) == 0) goto removed;
    delete_args(f, f.ld32(window_word(f)));
    f.call_reg(r[1], 0x8c05fee8);
deleted:
    f.st32(window_word(f), 0);
removed:
    r[13] -= 1;
    if (s32(r[13]) >= 0) {
        f.loop_head(0x8c05fee0);
        goto remove;
    }
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// dbgmenu_start: builds A, B and C, sends each the close message and registers the re-scale
// callback for events 0 and 1. r13 walks the windows.
TAVUN_FUNCTION(fn_8c0600b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0600b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0600b4: goto entry;
    case 0x8c0600c4: goto create;
    case 0x8c0600cc: goto allocated;
    case 0x8c0600d4: goto framed;
    case 0x8c0600dc: goto created;
    case 0x8c0600e4: goto attach;
    case 0x8c0600ec: goto attached;
    case 0x8c0600f4: goto close;
    case 0x8c0600fc: goto closed;
    case 0x8c060104: goto registered_0;
    case 0x8c06010c: goto registered_1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = 0;
create:
    r[4] = window_bytes(f);
    f.call(0x8c05fe28, fn_8c05fe28, 0x8c0600cc);
allocated:
    if (r[0] == 0) {
        f.st32(window_word(f), 0);
        goto next_create;
    }
    r[14] = r[0];
    f.call_reg(kRootFrame, 0x8c0600d4);
framed:
    r[5] = r[0];
    r[4] = r[14];
    if (r[13] == 0)
        f.call(0x8c05cca4, fn_8c05cca4, 0x8c0600dc);
    else if (r[13] == 1)
        f.call(0x8c05d6ba, fn_8c05d6ba, 0x8c0600dc);
    else
        f.call(0x8c05e206, fn_8c05e206, 0x8c0600dc);
created:
    f.st32(window_word(f), r[0]);
next_create:
    r[13] += 1;
    if (r[13] < kWindows) {
        f.loop_head(0x8c0600c4);
        goto create;
    }
    r[13] = 0;
attach:
    r[4] = f.ld32(window_word(f));
    f.call_reg(kAttach, 0x8c0600ec);
attached:
    r[13] += 1;
    if (r[13] < kWindows) {
        f.loop_head(0x8c0600e4);
        goto attach;
    }
    r[13] = 0;
close:
    r[4] = f.ld32(window_word(f));
    f.call(0x8c016fae, fn_8c016fae, 0x8c0600fc);
closed:
    r[13] += 1;
    if (r[13] < kWindows) {
        f.loop_head(0x8c0600f4);
        goto close;
    }
    callback_args(f, 0);
    f.call(0x8c018c6e, fn_8c018c6e, 0x8c060104);
registered_0:
    callback_args(f, 1);
    f.call(0x8c018c6e, fn_8c018c6e, 0x8c06010c);
registered_1:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// dbgmenu_stop: unregisters the callback, then detaches and deletes C, B and A. r13 walks the
// windows down.
TAVUN_FUNCTION(fn_8c0601d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0601d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0601d0: goto entry;
    case 0x8c0601e0: goto unregistered_0;
    case 0x8c0601e8: goto unregistered_1;
    case 0x8c0601f0: goto detach;
    case 0x8c0601f8: goto detached;
    case 0x8c060200: goto remove;
    case 0x8c060208: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    callback_args(f, 0);
    f.call(0x8c018c94, fn_8c018c94, 0x8c0601e0);
unregistered_0:
    callback_args(f, 1);
    f.call(0x8c018c94, fn_8c018c94, 0x8c0601e8);
unregistered_1:
    r[13] = kWindows - 1;
detach:
    r[4] = f.ld32(window_word(f));
    f.call_reg(kDetach, 0x8c0601f8);
detached:
    r[13] -= 1;
    if (s32(r[13]) >= 0) {
        f.loop_head(0x8c0601f0);
        goto detach;
    }
    r[13] = kWindows - 1;
remove:
    if (f.ld32(window_word(f)) == 0) goto removed;
    delete_args(f, f.ld32(window_word(f)));
    f.call_reg(r[1], 0x8c060208);
deleted:
    f.st32(window_word(f), 0);
removed:
    r[13] -= 1;
    if (s32(r[13]) >= 0) {
        f.loop_head(0x8c060200);
        goto remove;
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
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
