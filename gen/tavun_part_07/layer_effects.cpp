// Layer-effect handlers. Each opens a 12-byte frame (r4 at +8, r5 at +4, the mode byte at +3,
// r3 = frame + 3), reads the mode byte back (the no-op does not), stores only in mode 1, reading
// its operands through the spilled pointer, and always returns its operand byte count. Stores go
// in the order type, byte_2, byte_3, byte_4, word_14, word_6 to word_12; the type-3 handlers
// with operands store byte_4 last, chosen by the sign of word_6. Packed words are stored as 0
// first, then as their value.
#include "gen/tavun_part_07/layer_effects.h"

#include "gen/records/actor.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace e = actor::effect;
constexpr u32 kHandlerTable = 0x8c12a850;
constexpr int kChosen = -1;  // byte_4 follows the sign of word_6

struct Word {
    enum Kind { kept, value, packed } kind;
    u32 v = 0;
};
constexpr Word zero{Word::value, 0};
constexpr Word kept{Word::kept, 0};
Word value(u32 v) { return {Word::value, v}; }
Word packed(u32 v) { return {Word::packed, v}; }

// The handler prologue.
void spill(Fn& f) {
    u32* r = f.r;
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st8(r[15] + 3, r[6]);
    r[3] = r[15] + 3;
}
// The prologue and the mode byte read back and compared with 1; true in mode 1.
bool open_frame(Fn& f) {
    spill(f);
    f.c.t = (f.ld8(f.r[3]) & 0xff) == 1;
    return f.c.t;
}
void close_frame(Fn& f, u32 length) {
    f.r[0] = length;
    f.r[15] += 12;
}

void store_word(Fn& f, u32 at, const Word& w) {
    if (w.kind == Word::kept) return;
    if (w.kind == Word::packed) f.st16(at, 0);
    f.st16(at, w.v);
}

void store_effect(Fn& f, u32 type, u32 b2, u32 b3, int b4, Word w6, Word w8, Word w10, Word w12,
                  Word w14) {
    const u32 rec = f.r[5];
    f.st8(rec + e::kType, type);
    f.st8(rec + e::kByte2, b2);
    f.st8(rec + e::kByte3, b3);
    if (b4 != kChosen) f.st8(rec + e::kByte4, u32(b4));
    store_word(f, rec + e::kWord14, w14);
    store_word(f, rec + e::kWord6, w6);
    store_word(f, rec + e::kWord6 + 2, w8);
    store_word(f, rec + e::kWord6 + 4, w10);
    store_word(f, rec + e::kWord6 + 6, w12);
    if (b4 == kChosen) {
        const bool negative = s32(f.ld16(rec + e::kWord6)) < 0;
        f.st8(rec + e::kByte4, f.ld8(rec + (negative ? e::kByte3 : e::kByte2)));
    }
}

// The next operand word, through the spilled pointer at +8, which is stored back advanced:
// r1 = the pointer after it, r2 = the word sign-extended; answers it unsigned.
u32 operand(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + 8);
    r[2] = f.ld16(r[1]);
    r[1] += 2;
    f.st32(r[15] + 8, r[1]);
    return r[2] & 0xffff;
}
u32 hi(u32 w) { return (w >> 8) & 0xff; }
u32 lo(u32 w) { return w & 0xff; }
// The packed words of the type-1 handlers: top nibble or bits 4-11 of an operand, signed.
u32 pack_a(u32 u) { u32 v = (u >> 5) & 0xff80; return v & 0x400 ? v | 0xfc00 : v; }
u32 pack_b(u32 u) { u32 v = (u << 3) & 0x7f80; return v & 0x400 ? v | 0xfc00 : v; }
u32 pack_c(u32 u) { u32 v = (u >> 6) & 0xffc0; return v & 0x200 ? v | 0xfe00 : v; }
u32 pack_d(u32 u) { u32 v = (u << 2) & 0x3fc0; return v & 0x200 ? v | 0xfe00 : v; }
}  // namespace

