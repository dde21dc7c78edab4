#pragma once

// The input batch's steps: those of the movement batch, plus the poll a translated loop makes
// before its first pass (no cycle: only the backward branch to the loop head charges one).

#include "port/native/movement/guest_steps.h"

namespace tavun {

class InputSteps : public GuestSteps {
public:
    InputSteps(UniSec4Regs* regs, UniSec4Calls* calls, u32 self)
        : GuestSteps(regs, calls, self), regs_(regs), calls_(calls) {}

    void poll(u32 pc) {
        if (calls_ && calls_->poll) calls_->poll(calls_->user, pc, regs_);
    }
    u32 ld16u(u32 a) { return ld16s(a) & 0xffff; }
    u32& pr() { return regs_->pr; }

private:
    UniSec4Regs* regs_;
    UniSec4Calls* calls_;
};

}  // namespace tavun
