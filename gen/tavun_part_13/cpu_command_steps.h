#pragma once

// Record updates shared by the computer opponent's command routines (no calls inside).

#include "gen/guest.h"
#include "gen/records/cpu_opponent.h"

namespace orvex::gen::cpu {

inline constexpr u32 kHoldOneFrame = 1;  // hold time of every command the routines enter

// Arms the action watch for any action: bit 0x20000 of cpu_flags_23c, cpu_watch_action 0.
inline void arm_watch(Fn& f, u32 actor) {
    f.st32(actor + kFlags23c, f.ld32(actor + kFlags23c) | kWatchArmed);
    f.st16(actor + kWatchAction, 0);
}
// cpu_clock_saved = cpu_clock, then cpu_clock = 0.
inline void shift_clock(Fn& f, u32 actor) {
    f.st16(actor + kClockSaved, f.ld16(actor + kClock));
    f.st16(actor + kClock, 0);
}
// The arguments of a command entry: r4 channel, r5 command, r6 buttons, r7 hold time.
inline void command_arguments(Fn& f, u32 channel, u32 command, u32 buttons) {
    f.r[4] = channel;
    f.r[5] = command;
    f.r[6] = buttons;
    f.r[7] = kHoldOneFrame;
}
// When cpu_word_220 is set: cpu_flags = 0, then cpu_word_220 = 0.
inline void settle_word_220(Fn& f, u32 actor) {
    if (f.ld32(actor + kWord220) == 0) return;
    f.st32(actor + kFlags, 0);
    f.st32(actor + kWord220, 0);
}

}  // namespace orvex::gen::cpu
