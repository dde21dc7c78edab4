#pragma once

// The state-word update that the copies and the record update apply to a record: previous and
// state, both edge words, the chord word 0, the repeat timing after a change and the repeat word.

#include "gen/guest.h"
#include "gen/records/input.h"

namespace orvex::gen::input {

// Stores the state word in r2 into the record at r1; r3 is left as the repeat word stored.
inline void update_state_words(Fn& f) {
    u32* r = f.r;
    f.st16(r[1] + kPrevious, f.ld16(r[1] + kState));
    f.st16(r[1] + kState, r[2]);
    r[2] = f.ld16(r[1] + kState) & 0xffff;
    r[3] = f.ld16(r[1] + kPrevious) & 0xffff;
    f.st16(r[1] + kPressEdges, r[2] & (r[2] ^ r[3]));
    f.st16(r[1] + kReleaseEdges, r[3] & (r[3] ^ r[2]));
    f.st16(r[1] + kChord, 0);
}
// The repeat timing and word, after the chord word.
inline void update_repeat(Fn& f) {
    u32* r = f.r;
    if (((f.ld16(r[1] + kPressEdges) | f.ld16(r[1] + kReleaseEdges)) & 0xffff) != 0) {
        f.st16(r[1] + kRepeatDelay, 16);
        f.st16(r[1] + kRepeatTimer, 0);
    }
    r[3] = (f.ld16(r[1] + kRepeatTimer) & 0xffff) == 0 ? f.ld16(r[1] + kState) : 0;
    f.st16(r[1] + kRepeat, r[3]);
}

}  // namespace orvex::gen::input
