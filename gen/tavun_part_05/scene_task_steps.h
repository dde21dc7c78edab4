#pragma once

// Steps shared by the scene routines of the selection and presentation scenes: the task kept in
// r14 across a routine, and the full-screen triangle's colour arguments.

#include "gen/guest.h"

namespace orvex::gen::scene_task {

// Pushes r14 and pr and keeps the task (r4) in r14.
inline void save(Fn& f) {
    f.push(f.r[14]);
    f.push(f.c.pr);
    f.r[14] = f.r[4];
}

inline void restore(Fn& f) {
    f.c.pr = f.pop();
    f.r[14] = f.pop();
}

// r4-r6 = one colour for the three corners.
inline void triangle_args(Fn& f, u32 colour) {
    f.r[4] = colour;
    f.r[5] = colour;
    f.r[6] = colour;
}

}  // namespace orvex::gen::scene_task
