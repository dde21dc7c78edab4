// Window C of the debug menu (sound RAM map): its class methods apart from the drawing. Framework
// routines not translated yet are called by address.
#include "gen/tavun_part_05/sound_ram_window.h"

#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace debug_window;

// The block goes back to the debug UI pool; r0 is the release routine's.
TAVUN_FUNCTION(fn_8c05df9c) {
    Fn f(ctx, mem, resume_pc, 0x8c05df9c);
    switch (f.at()) {
    case 0x8c05df9c: goto entry;
    case 0x8c05dfa4: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c01647e, fn_8c01647e, 0x8c05dfa4);
released:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05dfb2) {
    Fn f(ctx, mem, resume_pc, 0x8c05dfb2);
    switch (f.at()) {
    case 0x8c05dfb2: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05dfcc) {
    Fn f(ctx, mem, resume_pc, 0x8c05dfcc);
    switch (f.at()) {
    case 0x8c05dfcc: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05dfe0) {
    Fn f(ctx, mem, resume_pc, 0x8c05dfe0);
    switch (f.at()) {
    case 0x8c05dfe0: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05dff4) {
    Fn f(ctx, mem, resume_pc, 0x8c05dff4);
    switch (f.at()) {
    case 0x8c05dff4: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e008) {
    Fn f(ctx, mem, resume_pc, 0x8c05e008);
    switch (f.at()) {
    case 0x8c05e008: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e01c) {
    Fn f(ctx, mem, resume_pc, 0x8c05e01c);
    switch (f.at()) {
    case 0x8c05e01c: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e030) {
    Fn f(ctx, mem, resume_pc, 0x8c05e030);
    switch (f.at()) {
    case 0x8c05e030: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e044) {
    Fn f(ctx, mem, resume_pc, 0x8c05e044);
    switch (f.at()) {
    case 0x8c05e044: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e058) {
    Fn f(ctx, mem, resume_pc, 0x8c05e058);
    switch (f.at()) {
    case 0x8c05e058: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e06c) {
    Fn f(ctx, mem, resume_pc, 0x8c05e06c);
    switch (f.at()) {
    case 0x8c05e06c: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e080) {
    Fn f(ctx, mem, resume_pc, 0x8c05e080);
    switch (f.at()) {
    case 0x8c05e080: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e094) {
    Fn f(ctx, mem, resume_pc, 0x8c05e094);
    switch (f.at()) {
    case 0x8c05e094: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e0a8) {
    Fn f(ctx, mem, resume_pc, 0x8c05e0a8);
    switch (f.at()) {
    case 0x8c05e0a8: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e0bc) {
    Fn f(ctx, mem, resume_pc, 0x8c05e0bc);
    switch (f.at()) {
    case 0x8c05e0bc: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e0d0) {
    Fn f(ctx, mem, resume_pc, 0x8c05e0d0);
    switch (f.at()) {
    case 0x8c05e0d0: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

// The object rides on the stack across the framework's initialisation and comes back as r0.
TAVUN_FUNCTION(fn_8c05e0e4) {
    Fn f(ctx, mem, resume_pc, 0x8c05e0e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e0e4: goto entry;
    case 0x8c05e0ec: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call_reg(kUiBaseInit, 0x8c05e0ec);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05e108) {
    Fn f(ctx, mem, resume_pc, 0x8c05e108);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e108: goto entry;
    case 0x8c05e114: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.st32(r[4] + kClassWord, kClassC);
    f.call(0x8c05e0e4, fn_8c05e0e4, 0x8c05e114);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Window construction, title, frame style, placement at (30, 20) with the scaled size, then
// the menu-bar entry; r0 = this. Frame: r14, pr, then the placement rectangle at r15 and the
// entry record at r15 + 16.
TAVUN_FUNCTION(fn_8c05e134) {
    Fn f(ctx, mem, resume_pc, 0x8c05e134);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e134: goto entry;
    case 0x8c05e144: goto constructed;
    case 0x8c05e154: goto copied;
    case 0x8c05e164: goto titled;
    case 0x8c05e174: goto styled;
    case 0x8c05e194: goto placed;
    case 0x8c05e1a4: goto entered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kBuildFrame;
    r[14] = r[4];
    f.call_reg(kWindowConstruct, 0x8c05e144);
constructed:
    r[0] = kEntryBytes;
    r[1] = r[15] + kEntryOffset;
    r[2] = kTemplateC;
    f.call(kMovmemWords, libc_movmem_words, 0x8c05e154);
copied:
    r[4] = r[14];
    r[5] = kTitleC;
    f.call_reg(kSetText, 0x8c05e164);
titled:
    r[4] = r[14];
    r[5] = kFrameStyle;
    f.call_reg(kSetFrameStyle, 0x8c05e174);
styled:
    f.st32(r[15], 30);
    f.st32(r[15] + 4, 20);
    scaled_size(f, kK5, kK6);
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c016f00, fn_8c016f00, 0x8c05e194);
placed:
    f.st32(r[15] + kEntryOffset + kEntryWindow, r[14]);
    r[4] = r[15] + kEntryOffset;
    f.call_reg(kAddMenuEntry, 0x8c05e1a4);
entered:
    f.st32(r[14] + kMenuEntry, r[0]);
    r[0] = r[14];
    r[15] += kBuildFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// class_word, then the build; r0 = this (the build's).
TAVUN_FUNCTION(fn_8c05e206) {
    Fn f(ctx, mem, resume_pc, 0x8c05e206);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e206: goto entry;
    case 0x8c05e212: goto built;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + kClassWord, kClassC);
    f.call(0x8c05e134, fn_8c05e134, 0x8c05e212);
built:
    ctx.pr = f.pop();
    return f.rts();
}

// The menu entry leaves the menu bar (menu_entry is kept), then the framework's teardown.
TAVUN_FUNCTION(fn_8c05e238) {
    Fn f(ctx, mem, resume_pc, 0x8c05e238);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e238: goto entry;
    case 0x8c05e244: goto removed;
    case 0x8c05e24c: goto torn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kMenuEntry);
    f.call_reg(kRemoveMenuEntry, 0x8c05e244);
removed:
    r[4] = r[14];
    f.call_reg(kWindowTeardown, 0x8c05e24c);
torn:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The teardown, then the block back to the pool when the whole word r5 is not 0; r0 = this.
TAVUN_FUNCTION(fn_8c05e264) {
    Fn f(ctx, mem, resume_pc, 0x8c05e264);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e264: goto entry;
    case 0x8c05e270: goto torn;
    case 0x8c05e27c: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c05e238, fn_8c05e238, 0x8c05e270);
torn:
    if (r[13] == 0) goto freed;
    r[4] = r[14];
    f.call(0x8c05df9c, fn_8c05df9c, 0x8c05e27c);
freed:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The teardown without freeing; r0 = this.
TAVUN_FUNCTION(fn_8c05e290) {
    Fn f(ctx, mem, resume_pc, 0x8c05e290);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e290: goto entry;
    case 0x8c05e29a: goto torn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c05e238, fn_8c05e238, 0x8c05e29a);
torn:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Shown: a message for this window sets its entry's mark to kMarkOpen; r0 = 0.
TAVUN_FUNCTION(fn_8c05fd20) {
    Fn f(ctx, mem, resume_pc, 0x8c05fd20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05fd20: goto entry;
    case 0x8c05fd34: goto marked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(r[5] + framework::kMsgTarget) != r[4]) goto marked;
    r[4] = f.ld32(r[4] + kMenuEntry);
    r[5] = kMarkOpen;
    f.call_reg(kSetMark, 0x8c05fd34);
marked:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Hidden: a message for this window sets its entry's mark to kMarkClosed; r0 = 0.
TAVUN_FUNCTION(fn_8c05fd58) {
    Fn f(ctx, mem, resume_pc, 0x8c05fd58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05fd58: goto entry;
    case 0x8c05fd6c: goto marked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(r[5] + framework::kMsgTarget) != r[4]) goto marked;
    r[4] = f.ld32(r[4] + kMenuEntry);
    r[5] = kMarkClosed;
    f.call_reg(kSetMark, 0x8c05fd6c);
marked:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// A message from the window's own menu entry opens a closed window (then activates and raises
// it) or closes an open one; r0 = 0.
TAVUN_FUNCTION(fn_8c05fd90) {
    Fn f(ctx, mem, resume_pc, 0x8c05fd90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05fd90: goto entry;
    case 0x8c05fdb0: goto opened;
    case 0x8c05fdb8: goto activated;
    case 0x8c05fdc0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[5] + framework::kMsgTarget) != f.ld32(r[14] + kMenuEntry)) goto done;
    r[4] = r[14];
    if (f.ld32(r[14] + kOpenFlag) != 0) {
        f.call(0x8c016fae, fn_8c016fae, 0x8c05fdc0);
        goto done;
    }
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c05fdb0);
opened:
    r[4] = r[14];
    f.call_reg(kActivate, 0x8c05fdb8);
activated:
    r[4] = r[14];
    f.call_reg(kBringToFront, 0x8c05fdc0);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Bit 0x400 of the input record's word +4 closes the window; r0 is left as it is.
TAVUN_FUNCTION(fn_8c05fe00) {
    Fn f(ctx, mem, resume_pc, 0x8c05fe00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05fe00: goto entry;
    case 0x8c05fe10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld32(r[5] + framework::kMsgCode) & kInputClose) == 0) goto done;
    f.call(0x8c016fae, fn_8c016fae, 0x8c05fe10);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05df9c, fn_8c05df9c, 0x8c05dfb2),
    TAVUN_ROW(0x8c05dfb2, fn_8c05dfb2, 0x8c05dfcc),
    TAVUN_ROW(0x8c05dfcc, fn_8c05dfcc, 0x8c05dfe0),
    TAVUN_ROW(0x8c05dfe0, fn_8c05dfe0, 0x8c05dff4),
    TAVUN_ROW(0x8c05dff4, fn_8c05dff4, 0x8c05e008),
    TAVUN_ROW(0x8c05e008, fn_8c05e008, 0x8c05e01c),
    TAVUN_ROW(0x8c05e01c, fn_8c05e01c, 0x8c05e030),
    TAVUN_ROW(0x8c05e030, fn_8c05e030, 0x8c05e044),
    TAVUN_ROW(0x8c05e044, fn_8c05e044, 0x8c05e058),
    TAVUN_ROW(0x8c05e058, fn_8c05e058, 0x8c05e06c),
    TAVUN_ROW(0x8c05e06c, fn_8c05e06c, 0x8c05e080),
    TAVUN_ROW(0x8c05e080, fn_8c05e080, 0x8c05e094),
    TAVUN_ROW(0x8c05e094, fn_8c05e094, 0x8c05e0a8),
    TAVUN_ROW(0x8c05e0a8, fn_8c05e0a8, 0x8c05e0bc),
    TAVUN_ROW(0x8c05e0bc, fn_8c05e0bc, 0x8c05e0d0),
    TAVUN_ROW(0x8c05e0d0, fn_8c05e0d0, 0x8c05e0e4),
    TAVUN_ROW(0x8c05e0e4, fn_8c05e0e4, 0x8c05e108),
    TAVUN_ROW(0x8c05e108, fn_8c05e108, 0x8c05e134),
    TAVUN_ROW(0x8c05e134, fn_8c05e134, 0x8c05e206),
    TAVUN_ROW(0x8c05e206, fn_8c05e206, 0x8c05e238),
    TAVUN_ROW(0x8c05e238, fn_8c05e238, 0x8c05e264),
    TAVUN_ROW(0x8c05e264, fn_8c05e264, 0x8c05e290),
    TAVUN_ROW(0x8c05e290, fn_8c05e290, 0x8c05e2ae),
    TAVUN_ROW(0x8c05fd20, fn_8c05fd20, 0x8c05fd58),
    TAVUN_ROW(0x8c05fd58, fn_8c05fd58, 0x8c05fd90),
    TAVUN_ROW(0x8c05fd90, fn_8c05fd90, 0x8c05fe00),
    TAVUN_ROW(0x8c05fe00, fn_8c05fe00, 0x8c05fe28),
};

}  // namespace orvex::gen
