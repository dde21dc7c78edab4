// Screen-fixed sprite quads. Vertices are given in stage coordinates (screen position plus the
// camera words); the draw list subtracts the camera again. Both keep r14 = the sprite, r13 =
// its element slot and r12 = its element record across calls; the draw list append is called
// by address.
#include "gen/tavun_part_05/sprite_quads.h"

#include <bit>
#include <cmath>

#include "gen/records/draw_record.h"
#include "gen/records/elements.h"
#include "gen/tavun_part_00/float_helpers.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;
using namespace draw_record;

namespace {

constexpr u32 kFrameFilter = 0x02;  // i16 of the FrameEntry
constexpr u32 kFlags = kSubtaskState + kSeqFlags;

// The capture table: 13 u16 displacements from kCaptureBase, indexed by the sprite's mode.
constexpr u32 kCaptureSite = 0x8c06235a;
constexpr u32 kCaptureBase = 0x8c06235e;
constexpr u32 kCaptureTable = 0x8c062360;
constexpr u32 kLastCaptureMode = 12;
constexpr u32 kSlotAlpha = 48;  // u16 of a quad slot

u32 u16_at(Fn& f, u32 a) { return f.ld16(a) & 0xffff; }
float f32_at(Fn& f, u32 a) { return std::bit_cast<float>(f.ld32(a)); }
void st_f32(Fn& f, u32 a, float v) { f.st32(a, std::bit_cast<u32>(v)); }

// The element slot and record of the sprite's element: r4/r5 = element and group.
void element_args(Fn& f) {
    f.r[4] = f.ld16(f.r[14] + kSubtaskState + kSeqElement);
    f.r[5] = f.ld16(f.r[14] + kSubtaskState + kSeqGroup);
}

// Steps common to both quads after the look-ups: r1 = the frame entry, screen position; the
// base point goes to fr8/fr9 (stage X and Y).
void start_quad(Fn& f) {
    u32* r = f.r;
    const u32 d = r[14];
    r[1] = f.ld32(d + kSubtaskState + kSeqImageEntries) + kFrameEntrySize * u16_at(f, d + kSpriteFrame);
    f.st32(d + kSpriteDrawRecord + kWord00, 0);
    f.st32(d + kSpriteDrawRecord + kImageSet, f.ld32(r[12] + kDrawRecord));
    f.st16(d + kSpriteScreenX, f.ld16(r[13] + kSlotPosX) + f.ld16(d + kSpritePosX));
    f.st16(d + kSpriteScreenY, f.ld16(r[13] + kSlotPosY) + f.ld16(d + kSpritePosY));
    f.c.fr[8] = float(s32(f.ld16(d + kSpriteScreenX) + f.ld16(kCameraX)));
    f.c.fr[9] = float(s32(f.ld16(d + kSpriteScreenY) + f.ld16(kCameraY)));
}

// Depth, offset colours, filter bits and the fixed words; `kind` into draw_kind.
void finish_quad(Fn& f, u32 kind) {
    const u32 d = f.r[14];
    const u32 rec = d + kSpriteDrawRecord;
    for (u32 i = 0; i < 4; ++i) {
        f.st32(vertex(rec, i) + kVertexZ, f.ld32(d + kSubtaskDepth));
        f.st32(vertex(rec, i) + kVertexOffset, 0);
    }
    const u32 filter = f.ld16(f.r[1] + kFrameFilter);
    if (filter == 0 || filter == 1) f.st32(rec + kFilterBits, 0);
    if (filter == 2) f.st32(rec + kFilterBits, 0x2000);
    f.st32(rec + kQuadCount, 1);
    f.st16(rec + kImage, f.ld16(f.r[1] + kFrameImage));
    f.st16(rec + kWord86, 0);
    f.st16(rec + kWord88, 0);
    f.st8(rec + kByte8a, 0);
    if (kind != 0) f.st8(rec + kDrawKind, kind);
    f.st8(rec + kByte8c, 0);
}

void set_xy(Fn& f, u32 i, float x, float y) {
    const u32 v = vertex(f.r[14] + kSpriteDrawRecord, i);
    st_f32(f, v + kVertexX, x);
    st_f32(f, v + kVertexY, y);
}

// The four vertices' positions and the alpha into a quad slot.
void capture(Fn& f, u32 slot) {
    const u32 rec = f.r[14] + kSpriteDrawRecord;
    for (u32 i = 0; i < 4; ++i) {
        f.st32(slot + 12 * i, f.ld32(vertex(rec, i) + kVertexX));
        f.st32(slot + 12 * i + 4, f.ld32(vertex(rec, i) + kVertexY));
        f.st32(slot + 12 * i + 8, f.ld32(vertex(rec, i) + kVertexZ));
    }
    f.st16(slot + kSlotAlpha, f.ld8(f.r[14] + kSpriteAlpha) & 0xff);
}

void push_saved(Fn& f) {
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.r[12]);
    f.push(f.c.pr);
}

