#pragma once

// Steps the byte-source operations share: their frame (r14 = the source, r13 = the lane, r12 and
// r11 = the third and fourth arguments, the kept mask level in the word at r15) and the error
// report to the source's handler.

#include "gen/guest.h"
#include "gen/records/voice_source.h"

namespace orvex::gen::voice_source {

// Pushes r14 to r11 and pr, reserves the level word and moves r4-r7 into r14-r11.
inline void open_frame(Fn& f) {
    u32* r = f.r;
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
}

inline void close_frame(Fn& f) {
    u32* r = f.r;
    r[15] += 4;
    f.c.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
}

// Calls the handler whose word is at r14 + `handler` (0: none) with r4 = the word after it and
// r5 = -3; `ret` is the call's return address.
inline void report_error(Fn& f, u32 handler, u32 ret) {
    u32* r = f.r;
    r[0] = f.ld32(r[14] + handler);
    if (r[0] == 0) return;
    r[4] = f.ld32(r[14] + handler + 4);
    r[5] = kErrorCode;
    f.call_reg(r[0], ret);
}

// An emptied region at r: length 0, then address 0.
inline void empty_region(Fn& f, u32 region) {
    f.st32(region + kRegionLength, 0);
    f.st32(region + kRegionAddress, 0);
}

// A kind's interrupt-mask pair, called with r4 = the source (r14).
struct MaskPair {
    u32 raise;
    GuestFn raise_fn;
    u32 restore;
    GuestFn restore_fn;
};
// Raises the mask; the level goes into the word at r15 once the call has returned (keep_level).
inline void raise_mask(Fn& f, const MaskPair& k, u32 ret) {
    f.r[4] = f.r[14];
    f.call(k.raise, k.raise_fn, ret);
}
inline void keep_level(Fn& f) { f.st32(f.r[15], f.r[0]); }
inline void restore_mask(Fn& f, const MaskPair& k, u32 ret) {
    f.r[4] = f.r[14];
    f.r[5] = f.ld32(f.r[15]);
    f.call(k.restore, k.restore_fn, ret);
}

}  // namespace orvex::gen::voice_source
