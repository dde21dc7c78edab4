#pragma once

// The input batch's steps: those of the movement batch, plus the poll a translated loop makes
// before its first pass (no cycle: only the backward branch to the loop head charges one), and
// halfword stores at a named pc.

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
    void st16_at(u32 pc, u32 a, u32 v) {
        regs_->cycles += 1;
        view::st16(pc, a, v);
    }
    u32& pr() { return regs_->pr; }

private:
    UniSec4Regs* regs_;
    UniSec4Calls* calls_;
};

}  // namespace tavun
