// Geometry of the base debug UI object. Rectangles are {x, y, width, height} in screen pixels,
// copied as four words; every comparison is signed and nothing is clamped (a dock strip larger
// than what remains leaves a negative size for the next sibling). The move passes moved_by the
// given parent-relative position minus the old screen position, as the guest does.
#include "gen/tavun_part_00/debug_ui_geometry.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_hit_test.h"
#include "gen/tavun_part_00/debug_ui_root_services.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kShrinkRect = 0x8c01b50c;
constexpr u32 kSend = 0x8c01b3c2;

// r0 = 16 bytes copied from r2 to r1 through the block copy, returning to `ret`.
void copy_rect(Fn& f, u32 to, u32 from, u32 ret) {
    f.r[1] = to;
    f.r[2] = from;
    f.r[0] = 16;
    f.call(0x8c0fc4f4, libc_movmem_words, ret);
}

s32 word(Fn& f, u32 a) { return s32(f.ld32(a)); }

// The point test against rect grown by `grow` on every side, in the guest's order.
u32 inside(Fn& f, s32 grow) {
    const u32 o = f.r[4], p = f.r[5];
    if (word(f, p + 4) < word(f, o + ui::kRectY) - grow) return 0;
    if (word(f, p + 4) > word(f, o + ui::kRectY) + word(f, o + ui::kRectHeight) - 1 + grow) return 0;
    if (word(f, p) < word(f, o + ui::kRectX) - grow) return 0;
    if (word(f, p) > word(f, o + ui::kRectX) + word(f, o + ui::kRectWidth) - 1 + grow) return 0;
    return 1;
}

template <u32 Self, s32 Grow>
void point_test(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = inside(f, Grow);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c016dc8) { point_test<0x8c016dc8, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c016dfa) { point_test<0x8c016dfa, 4>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c016e32) {
    Fn f(ctx, mem, resume_pc, 0x8c016e32);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016e32: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5], f.ld32(r[5]) - f.ld32(r[4] + ui::kRectX));
    f.st32(r[5] + 4, f.ld32(r[5] + 4) - f.ld32(r[4] + ui::kRectY));
    return f.rts();
}

