// The second forty-eight status routines: the borrowed character, the input bits, the
// draw-record bytes, the accumulator ticks and the patterns they share with the first half;
// frame and shared shapes in status_patterns.h.
#include "gen/tavun_part_13/status_routines_2.h"

#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/side_accessors.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_13/status_patterns.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace status_patterns;

namespace {

constexpr u32 kOpponentOf = 0x8c0a3836;      // r4 descriptor: r0 actor or 0
constexpr u32 kSlotCharacter = 0x8c0a4a38;   // r4 descriptor: r0 character id of its TeamSlot
constexpr u32 kCharDataOf = 0x8c0bca62;      // r4 character id: r0 CharDataRecord
constexpr WordOp kOr49c_04000000 = word_or(kActionFlags49c, 0x04000000);

// Input bits set in (then the palette request) or cleared from the record of the actor's side.
template <u32 kSelf>
void input_bits(Ctx& ctx, Memory& mem, u32 resume_pc, u32 bits, bool set, u32 palette_code = 0) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + kFirstReturn: goto written;
    case kSelf + kSecondReturn: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, true);
    input_args(f, bits);
    if (set)
        f.call(kInputBitsSet, fn_8c07bba4, kSelf + kFirstReturn);
    else
        f.call(kInputBitsClear, fn_8c07bbe0, kSelf + kFirstReturn);
written:
    if (!set) goto done;
    palette_args(f, palette_code);
    f.call(kCellWrite, fn_8c0cf610, kSelf + kSecondReturn);
done:
    close_frame(f, true);
    return f.rts();
}

// Byte `offset` of the draw records from `first` to 2, in that order, = value; the record
// counter lives in the frame.
template <u32 kSelf>
void draw_fill(Ctx& ctx, Memory& mem, u32 resume_pc, u32 first, u32 offset, u32 value) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + kDrawLoop: goto test;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, false);
    r[1] = first;
    f.st16(r[15] + kFrameCounter, r[1]);
test:
    r[1] = f.ld16(r[15] + kFrameCounter);
    if (s32(r[1]) >= 3) goto done;
    r[2] = frame_actor(f) + kDrawRecords + kDrawRecordSize * r[1] + offset;
    r[3] = value;
    f.st8(r[2], r[3]);
    r[1] = f.ld16(r[15] + kFrameCounter) + 1;
    f.st16(r[15] + kFrameCounter, r[1]);
    f.loop_head(kSelf + kDrawLoop);
    goto test;
done:
    close_frame(f, false);
    return f.rts();
}

}  // namespace

// Borrowed-character start: entry fill (0x647, 600), bit 27 of action_flags_498, the
// opponent's descriptor into descriptor_e0 (0 without an opponent), word_e8 = 0.
TAVUN_FUNCTION(fn_8c0dd3f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0dd3f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dd3f2: goto entry;
    case 0x8c0dd3f2 + kFirstReturn: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, true);
    entry_fill(f, 0x647, 600);
    apply(f, word_or(kActionFlags498, kBorrowedCharacter498));
    r[4] = f.ld32(frame_actor(f) + kDescriptor);
    f.call(kOpponentOf, fn_8c0a3836, 0x8c0dd3f2 + kFirstReturn);
