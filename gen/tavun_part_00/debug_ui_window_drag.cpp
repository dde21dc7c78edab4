// Window dragging: while no drag runs, each pointer step finds which edges (or the move handle)
// lie under the pointer and sets the pointer shape to match; during a drag, each step applies
// the pointer's movement to those edges, keeping the window at least its minimum size.
// A window without a parent drags against the origin.
#include "gen/tavun_part_00/debug_ui_window_drag.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_hit_test.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

// The step's frame: the rectangle argument word of the copy routine, then three rectangles.
constexpr u32 kFrameBytes = 52;
constexpr u32 kArgument = 0, kBand = 4, kParentRect = 4, kRelative = 20, kBefore = 36;

// Builds a band {x, y, width, height} at sp + kBand.
void band(Fn& f, s32 x, s32 y, s32 width, s32 height) {
    const u32 b = f.r[15] + kBand;
    f.st32(b, u32(x));
    f.st32(b + 4, u32(y));
    f.st32(b + 8, u32(width));
    f.st32(b + 12, u32(height));
}

s32 window_word(Fn& f, u32 offset) { return static_cast<s32>(f.ld32(f.r[14] + offset)); }

void or_hit(Fn& f, u32 bits) {
    f.st32(f.r[14] + tools::kWindowHitEdges, f.ld32(f.r[14] + tools::kWindowHitEdges) | bits);
}

// The band test's arguments: the band, the pointer position.
void band_test_args(Fn& f) {
    f.r[4] = f.r[15] + kBand;
    f.r[5] = f.r[13] + ui::kPointerX;
}

// r0 = (scale at root + `scale` times the float at `factor`) > R word `size` as a float.
bool below_minimum(Fn& f, u32 scale, u32 factor, u32 size) {
    f.fld(1, f.ld32(ui::kRootWord) + scale);
    f.fld(2, factor);
    fpu::fmul(f.c, 2, 1);
    f.c.fpul = f.ld32(f.r[15] + kRelative + size);
    fpu::float_(f.c, 3);
    fpu::fcmp_gt(f.c, 3, 1);
    return f.c.t;
}

}  // namespace

TAVUN_FUNCTION(fn_8c01a7c0) {
    Fn f(ctx, mem, resume_pc, 0x8c01a7c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01a7c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[5] + ui::kMsgArgument1) & tools::kDragButton) f.st32(r[4] + tools::kWindowDragMode, 0);
    r[0] = 0;
    return f.rts();
}

