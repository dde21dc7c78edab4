#pragma once

// The shapes of the small status routines that the actor status start, step and end reach
// through their routine tables (r4 = actor, r5 = status bit i). Each routine saves its
// arguments in a frame of its own: a routine that calls pushes pr first, then every routine
// takes 8 bytes, +4 the actor, +0 the bit number as a halfword (the low 16 bits of r5) and, in
// the draw-record fills, +2 the record counter. Every step reads the actor and the bit from the
// frame again. Calls return to self + 0x10 (the first) and self + 0x1c (the second); the
// draw-record loop polls at self + 0x0c.

#include "gen/guest.h"
#include "gen/records/status_bits.h"
#include "gen/records/status_routines.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_12/palette_records.h"

namespace orvex::gen::status_patterns {

using namespace status_bits;
using namespace status_routines;

inline constexpr u32 kFirstReturn = 0x10;
inline constexpr u32 kSecondReturn = 0x1c;
inline constexpr u32 kDrawLoop = 0x0c;
inline constexpr u32 kCellWrite = 0x8c0cf610;  // r4 cells, r5 index, r6 value
inline constexpr u32 kInputBitsSet = 0x8c07bba4;    // r4 side, r5 bits
inline constexpr u32 kInputBitsClear = 0x8c07bbe0;  // r4 side, r5 bits

// Frame slots.
inline constexpr u32 kFrameActor = 4, kFrameCounter = 2, kFrameBit = 0, kFrameSize = 8;

// A read-modify-write of a u32 flag word of the actor: (word & keep) | set. A field of 0 is none.
struct WordOp {
    u32 field = 0;
    u32 keep = ~0u;
    u32 set = 0;
};
constexpr WordOp word_or(u32 field, u32 bits) { return {field, ~0u, bits}; }
constexpr WordOp word_and(u32 field, u32 keep) { return {field, keep, 0}; }

// --- frame ---------------------------------------------------------------------------------

inline void open_frame(Fn& f, bool calls) {
    u32* r = f.r;
    if (calls) f.push(f.c.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kFrameActor, r[4]);
    f.st16(r[15] + kFrameBit, r[5]);
}
inline void close_frame(Fn& f, bool calls) {
    f.r[15] += kFrameSize;
    if (calls) f.c.pr = f.pop();
}
inline u32 frame_actor(Fn& f) { return f.ld32(f.r[15] + kFrameActor); }
inline u32 frame_bit(Fn& f) { return f.ld16(f.r[15] + kFrameBit) & 0xffff; }
// Entry i of the actor in r2 (and the actor in r1).
inline void load_entry(Fn& f) {
    u32* r = f.r;
    r[1] = frame_actor(f);
    r[2] = entry(r[1], frame_bit(f));
}

// --- steps without calls -------------------------------------------------------------------

inline void apply(Fn& f, WordOp op) {
    if (op.field == 0) return;
    u32* r = f.r;
    r[1] = frame_actor(f) + op.field;
    r[2] = (f.ld32(r[1]) & op.keep) | op.set;
    f.st32(r[1], r[2]);
}
// Entry i conditions = C, then timer = T.
inline void entry_fill(Fn& f, u32 conditions, u32 timer) {
    u32* r = f.r;
    load_entry(f);
    r[3] = conditions;
    f.st16(r[2] + kConditions, r[3]);
    r[3] = timer;
    f.st16(r[2] + kTimer, r[3]);
}
// variant_f7 = V, then bit 0x40 of action_flags_498.
inline void variant_set(Fn& f, u32 variant) {
    u32* r = f.r;
    r[1] = frame_actor(f);
    r[3] = variant;
    f.st8(r[1] + kVariantF7, r[3]);
    apply(f, word_or(kActionFlags498, kVariantSet498));
}
inline void flag_byte(Fn& f, u32 bits) {
    u32* r = f.r;
    r[1] = frame_actor(f);
    r[3] = f.ld8(r[1] + kStatusFlagsFc) | bits;
    f.st8(r[1] + kStatusFlagsFc, r[3]);
}
// Health field + 1 on every eighth step of the entry's counter (from its first), counter + 1.
inline void accumulator_tick(Fn& f) {
    u32* r = f.r;
    load_entry(f);
    r[3] = f.ld16(r[2] + kCounter);
    if (s32(r[3]) % 8 == 0) f.st16(r[1] + kHealthField, f.ld16(r[1] + kHealthField) + 1);
    f.st16(r[2] + kCounter, r[3] + 1);
}
// The three reduction fields lowered by 50 while bit 31 of action_flags_498 is set.
inline void reduction(Fn& f) {
    u32* r = f.r;
    r[1] = frame_actor(f);
    if (!(f.ld32(r[1] + kActionFlags498) & kReduction498)) return;
    for (u32 field : kReductionFields) f.st16(r[1] + field, f.ld16(r[1] + field) - kReductionStep);
}

// --- argument set-up of the calls ----------------------------------------------------------

// palette_requests cell 0 := code, through the cell write.
inline void palette_args(Fn& f, u32 code) {
    u32* r = f.r;
    r[4] = frame_actor(f) + kPaletteRequests;
    r[5] = 0;
    r[6] = code;
}
// The actor's side (bits 2-3 of its descriptor) and the input bits.
inline void input_args(Fn& f, u32 bits) {
    u32* r = f.r;
    r[4] = (f.ld32(frame_actor(f) + kDescriptor) >> 2) & 3;
    r[5] = bits;
}

// --- routine shapes ------------------------------------------------------------------------

// The routines that make no call, each part optional, in this order: the entry's conditions
// (and timer), its counter reset, a word operation, the variant, the status flag byte, the
// accumulator tick.
enum class Tick { none, every_actor, computer_only };
struct Plain {
    int conditions = -1;  // -1: none
    int timer = -1;       // -1: none
    bool counter_reset = false;
    WordOp op{};
    int variant = -1;   // -1: none
    u32 flag_byte = 0;  // 0: none
    Tick tick = Tick::none;
};
template <u32 kSelf>
void plain(Ctx& ctx, Memory& mem, u32 resume_pc, Plain p) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, false);
    if (p.timer >= 0) {
        entry_fill(f, u32(p.conditions), u32(p.timer));
    } else if (p.conditions >= 0) {
        load_entry(f);
        r[3] = u32(p.conditions);
        f.st16(r[2] + kConditions, r[3]);
    }
    if (p.counter_reset) {
        load_entry(f);
        r[3] = 0;
        f.st16(r[2] + kCounter, r[3]);
    }
    apply(f, p.op);
    if (p.variant >= 0) variant_set(f, u32(p.variant));
    if (p.flag_byte != 0) flag_byte(f, p.flag_byte);
    if (p.tick == Tick::every_actor ||
        (p.tick == Tick::computer_only && (f.ld32(frame_actor(f) + kDescriptor) & kComputerControl)))
        accumulator_tick(f);
    close_frame(f, false);
    return f.rts();
}

