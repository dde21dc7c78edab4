// The debug window pattern's methods, one body per method shape, each row passing its address.
// Framework routines not translated yet are called by address.
#include "gen/tavun_part_05/debug_window_methods.h"

#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_menu_item.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_title_button.h"
#include "gen/tavun_part_05/debug_menu_helpers.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "gen/tavun_part_05/flag_switch_window.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace debug_window;

namespace {

// What differs between the windows: class table, entry template, title, size constants and
// position, and the methods the shared bodies call.
struct Window {
    u32 cls, tmpl, title, kx, ky;
    u32 x, y;
    u32 build, teardown, op_delete, base;
    GuestFn build_fn, teardown_fn, op_delete_fn, base_fn;
};
constexpr Window kA{kClassA, kTemplateA, kTitleA, 0, 0, 300, 200,
                    0, 0x8c05ccd4, 0x8c05c818, 0x8c05c974,
                    nullptr, fn_8c05ccd4, fn_8c05c818, fn_8c05c974};
constexpr Window kB{kClassB, kTemplateB, kTitleB, kK3, kK4, 300, 200,
                    0x8c05d5e4, 0x8c05d6ec, 0x8c05d44c, 0x8c05d594,
                    fn_8c05d5e4, fn_8c05d6ec, fn_8c05d44c, fn_8c05d594};
constexpr Window kC{kClassC, kTemplateC, kTitleC, kK5, kK6, 30, 20,
                    0x8c05e134, 0x8c05e238, 0x8c05df9c, 0x8c05e0e4,
                    fn_8c05e134, fn_8c05e238, fn_8c05df9c, fn_8c05e0e4};

// The window a method address belongs to.
template <u32 kSelf>
constexpr const Window& window() {
    return kSelf < 0x8c05d44c ? kA : kSelf < 0x8c05df9c ? kB : kC;
}

// window_operator_delete: the block goes back to the debug UI pool; r0 is the release's.
template <u32 kSelf>
void operator_delete(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 8: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c01647e, fn_8c01647e, kSelf + 8);
released:
    ctx.pr = f.pop();
    return f.rts();
}

template <u32 kSelf>
void noop(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    noop_method(f);
    return f.rts();
}

// window_base_init: the object rides on the stack across the framework's initialisation and
// comes back as r0.
template <u32 kSelf>
void base_init(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 8: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call(kUiBaseInit, fn_8c019d88, kSelf + 8);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// window_default_init: class_word, then window_base_init; r0 = this.
template <u32 kSelf>
void default_init(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Window& w = window<kSelf>();
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 12: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.st32(r[4] + kClassWord, w.cls);
    f.call(w.base, w.base_fn, kSelf + 12);
based:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// window_build: construction, title, frame style, placement with the scaled size, then the
// menu-bar entry; r0 = this. Frame: r14, pr, the rectangle at r15, the entry record at + 16.
template <u32 kSelf>
void build(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Window& w = window<kSelf>();
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x10: goto constructed;
    case kSelf + 0x20: goto copied;
    case kSelf + 0x30: goto titled;
    case kSelf + 0x40: goto styled;
    case kSelf + 0x60: goto placed;
    case kSelf + 0x70: goto entered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kBuildFrame;
    r[14] = r[4];
    f.call(kWindowConstruct, fn_8c019db2, kSelf + 0x10);
constructed:
    r[0] = kEntryBytes;
    r[1] = r[15] + kEntryOffset;
    r[2] = w.tmpl;
    f.call(kMovmemWords, libc_movmem_words, kSelf + 0x20);
copied:
    r[4] = r[14];
    r[5] = w.title;
    f.call(kSetText, fn_8c019f66, kSelf + 0x30);
titled:
    r[4] = r[14];
    r[5] = kFrameStyle;
    f.call(kSetFrameStyle, fn_8c019fb0, kSelf + 0x40);
styled:
    f.st32(r[15], w.x);
    f.st32(r[15] + 4, w.y);
    scaled_size(f, w.kx, w.ky);
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c016f00, fn_8c016f00, kSelf + 0x60);
placed:
    f.st32(r[15] + kEntryOffset + kEntryWindow, r[14]);
    r[4] = r[15] + kEntryOffset;
    f.call_reg(kAddMenuEntry, kSelf + 0x70);
entered:
    f.st32(r[14] + kMenuEntry, r[0]);
    r[0] = r[14];
    r[15] += kBuildFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// window_create: class_word, then the build; r0 = this (the build's).
template <u32 kSelf>
void create(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Window& w = window<kSelf>();
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 12: goto built;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + kClassWord, w.cls);
    f.call(w.build, w.build_fn, kSelf + 12);
built:
    ctx.pr = f.pop();
    return f.rts();
}

// window_teardown: the menu entry leaves the menu bar (menu_entry is kept), then the
// framework's teardown.
template <u32 kSelf>
void teardown(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 12: goto removed;
    case kSelf + 20: goto torn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kMenuEntry);
    f.call_reg(kRemoveMenuEntry, kSelf + 12);
removed:
    r[4] = r[14];
    f.call(kWindowTeardown, fn_8c019e26, kSelf + 20);
torn:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// window_delete: the teardown, then the block back to the pool when the whole word r5 is not
// 0; r0 = this.
template <u32 kSelf>
void window_delete(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Window& w = window<kSelf>();
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 12: goto torn;
    case kSelf + 24: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(w.teardown, w.teardown_fn, kSelf + 12);
torn:
    if (r[13] == 0) goto freed;
    r[4] = r[14];
    f.call(w.op_delete, w.op_delete_fn, kSelf + 24);
freed:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// window_destroy: the teardown without freeing; r0 = this.
template <u32 kSelf>
void destroy(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Window& w = window<kSelf>();
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 10: goto torn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(w.teardown, w.teardown_fn, kSelf + 10);
torn:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// window_on_shown and window_on_hidden: a message for this window sets its entry's mark;
// r0 = 0.
template <u32 kSelf>
void mark(Ctx& ctx, Memory& mem, u32 resume_pc, u32 value) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 20: goto marked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(r[5] + framework::kMsgTarget) != r[4]) goto marked;
    r[4] = f.ld32(r[4] + kMenuEntry);
    r[5] = value;
    f.call(kSetMark, fn_8c019826, kSelf + 20);
marked:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// window_on_entry: a message from the window's own menu entry opens a closed window (then
// activates and raises it) or closes an open one; r0 = 0.
template <u32 kSelf>
void on_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x20: goto opened;
    case kSelf + 0x28: goto activated;
    case kSelf + 0x30: goto done;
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
        f.call(0x8c016fae, fn_8c016fae, kSelf + 0x30);
        goto done;
    }
    f.call(0x8c016fa4, fn_8c016fa4, kSelf + 0x20);
opened:
    r[4] = r[14];
    f.call_reg(kActivate, kSelf + 0x28);
activated:
    r[4] = r[14];
    f.call_reg(kBringToFront, kSelf + 0x30);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// window_on_input: bit 0x400 of the input record's word +4 closes the window; r0 is left.
template <u32 kSelf>
void on_input(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 16: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld32(r[5] + framework::kMsgCode) & kInputClose) == 0) goto done;
    f.call(0x8c016fae, fn_8c016fae, kSelf + 16);