void pop_saved(Fn& f) {
    f.c.pr = f.pop();
    f.r[12] = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}

}  // namespace

TAVUN_FUNCTION(fn_8c062010) {
    Fn f(ctx, mem, resume_pc, 0x8c062010);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c062010: goto entry;
    case 0x8c06202c: goto have_slot;
    case 0x8c062038: goto have_record;
    case 0x8c06237a: goto capture_0;
    case 0x8c062410: goto capture_1;
    case 0x8c0624aa: goto capture_2;
    case 0x8c062546: goto capture_3;
    case 0x8c0625e2: goto capture_4;
    case 0x8c06267e: goto capture_5;
    case 0x8c06271a: goto capture_6;
    case 0x8c0627b6: goto capture_7;
    case 0x8c062852: goto capture_8;
    case 0x8c0628ee: goto capture_9;
    case 0x8c06298a: goto capture_10;
    case 0x8c062a26: goto capture_11;
    case 0x8c062ac2: goto queue;
    case 0x8c062ae8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[14] = r[4];
    element_args(f);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c06202c);
have_slot:
    r[13] = r[0];
    element_args(f);
    f.call(0x8c060b10, fn_8c060b10, 0x8c062038);
have_record: {
    r[12] = r[0];
    if (f.ld16(r[13] + kSlotHide) != 0) goto done;
    start_quad(f);
    const u32 flags = f.ld16(r[14] + kFlags);
    const float x = ctx.fr[8], y = ctx.fr[9];
    const float w = f32_at(f, r[14] + kSpriteWidth), h = f32_at(f, r[14] + kSpriteHeight);
    const float left = (flags & 1) ? x + w : x, right = (flags & 1) ? x : x + w;
    const float top = (flags & 2) ? y + h : y, bottom = (flags & 2) ? y : y + h;
    set_xy(f, 0, left, top);
    set_xy(f, 1, left, bottom);
    set_xy(f, 2, right, top);
    set_xy(f, 3, right, bottom);
    const u32 colour = (u32(f.ld8(r[14] + kSpriteAlpha)) << 24) | (f.ld32(r[14] + kSpriteRgb) & 0xffffff);
    for (u32 i = 0; i < 4; ++i) f.st32(vertex(r[14] + kSpriteDrawRecord, i) + kVertexColour, colour);
    const s32 select = s32(f.ld16(r[14] + kSpriteDrawSelect));
    if (select == 0) {
        finish_quad(f, 2);
        goto queue;
    }
    if (select == 2 || select == 3) {
        finish_quad(f, 1);
        goto queue;
    }
    if (select != 1) {
        finish_quad(f, 0);
        goto done;
    }
    finish_quad(f, 1);
    r[0] = u16_at(f, r[14] + kSpriteMode);
    if (r[0] > kLastCaptureMode) goto queue;
    r[0] = kCaptureBase + u32(s32(f.ld16(kCaptureTable + 2 * r[0])));
    switch (f.table_jump(kCaptureSite, r[0],
                         {0x8c06237a, 0x8c062410, 0x8c0624aa, 0x8c062546, 0x8c0625e2, 0x8c06267e, 0x8c06271a,
                          0x8c0627b6, 0x8c062852, 0x8c0628ee, 0x8c06298a, 0x8c062a26, 0x8c062ac2})) {
    case 0: goto capture_0;
    case 1: goto capture_1;
    case 2: goto capture_2;
    case 3: goto capture_3;
    case 4: goto capture_4;
    case 5: goto capture_5;
    case 6: goto capture_6;
    case 7: goto capture_7;
    case 8: goto capture_8;
    case 9: goto capture_9;
    case 10: goto capture_10;
    case 11: goto capture_11;
    case 12: goto queue;
    default: return;  // the runtime ran the target
    }
}
capture_0:
    capture(f, 0x8c3599e0);
    goto done;
