#pragma once

// The graphics-side devices wired to one address map, as the machine wires them.

#include "devices/holly_intc.h"
#include "devices/pvr_core.h"
#include "devices/spg.h"
#include "devices/sysblock.h"
#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_dmac.h"
#include "runtime/sh4_intc.h"

namespace orvex::test {

struct GfxMachine {
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    pvr::Spg spg{scheduler, intc};
    mem::DcMemory memory;
    pvr::Core core{scheduler, intc, spg, memory};
    sh4::Dmac dmac{memory};
    holly::SysBlock sysblock{dmac, intc, memory, core};

    GfxMachine() {
        memory.map_mmio(pvr::Core::kRegBase, pvr::Core::kRegEnd, &core);
        memory.map_mmio(pvr::Core::kFifoBase, pvr::Core::kFifoEnd, &core);
        memory.map_p4(sh4::Dmac::kBase, sh4::Dmac::kEnd, &dmac);
        memory.map_mmio(holly::SysBlock::kBase, holly::SysBlock::kEnd, &sysblock);
        memory.map_mmio(0x005F6900, 0x005F6A00, &intc);
    }

    u32 read(u32 address) { return memory.read32(address); }
    void write(u32 address, u32 value) { memory.write32(address, value); }

    // A channel-2 DMA of len bytes from src, as the guest's library starts one.
    void ch2(u32 src, u32 c2dstat, u32 len) {
        write(sh4::Dmac::kDmaor, 0x8201);
        write(sh4::Dmac::kBase + 0x20, src);  // SAR2
        write(holly::SysBlock::kC2dstat, c2dstat);
        write(holly::SysBlock::kC2dlen, len);
        write(holly::SysBlock::kC2dst, 1);
    }
};

}  // namespace orvex::test
