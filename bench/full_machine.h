#pragma once

// A machine with the devices a rollback snapshot covers (sync generator, timers, PVR core, Maple
// bus, sound block, clock) mapped as the game sees them, and a way to dirty pages as a frame does.

#include <algorithm>
#include <memory>

#include "devices/aica.h"
#include "devices/maple_bus.h"
#include "devices/pvr_core.h"
#include "devices/rtc.h"
#include "port/state/ring.h"
#include "runtime/machine/system.h"

namespace orvex::bench {

struct FullMachine {
    System m;
    std::unique_ptr<pvr::Core> pvr;
    std::unique_ptr<maple::Bus> maple;
    std::unique_ptr<aica::Aica> aica;
    std::unique_ptr<aica::Rtc> rtc;

    FullMachine() {
        m.reset();
        pvr = std::make_unique<pvr::Core>(m.scheduler, m.holly_intc, m.spg, m.memory);
        m.memory.map_mmio(pvr::Core::kRegBase, pvr::Core::kRegEnd, pvr.get());
        m.memory.map_mmio(pvr::Core::kFifoBase, pvr::Core::kFifoEnd, pvr.get());
        maple = std::make_unique<maple::Bus>(m.scheduler, m.holly_intc, m.memory);
        m.memory.map_mmio(maple::Bus::kBase, maple::Bus::kEnd, maple.get());
        aica = std::make_unique<aica::Aica>(m.scheduler, m.holly_intc, m.memory);
        m.memory.map_mmio(aica::kAicaBase, aica::kAicaEnd, aica.get());
        rtc = std::make_unique<aica::Rtc>(m.scheduler, 1000000);
        m.memory.map_mmio(aica::Rtc::kBase, aica::Rtc::kEnd, rtc.get());
    }

    // Writes one byte in each of `pages` pages spread over the three memories.
    void dirty(unsigned pages, unsigned frame) {
        constexpr unsigned kAll = tavun::state::kRingPages;
        for (unsigned i = 0; i < pages; ++i) {
            const unsigned page = static_cast<unsigned>((u64{i} * kAll) / std::max(pages, 1u));
            u8* at = page < 4096   ? m.memory.ram.get() + page * 4096u
                     : page < 6144 ? m.memory.vram.get() + (page - 4096) * 4096u
                                   : m.memory.aram.get() + (page - 6144) * 4096u;
            at[frame % 4096] = static_cast<u8>(frame + i);
        }
    }
};

}  // namespace orvex::bench
