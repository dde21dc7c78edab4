#pragma once

// Steps the file queue routines share: the stream critical section with its saved word at r15,
// and stream messages with the format word at r15 and its arguments above (dropped by the caller
// at the call's return).

#include "gen/guest.h"
#include "gen/tavun_part_04/sound_sections.h"

namespace orvex::gen::file_queue {

inline void section_enter(Fn& f, u32 ret) {
    f.r[4] = f.r[15];
    f.call(0x8c04e6d0, fn_8c04e6d0, ret);
}
inline void section_leave(Fn& f, u32 ret) {
    f.r[4] = f.r[15];
    f.call(0x8c04e6e8, fn_8c04e6e8, ret);
}

// The message `format` (one pushed word); the caller drops it at `ret`.
inline void message(Fn& f, u32 format, u32 ret) {
    f.push(format);
    f.call(0x8c04e718, fn_8c04e718, ret);
}
// The message `format` with one argument (two pushed words, dropped at `ret`).
inline void message(Fn& f, u32 format, u32 arg, u32 ret) {
    f.push(arg);
    f.push(format);
    f.call(0x8c04e718, fn_8c04e718, ret);
}

// The message `format` with two arguments (three pushed words).
inline void message(Fn& f, u32 format, u32 arg1, u32 arg2, u32 ret) {
    f.push(arg2);
    f.push(arg1);
    f.push(format);
    f.call(0x8c04e718, fn_8c04e718, ret);
}

}  // namespace orvex::gen::file_queue