template <u32 kSelf>
void no_op(Ctx& ctx, Memory& mem, u32 resume_pc) {
    plain<kSelf>(ctx, mem, resume_pc, {});
}
// Entry fill (C, T); with the variant, then variant_f7 = 1 and bit 0x40 of action_flags_498.
template <u32 kSelf>
void entry_fill(Ctx& ctx, Memory& mem, u32 resume_pc, int conditions, int timer, bool variant = false) {
    plain<kSelf>(ctx, mem, resume_pc, {.conditions = conditions, .timer = timer, .variant = variant ? 1 : -1});
}

// The routines around one palette request, in this order: a word operation, the variant, a
// second word operation, the request, a third word operation, the reduction.
struct Palette {
    u32 code = 0;
    WordOp before{};
    int variant = -1;
    WordOp after_variant{};
    WordOp after{};
    bool reduction = false;
};
template <u32 kSelf>
void palette(Ctx& ctx, Memory& mem, u32 resume_pc, Palette p) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + kFirstReturn: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, true);
    apply(f, p.before);
    if (p.variant >= 0) variant_set(f, u32(p.variant));
    apply(f, p.after_variant);
    palette_args(f, p.code);
    f.call(kCellWrite, fn_8c0cf610, kSelf + kFirstReturn);
requested:
    apply(f, p.after);
    if (p.reduction) reduction(f);
    close_frame(f, true);
    return f.rts();
}

}  // namespace orvex::gen::status_patterns
