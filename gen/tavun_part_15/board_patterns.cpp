// The display test pictures, redrawn whole on every frame. Drawing services are called by
// address; the board's text lists, menu event and board class directly. Coordinates are
// single-precision floats; integer products are formed first and converted, then the constants
// added.
#include "gen/tavun_part_15/board_patterns.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/sprite_lines.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace P = test_patterns;
using fpu::bits;
using fpu::from_bits;
constexpr u32 kBackground = 0x8c010978, kTextList = 0x8c0f9398, kMenuInput = 0x8c0f97b4,
              kBoardClass = 0x8c0f6548, kStripBegin = 0x8c014cd8, kStripVertices = 0x8c014d2c,
              kStripEnd = 0x8c014d06, kLineBegin = 0x8c014888, kLineDraw = 0x8c014878,
              kLineEnd = 0x8c0148ca;
float cf(Fn& f, u32 a) { return from_bits(f.ld32(a)); }
void put_float(Fn& f, u32 a, float v) { f.st32(a, bits(v)); }
}  // namespace

// Colour-scale chart: r14 the row i, r13 the column j, r12 the vertex k. Frame: steps at +0,
// corners at +16, vertices at +48, Y at +112, X at +116.
TAVUN_FUNCTION(fn_8c103abc) {
    Fn f(ctx, mem, resume_pc, 0x8c103abc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c103abc: goto entry;
    case 0x8c103ad0: goto steps_copied;
    case 0x8c103ad8: goto corners_copied;
    case 0x8c103ae0: goto cleared;
    case 0x8c103ae8: goto first_list;
    case 0x8c103af0: goto second_list;
    case 0x8c103b00: goto cell;
    case 0x8c103b08: goto have_y_class;
    case 0x8c103b10: goto have_x_class;
    case 0x8c103b18: goto vertex;
    case 0x8c103b20: goto have_vx_class;
    case 0x8c103b28: goto have_vy_class;
    case 0x8c103b30: goto strip_begun;
    case 0x8c103b38: goto strip_written;
    case 0x8c103b40: goto strip_ended;
    case 0x8c103b50: goto polled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[8]);
    f.push(bits(ctx.fr[12]));
    f.push(ctx.pr);
    r[15] -= 188;
    r[0] = 16;
    r[1] = r[15];
    r[2] = P::kScaleSteps;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c103ad0);
steps_copied:
    r[0] = 32;
    r[1] = r[15] + 16;
    r[2] = P::kScaleCorners;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c103ad8);
corners_copied:
    r[4] = r[5] = r[6] = 0;
    f.call(kBackground, fn_8c010978, 0x8c103ae0);
