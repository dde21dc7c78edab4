#pragma once

// The frame of the action-script handlers of opcodes 0xA089 to 0xA09C: a frame of `size` bytes
// (below a pushed pr when the handler calls) with the runner's arguments at its top, [sp + size
// - 4] the operand cursor r4, [sp + size - 8] the ActorRecord r5, [sp + size - 12] the
// TaskRecord r6, and the handler's own slots below them. Operands are read through the saved
// cursor, which moves on by one word per operand read.

#include "gen/guest.h"
#include "gen/records/actor_script.h"

namespace orvex::gen::script {

constexpr u32 top_cursor(u32 size) { return size - 4; }
constexpr u32 top_actor(u32 size) { return size - 8; }
constexpr u32 top_task(u32 size) { return size - 12; }

// r15 -= size; r4, r5 and r6 stored in that order.
inline void open_top_frame(Fn& f, u32 size) {
    u32* r = f.r;
    r[15] -= size;
    f.st32(r[15] + top_cursor(size), r[4]);
    f.st32(r[15] + top_actor(size), r[5]);
    f.st32(r[15] + top_task(size), r[6]);
}
inline void close_top_frame(Fn& f, u32 size) { f.r[15] += size; }

// r2 = the saved ActorRecord.
inline u32 frame_actor(Fn& f, u32 size) {
    f.r[2] = f.ld32(f.r[15] + top_actor(size));
    return f.r[2];
}

// r1 = the operand at the saved cursor (r3), sign-extended; with `advance` the saved cursor
// moves on by one word.
inline void next_operand(Fn& f, u32 size, bool advance = true) {
    u32* r = f.r;
    r[3] = f.ld32(r[15] + top_cursor(size));
    r[1] = f.ld16(r[3]);
    if (advance) f.st32(r[15] + top_cursor(size), r[3] + 2);
}

// next_operand, then r1 stored as 16 bits in the frame slot `slot`.
inline void operand_to(Fn& f, u32 size, u32 slot, bool advance = true) {
    next_operand(f, size, advance);
    f.st16(f.r[15] + slot, f.r[1]);
}

// True when the fresh-position bit of the saved actor's script_flags_438 is set (r1 the byte,
// r2 the actor).
inline bool fresh_position(Fn& f, u32 size) {
    f.r[1] = f.ld8(frame_actor(f, size) + actor::kScriptFlags438);
    return (f.r[1] & actor::kFlagFirstPass) != 0;
}

}  // namespace orvex::gen::script
