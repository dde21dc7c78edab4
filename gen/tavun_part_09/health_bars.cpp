// Health and stun bars: flat-coloured strips across the scene's bar rectangles. A health bar
// shows the health part in a base colour (white blink on low guard, green for the slot
// PlayerRecord.b1 names, else orange), a red segment up to the red mark and a transparent rest;
// the stun bar is red up to the stun mark and blinks red and white while the stun is low.
#include "gen/tavun_part_09/health_bars.h"

#include "gen/fpu.h"
#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/bar_strips.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;
namespace bq = fight_display::bar_quad;
namespace bs = bar_strips;

constexpr u32 kWhite = 0x00ffffff;
constexpr u32 kGreen = 0x0011fd43;
constexpr u32 kOrange = 0x00fcb212;
constexpr u32 kRed = 0x00ff0000;
constexpr u32 kStunRed = 0xffff0000;
constexpr u32 kStunWhite = 0xffffffff;
constexpr u32 kHealthVertices = 12;
constexpr u32 kStunVertices = 8;

// x of health bar vertex i: the left corners, the health mark (fr4) four times, the red mark
// (fr5) four times, the right corners.
u32 health_x(Fn& f, u32 quad, u32 i) {
    if (i == 0) return f.ld32(quad + bq::kX0);
    if (i == 1) return f.ld32(quad + bq::kX1);
    if (i < 6) return fpu::bits(f.c.fr[4]);
    if (i < 10) return fpu::bits(f.c.fr[5]);
    return f.ld32(quad + (i == 10 ? bq::kX2 : bq::kX3));
}

}  // namespace