looked_up:
    r[1] = frame_actor(f);
    r[2] = r[0] != 0 ? f.ld32(r[0] + kDescriptor) : 0;
    f.st32(r[1] + kDescriptorE0, r[2]);
    r[3] = 0;
    f.st16(r[1] + kWordE8, r[3]);
    close_frame(f, true);
    return f.rts();
}
TAVUN_FUNCTION(fn_8c0dd484) {
    plain<0x8c0dd484>(ctx, mem, resume_pc, {.op = word_or(kActionFlags49c, 0x70)});
}
// Borrowed-character end: back to the own descriptor; when the timer ended it, word_e8 = 205
// and the rest stays to other code, else the own character and its data come back at once.
TAVUN_FUNCTION(fn_8c0dd4aa) {
    Fn f(ctx, mem, resume_pc, 0x8c0dd4aa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dd4aa: goto entry;
    case 0x8c0dd4aa + kFirstReturn: goto character;
    case 0x8c0dd4aa + kSecondReturn: goto char_data;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, true);
    apply(f, word_or(kActionFlags498, kBorrowedCharacter498));
    r[1] = frame_actor(f);
    f.st32(r[1] + kDescriptorE0, f.ld32(r[1] + kDescriptor));
    apply(f, word_and(kActionFlags49c, 0xffffff8f));
    load_entry(f);
    if (f.ld16(r[2] + kReasons) & 0x002) {
        r[3] = kBorrowTimedOut;
        f.st16(r[1] + kWordE8, r[3]);
        goto done;
    }
    r[3] = 0;
    f.st16(r[1] + kWordE8, r[3]);
    f.st32(r[1] + kDescriptorE4, f.ld32(r[1] + kDescriptorE0));
    r[4] = f.ld32(r[1] + kDescriptorE4);
    f.call(kSlotCharacter, fn_8c0a4a38, 0x8c0dd4aa + kFirstReturn);
character:
    r[1] = frame_actor(f);
    r[4] = r[0] & 0xff;
    f.st16(r[1] + kCharId, r[4]);
    f.call(kCharDataOf, fn_8c0bca62, 0x8c0dd4aa + kSecondReturn);
char_data:
    r[1] = frame_actor(f);
    f.st32(r[1] + kCharData9c, r[0]);
    apply(f, word_and(kActionFlags498, ~kBorrowedCharacter498));
done:
    close_frame(f, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0dd590) { entry_fill<0x8c0dd590>(ctx, mem, resume_pc, 0x217, 300); }
TAVUN_FUNCTION(fn_8c0dd5d8) { input_bits<0x8c0dd5d8>(ctx, mem, resume_pc, 0x0004, true, 18); }
TAVUN_FUNCTION(fn_8c0dd624) { input_bits<0x8c0dd624>(ctx, mem, resume_pc, 0x0004, false); }

TAVUN_FUNCTION(fn_8c0dd65c) { entry_fill<0x8c0dd65c>(ctx, mem, resume_pc, 0x217, 300); }
TAVUN_FUNCTION(fn_8c0dd6a4) { input_bits<0x8c0dd6a4>(ctx, mem, resume_pc, 0x0002, true, 19); }
TAVUN_FUNCTION(fn_8c0dd6f0) { input_bits<0x8c0dd6f0>(ctx, mem, resume_pc, 0x0002, false); }

TAVUN_FUNCTION(fn_8c0dd728) { entry_fill<0x8c0dd728>(ctx, mem, resume_pc, 0x217, 300); }
TAVUN_FUNCTION(fn_8c0dd770) { input_bits<0x8c0dd770>(ctx, mem, resume_pc, 0x0008, true, 20); }
TAVUN_FUNCTION(fn_8c0dd7bc) { input_bits<0x8c0dd7bc>(ctx, mem, resume_pc, 0x0008, false); }

TAVUN_FUNCTION(fn_8c0dd7f4) { entry_fill<0x8c0dd7f4>(ctx, mem, resume_pc, 0x004, 0); }
TAVUN_FUNCTION(fn_8c0dd838) { draw_fill<0x8c0dd838>(ctx, mem, resume_pc, 1, 0x10, 0); }
TAVUN_FUNCTION(fn_8c0dd880) { no_op<0x8c0dd880>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd896) { entry_fill<0x8c0dd896>(ctx, mem, resume_pc, 0x207, 600); }
TAVUN_FUNCTION(fn_8c0dd8de) { draw_fill<0x8c0dd8de>(ctx, mem, resume_pc, 0, 0x1d, 51); }
TAVUN_FUNCTION(fn_8c0dd926) { no_op<0x8c0dd926>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd93c) { plain<0x8c0dd93c>(ctx, mem, resume_pc, {.conditions = 0x2c0}); }
TAVUN_FUNCTION(fn_8c0dd96a) {
    palette<0x8c0dd96a>(ctx, mem, resume_pc, {.code = 41, .before = word_or(kActionFlags49c, 0x03c00000)});
}
TAVUN_FUNCTION(fn_8c0dd9b0) { no_op<0x8c0dd9b0>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd9c6) { plain<0x8c0dd9c6>(ctx, mem, resume_pc, {.counter_reset = true}); }
TAVUN_FUNCTION(fn_8c0dd9f6) { plain<0x8c0dd9f6>(ctx, mem, resume_pc, {.tick = Tick::every_actor}); }
TAVUN_FUNCTION(fn_8c0dda5e) { no_op<0x8c0dda5e>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dda74) { plain<0x8c0dda74>(ctx, mem, resume_pc, {.counter_reset = true}); }
TAVUN_FUNCTION(fn_8c0ddaa0) { plain<0x8c0ddaa0>(ctx, mem, resume_pc, {.tick = Tick::computer_only}); }
TAVUN_FUNCTION(fn_8c0ddb1a) { no_op<0x8c0ddb1a>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0ddb2e) { entry_fill<0x8c0ddb2e>(ctx, mem, resume_pc, 0x203, 60); }
TAVUN_FUNCTION(fn_8c0ddb72) { plain<0x8c0ddb72>(ctx, mem, resume_pc, {.op = kOr49c_04000000}); }
TAVUN_FUNCTION(fn_8c0ddb94) { no_op<0x8c0ddb94>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0ddbb2) { entry_fill<0x8c0ddbb2>(ctx, mem, resume_pc, 0x243, 300, true); }
// The variant step with reduction.
TAVUN_FUNCTION(fn_8c0ddc16) {
    palette<0x8c0ddc16>(
        ctx, mem, resume_pc,
        {.code = 23, .before = word_and(kActionFlags49c, 0xfff7ffff), .variant = 1, .reduction = true});
}
TAVUN_FUNCTION(fn_8c0ddce6) { plain<0x8c0ddce6>(ctx, mem, resume_pc, {.variant = 0}); }

TAVUN_FUNCTION(fn_8c0ddd18) { entry_fill<0x8c0ddd18>(ctx, mem, resume_pc, 0x243, 480); }
TAVUN_FUNCTION(fn_8c0ddd60) { palette<0x8c0ddd60>(ctx, mem, resume_pc, {.code = 23}); }
TAVUN_FUNCTION(fn_8c0ddd8a) { no_op<0x8c0ddd8a>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0ddda6) { entry_fill<0x8c0ddda6>(ctx, mem, resume_pc, 0x040, 0); }
TAVUN_FUNCTION(fn_8c0dddea) { palette<0x8c0dddea>(ctx, mem, resume_pc, {.code = 32}); }
TAVUN_FUNCTION(fn_8c0dde14) { no_op<0x8c0dde14>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dde32) { entry_fill<0x8c0dde32>(ctx, mem, resume_pc, 0x203, 480, true); }
TAVUN_FUNCTION(fn_8c0dde96) { plain<0x8c0dde96>(ctx, mem, resume_pc, {.variant = 1}); }
TAVUN_FUNCTION(fn_8c0ddec6) { plain<0x8c0ddec6>(ctx, mem, resume_pc, {.variant = 0}); }

TAVUN_FUNCTION(fn_8c0ddef6) { entry_fill<0x8c0ddef6>(ctx, mem, resume_pc, 0x203, 300); }
TAVUN_FUNCTION(fn_8c0ddf3e) { plain<0x8c0ddf3e>(ctx, mem, resume_pc, {.op = kOr49c_04000000}); }
TAVUN_FUNCTION(fn_8c0ddf60) { no_op<0x8c0ddf60>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0ddf7e) { entry_fill<0x8c0ddf7e>(ctx, mem, resume_pc, 0x2c0, 0); }
TAVUN_FUNCTION(fn_8c0ddfc4) { plain<0x8c0ddfc4>(ctx, mem, resume_pc, {.flag_byte = 0x20}); }
TAVUN_FUNCTION(fn_8c0ddfe4) { no_op<0x8c0ddfe4>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dd3f2, fn_8c0dd3f2, 0x8c0dd484),
    TAVUN_ROW(0x8c0dd484, fn_8c0dd484, 0x8c0dd4aa),
    TAVUN_ROW(0x8c0dd4aa, fn_8c0dd4aa, 0x8c0dd590),
    TAVUN_ROW(0x8c0dd590, fn_8c0dd590, 0x8c0dd5d8),
    TAVUN_ROW(0x8c0dd5d8, fn_8c0dd5d8, 0x8c0dd624),
    TAVUN_ROW(0x8c0dd624, fn_8c0dd624, 0x8c0dd65c),
    TAVUN_ROW(0x8c0dd65c, fn_8c0dd65c, 0x8c0dd6a4),
    TAVUN_ROW(0x8c0dd6a4, fn_8c0dd6a4, 0x8c0dd6f0),
    TAVUN_ROW(0x8c0dd6f0, fn_8c0dd6f0, 0x8c0dd728),
    TAVUN_ROW(0x8c0dd728, fn_8c0dd728, 0x8c0dd770),
    TAVUN_ROW(0x8c0dd770, fn_8c0dd770, 0x8c0dd7bc),
    TAVUN_ROW(0x8c0dd7bc, fn_8c0dd7bc, 0x8c0dd7f4),
    TAVUN_ROW(0x8c0dd7f4, fn_8c0dd7f4, 0x8c0dd838),
    TAVUN_ROW(0x8c0dd838, fn_8c0dd838, 0x8c0dd880),
    TAVUN_ROW(0x8c0dd880, fn_8c0dd880, 0x8c0dd896),
    TAVUN_ROW(0x8c0dd896, fn_8c0dd896, 0x8c0dd8de),
    TAVUN_ROW(0x8c0dd8de, fn_8c0dd8de, 0x8c0dd926),
    TAVUN_ROW(0x8c0dd926, fn_8c0dd926, 0x8c0dd93c),
    TAVUN_ROW(0x8c0dd93c, fn_8c0dd93c, 0x8c0dd96a),
    TAVUN_ROW(0x8c0dd96a, fn_8c0dd96a, 0x8c0dd9b0),
    TAVUN_ROW(0x8c0dd9b0, fn_8c0dd9b0, 0x8c0dd9c6),
    TAVUN_ROW(0x8c0dd9c6, fn_8c0dd9c6, 0x8c0dd9f6),
    TAVUN_ROW(0x8c0dd9f6, fn_8c0dd9f6, 0x8c0dda5e),
    TAVUN_ROW(0x8c0dda5e, fn_8c0dda5e, 0x8c0dda74),
    TAVUN_ROW(0x8c0dda74, fn_8c0dda74, 0x8c0ddaa0),
    TAVUN_ROW(0x8c0ddaa0, fn_8c0ddaa0, 0x8c0ddb1a),
    TAVUN_ROW(0x8c0ddb1a, fn_8c0ddb1a, 0x8c0ddb2e),
    TAVUN_ROW(0x8c0ddb2e, fn_8c0ddb2e, 0x8c0ddb72),
    TAVUN_ROW(0x8c0ddb72, fn_8c0ddb72, 0x8c0ddb94),
    TAVUN_ROW(0x8c0ddb94, fn_8c0ddb94, 0x8c0ddbb2),
    TAVUN_ROW(0x8c0ddbb2, fn_8c0ddbb2, 0x8c0ddc16),
    TAVUN_ROW(0x8c0ddc16, fn_8c0ddc16, 0x8c0ddce6),
    TAVUN_ROW(0x8c0ddce6, fn_8c0ddce6, 0x8c0ddd18),
    TAVUN_ROW(0x8c0ddd18, fn_8c0ddd18, 0x8c0ddd60),
    TAVUN_ROW(0x8c0ddd60, fn_8c0ddd60, 0x8c0ddd8a),
    TAVUN_ROW(0x8c0ddd8a, fn_8c0ddd8a, 0x8c0ddda6),
    TAVUN_ROW(0x8c0ddda6, fn_8c0ddda6, 0x8c0dddea),
    TAVUN_ROW(0x8c0dddea, fn_8c0dddea, 0x8c0dde14),
    TAVUN_ROW(0x8c0dde14, fn_8c0dde14, 0x8c0dde32),
    TAVUN_ROW(0x8c0dde32, fn_8c0dde32, 0x8c0dde96),
    TAVUN_ROW(0x8c0dde96, fn_8c0dde96, 0x8c0ddec6),
    TAVUN_ROW(0x8c0ddec6, fn_8c0ddec6, 0x8c0ddef6),
    TAVUN_ROW(0x8c0ddef6, fn_8c0ddef6, 0x8c0ddf3e),
    TAVUN_ROW(0x8c0ddf3e, fn_8c0ddf3e, 0x8c0ddf60),
    TAVUN_ROW(0x8c0ddf60, fn_8c0ddf60, 0x8c0ddf7e),
    TAVUN_ROW(0x8c0ddf7e, fn_8c0ddf7e, 0x8c0ddfc4),
    TAVUN_ROW(0x8c0ddfc4, fn_8c0ddfc4, 0x8c0ddfe4),
    TAVUN_ROW(0x8c0ddfe4, fn_8c0ddfe4, 0x8c0ddffc),
};

}  // namespace orvex::gen