// The no-op: the frame and 10 cycles, nothing stored.
TAVUN_FUNCTION(fn_8c084e7c) {
    Fn f(ctx, mem, resume_pc, 0x8c084e7c, Cycles::exact);
    switch (f.at()) {
    case 0x8c084e7c: goto entry;
    default: return f.miss();
    }
entry:
    spill(f);
    close_frame(f, 0);
    f.charge(10);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084e96) {
    Fn f(ctx, mem, resume_pc, 0x8c084e96);
    switch (f.at()) {
    case 0x8c084e96: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        store_effect(f, 0, 255, 255, 255, zero, zero, zero, zero, zero);
    }
    close_frame(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084ef0) {
    Fn f(ctx, mem, resume_pc, 0x8c084ef0);
    switch (f.at()) {
    case 0x8c084ef0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        store_effect(f, 1, 1, 1, 255, zero, zero, zero, zero, zero);
    }
    close_frame(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084f4a) {
    Fn f(ctx, mem, resume_pc, 0x8c084f4a);
    switch (f.at()) {
    case 0x8c084f4a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        store_effect(f, 2, 128, 128, 128, zero, zero, zero, zero, zero);
    }
    close_frame(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084fa4) {
    Fn f(ctx, mem, resume_pc, 0x8c084fa4);
    switch (f.at()) {
    case 0x8c084fa4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        store_effect(f, 3, 64, 192, 192, value(0xf600), zero, zero, zero, zero);
    }
    close_frame(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c085000) {
    Fn f(ctx, mem, resume_pc, 0x8c085000);
    switch (f.at()) {
    case 0x8c085000: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        store_effect(f, 1, hi(a), lo(a), 255, zero, zero, zero, zero, zero);
    }
    close_frame(f, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08506c) {
    Fn f(ctx, mem, resume_pc, 0x8c08506c);
    switch (f.at()) {
    case 0x8c08506c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        store_effect(f, 2, lo(a), lo(a), lo(a), zero, zero, zero, zero, kept);
    }
    close_frame(f, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0850d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0850d0);
    switch (f.at()) {
    case 0x8c0850d0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        const u32 b = operand(f);
        store_effect(f, 3, hi(a), lo(a), kChosen, value(b), zero, zero, zero, zero);
    }
    close_frame(f, 4);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c085160) {
    Fn f(ctx, mem, resume_pc, 0x8c085160);
    switch (f.at()) {
    case 0x8c085160: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        const u32 b = operand(f);
        store_effect(f, 1, hi(a), lo(a), 255, packed(pack_a(b)), packed(pack_b(b)), zero, zero, zero);
    }
    close_frame(f, 4);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c085234) {
    Fn f(ctx, mem, resume_pc, 0x8c085234);
    switch (f.at()) {
    case 0x8c085234: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        const u32 b = operand(f);
        store_effect(f, 2, lo(a), lo(a), lo(a), value(b), zero, zero, zero, zero);
    }
    close_frame(f, 4);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0852a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0852a2);
    switch (f.at()) {
    case 0x8c0852a2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        const u32 b = operand(f);
        const u32 c = operand(f);
        store_effect(f, 1, hi(a), lo(a), 255, packed(pack_a(b)), packed(pack_b(b)), packed(pack_c(c)), packed(pack_d(c)), zero);
    }
    close_frame(f, 6);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0853d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0853d6);
    switch (f.at()) {
    case 0x8c0853d6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        const u32 b = operand(f);
        const u32 c = operand(f);
        store_effect(f, 2, lo(a), lo(a), lo(a), value(b), zero, value(c), zero, zero);
    }
    close_frame(f, 6);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08544c) {
    Fn f(ctx, mem, resume_pc, 0x8c08544c);
    switch (f.at()) {
    case 0x8c08544c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (open_frame(f)) {
        const u32 a = operand(f);
        const u32 b = operand(f);
        const u32 c = operand(f);
        store_effect(f, 3, hi(a), lo(a), kChosen, value(b), zero, value(c), zero, zero);
    }
    close_frame(f, 6);
    return f.rts();
}


// Dispatch. Frame: u16 [+14] = r4, [+12] = r5, [+10] = r6, [+8] = r7; the operand block at
// [+0] gets r5, then r6 and r7 in turn in its second word (r7 wins); its third word is left.
TAVUN_FUNCTION(fn_8c084e28) {
    Fn f(ctx, mem, resume_pc, 0x8c084e28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084e28: goto entry;
    case 0x8c084e6c: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st16(r[15] + 14, r[4]);
    f.st16(r[15] + 12, r[5]);
    f.st16(r[15] + 10, r[6]);
    f.st16(r[15] + 8, r[7]);
    f.st16(r[15], f.ld16(r[15] + 12));
    f.st16(r[15] + 2, f.ld16(r[15] + 10));
    f.st16(r[15] + 2, f.ld16(r[15] + 8));
    r[1] = f.ld32(kHandlerTable + 4 * (f.ld16(r[15] + 14) & 15));
    r[4] = r[15];
    r[5] = f.ld32(r[15] + 16 + 4);  // the first stack word, above the pushed pr
    r[6] = 1;
    f.call_reg(r[1], 0x8c084e6c);
handled:
    r[0] = u32(-1);
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0854e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0854e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0854e0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = 0xff;
    f.st8(r[4] + e::kIndex, r[0]);
    f.st8(r[4] + e::kType, r[0]);
    for (u32 off = e::kByte2; off <= e::kByte5; ++off) f.st8(r[4] + off, r[1]);
    for (u32 off = e::kWord6; off <= e::kWord14; off += 2) f.st16(r[4] + off, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c084e28, fn_8c084e28, 0x8c084e7c),
    TAVUN_ROW(0x8c084e7c, fn_8c084e7c, 0x8c084e96),
    TAVUN_ROW(0x8c084e96, fn_8c084e96, 0x8c084ef0),
    TAVUN_ROW(0x8c084ef0, fn_8c084ef0, 0x8c084f4a),
    TAVUN_ROW(0x8c084f4a, fn_8c084f4a, 0x8c084fa4),
    TAVUN_ROW(0x8c084fa4, fn_8c084fa4, 0x8c085000),
    TAVUN_ROW(0x8c085000, fn_8c085000, 0x8c08506c),
    TAVUN_ROW(0x8c08506c, fn_8c08506c, 0x8c0850d0),
    TAVUN_ROW(0x8c0850d0, fn_8c0850d0, 0x8c085160),
    TAVUN_ROW(0x8c085160, fn_8c085160, 0x8c085234),
    TAVUN_ROW(0x8c085234, fn_8c085234, 0x8c0852a2),
    TAVUN_ROW(0x8c0852a2, fn_8c0852a2, 0x8c0853d6),
    TAVUN_ROW(0x8c0853d6, fn_8c0853d6, 0x8c08544c),
    TAVUN_ROW(0x8c08544c, fn_8c08544c, 0x8c0854e0),
    TAVUN_ROW(0x8c0854e0, fn_8c0854e0, 0x8c08552e),
};

}  // namespace orvex::gen