// Frame: StripVertex[12] at [r15] (192 bytes), after r14, r13, r12 and pr. r14 = side,
// r13 = order position, r12 = the member's TeamSlot; r0-r7, fr0-fr5 and fpul are scratch
// (fr4 = the health mark, fr5 = the red mark).
TAVUN_FUNCTION(fn_8c0a6398) {
    constexpr u32 kDrawn = 0x8c0a6500;
    Fn f(ctx, mem, resume_pc, 0x8c0a6398);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a6398: goto entry;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kHealthVertices * fd::kStripVertexSize;
    r[14] = r[4];
    r[13] = r[5];
    r[1] = f.ld8(player::record(r[14]) + player::kOrder + r[13]) & 0xff;
    r[12] = player::team_slot(r[14], r[1]);
    r[2] = fd::health_bar_quad(r[14], r[13]);
    ctx.fr[4] = fpu::from_bits(bs::mark(f, r[2], f.ld16(r[12] + player::kSlotHealth), fd::kHealthScale, true));
    ctx.fr[5] = fpu::from_bits(bs::mark(f, r[2], f.ld16(r[12] + player::kSlotField0a), fd::kHealthScale, true));
    for (u32 i = 0; i < kHealthVertices; ++i) bs::vertex(f, r[15], r[2], i, health_x(f, r[2], i));
    r[3] = bs::alpha(f, r[2]);
    // Base colour: white blinks for a low guard (position 0 only), else green or orange.
    r[0] = 0;
    if (r[13] == 0) {
        r[5] = f.ld16(r[12] + player::kSlotGuard);
        r[6] = f.ld32(fd::kFrameCounter);
        if (s32(r[5]) <= 11 && (r[6] & 1) != 0) {
            r[0] = kWhite;
        } else {
            ctx.fpul = r[5];
            fpu::float_(ctx, 1);
            f.fld(2, fd::kGuardThreshold);
            fpu::fcmp_gt(ctx, 2, 1);
            if (!ctx.t && (r[6] & 4) != 0) r[0] = kWhite;
        }
    }
    if (r[0] == 0) r[0] = (f.ld8(player::record(r[14]) + player::kB1) & 0xff) == r[1] ? kGreen : kOrange;
    for (u32 i = 0; i < 4; ++i) bs::colour(f, r[15], i, r[3] | r[0]);
    for (u32 i = 4; i < 8; ++i) bs::colour(f, r[15], i, r[3] | kRed);
    for (u32 i = 8; i < kHealthVertices; ++i) bs::colour(f, r[15], i, 0);
    r[4] = r[15];
    r[5] = kHealthVertices;
    r[6] = 1;
    f.call_reg(fd::kStripDraw, kDrawn);
drawn:
    r[15] += kHealthVertices * fd::kStripVertexSize;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Frame: StripVertex[8] at [r15] (128 bytes), after r14 and pr. r14 = side, r1 = the head
// fighter's TeamSlot, r2 = the StunBarRecord; r0-r7, fr0-fr3 and fpul are scratch.
TAVUN_FUNCTION(fn_8c0a6cec) {
    constexpr u32 kDrawn = 0x8c0a6d80;
    Fn f(ctx, mem, resume_pc, 0x8c0a6cec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a6cec: goto entry;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kStunVertices * fd::kStripVertexSize;
    r[14] = r[4];
    r[1] = player::team_slot(r[14], f.ld8(player::record(r[14]) + player::kOrder) & 0xff);
    r[2] = fd::stun_bar_record(r[14]);
    r[3] = bs::mark(f, r[2], f.ld16(r[1] + player::kSlotStun), fd::kStunScale, false);
    for (u32 i = 0; i < kStunVertices; ++i)
        bs::vertex(f, r[15], r[2], i, i < 2 ? f.ld32(r[2] + bq::kX0) : i < 6 ? r[3] : f.ld32(r[2] + bq::kX2));
    // Blink from 28 down until 37 up.
    r[5] = f.ld16(r[1] + player::kSlotStun);
    if (s32(r[5]) >= 37) f.st8(r[2] + fd::kStunBlinkOn, 0);
    if (s32(r[5]) <= 28) f.st8(r[2] + fd::kStunBlinkOn, 1);
    if ((f.ld8(r[2] + fd::kStunBlinkOn) & 0xff) == 0) {
        r[0] = kStunRed;
    } else {
        r[6] = (f.ld16(r[2] + fd::kStunBlinkTick) + 1) & 0xffff;
        f.st16(r[2] + fd::kStunBlinkTick, r[6]);
        r[0] = (r[6] & 4) == 0 ? kStunWhite : kStunRed;
    }
    for (u32 i = 0; i < 4; ++i) bs::colour(f, r[15], i, r[0]);
    for (u32 i = 4; i < kStunVertices; ++i) bs::colour(f, r[15], i, 0);
    r[4] = r[15];
    r[5] = kStunVertices;
    r[6] = 1;
    f.call_reg(fd::kStripDraw, kDrawn);
drawn:
    r[15] += kStunVertices * fd::kStripVertexSize;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = side.
TAVUN_FUNCTION(fn_8c0a774c) {
    constexpr u32 kBar0 = 0x8c0a7764;
    constexpr u32 kBar1 = 0x8c0a7778;
    constexpr u32 kBar2 = 0x8c0a7790;
    constexpr u32 kStun = 0x8c0a77a0;
    Fn f(ctx, mem, resume_pc, 0x8c0a774c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a774c: goto entry;
    case kBar0: goto bar0;
    case kBar1: goto bar1;
    case kBar2: goto bar2;
    case kStun: goto stun;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(f.ld32(r[4] + task::kData)) & 1;
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c0a6398, fn_8c0a6398, kBar0);
bar0:
    if ((f.ld8(player::record(r[14]) + player::kSize) & 0xff) >= 2) {
        r[4] = r[14];
        r[5] = 1;
        f.call(0x8c0a6398, fn_8c0a6398, kBar1);
    }
bar1:
    if ((f.ld8(player::record(r[14]) + player::kSize) & 0xff) >= 3) {
        r[4] = r[14];
        r[5] = 2;
        f.call(0x8c0a6398, fn_8c0a6398, kBar2);
    }
bar2:
    r[4] = r[14];
    f.call(0x8c0a6cec, fn_8c0a6cec, kStun);
stun:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a6398, fn_8c0a6398, 0x8c0a6850),
    TAVUN_ROW(0x8c0a6cec, fn_8c0a6cec, 0x8c0a6f8c),
    TAVUN_ROW(0x8c0a774c, fn_8c0a774c, 0x8c0a77c0),
};

}  // namespace orvex::gen
