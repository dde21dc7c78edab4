#pragma once

// A row of a routine whose native body several rows share (continuation rows entered at their
// blocks): the frame for the row's own address, then the body.

#include "gen/guest.h"

namespace orvex::gen {

template <u32 Self, void (*Body)(Fn&)>
void shared_row(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    Body(f);
}

}  // namespace orvex::gen