done:
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c05d44c) { operator_delete<0x8c05d44c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d462) { noop<0x8c05d462>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d47c) { noop<0x8c05d47c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d490) { noop<0x8c05d490>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d4a4) { noop<0x8c05d4a4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d4b8) { noop<0x8c05d4b8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d4cc) { noop<0x8c05d4cc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d4e0) { noop<0x8c05d4e0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d4f4) { noop<0x8c05d4f4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d508) { noop<0x8c05d508>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d51c) { noop<0x8c05d51c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d530) { noop<0x8c05d530>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d544) { noop<0x8c05d544>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d558) { noop<0x8c05d558>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d56c) { noop<0x8c05d56c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d580) { noop<0x8c05d580>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d594) { base_init<0x8c05d594>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d5b8) { default_init<0x8c05d5b8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d5e4) { build<0x8c05d5e4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d6ba) { create<0x8c05d6ba>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d6ec) { teardown<0x8c05d6ec>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d718) { window_delete<0x8c05d718>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05d744) { destroy<0x8c05d744>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05de92) { mark<0x8c05de92>(ctx, mem, resume_pc, kMarkOpen); }
TAVUN_FUNCTION(fn_8c05decc) { mark<0x8c05decc>(ctx, mem, resume_pc, kMarkClosed); }
TAVUN_FUNCTION(fn_8c05df04) { on_entry<0x8c05df04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05df74) { on_input<0x8c05df74>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05df9c) { operator_delete<0x8c05df9c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05dfb2) { noop<0x8c05dfb2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05dfcc) { noop<0x8c05dfcc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05dfe0) { noop<0x8c05dfe0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05dff4) { noop<0x8c05dff4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e008) { noop<0x8c05e008>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e01c) { noop<0x8c05e01c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e030) { noop<0x8c05e030>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e044) { noop<0x8c05e044>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e058) { noop<0x8c05e058>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e06c) { noop<0x8c05e06c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e080) { noop<0x8c05e080>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e094) { noop<0x8c05e094>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e0a8) { noop<0x8c05e0a8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e0bc) { noop<0x8c05e0bc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e0d0) { noop<0x8c05e0d0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e0e4) { base_init<0x8c05e0e4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e108) { default_init<0x8c05e108>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e134) { build<0x8c05e134>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e206) { create<0x8c05e206>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e238) { teardown<0x8c05e238>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e264) { window_delete<0x8c05e264>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05e290) { destroy<0x8c05e290>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05fd20) { mark<0x8c05fd20>(ctx, mem, resume_pc, kMarkOpen); }
TAVUN_FUNCTION(fn_8c05fd58) { mark<0x8c05fd58>(ctx, mem, resume_pc, kMarkClosed); }
TAVUN_FUNCTION(fn_8c05fd90) { on_entry<0x8c05fd90>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05fe00) { on_input<0x8c05fe00>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05cd6c) { window_delete<0x8c05cd6c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05cda4) { destroy<0x8c05cda4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05cdc2) { mark<0x8c05cdc2>(ctx, mem, resume_pc, kMarkOpen); }
TAVUN_FUNCTION(fn_8c05cdf8) { mark<0x8c05cdf8>(ctx, mem, resume_pc, kMarkClosed); }

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05cd6c, fn_8c05cd6c, 0x8c05cda4),
    TAVUN_ROW(0x8c05cda4, fn_8c05cda4, 0x8c05cdc2),
    TAVUN_ROW(0x8c05cdc2, fn_8c05cdc2, 0x8c05cdf8),
    TAVUN_ROW(0x8c05cdf8, fn_8c05cdf8, 0x8c05ce30),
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
