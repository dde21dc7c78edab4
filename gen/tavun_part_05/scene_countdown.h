#pragma once

// The countdown step of the member pick and order scenes: one count lasts 61 frames (the frame
// word is reloaded with 60 only once it goes below 0); once the seconds go below 0, time_over
// is set and the seconds are held at 0.

#include "gen/guest.h"
#include "gen/records/select_scene.h"

namespace orvex::gen {

inline void scene_count_down(Fn& f, u32 seconds, u32 frames) {
    f.st16(frames, f.ld16(frames) - 1);
    if (s16(u16(f.ld16(frames))) < 0) {
        f.st16(frames, 60);
        f.st16(seconds, f.ld16(seconds) - 1);
    }
    if (s16(u16(f.ld16(seconds))) < 0) {
        f.st16(select_scene::kTimeOver, 1);
        f.st16(seconds, 0);
    }
}

}  // namespace orvex::gen