capture_1:
    capture(f, 0x8c359a14);
    goto done;
capture_2:
    capture(f, 0x8c359a48);
    goto done;
capture_3:
    capture(f, 0x8c359a7c);
    goto done;
capture_4:
    capture(f, 0x8c359ab0);
    goto done;
capture_5:
    capture(f, 0x8c359ae4);
    goto done;
capture_6:
    capture(f, 0x8c359c50);
    goto done;
capture_7:
    capture(f, 0x8c359cb8);
    goto done;
capture_8:
    capture(f, 0x8c359c84);
    goto done;
capture_9:
    capture(f, 0x8c359cec);
    goto done;
capture_10:
    capture(f, 0x8c359df0);
    goto done;
capture_11:
    capture(f, 0x8c359e28);
    goto done;
queue:
    r[4] = r[14] + kSpriteDrawRecord;
    r[5] = 1;
    f.call(kAppend, fn_8c092cfc, 0x8c062ae8);
done:
    pop_saved(f);
    return f.rts();
}

// The anchor (corner 0's pair, scaled to the quad's size) is rounded away from zero and its
// magnitude shifts the quad up and left.
TAVUN_FUNCTION(fn_8c062b0c) {
    Fn f(ctx, mem, resume_pc, 0x8c062b0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c062b0c: goto entry;
    case 0x8c062b28: goto have_slot;
    case 0x8c062b34: goto have_record;
    case 0x8c062b90: goto have_ax;
    case 0x8c062bb0: goto have_ay;
    case 0x8c062e00: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    f.push(std::bit_cast<u32>(ctx.fr[12]));
    r[14] = r[4];
    element_args(f);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c062b28);
have_slot:
    r[13] = r[0];
    element_args(f);
    f.call(0x8c060b10, fn_8c060b10, 0x8c062b34);
have_record:
    r[12] = r[0];
    if (f.ld16(r[13] + kSlotHide) != 0) goto done;
    ctx.fr[4] = f32_at(f, r[14] + kSpriteWidth) / float(s32(f.ld16(r[14] + kSpriteAnchorW))) *
                f32_at(f, r[14] + kSpriteCorners + kCornerX);
    f.call(0x8c0134f4, fn_8c0134f4, 0x8c062b90);
have_ax:
    ctx.fr[12] = ctx.fr[0];  // AX, kept across the second rounding
    ctx.fr[4] = f32_at(f, r[14] + kSpriteHeight) / float(s32(f.ld16(r[14] + kSpriteAnchorH))) *
                f32_at(f, r[14] + kSpriteCorners + kCornerY);
    f.call(0x8c0134f4, fn_8c0134f4, 0x8c062bb0);
have_ay: {
    const float ax = std::fabs(ctx.fr[12]);
    const float ay = std::fabs(ctx.fr[0]);
    start_quad(f);
    const float x0 = ctx.fr[8] - ax, y0 = ctx.fr[9] - ay;
    const float w = f32_at(f, r[14] + kSpriteWidth), h = f32_at(f, r[14] + kSpriteHeight);
    set_xy(f, 0, x0, y0);
    set_xy(f, 1, x0, y0 + h);
    set_xy(f, 2, x0 + w, y0);
    set_xy(f, 3, x0 + w, y0 + h);
    const u32 alpha = u32(f.ld8(r[14] + kSpriteAlpha)) << 24;
    for (u32 i = 0; i < 4; ++i) {
        const u32 rgb = f.ld32(r[14] + kSpriteCorners + kCornerSize * i + kCornerRgb) & 0xffffff;
        f.st32(vertex(r[14] + kSpriteDrawRecord, i) + kVertexColour, alpha | rgb);
    }
    finish_quad(f, 1);
}
    r[4] = r[14] + kSpriteDrawRecord;
    r[5] = 1;
    f.call(kAppend, fn_8c092cfc, 0x8c062e00);
done:
    ctx.fr[12] = std::bit_cast<float>(f.pop());
    pop_saved(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c062010, fn_8c062010, 0x8c062b0c),
    TAVUN_ROW(0x8c062b0c, fn_8c062b0c, 0x8c062e20),
};

}  // namespace orvex::gen
