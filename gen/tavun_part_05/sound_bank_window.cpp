// Window B of the debug menu (sound bank slots): its class methods apart from the drawing. Framework
// routines not translated yet are called by address.
#include "gen/tavun_part_05/sound_bank_window.h"

#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace debug_window;

// The block goes back to the debug UI pool; r0 is the release routine's.
TAVUN_FUNCTION(fn_8c05d44c) {
    Fn f(ctx, mem, resume_pc, 0x8c05d44c);
    switch (f.at()) {
    case 0x8c05d44c: goto entry;
    case 0x8c05d454: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c01647e, fn_8c01647e, 0x8c05d454);
released:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d462) {
    Fn f(ctx, mem, resume_pc, 0x8c05d462);
    switch (f.at()) {
    case 0x8c05d462: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d47c) {
    Fn f(ctx, mem, resume_pc, 0x8c05d47c);
    switch (f.at()) {
    case 0x8c05d47c: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d490) {
    Fn f(ctx, mem, resume_pc, 0x8c05d490);
    switch (f.at()) {
    case 0x8c05d490: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d4a4) {
    Fn f(ctx, mem, resume_pc, 0x8c05d4a4);
    switch (f.at()) {
    case 0x8c05d4a4: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d4b8) {
    Fn f(ctx, mem, resume_pc, 0x8c05d4b8);
    switch (f.at()) {
    case 0x8c05d4b8: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d4cc) {
    Fn f(ctx, mem, resume_pc, 0x8c05d4cc);
    switch (f.at()) {
    case 0x8c05d4cc: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d4e0) {
    Fn f(ctx, mem, resume_pc, 0x8c05d4e0);
    switch (f.at()) {
    case 0x8c05d4e0: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d4f4) {
    Fn f(ctx, mem, resume_pc, 0x8c05d4f4);
    switch (f.at()) {
    case 0x8c05d4f4: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d508) {
    Fn f(ctx, mem, resume_pc, 0x8c05d508);
    switch (f.at()) {
    case 0x8c05d508: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d51c) {
    Fn f(ctx, mem, resume_pc, 0x8c05d51c);
    switch (f.at()) {
    case 0x8c05d51c: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d530) {
    Fn f(ctx, mem, resume_pc, 0x8c05d530);
    switch (f.at()) {
    case 0x8c05d530: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d544) {
    Fn f(ctx, mem, resume_pc, 0x8c05d544);
    switch (f.at()) {
    case 0x8c05d544: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d558) {
    Fn f(ctx, mem, resume_pc, 0x8c05d558);
    switch (f.at()) {
    case 0x8c05d558: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d56c) {
    Fn f(ctx, mem, resume_pc, 0x8c05d56c);
    switch (f.at()) {
    case 0x8c05d56c: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d580) {
    Fn f(ctx, mem, resume_pc, 0x8c05d580);
    switch (f.at()) {
    case 0x8c05d580: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

// The object rides on the stack across the framework's initialisation and comes back as r0.
TAVUN_FUNCTION(fn_8c05d594) {
    Fn f(ctx, mem, resume_pc, 0x8c05d594);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d594: goto entry;
    case 0x8c05d59c: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call_reg(kUiBaseInit, 0x8c05d59c);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05d5b8) {
    Fn f(ctx, mem, resume_pc, 0x8c05d5b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d5b8: goto entry;
    case 0x8c05d5c4: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.st32(r[4] + kClassWord, kClassB);
    f.call(0x8c05d594, fn_8c05d594, 0x8c05d5c4);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Window construction, title, frame style, placement at (300, 200) with the scaled size, then
// the menu-bar entry; r0 = this. Frame: r14, pr, then the placement rectangle at r15 and the
// entry record at r15 + 16.
TAVUN_FUNCTION(fn_8c05d5e4) {
    Fn f(ctx, mem, resume_pc, 0x8c05d5e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d5e4: goto entry;
    case 0x8c05d5f4: goto constructed;
    case 0x8c05d604: goto copied;
    case 0x8c05d614: goto titled;
    case 0x8c05d624: goto styled;
    case 0x8c05d644: goto placed;
    case 0x8c05d654: goto entered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kBuildFrame;
    r[14] = r[4];
    f.call_reg(kWindowConstruct, 0x8c05d5f4);
constructed:
    r[0] = kEntryBytes;
    r[1] = r[15] + kEntryOffset;
    r[2] = kTemplateB;
    f.call(kMovmemWords, libc_movmem_words, 0x8c05d604);
copied:
    r[4] = r[14];
    r[5] = kTitleB;
    f.call_reg(kSetText, 0x8c05d614);
titled:
    r[4] = r[14];
    r[5] = kFrameStyle;
    f.call_reg(kSetFrameStyle, 0x8c05d624);
styled:
    f.st32(r[15], 300);
    f.st32(r[15] + 4, 200);
    scaled_size(f, kK3, kK4);
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c016f00, fn_8c016f00, 0x8c05d644);
placed:
    f.st32(r[15] + kEntryOffset + kEntryWindow, r[14]);
    r[4] = r[15] + kEntryOffset;
    f.call_reg(kAddMenuEntry, 0x8c05d654);
entered:
    f.st32(r[14] + kMenuEntry, r[0]);
    r[0] = r[14];
    r[15] += kBuildFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// class_word, then the build; r0 = this (the build's).
TAVUN_FUNCTION(fn_8c05d6ba) {
    Fn f(ctx, mem, resume_pc, 0x8c05d6ba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d6ba: goto entry;
    case 0x8c05d6c6: goto built;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + kClassWord, kClassB);
    f.call(0x8c05d5e4, fn_8c05d5e4, 0x8c05d6c6);
built:
    ctx.pr = f.pop();
    return f.rts();
}

// The menu entry leaves the menu bar (menu_entry is kept), then the framework's teardown.
TAVUN_FUNCTION(fn_8c05d6ec) {
    Fn f(ctx, mem, resume_pc, 0x8c05d6ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d6ec: goto entry;
    case 0x8c05d6f8: goto removed;
    case 0x8c05d700: goto torn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kMenuEntry);
    f.call_reg(kRemoveMenuEntry, 0x8c05d6f8);
removed:
    r[4] = r[14];
    f.call_reg(kWindowTeardown, 0x8c05d700);
torn:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The teardown, then the block back to the pool when the whole word r5 is not 0; r0 = this.
TAVUN_FUNCTION(fn_8c05d718) {
    Fn f(ctx, mem, resume_pc, 0x8c05d718);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d718: goto entry;
    case 0x8c05d724: goto torn;
    case 0x8c05d730: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c05d6ec, fn_8c05d6ec, 0x8c05d724);
torn:
    if (r[13] == 0) goto freed;
    r[4] = r[14];
    f.call(0x8c05d44c, fn_8c05d44c, 0x8c05d730);
freed:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The teardown without freeing; r0 = this.
TAVUN_FUNCTION(fn_8c05d744) {
    Fn f(ctx, mem, resume_pc, 0x8c05d744);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d744: goto entry;
    case 0x8c05d74e: goto torn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c05d6ec, fn_8c05d6ec, 0x8c05d74e);
torn:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Shown: a message for this window sets its entry's mark to kMarkOpen; r0 = 0.
TAVUN_FUNCTION(fn_8c05de92) {
    Fn f(ctx, mem, resume_pc, 0x8c05de92);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05de92: goto entry;
    case 0x8c05dea6: goto marked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(r[5] + framework::kMsgTarget) != r[4]) goto marked;
    r[4] = f.ld32(r[4] + kMenuEntry);
    r[5] = kMarkOpen;
    f.call_reg(kSetMark, 0x8c05dea6);
marked:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Hidden: a message for this window sets its entry's mark to kMarkClosed; r0 = 0.
TAVUN_FUNCTION(fn_8c05decc) {
    Fn f(ctx, mem, resume_pc, 0x8c05decc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05decc: goto entry;
    case 0x8c05dee0: goto marked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(r[5] + framework::kMsgTarget) != r[4]) goto marked;
    r[4] = f.ld32(r[4] + kMenuEntry);
    r[5] = kMarkClosed;
    f.call_reg(kSetMark, 0x8c05dee0);
marked:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// A message from the window's own menu entry opens a closed window (then activates and raises
// it) or closes an open one; r0 = 0.
TAVUN_FUNCTION(fn_8c05df04) {
    Fn f(ctx, mem, resume_pc, 0x8c05df04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05df04: goto entry;
    case 0x8c05df24: goto opened;
    case 0x8c05df2c: goto activated;
    case 0x8c05df34: goto done;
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
        f.call(0x8c016fae, fn_8c016fae, 0x8c05df34);
        goto done;
    }
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c05df24);
opened:
    r[4] = r[14];
    f.call_reg(kActivate, 0x8c05df2c);
activated:
    r[4] = r[14];
    f.call_reg(kBringToFront, 0x8c05df34);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Bit 0x400 of the input record's word +4 closes the window; r0 is left as it is.
TAVUN_FUNCTION(fn_8c05df74) {
    Fn f(ctx, mem, resume_pc, 0x8c05df74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05df74: goto entry;
    case 0x8c05df84: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld32(r[5] + framework::kMsgCode) & kInputClose) == 0) goto done;
    f.call(0x8c016fae, fn_8c016fae, 0x8c05df84);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05d44c, fn_8c05d44c, 0x8c05d462),
    TAVUN_ROW(0x8c05d462, fn_8c05d462, 0x8c05d47c),
    TAVUN_ROW(0x8c05d47c, fn_8c05d47c, 0x8c05d490),
    TAVUN_ROW(0x8c05d490, fn_8c05d490, 0x8c05d4a4),
    TAVUN_ROW(0x8c05d4a4, fn_8c05d4a4, 0x8c05d4b8),
    TAVUN_ROW(0x8c05d4b8, fn_8c05d4b8, 0x8c05d4cc),
    TAVUN_ROW(0x8c05d4cc, fn_8c05d4cc, 0x8c05d4e0),
    TAVUN_ROW(0x8c05d4e0, fn_8c05d4e0, 0x8c05d4f4),
    TAVUN_ROW(0x8c05d4f4, fn_8c05d4f4, 0x8c05d508),
    TAVUN_ROW(0x8c05d508, fn_8c05d508, 0x8c05d51c),
    TAVUN_ROW(0x8c05d51c, fn_8c05d51c, 0x8c05d530),
    TAVUN_ROW(0x8c05d530, fn_8c05d530, 0x8c05d544),
    TAVUN_ROW(0x8c05d544, fn_8c05d544, 0x8c05d558),
    TAVUN_ROW(0x8c05d558, fn_8c05d558, 0x8c05d56c),
    TAVUN_ROW(0x8c05d56c, fn_8c05d56c, 0x8c05d580),
    TAVUN_ROW(0x8c05d580, fn_8c05d580, 0x8c05d594),
    TAVUN_ROW(0x8c05d594, fn_8c05d594, 0x8c05d5b8),
    TAVUN_ROW(0x8c05d5b8, fn_8c05d5b8, 0x8c05d5e4),
    TAVUN_ROW(0x8c05d5e4, fn_8c05d5e4, 0x8c05d6ba),
    TAVUN_ROW(0x8c05d6ba, fn_8c05d6ba, 0x8c05d6ec),
    TAVUN_ROW(0x8c05d6ec, fn_8c05d6ec, 0x8c05d718),
    TAVUN_ROW(0x8c05d718, fn_8c05d718, 0x8c05d744),
    TAVUN_ROW(0x8c05d744, fn_8c05d744, 0x8c05d762),
    TAVUN_ROW(0x8c05de92, fn_8c05de92, 0x8c05decc),
    TAVUN_ROW(0x8c05decc, fn_8c05decc, 0x8c05df04),
    TAVUN_ROW(0x8c05df04, fn_8c05df04, 0x8c05df74),
    TAVUN_ROW(0x8c05df74, fn_8c05df74, 0x8c05df9c),
};

}  // namespace orvex::gen
