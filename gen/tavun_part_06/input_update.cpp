// Record update of one channel. A 212-byte frame below the pushed pr: +0 the copied direction
// table (four rows of four words), +64 the copied 120-byte button block, +184 the channel, u16
// locals +188 A (the mirrored raw word with its buttons), +190 S (the new state word), +192 P
// (newly pressed raw buttons), +194 U (chord), +196 the five-entry assignment map, +206 N (bits
// newly set), and +208 the pass of the random button loop. The map is never cleared and the
// settings are not range-checked: a setting above 4 stores into the frame (or above it) as the
// game does.
#include "gen/tavun_part_06/input_update.h"

#include "gen/fpu.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/input_state_update.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kButtonBlock = 64, kChannel = 184, kA = 188, kS = 190, kP = 192, kU = 194,
              kMap = 196, kN = 206, kPass = 208, kFrame = 212;
constexpr u32 kButtonAssignment = 0x8c189134;  // five u16 settings
constexpr u32 kRandomScale = 0x8c07b59c;       // float literal of the routine

u32 local(Fn& f, u32 slot) { return f.ld16(f.r[15] + slot) & 0xffff; }
void or_local(Fn& f, u32 slot, u32 bits) { f.st16(f.r[15] + slot, local(f, slot) | bits); }
u32 channel_record(Fn& f) { return input::live_record(f.ld32(f.r[15] + kChannel)); }

}  // namespace

TAVUN_FUNCTION(fn_8c07b0f2) {
    Fn f(ctx, mem, resume_pc, 0x8c07b0f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07b0f2: goto entry;
    case 0x8c07b106: goto directions_copied;
    case 0x8c07b116: goto buttons_copied;
    case 0x8c07b2a0: goto random_pass;
    case 0x8c07b2b4: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kChannel, r[4]);
    r[1] = r[15];
    r[2] = input::kDirectionTable;
    r[0] = 64;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c07b106);
directions_copied:
    r[1] = r[15] + kButtonBlock;
    r[2] = input::kButtonTable;
    r[0] = 120;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c07b116);
buttons_copied:
    for (u32 slot : {kA, kS, kP, kU}) f.st16(r[15] + slot, 0);
    r[4] = f.ld32(r[15] + kChannel);
    r[1] = input::live_record(r[4]);
    r[2] = input::raw_record(r[4]);
    r[3] = f.ld16(r[2] + input::kState) & 0xffff;  // w
    r[5] = f.ld16(r[1] + input::kControl) & 0xffff;
    // Mirror: the vertical pair as it is, the horizontal pair swapped while bit 0 is set.
    if (r[3] & 1) or_local(f, kA, 1);
    if (r[3] & 2) or_local(f, kA, 2);
    if (r[3] & 4) or_local(f, kA, (r[5] & input::kControlMirror) ? 8 : 4);
    if (r[3] & 8) or_local(f, kA, (r[5] & input::kControlMirror) ? 4 : 8);
    // Directions through the row that control bits 1-2 choose.
    r[6] = ((r[5] >> 1) & 1) + ((r[5] >> 2) & 1) * 2;
    for (u32 i = 0; i < 4; ++i)
        if (local(f, kA) & (1u << i)) or_local(f, kS, f.ld32(r[15] + 16 * r[6] + 4 * i) & 0xffff);
    // The assignment map: m[setting j] = 0x100 << j.
    for (u32 j = 0; j < 5; ++j)
        f.st16(r[15] + kMap + 2 * (f.ld16(kButtonAssignment + 2 * j) & 0xffff), 0x100u << j);
    // Raw buttons and raw presses through the map; 0x2000 as it is.
    r[7] = f.ld16(r[2] + input::kPressEdges) & 0xffff;
    for (u32 k = 0; k < 5; ++k)
        if (r[3] & (0x100u << k)) or_local(f, kA, local(f, kMap + 2 * k));
    if (r[3] & 0x2000) or_local(f, kA, 0x2000);
    for (u32 k = 0; k < 5; ++k)
        if (r[7] & (0x100u << k)) or_local(f, kP, local(f, kMap + 2 * k));
    if (r[7] & 0x2000) or_local(f, kP, 0x2000);
    if (r[5] & input::kControlRandomButtons) {
        f.st32(r[15] + kPass, 0);
        goto random_pass;
    }
    for (u32 i = 0; i < 5; ++i)
        if (local(f, kA) & (0x100u << i)) or_local(f, kS, f.ld32(r[15] + kButtonBlock + 4 * i) & 0xffff);
    goto buttons_done;

