#pragma once

// One group of a packed block (a control byte, then eight literal or match items) decoded with
// its state in guest memory: each time-sliced decoder names where its positions, count and
// item slots live, and its stores carry the pc given. Writes outside [lo, hi) are dropped and a
// match source before lo reads 0, so a malformed stream stays inside its buffer; positions and
// the count advance as the game's.

#include "gen/guest.h"

namespace orvex::gen {

struct GroupPlaces {
    u32 pc;                       // store pc
    u32 input, output, source;    // u32 words: input, output and match source positions
    u32 control, match_byte;      // u8 slots
    u32 length;                   // the match length slot
    bool wide_length;             // u32 slot, else u16
    bool last_step_keeps_source;  // the final copy step does not advance the source
    u32 remaining;                // s32 word
    bool bounded;
    u32 lo, hi;                   // the output buffer, when bounded
};

void decode_group(Fn& f, const GroupPlaces& p);

}  // namespace orvex::gen
