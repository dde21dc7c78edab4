#pragma once

// The steps a batch transcription takes on its register record, each charged as the translated
// function of the same address charges it: 1 at entry, 1 per load or store, 2 per call and 2 for
// the return. Stores carry the routine's own address as their pc.

#include "port/native/ram_view.h"
#include "port/native/records.h"

namespace tavun {

using orvex::u32;
class GuestSteps {
public:
    GuestSteps(UniSec4Regs* regs, UniSec4Calls* calls, u32 self) : g_(regs), calls_(calls), self_(self) {
        g_->cycles += 1;
    }

    u32* r() { return g_->r; }

    u32 ld8s(u32 a) { return counted(view::ld8s(a)); }
    u32 ld8u(u32 a) { return counted(view::ld8u(a)); }
    u32 ld16s(u32 a) { return counted(view::ld16s(a)); }
    u32 ld32(u32 a) { return counted(view::ld32(a)); }
    void st8(u32 a, u32 v) { counted(0), view::st8(self_, a, v); }
    void st16(u32 a, u32 v) { counted(0), view::st16(self_, a, v); }
    void st32(u32 a, u32 v) { counted(0), view::st32(self_, a, v); }
    void st8_at(u32 pc, u32 a, u32 v) { counted(0), view::st8(pc, a, v); }

    void push(u32 v) {
        g_->r[15] -= 4;
        st32(g_->r[15], v);
    }
    u32 pop() {
        const u32 v = ld32(g_->r[15]);
        g_->r[15] += 4;
        return v;
    }

    // A guest call returning to `ret`: pc is the call site, pr the return address; the override
    // table decides which version of the callee runs.
    u32 call(u32 target, u32 ret) {
        g_->cycles += 2;
        g_->pc = ret - 4;
        g_->pr = ret;
        return calls_->invoke_regs(calls_->user, target, g_);
    }

    // The poll of the loop head at `pc`, charged its cycle.
    void loop_head(u32 pc) {
        g_->cycles += 1;
        if (calls_ && calls_->poll) calls_->poll(calls_->user, pc, g_);
    }

    u32 rts() {
        g_->cycles += 2;
        g_->pc = g_->pr;
        return g_->r[0];
    }

private:
    u32 counted(u32 v) {
        g_->cycles += 1;
        return v;
    }

    UniSec4Regs* g_;
    UniSec4Calls* calls_;
    u32 self_;
};

}  // namespace tavun
