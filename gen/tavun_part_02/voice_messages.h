#pragma once

// Steps the voice routines share: the voice critical section with its saved word at r15, and
// voice messages with the format word pushed at r15 (dropped by the caller at the call's return).

#include "gen/guest.h"
#include "gen/tavun_part_04/sound_sections.h"

namespace orvex::gen::voice {

inline void message(Fn& f, u32 format, u32 ret) {
    f.push(format);
    f.call(0x8c04ea0e, fn_8c04ea0e, ret);
}
inline void section_enter(Fn& f, u32 ret) {
    f.r[4] = f.r[15];
    f.call(0x8c04e9c0, fn_8c04e9c0, ret);
}
inline void section_leave(Fn& f, u32 ret) {
    f.r[4] = f.r[15];
    f.call(0x8c04e9d8, fn_8c04e9d8, ret);
}

}  // namespace orvex::gen::voice
