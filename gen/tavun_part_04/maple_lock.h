#pragma once

// The Maple driver's command lock: one byte whose address the word maple_lock_ptr holds, taken
// by TAS.B and released by storing 0; every access loads the byte's address afresh.

#include "gen/guest.h"
#include "gen/records/maple.h"

namespace orvex::gen::maple {

// TAS.B on the lock byte: T = 1 when the byte was 0; the byte gets bit 7. The read and
// the write go through the virtual path with no poll between them, so no guest interrupt falls
// between the two. r1 is left holding the byte's address.
inline void test_and_set_lock(Fn& f) {
    f.r[1] = f.ld32(kMapleLockWord);
    const u32 was = f.ld8_at(f.self, f.r[1]) & 0xff;
    f.st8_at(f.self, f.r[1], was | 0x80);
    f.c.t = was == 0;
}

// The lock byte = 0 (r1 = its address).
inline void release_lock(Fn& f) {
    f.r[1] = f.ld32(kMapleLockWord);
    f.st8(f.r[1], 0);
}

}  // namespace orvex::gen::maple
