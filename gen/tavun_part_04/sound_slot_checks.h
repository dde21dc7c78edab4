#pragma once

// Steps the slot and stream routines of the sound library share: the common argument test and
// the handle record of a "PSTM" slot.

#include "gen/guest.h"
#include "gen/records/sound.h"
#include "gen/records/sound_handle_record.h"

namespace orvex::gen::sound {

inline constexpr u32 kErrNoLibrary = 0x0d000001;
inline constexpr u32 kErrNullSlot = 0x07000103;

// 0x0d000001 without library state, 0x07000103 for a null slot r4, else 0.
inline u32 check_slot(Fn& f) {
    if (f.ld32(kSystemPointer) == 0) return kErrNoLibrary;
    return f.r[4] == 0 ? kErrNullSlot : 0;
}

// The `SoundHandleRecord` of the stream slot `slot` (its first byte, read signed).
inline u32 record_of_slot(Fn& f, u32 slot) {
    return f.ld32(f.ld32(kSystemPointer) + kHandleRecords) +
           handle_record::kRecordSize * f.ld8(slot);
}

// The signed low byte of a register (a part number or a byte argument).
inline u32 signed_byte(u32 v) { return u32(s32(s8(v))); }

}  // namespace orvex::gen::sound