// Rect by value: r14 the object, a 16-byte local at r15; the result area's address is the
// caller's first stack word (r15 + 24 once the frame is built).
TAVUN_FUNCTION(fn_8c016e56) {
    Fn f(ctx, mem, resume_pc, 0x8c016e56);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016e56: goto entry;
    case 0x8c016e68: goto local;
    case 0x8c016e72: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    copy_rect(f, r[15], r[14] + ui::kRect, 0x8c016e68);
local:
    copy_rect(f, f.stack_word(24), r[15], 0x8c016e72);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Move and resize: r14 the object, r13 the rectangle, r12 / r11 the distance for moved_by;
// the parent's layout (the object's own without parent) by a tail transfer through its class.
TAVUN_FUNCTION(fn_8c016e7c) {
    Fn f(ctx, mem, resume_pc, 0x8c016e7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016e7c: goto entry;
    case 0x8c016ea2: goto copied;
    case 0x8c016ecc: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = f.ld32(r[13]) - f.ld32(r[14] + ui::kRectX);
    r[11] = f.ld32(r[13] + 4) - f.ld32(r[14] + ui::kRectY);
    copy_rect(f, r[14] + ui::kRect, r[13], 0x8c016ea2);
copied:
    r[2] = f.ld32(r[14] + ui::kParent);
    if (r[2] == 0) {
        r[2] = r[14];
        goto layout;
    }
    f.st32(r[14] + ui::kRectX, f.ld32(r[14] + ui::kRectX) + f.ld32(r[2] + ui::kRectX));
    f.st32(r[14] + ui::kRectY, f.ld32(r[14] + ui::kRectY) + f.ld32(r[2] + ui::kRectY));
    r[5] = r[12];
    r[6] = r[11];
    debug_ui_class::call_slot(f, r[14], ui::kSlotMovedBy, 0x8c016ecc);
moved:
    r[2] = f.ld32(r[14] + ui::kParent);
layout:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return debug_ui_class::jump_slot(f, r[2], ui::kSlotLayout, 0x8c016efa);
}

// Keep on screen against the root's screen size, correcting the caller's rectangle, then the
// move by a tail jump.
TAVUN_FUNCTION(fn_8c016f00) {
    Fn f(ctx, mem, resume_pc, 0x8c016f00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016f00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(ui::kRootWord);
    r[2] = f.ld32(r[1] + ui::kScreenWidth) - 20;
    r[3] = f.ld32(r[1] + ui::kScreenHeight) - 20;
    if (s32(r[2]) < word(f, r[5]) + word(f, r[5] + 8)) f.st32(r[5], 20);
    if (s32(r[3]) < word(f, r[5] + 4) + word(f, r[5] + 12)) f.st32(r[5] + 4, 20);
    if (s32(r[2]) < word(f, r[5] + 8)) f.st32(r[5] + 8, r[2]);
    if (s32(r[3]) < word(f, r[5] + 12)) f.st32(r[5] + 12, r[3]);
    ctx.pc = 0x8c016f50;
    return f.jump(0x8c016e7c, fn_8c016e7c);
}

// Dock mode, then the layout of the parent (the object's own without parent) as a tail call.
TAVUN_FUNCTION(fn_8c016f58) {
    Fn f(ctx, mem, resume_pc, 0x8c016f58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016f58: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kDock, r[5]);
    r[2] = f.ld32(r[4] + ui::kParent);
    if (r[2] == 0) r[2] = r[4];
    return debug_ui_class::jump_slot(f, r[2], ui::kSlotLayout, 0x8c016f92);
}

// Base moved_by: r14 the object, r13 dx, r12 dy, r11 the child index (count re-read).
TAVUN_FUNCTION(fn_8c016d52) {
    Fn f(ctx, mem, resume_pc, 0x8c016d52);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016d52: goto entry;
    case 0x8c016d6c: goto loop;
    case 0x8c016da6: goto shifted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0;
loop:
    r[1] = f.ld32(r[14] + ui::kChildren);
    if (s32(r[11]) >= word(f, r[1] + ui::kCount)) goto done;
    r[2] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[11]);
    f.st32(r[2] + ui::kRectX, f.ld32(r[2] + ui::kRectX) + r[13]);
    f.st32(r[2] + ui::kRectY, f.ld32(r[2] + ui::kRectY) + r[12]);
    r[5] = r[13];
    r[6] = r[12];
    debug_ui_class::call_slot(f, r[2], ui::kSlotMovedBy, 0x8c016da6);
shifted:
    r[11] += 1;
    f.loop_head(0x8c016d6c);
    goto loop;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Base layout: r14 the object, r13 the child index; client_rect = rect shrunk by border, then
// each child's dock_into in list order.
TAVUN_FUNCTION(fn_8c016c02) {
    Fn f(ctx, mem, resume_pc, 0x8c016c02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016c02: goto entry;
    case 0x8c016c16: goto copied;
    case 0x8c016c22: goto shrunk;
    case 0x8c016c26: goto loop;
    case 0x8c016c44: goto docked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    copy_rect(f, r[14] + ui::kClientRect, r[14] + ui::kRect, 0x8c016c16);
copied:
    r[4] = r[14] + ui::kClientRect;
    r[5] = f.ld32(r[14] + ui::kBorder);
    f.call(kShrinkRect, fn_8c01b50c, 0x8c016c22);
shrunk:
    r[13] = 0;
loop:
    r[1] = f.ld32(r[14] + ui::kChildren);
    if (s32(r[13]) >= word(f, r[1] + ui::kCount)) goto done;
    r[2] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[13]);
    r[5] = r[14] + ui::kClientRect;
    debug_ui_class::call_slot(f, r[2], ui::kSlotDockInto, 0x8c016c44);
docked:
    r[13] += 1;
    f.loop_head(0x8c016c26);
    goto loop;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Base dock_into: r14 the object, r13 the remaining rectangle, the old rect at r15 (16 bytes).
TAVUN_FUNCTION(fn_8c016c5a) {
    Fn f(ctx, mem, resume_pc, 0x8c016c5a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016c5a: goto entry;
    case 0x8c016c72: goto saved;
    case 0x8c016c8a: goto taken;
    case 0x8c016d1a: goto notified;
    case 0x8c016d2c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    copy_rect(f, r[15], r[14] + ui::kRect, 0x8c016c72);
saved:
    r[3] = f.ld32(r[14] + ui::kDock);
    if (r[3] == ui::kDockNone) goto layout;
    if (r[3] > ui::kDockFill) goto notify;
    copy_rect(f, r[14] + ui::kRect, r[13], 0x8c016c8a);
taken:
    r[3] = f.ld32(r[14] + ui::kDock);
    r[6] = f.ld32(r[15] + 8);   // old width
    r[7] = f.ld32(r[15] + 12);  // old height
    switch (r[3]) {
    case ui::kDockTop:
        f.st32(r[14] + ui::kRectHeight, r[7]);
        f.st32(r[13] + 4, f.ld32(r[13] + 4) + r[7]);
        f.st32(r[13] + 12, f.ld32(r[13] + 12) - r[7]);
        break;
    case ui::kDockBottom:
        f.st32(r[14] + ui::kRectY, f.ld32(r[13] + 4) + f.ld32(r[13] + 12) - r[7]);
        f.st32(r[14] + ui::kRectHeight, r[7]);
        f.st32(r[13] + 12, f.ld32(r[13] + 12) - r[7]);
        break;
    case ui::kDockLeft:
        f.st32(r[14] + ui::kRectWidth, r[6]);
        f.st32(r[13], f.ld32(r[13]) + r[6]);
        f.st32(r[13] + 8, f.ld32(r[13] + 8) - r[6]);
        break;
    case ui::kDockRight:
        f.st32(r[14] + ui::kRectX, f.ld32(r[13]) + f.ld32(r[13] + 8) - r[6]);
        f.st32(r[14] + ui::kRectWidth, r[6]);
        f.st32(r[13] + 8, f.ld32(r[13] + 8) - r[6]);
        break;
    default:  // fill
        break;
    }
notify:
    r[4] = r[14];
    r[5] = ui::kMsgResized;
    r[6] = 0;
    r[7] = 0;
    f.call(kSend, fn_8c01b3c2, 0x8c016d1a);
notified:
layout:
    debug_ui_class::call_slot(f, r[14], ui::kSlotLayout, 0x8c016d2c);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c016c02, fn_8c016c02, 0x8c016c5a),
    TAVUN_ROW(0x8c016c5a, fn_8c016c5a, 0x8c016d40),
    TAVUN_ROW(0x8c016d52, fn_8c016d52, 0x8c016dc8),
    TAVUN_ROW(0x8c016dc8, fn_8c016dc8, 0x8c016dfa),
    TAVUN_ROW(0x8c016dfa, fn_8c016dfa, 0x8c016e32),
    TAVUN_ROW(0x8c016e32, fn_8c016e32, 0x8c016e56),
    TAVUN_ROW(0x8c016e56, fn_8c016e56, 0x8c016e7c),
    TAVUN_ROW(0x8c016e7c, fn_8c016e7c, 0x8c016f00),
    TAVUN_ROW(0x8c016f00, fn_8c016f00, 0x8c016f58),
    TAVUN_ROW(0x8c016f58, fn_8c016f58, 0x8c016f98),
};

}  // namespace orvex::gen