random_pass:
    // A new press of button i draws its map entry again before the entry applies.
    r[2] = f.ld32(r[15] + kPass);
    if ((local(f, kP) & (0x100u << r[2])) == 0) goto apply_map;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c07b2b4);
drawn:
    ctx.fpul = r[0];
    fpu::float_(ctx, 0);
    f.fld(1, kRandomScale);
    fpu::fmul(ctx, 1, 0);
    fpu::ftrc(ctx, 0);
    r[2] = f.ld32(r[15] + kPass);
    f.st16(channel_record(f) + input::kButtonMap + 2 * r[2], 0x100u << (ctx.fpul & 3));
apply_map:
    r[2] = f.ld32(r[15] + kPass);
    if (local(f, kA) & (0x100u << r[2])) or_local(f, kS, f.ld16(channel_record(f) + input::kButtonMap + 2 * r[2]) & 0xffff);
    f.st32(r[15] + kPass, r[2] + 1);
    if (r[2] + 1 < 4) {
        f.loop_head(0x8c07b2a0);
        goto random_pass;
    }
    or_local(f, kS, local(f, kA) & 0x1000);

buttons_done:
    or_local(f, kS, local(f, kA) & 0x2000);
    r[1] = channel_record(f);
    // Hold counters of the buttons in S, saturating.
    for (u32 k = 0; k < input::kHoldCounters; ++k) {
        if ((local(f, kS) & (0x100u << k)) == 0) continue;
        r[3] = f.ld16(r[1] + input::kHoldFrames + 2 * k) & 0xffff;
        if (r[3] != 0xffff) f.st16(r[1] + input::kHoldFrames + 2 * k, r[3] + 1);
    }
    // Chord history: shift, then the new presses.
    f.st16(r[15] + kN, local(f, kS) & (local(f, kS) ^ (f.ld16(r[1] + input::kState) & 0xffff)));
    r[6] = input::kChordHistory + 4 * f.ld32(r[15] + kChannel);
    f.st16(r[6], f.ld16(r[6] + 2));
    f.st16(r[6] + 2, local(f, kN) & input::kButtonMask);
    f.st16(r[15] + kU, f.ld16(r[6]) | f.ld16(r[6] + 2));
    r[2] = local(f, kS);
    input::update_state_words(f);
    if (local(f, kN) != 0) f.st16(r[1] + input::kChord, local(f, kU));
    input::update_repeat(f);
    // Change log: a new run on a change or after a run of 0x8000, else one frame longer.
    r[2] = f.ld16(r[1] + input::kChangeHead) & 0xffff;
    r[3] = r[1] + input::kChangeLog + input::kEntrySize * r[2];
    if ((f.ld16(r[1] + input::kPrevious) & 0xffff) != (f.ld16(r[1] + input::kState) & 0xffff) ||
        (f.ld16(r[3] + input::kEntryCount) & 0x8000)) {
        r[2] = (r[2] + 1) & 63;
        f.st16(r[1] + input::kChangeHead, r[2]);
        r[3] = r[1] + input::kChangeLog + input::kEntrySize * r[2];
        f.st16(r[3] + input::kEntryCount, 1);
        f.st16(r[3] + input::kEntryState, f.ld16(r[1] + input::kState));
    } else {
        f.st16(r[3] + input::kEntryCount, f.ld16(r[3] + input::kEntryCount) + 1);
    }
    // Frame log: one entry per update.
    r[2] = ((f.ld16(r[1] + input::kFrameHead) & 0xffff) + 1) & 63;
    f.st16(r[1] + input::kFrameHead, r[2]);
    r[3] = r[1] + input::kFrameLog + input::kEntrySize * r[2];
    f.st16(r[3] + input::kEntryCount, 1);
    f.st16(r[3] + input::kEntryState, f.ld16(r[1] + input::kState));
    // Frame fill, held at 7.
    f.st16(r[1] + input::kFrameFill, (f.ld16(r[1] + input::kFrameFill) & 0xffff) + 1);
    if ((f.ld16(r[1] + input::kFrameFill) & 0xffff) >= 8) f.st16(r[1] + input::kFrameFill, 7);
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07b0f2, fn_8c07b0f2, 0x8c07bad8),
};

}  // namespace orvex::gen
