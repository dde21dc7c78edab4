#pragma once

// A synthetic machine for the snapshot tests: every device kind the snapshot walker knows, wired
// into a machine as a run wires them, and a deterministic "frame" that stands in for the guest's
// frame routine. The frame's work depends only on machine state, so re-running a frame from a
// restored state must reproduce it exactly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devices/aica.h"
#include "devices/g2_dma.h"
#include "devices/maple_bus.h"
#include "devices/pvr_core.h"
#include "devices/rtc.h"
#include "devices/sysblock.h"
#include "port/cart/cart.h"
#include "port/cart/bios_flash.h"
#include "port/cart/board_io.h"
#include "port/cart/g1_dma.h"
#include "port/cart/rom_image.h"
#include "port/frame/idle.h"
#include "port/state/snapshot.h"
#include "runtime/machine/system.h"
#include "runtime/mmio.h"
#include "runtime/sh4_dmac.h"

struct SnapshotRig {
    static constexpr orvex::u32 kFrameCall = 0x8c023176;
    static constexpr orvex::u32 kCounter = 0x8c000100;

    std::unique_ptr<orvex::System> owned = std::make_unique<orvex::System>();
    orvex::System& m = *owned;
    std::vector<std::uint8_t> rom = std::vector<std::uint8_t>(0x10000, 0x5A);
    tavun::SegmentRomImage image{0x10000};
    std::unique_ptr<orvex::pvr::Core> pvr;
    std::unique_ptr<orvex::sh4::Dmac> dmac;
    std::unique_ptr<orvex::holly::SysBlock> sysblock;
    std::unique_ptr<orvex::holly::G2Dma> g2;
    std::unique_ptr<orvex::mem::RegisterFile> regs;
    std::unique_ptr<orvex::maple::Bus> maple;
    std::unique_ptr<orvex::aica::Aica> aica;
    std::unique_ptr<orvex::aica::Rtc> rtc;
    std::unique_ptr<tavun::AwCart> cart;
    std::unique_ptr<tavun::G1Dma> g1;
    std::unique_ptr<tavun::AmdFlash> flash;
    std::unique_ptr<tavun::AwFlashDevice> flash_device;
    std::unique_ptr<tavun::AwBoard> board;

    SnapshotRig() {
        using namespace orvex;
        m.reset();
        m.install();
        auto& mem = m.memory;
        image.add(0, rom.data(), static_cast<std::uint32_t>(rom.size()), "rom");
        pvr = std::make_unique<pvr::Core>(m.scheduler, m.holly_intc, m.spg, mem);
        mem.map_mmio(pvr::Core::kRegBase, pvr::Core::kRegEnd, pvr.get());
        mem.map_mmio(pvr::Core::kFifoBase, pvr::Core::kFifoEnd, pvr.get());
        dmac = std::make_unique<sh4::Dmac>(mem);
        sysblock = std::make_unique<holly::SysBlock>(*dmac, m.holly_intc, mem, *pvr);
        mem.map_mmio(holly::SysBlock::kBase, holly::SysBlock::kEnd, sysblock.get());
        mem.map_p4(sh4::Dmac::kBase, sh4::Dmac::kEnd, dmac.get());
        g2 = std::make_unique<holly::G2Dma>(m.scheduler, m.holly_intc, mem);
        mem.map_mmio(holly::G2Dma::kBase, holly::G2Dma::kEnd, g2.get());
        regs = std::make_unique<mem::RegisterFile>(0x005F7C00, 64);
        mem.map_mmio(0x005F7C00, 0x005F7D00, regs.get());
        maple = std::make_unique<maple::Bus>(m.scheduler, m.holly_intc, mem);
        mem.map_mmio(maple::Bus::kBase, maple::Bus::kEnd, maple.get());
        aica = std::make_unique<aica::Aica>(m.scheduler, m.holly_intc, mem);
        mem.map_mmio(aica::kAicaBase, aica::kAicaEnd, aica.get());
        rtc = std::make_unique<aica::Rtc>(m.scheduler, 1000000);
        mem.map_mmio(aica::Rtc::kBase, aica::Rtc::kEnd, rtc.get());
        cart = std::make_unique<tavun::AwCart>(image, nullptr);
        mem.map_mmio(tavun::AwCart::kBase, tavun::AwCart::kEnd, cart.get());
        g1 = std::make_unique<tavun::G1Dma>(m.scheduler, m.holly_intc, mem, cart.get());
        mem.map_mmio(tavun::G1Dma::kBase, tavun::G1Dma::kEnd, g1.get());
        flash = std::make_unique<tavun::AmdFlash>();
        flash_device = std::make_unique<tavun::AwFlashDevice>(flash.get());
        mem.map_mmio(0x00000000, 0x00020000, flash_device.get());
        board = std::make_unique<tavun::AwBoard>();
        mem.map_mmio(tavun::AwBoard::kBase, tavun::AwBoard::kEnd, board.get());
    }

    ~SnapshotRig() {
        tavun::state::forget(m);
        orvex::sh4::set_hooks(nullptr);
    }

    // One frame of work that depends only on machine state: a frame counter in RAM, stores to
    // pages chosen from it in all three memories, device register writes, then a frame of guest
    // time for the scheduler (sync lines, sound samples, the clock).
    void frame_body(unsigned pages = 8) {
        auto& mem = m.memory;
        const orvex::u32 n = mem.read32(kCounter);
        mem.write32(kCounter, n + 1);
        for (unsigned i = 0; i < pages; ++i) {
            const orvex::u32 x = (n * 2654435761u + i * 40503u) & 0x00FFFFFCu;
            mem.write32(0x8c000000 | std::max(x, 0x1000u), n ^ i);
        }
        mem.write32(0xA5000000 | ((n * 4096u) & 0x7FFFFC), n);       // video RAM
        mem.write32(0xA0800000 | ((n * 8192u + 64) & 0x1FFFFC), ~n);  // sound RAM
        mem.write32(0xA05F6910, n & 0xFF);                             // Holly level-2 mask
        mem.write32(0xA05F7C00 + 4 * (n & 63), n);                     // register file
        mem.write32(0xA0702800, 0x0F | (n & 0x100));                   // AICA master volume
        m.ctx.r[1] = n * 3;
        m.ctx.cycles += 3333333;
        m.scheduler.advance_to(m.ctx.cycles);
    }

    // Runs frames as the guest's frame routine would: the frame point at its entry (which may
    // restart the routine through a non-local return), then the frame's work. Stops after the
    // frame that brings the counter to `target` when no frame is being re-simulated.
    void run_until(orvex::u32 target, bool (*resimulating)() = nullptr) {
        for (;;) {
            try {
                m.ctx.pr = kFrameCall;
                tavun_frame_point(m.ctx, m.memory);
                frame_body();
            } catch (const orvex::sh4::NonLocalReturn& r) {
                EXPECT_EQ(r.target(), 0x8c023128u);
                continue;
            }
            if (m.memory.read32(kCounter) >= target && (!resimulating || !resimulating())) return;
        }
    }

    // Where two snapshots of one layout first differ ("" when equal), for failure messages.
    static std::string difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return "byte " + std::to_string(i) + " in [" + tavun_state_section_at(i) + "]";
        return "";
    }

    std::vector<std::uint8_t> snapshot() {
        std::vector<std::uint8_t> s;
        EXPECT_TRUE(tavun_state_save(m, s));
        return s;
    }
};
