#pragma once

// Steps every action-script opcode handler shares (handlers lie in two units). A handler keeps
// r4, r5 and r6 in the 12-byte frame of records/actor_script.h, below pr when it calls, and
// reads its operands through the saved cursor. Store pcs are the handler's own address unless
// its description names them.

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/ops.h"
#include "gen/records/actor_script.h"
#include "gen/records/guest_main.h"

namespace orvex::gen::script {

// r15 -= 12; [sp] = r4, [sp + 4] = r5, [sp + 8] = r6, stored in that order.
inline void open_frame(Fn& f, u32 pc_cursor, u32 pc_actor, u32 pc_task) {
    u32* r = f.r;
    r[15] -= actor::kHandlerFrameSize;
    f.st32_at(pc_cursor, r[15] + actor::kFrameCursor, r[4]);
    f.st32_at(pc_actor, r[15] + actor::kFrameActor, r[5]);
    f.st32_at(pc_task, r[15] + actor::kFrameTask, r[6]);
}
inline void open_frame(Fn& f) { open_frame(f, f.self, f.self, f.self); }
inline void close_frame(Fn& f) { f.r[15] += actor::kHandlerFrameSize; }

// The same frame with room for an outline's points above the arguments.
inline void open_outline_frame(Fn& f) {
    f.r[15] -= actor::kOutlineBytes;
    open_frame(f);
}
inline void close_outline_frame(Fn& f) {
    f.r[15] += actor::kHandlerFrameSize + actor::kOutlineBytes;
}

// r1 = the first debug flag word; true when the debug outlines are on.
inline bool outlines_on(Fn& f) {
    f.r[1] = f.ld32(guest_main::kDebugFlagWords);
    return (f.r[1] & kOutlineDebugBit) != 0;
}

// r2 = the saved ActorRecord.
inline void load_actor(Fn& f) { f.r[2] = f.ld32(f.r[15] + actor::kFrameActor); }

// r3 = the saved cursor, r1 = the operand word there, sign-extended. With `step` the saved
// cursor moves on by one word (every operand but a handler's last).
inline void read_operand(Fn& f, bool step) {
    u32* r = f.r;
    r[3] = f.ld32(r[15] + actor::kFrameCursor);
    r[1] = f.ld16(r[3]);
    if (step) {
        r[3] += 2;
        f.st32(r[15] + actor::kFrameCursor, r[3]);
    }
}

// r3 = the saved cursor, r1 = operand word k (from 0) behind it, sign-extended; the saved
// cursor stays. Handlers that read operands again after a call read them by index.
inline void operand_at(Fn& f, u32 k) {
    u32* r = f.r;
    r[3] = f.ld32(r[15] + actor::kFrameCursor);
    r[1] = f.ld16(r[3] + 2 * k);
}

// Sets up the signal call of fn_8c097d08: r4 = the saved actor, r5 = w0 sign-extended.
inline void signal_arguments(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    operand_at(f, 0);
    r[4] = r[2];
    r[5] = r[1];
}

// First-pass gate: r1 = script_flags_438 of the saved actor (r2); true when bit 1 is set.
inline bool first_pass(Fn& f) {
    load_actor(f);
    f.r[1] = f.ld8(f.r[2] + actor::kScriptFlags438);
    return (f.r[1] & actor::kFlagFirstPass) != 0;
}

// The operand in r1 as a scaled distance: its unsigned value times the f32 at the actor r2 +
// `scale` (fr1), the product in fr2, truncated with saturation; r1 = its low 16 bits,
// sign-extended.
inline void scale_operand(Fn& f, u32 scale) {
    Ctx& c = f.c;
    c.fpul = f.r[1] & 0xffff;
    fpu::float_(c, 2);
    f.fld(1, f.r[2] + scale);
    fpu::fmul(c, 1, 2);
    fpu::ftrc(c, 2);
    f.r[1] = u32(s32(s16(c.fpul)));
}

// Stores the closed rectangle (x0, y0), (x0, y1), (x1, y1), (x1, y0), (x0, y0) of fr6 = x0,
// fr7 = y0, fr8 = x1, fr9 = y1 into the frame's outline, and sets the drawer's arguments: r4
// the colour, r5 = 0 (opaque), r6 the points, r7 their count, fr4 = 1.0, fr5 = the depth of the
// actor r2.
inline void outline_arguments(Fn& f) {
    u32* r = f.r;
    const u32 points = r[15] + actor::kFrameOutline;
    const unsigned order[10] = {6, 7, 6, 9, 8, 9, 8, 7, 6, 7};
    for (u32 i = 0; i < 10; ++i) f.fst(order[i], points + 4 * i);
    r[4] = kOutlineColour;
    r[5] = 0;
    r[6] = points;
    r[7] = kOutlinePointCount;
    f.c.fr[4] = 1.0f;
    f.fld(5, r[2] + actor::kDepth);
}

// fr[n] = the signed 16-bit value in `v` as f32.
inline void to_float(Fn& f, unsigned n, u32 v) {
    f.c.fpul = u32(s32(s16(v)));
    fpu::float_(f.c, n);
}

// The rectangle from the actor r2's position (fr6, fr7) to its far corner fr8 = x + scale_x *
// r5, fr9 = y + scale_y * r6 (each one fused multiply-add; r5 and r6 signed 16-bit).
inline void far_corner(Fn& f) {
    Ctx& c = f.c;
    u32* r = f.r;
    to_float(f, 2, r[5]);
    to_float(f, 3, r[6]);
    to_float(f, 6, f.ld16(r[2] + actor::kX));
    to_float(f, 7, f.ld16(r[2] + actor::kY));
    c.fr[8] = c.fr[6];
    c.fr[9] = c.fr[7];
    f.fld(0, r[2] + actor::kScaleX);
    fpu::fmac(c, 2, 8);
    f.fld(0, r[2] + actor::kScaleY);
    fpu::fmac(c, 3, 9);
}

// r1 = narrowed trunc(pos +- offset * scale), pos and offset signed 16-bit, the scale the f32
// at `scale_at`: the addition one fused multiply-add, the subtraction from the rounded product.
inline void scaled_position(Fn& f, u32 pos, u32 offset, u32 scale_at, bool forward) {
    Ctx& c = f.c;
    to_float(f, 2, offset);
    to_float(f, 3, pos);
    f.fld(0, scale_at);
    if (forward) {
        fpu::fmac(c, 2, 3);
    } else {
        fpu::fmul(c, 0, 2);
        fpu::fsub(c, 2, 3);
    }
    fpu::ftrc(c, 3);
    f.r[1] = ops::exts_w(c.fpul);
}

// The request family: request bit k raised, then w0 stored as its parameter.
inline void raise_request(Fn& f, u32 k) {
    u32* r = f.r;
    open_frame(f);
    load_actor(f);
    r[1] = f.ld32(r[2] + actor::kScriptRequests410) | (1u << k);
    f.st32(r[2] + actor::kScriptRequests410, r[1]);
    read_operand(f, false);
    f.st16(r[2] + actor::kRequestParams414 + 2 * k, r[1]);
    r[0] = 1;
    close_frame(f);
}

}  // namespace orvex::gen::script