// r14 the window, r13 the pointer object.
TAVUN_FUNCTION(fn_8c01a7d0) {
    Fn f(ctx, mem, resume_pc, 0x8c01a7d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01a7d0: goto entry;
    case 0x8c01a816: goto top_tested;
    case 0x8c01a820: goto top_shaped;
    case 0x8c01a83a: goto bottom_tested;
    case 0x8c01a844: goto bottom_shaped;
    case 0x8c01a862: goto left_tested;
    case 0x8c01a880: goto left_shaped;
    case 0x8c01a89e: goto right_tested;
    case 0x8c01a8bc: goto right_shaped;
    case 0x8c01a8d8: goto handle_tested;
    case 0x8c01a8f4: goto done;
    case 0x8c01a93a: goto parent_copied;
    case 0x8c01a94a: goto own_copied;
    case 0x8c01a956: goto saved;
    case 0x8c01aab0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrameBytes;
    r[14] = r[4];
    r[13] = f.ld32(r[5] + ui::kMsgArgument2);
    if (f.ld32(r[14] + tools::kWindowDragMode) == 1) goto drag;

    // Hover.
    f.st32(r[14] + tools::kWindowHitEdges, 0);
    band(f, window_word(f, ui::kRectX) - 10, window_word(f, ui::kRectY) - 10, window_word(f, ui::kRectWidth) + 20,
         20);
    band_test_args(f);
    f.call(0x8c01b4d6, fn_8c01b4d6, 0x8c01a816);
top_tested:
    if (r[0] == 0) goto bottom;
    r[4] = r[14];
    r[5] = tools::kShapeVertical;
    f.call(0x8c016f98, fn_8c016f98, 0x8c01a820);
top_shaped:
    or_hit(f, tools::kEdgeTop);
bottom:
    band(f, window_word(f, ui::kRectX) - 10, window_word(f, ui::kRectY) + window_word(f, ui::kRectHeight) - 10,
         window_word(f, ui::kRectWidth) + 20, 20);
    band_test_args(f);
    f.call(0x8c01b4d6, fn_8c01b4d6, 0x8c01a83a);
bottom_tested:
    if (r[0] == 0) goto left;
    r[4] = r[14];
    r[5] = tools::kShapeVertical;
    f.call(0x8c016f98, fn_8c016f98, 0x8c01a844);
bottom_shaped:
    or_hit(f, tools::kEdgeBottom);
left:
    band(f, window_word(f, ui::kRectX) - 10, window_word(f, ui::kRectY) - 10, 20,
         window_word(f, ui::kRectHeight) + 20);
    band_test_args(f);
    f.call(0x8c01b4d6, fn_8c01b4d6, 0x8c01a862);
left_tested:
    if (r[0] == 0) goto right;
    r[1] = f.ld32(r[14] + tools::kWindowHitEdges);
    if (r[1] > 2) goto left_shaped;
    r[4] = r[14];
    r[5] = r[1] == 0 ? tools::kShapeHorizontal : r[1] == 1 ? tools::kShapeDiagonalDown : tools::kShapeDiagonalUp;
    f.call(0x8c016f98, fn_8c016f98, 0x8c01a880);
left_shaped:
    or_hit(f, tools::kEdgeLeft);
right:
    band(f, window_word(f, ui::kRectX) + window_word(f, ui::kRectWidth) - 10, window_word(f, ui::kRectY) - 10, 20,
         window_word(f, ui::kRectHeight) + 20);
    band_test_args(f);
    f.call(0x8c01b4d6, fn_8c01b4d6, 0x8c01a89e);
right_tested:
    if (r[0] == 0) goto limits;
    r[1] = f.ld32(r[14] + tools::kWindowHitEdges);
    if (r[1] > 2) goto right_shaped;
    r[4] = r[14];
    r[5] = r[1] == 0 ? tools::kShapeHorizontal : r[1] == 1 ? tools::kShapeDiagonalUp : tools::kShapeDiagonalDown;
    f.call(0x8c016f98, fn_8c016f98, 0x8c01a8bc);
right_shaped:
    or_hit(f, tools::kEdgeRight);
limits:
    if ((f.ld32(r[14] + tools::kWindowStyleBits) & tools::kStyleEdgesResize) == 0)
        f.st32(r[14] + tools::kWindowHitEdges, 0);
    if (f.ld32(r[14] + tools::kWindowLockMode) == tools::kLockTitleBarOnly)
        f.st32(r[14] + tools::kWindowHitEdges, 0);
    if ((f.ld32(r[14] + tools::kWindowStyleBits) & tools::kStyleHandleMoves) == 0) goto locked;
    r[4] = f.ld32(r[14] + tools::kWindowMoveHandle);
    r[5] = r[13] + ui::kPointerX;
    f.call(0x8c016dc8, fn_8c016dc8, 0x8c01a8d8);
handle_tested:
    if (r[0] != 0) f.st32(r[14] + tools::kWindowHitEdges, tools::kEdgeMove);
locked:
    if (f.ld32(r[14] + tools::kWindowLockMode) == tools::kLockAll) f.st32(r[14] + tools::kWindowHitEdges, 0);
    if ((f.ld32(r[14] + tools::kWindowHitEdges) & 15) != 0) goto done;
    r[4] = r[14];
    r[5] = tools::kShapeNormal;
    f.call(0x8c016f98, fn_8c016f98, 0x8c01a8f4);
    goto done;

drag:
    // The parent's rectangle, or the origin without a parent.
    f.st32(r[15] + kParentRect, 0);
    f.st32(r[15] + kParentRect + 4, 0);
    r[4] = f.ld32(r[14] + ui::kParent);
    if (r[4] == 0) goto parent_copied;
    f.st32(r[15] + kArgument, r[15] + kParentRect);
    f.call(0x8c016e56, fn_8c016e56, 0x8c01a93a);
parent_copied:
    r[4] = r[14];
    f.st32(r[15] + kArgument, r[15] + kRelative);
    f.call(0x8c016e56, fn_8c016e56, 0x8c01a94a);
own_copied:
    f.st32(r[15] + kRelative, f.ld32(r[15] + kRelative) - f.ld32(r[15] + kParentRect));
    f.st32(r[15] + kRelative + 4, f.ld32(r[15] + kRelative + 4) - f.ld32(r[15] + kParentRect + 4));
    r[0] = 16;
    r[1] = r[15] + kBefore;
    r[2] = r[15] + kRelative;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c01a956);
saved: {
    const u32 rect = r[15] + kRelative;
    const u32 edges = f.ld32(r[14] + tools::kWindowHitEdges);
    const u32 dx = f.ld32(r[13] + tools::kPointerDx), dy = f.ld32(r[13] + tools::kPointerDy);
    if (edges & tools::kEdgeTop) {
        f.st32(rect + 4, f.ld32(rect + 4) + dy);
        f.st32(rect + 12, f.ld32(rect + 12) - dy);
    }
    if (edges & tools::kEdgeBottom) f.st32(rect + 12, f.ld32(rect + 12) + dy);
    if (edges & tools::kEdgeLeft) {
        f.st32(rect, f.ld32(rect) + dx);
        f.st32(rect + 8, f.ld32(rect + 8) - dx);
    }
    if (edges & tools::kEdgeRight) f.st32(rect + 8, f.ld32(rect + 8) + dx);
    if (below_minimum(f, ui::kTextScaleX, tools::kMinWidthFactor, 8)) {
        f.st32(rect, f.ld32(r[15] + kBefore));
        f.st32(rect + 8, f.ld32(r[15] + kBefore + 8));
    }
    if (below_minimum(f, ui::kTextScaleY, tools::kMinHeightFactor, 12)) {
        f.st32(rect + 4, f.ld32(r[15] + kBefore + 4));
        f.st32(rect + 12, f.ld32(r[15] + kBefore + 12));
    }
    if (edges & tools::kEdgeMove) {
        f.st32(rect, f.ld32(rect) + dx);
        f.st32(rect + 4, f.ld32(rect + 4) + dy);
    }
    r[4] = r[14];
    r[5] = rect;
}
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01aab0);
done:
    r[0] = 0;
    r[15] += kFrameBytes;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01a7c0, fn_8c01a7c0, 0x8c01a7d0),
    TAVUN_ROW(0x8c01a7d0, fn_8c01a7d0, 0x8c01aac8),
};

}  // namespace orvex::gen