cleared:
    r[4] = P::kScaleLists[0][0];
    r[5] = f.ld32(P::kScaleLists[0][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c103ae8);
first_list:
    r[4] = P::kScaleLists[1][0];
    r[5] = f.ld32(P::kScaleLists[1][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c103af0);
second_list:
    r[14] = 0;
    r[13] = 0;
cell:
    if (r[13] >= 16) {
        r[13] = 0;
        r[14] += 1;
    }
    if (r[14] >= 4) goto poll;
    f.call(kBoardClass, fn_8c0f6548, 0x8c103b08);
have_y_class:
    put_float(f, r[15] + 112, float(s32(r[0])) * (float(s32(r[14] * 16)) + cf(f, P::kK1)));
    f.call(kBoardClass, fn_8c0f6548, 0x8c103b10);
have_x_class:
    put_float(f, r[15] + 116, float(s32(r[0])) * (float(s32(r[13] * 8)) + cf(f, P::kK2)));
    r[12] = 0;
vertex:
    if (r[12] >= 4) goto cell_built;
    f.call(kBoardClass, fn_8c0f6548, 0x8c103b20);
have_vx_class:
    r[8] = r[15] + 48 + 16 * r[12];
    put_float(f, r[8], std::fmaf(float(s32(r[0])), cf(f, r[15] + 16 + 8 * r[12]), cf(f, r[15] + 116)));
    f.call(kBoardClass, fn_8c0f6548, 0x8c103b28);
have_vy_class:
    r[8] = r[15] + 48 + 16 * r[12];
    put_float(f, r[8] + 4,
              std::fmaf(float(s32(r[0])), cf(f, r[15] + 16 + 8 * r[12] + 4), cf(f, r[15] + 112)));
    put_float(f, r[8] + 8, 1.0f);
    f.st32(r[8] + 12, (r[13] * f.ld32(r[15] + 4 * r[14])) | 0xff000000u);
    r[12] += 1;
    f.loop_head(0x8c103b18);
    goto vertex;
cell_built:
    r[4] = 0;
    f.call(kStripBegin, fn_8c014cd8, 0x8c103b30);
strip_begun:
    r[4] = r[15] + 48;
    r[5] = 4;
    f.call(kStripVertices, fn_8c014d2c, 0x8c103b38);
strip_written:
    f.call(kStripEnd, fn_8c014d06, 0x8c103b40);
strip_ended:
    r[13] += 1;
    f.loop_head(0x8c103b00);
    goto cell;
poll:
    f.call(kMenuInput, fn_8c0f97b4, 0x8c103b50);
polled:
    r[0] = s8(r[0]) == 2 ? 0 : 1;
    r[15] += 188;
    ctx.pr = f.pop();
    ctx.fr[12] = from_bits(f.pop());
    r[8] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// The grid chart's line phases, in drawing order.
enum Phase : u32 { kFine, kVertical, kHorizontal, kRect, kRulerH, kRulerV, kDone };
// Lines in a phase at board class c (the rectangle is one step).
u32 phase_steps(u32 phase, u32 c) {
    switch (phase) {
    case kFine: return 320;
    case kVertical: return 21;
    case kHorizontal: return 16;
    case kRect: return 1;
    case kRulerH: return u32(s32(c * 304) / 4) * 2;
    case kRulerV: return u32(s32(c * 224) / 4) * 2;
    default: return 0;
    }
}
// The segment and half-width of line i of a phase (rulers: two lines per tick).
void plan_line(Fn& f, u32 phase, u32 i, u32 c, float seg[4], float& half) {
    switch (phase) {
    case kFine:
        seg[0] = seg[2] = float(s32(2 * i)) + cf(f, c == 2 ? P::kK3 : P::kK4);
        seg[1] = float(s32(c * 96));
        seg[3] = float(s32(c * 144));
        half = cf(f, P::kK4);
        break;
    case kVertical:
        seg[0] = seg[2] = float(s32(i < 20 ? 16 * c * i : 320 * c - 1)) + cf(f, P::kK5);
        seg[1] = 0.0f;
        seg[3] = float(s32(240 * c));
        half = cf(f, P::kK5);
        break;
    case kHorizontal:
        seg[1] = seg[3] = i < 15 ? float(s32(16 * c * i)) + cf(f, P::kK6) : float(s32(240 * c - 2));
        seg[0] = 0.0f;
        seg[2] = float(s32(320 * c));
        half = cf(f, P::kK6);
        break;
    case kRulerH:
        seg[0] = float(s32(8 * c + 4 * (i / 2)));
        seg[2] = seg[0] + 1.0f;
        seg[1] = seg[3] = (i % 2 == 0) ? float(s32(8 * c)) + cf(f, P::kK7) : float(s32(232 * c)) + cf(f, P::kK8);
        half = cf(f, P::kK8);
        break;
    case kRulerV:
        seg[1] = float(s32(8 * c + 4 * (i / 2)));
        seg[3] = seg[1] + 1.0f;
        seg[0] = seg[2] = (i % 2 == 0) ? float(s32(8 * c)) + cf(f, P::kK9) : float(s32(312 * c)) + cf(f, P::kK10);
        half = cf(f, P::kK10);
        break;
    default:
        break;
    }
}
}  // namespace

// Grid chart: r14 the phase, r13 the step in it, r8 the board class. Frame: the line colour at
// +0, the segment at +4, the half-width at +20, the rectangle's vertices at +24.
TAVUN_FUNCTION(fn_8c103cf8) {
    Fn f(ctx, mem, resume_pc, 0x8c103cf8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c103cf8: goto entry;
    case 0x8c103d10: goto cleared;
    case 0x8c103d18: goto first_list;
    case 0x8c103d20: goto second_list;
    case 0x8c103d30: goto line;
    case 0x8c103d38: goto have_class;
    case 0x8c103d40: goto line_begun;
    case 0x8c103d48: goto line_drawn;
    case 0x8c103d50: goto line_ended;
    case 0x8c103d60: goto rect_begun;
    case 0x8c103d68: goto rect_written;
    case 0x8c103d70: goto polled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 120;
    r[4] = r[5] = r[6] = 0;
    f.call(kBackground, fn_8c010978, 0x8c103d10);
cleared:
    r[4] = P::kGridLists[0][0];
    r[5] = f.ld32(P::kGridLists[0][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c103d18);
first_list:
    r[4] = P::kGridLists[1][0];
    r[5] = f.ld32(P::kGridLists[1][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c103d20);
second_list:
    f.st32(r[15], P::kGridColour);
    r[14] = kFine;
    r[13] = 0;
line:
    if (r[14] == kHorizontal && (r[13] == 7 || r[13] == 8)) r[13] = 9;
    f.call(kBoardClass, fn_8c0f6548, 0x8c103d38);
have_class:
    r[8] = r[0];
    if (r[13] >= phase_steps(r[14], r[8])) {
        r[14] += 1;
        r[13] = 0;
        if (r[14] == kRulerH) f.st32(r[15], P::kTickColour);
        if (r[14] == kDone) goto poll;
        f.loop_head(0x8c103d30);
        goto line;
    }
    if (r[14] == kRect) {
        const float c = float(s32(r[8]));
        const float xs[4] = {c * cf(f, P::kKA), c * cf(f, P::kKC), c * cf(f, P::kKA), c * cf(f, P::kKC)};
        const float ys[4] = {c * cf(f, P::kKB), c * cf(f, P::kKB), c * cf(f, P::kKD), c * cf(f, P::kKD)};
        for (u32 k = 0; k < 4; ++k) {
            put_float(f, r[15] + 24 + 16 * k, xs[k]);
            put_float(f, r[15] + 28 + 16 * k, ys[k]);
            put_float(f, r[15] + 32 + 16 * k, 1.0f);
            f.st32(r[15] + 36 + 16 * k, P::kRectColour);
        }
        r[4] = 0;
        f.call(kStripBegin, fn_8c014cd8, 0x8c103d60);
        goto rect_begun;
    }
    {
        float seg[4], half = 0;
        plan_line(f, r[14], r[13], r[8], seg, half);
        for (u32 k = 0; k < 4; ++k) put_float(f, r[15] + 4 + 4 * k, seg[k]);
        put_float(f, r[15] + 20, half);
    }
    r[4] = f.ld32(r[15]);
    r[5] = 0;
    ctx.fr[4] = cf(f, r[15] + 20);
    f.call(kLineBegin, fn_8c014888, 0x8c103d40);
line_begun:
    r[4] = r[15] + 4;
    r[5] = 2;
    ctx.fr[4] = 1.0f;
    f.call(kLineDraw, fn_8c014878, 0x8c103d48);
line_drawn:
    f.call(kLineEnd, fn_8c0148ca, 0x8c103d50);
line_ended:
    r[13] += 1;
    f.loop_head(0x8c103d30);
    goto line;
rect_begun:
    r[4] = r[15] + 24;
    r[5] = 4;
    f.call(kStripVertices, fn_8c014d2c, 0x8c103d68);
rect_written:
    f.call(kStripEnd, fn_8c014d06, 0x8c103d50);
    goto line_ended;
poll:
    f.call(kMenuInput, fn_8c0f97b4, 0x8c103d70);
polled:
    r[0] = s8(r[0]) == 2 ? 0 : 1;
    r[15] += 120;
    ctx.pr = f.pop();
    r[8] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c103abc, fn_8c103abc, 0x8c103cf8),
    TAVUN_ROW(0x8c103cf8, fn_8c103cf8, 0x8c104460),
};

}  // namespace orvex::gen
