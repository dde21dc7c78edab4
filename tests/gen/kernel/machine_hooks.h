#pragma once

// A hooks double that takes interrupts the way the machine does: on a poll it may enter an
// exception (SSR, SPC, SGR, banks, MD/RB/BL), run the kernel's interrupt entry as the vector code
// would (r1 pushed, the event code stored, a jump to the context routine named by the vector
// literal) and, on the RTE that ends it, carry a return to another context (a thread switch)
// out as a non-local return.

#include <functional>
#include <vector>

#include "gen/records/kernel.h"
#include "runtime/guest_calls.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"
#include "tests/gen/kit/hooks_double.h"

namespace orvex::gen::test {

class MachineHooks : public HooksDouble {
public:
    // Asked at every poll that could take a level-6 interrupt; true takes one.
    std::function<bool(sh4::Ctx&)> want_interrupt;
    u32 intevt = 0x320;
    u32 level = 6;
    u64 interrupts = 0;
    u64 task_switches = 0;

    void on_poll(sh4::Ctx& c, Memory& m) override {
        HooksDouble::on_poll(c, m);
        const bool open = (c.sr & kernel::kSrBl) == 0 && ((c.sr >> 4) & 15) < level;
        if (open && want_interrupt && want_interrupt(c)) take_interrupt(c, m);
    }

    void take_interrupt(sh4::Ctx& c, Memory& m) {
        ++interrupts;
        const u32 s = c.architectural_sr();
        c.ssr = s;
        c.spc = c.pc;
        c.sgr = c.r[15];
        sh4::write_sr(c, s | 0x70000000u);
        spc_.push_back(c.spc);
        sgr_.push_back(c.sgr);
        struct Leave {
            MachineHooks& h;
            ~Leave() {
                h.spc_.pop_back();
                h.sgr_.pop_back();
            }
        } leave{*this};
        // The vector code at VBR+0x600.
        c.r[15] -= 4;
        m.write32(c.r[15], c.r[1]);
        m.write32(kernel::kEventCode, intevt);
        c.r[1] = m.read32(c.vbr + 0x658);
        c.pc = c.vbr + 0x636;
        sh4::call_indirect(c, m, c.r[1]);
    }

    bool in_exception_frame() const override { return !spc_.empty(); }

    void on_rte(sh4::Ctx& c, Memory& m) override {
        const bool task_switch = !spc_.empty() && (c.spc != spc_.back() || c.r[15] != sgr_.back());
        HooksDouble::on_rte(c, m);
        if (!task_switch) return;
        ++task_switches;
        sh4::nonlocal_return(c, m, c.pc);
    }

private:
    std::vector<u32> spc_;
    std::vector<u32> sgr_;
};

}  // namespace orvex::gen::test
