#pragma once

// The stream call trace: a ring of the stream-object operations' entries and exits.

#include "gen/guest.h"

namespace orvex::gen {

// Record a call: r4 code, r5 phase (0 entry, 1 exit), r6, r7 and the first stack word.
TAVUN_DECLARE(fn_8c01ead8);

// Pushes the third trace word and calls the recorder with r4 = code, r5 = phase, r6, r7,
// returning to `ret`; the caller pops the word at `ret` (pop_trace_word).
inline void trace_call(Fn& f, u32 code, u32 phase, u32 r6, u32 r7, u32 word, u32 ret) {
    f.r[4] = code;
    f.r[5] = phase;
    f.r[6] = r6;
    f.r[7] = r7;
    f.push(word);
    f.call(0x8c01ead8, fn_8c01ead8, ret);
}
inline void pop_trace_word(Fn& f) { f.r[15] += 4; }

}  // namespace orvex::gen
