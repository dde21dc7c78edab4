#pragma once

// Field-by-field serialisers of the device records, one per record, for both stream directions.
// Each writes the record's named fields at their own widths; a device block is padded with zeros to
// its fixed size. Reading checks every field that the device uses as an index, a count, an enum
// or a boolean, so that a hostile stream cannot put a device into a state it could not reach.

#include "devices/aica.h"
#include "devices/arm7.h"
#include "devices/g2_dma.h"
#include "devices/holly_intc.h"
#include "devices/maple_bus.h"
#include "devices/mixer.h"
#include "devices/pvr_core.h"
#include "devices/rtc.h"
#include "devices/spg.h"
#include "devices/sysblock.h"
#include "port/cart/cart.h"
#include "port/cart/bios_flash.h"
#include "port/cart/board_io.h"
#include "port/cart/g1_dma.h"
#include "port/state/stream.h"
#include "runtime/ctx.h"
#include "runtime/sh4_dmac.h"
#include "runtime/sh4_intc.h"
#include "runtime/sh4_tmu.h"

namespace tavun::state {

template <class S, class T, size_t N>
void nums(S& s, T (&a)[N]) {
    for (auto& v : a) s.num(v);
}

template <class S>
void fields(S& s, orvex::sh4::Ctx& c) {
    nums(s, c.r);
    nums(s, c.r_bank);
    for (u32* w : {&c.pc, &c.pr, &c.gbr, &c.vbr, &c.sr, &c.ssr, &c.spc, &c.sgr, &c.dbr, &c.mach,
                   &c.macl, &c.fpul, &c.fpscr, &c.t})
        s.num(*w);
    s.check(c.t <= 1, "T");
    nums(s, c.fr);
    nums(s, c.xf);
    s.num(c.cycles);
    s.num(c.deadline);
}

template <class S>
void fields(S& s, orvex::sh4::Intc::State& st) {
    block(s, 24, [&] {
        s.num(st.ipra), s.num(st.iprb), s.num(st.iprc), s.num(st.icr);
        s.num(st.pending);
        s.check(st.pending < (1u << orvex::sh4::kIrqCount), "sh4 intc pending");
    });
}

template <class S>
void fields(S& s, orvex::sh4::Tmu::State& st) {
    block(s, 112, [&] {
        nums(s, st.tcor);
        nums(s, st.mode);
        nums(s, st.tcr);
        s.num(st.tstr), s.num(st.tocr);
        nums(s, st.shift);
        for (auto& r : st.running) s.flag8(r);
        nums(s, st.count);
        for (u32 n = 0; n < orvex::sh4::Tmu::kChannels; ++n) {
            s.check(st.shift[n] < 64, "tmu shift");
            s.check(st.mode[n] <= 7 || st.mode[n] == 0xFFFF, "tmu mode");
        }
    });
}

template <class S>
void fields(S& s, orvex::holly::Intc::State& st) {
    block(s, 64, [&] {
        for (u32* w : {&st.istnrm, &st.istext, &st.isterr, &st.iml2nrm, &st.iml2ext, &st.iml2err,
                       &st.iml4nrm, &st.iml4ext, &st.iml4err, &st.iml6nrm, &st.iml6ext, &st.iml6err})
            s.num(*w);
    });
}

template <class S>
void fields(S& s, orvex::pvr::Spg::State& st) {
    block(s, 144, [&] {
        for (u32* w : {&st.hblank_int, &st.vblank_int, &st.control, &st.hblank, &st.load,
                       &st.vblank, &st.width})
            s.num(*w);
        s.flag8(st.vclk_27);
        s.num(st.line_cycles);
        s.num(st.line);
        s.flag8(st.in_vblank);
        s.flag8(st.field);
        s.num(st.frames);
    });
}

// The tile accelerator's parser, apart from its callable.
struct TaFields {
    orvex::pvr::Ta::ListStats lists[orvex::pvr::Ta::kListTypes];
    u64 blocks, unclassified;
    u32 list;
    std::vector<u32> stream;
    u32 state;
    u8 reserved;
};

template <class S>
void words(S& s, std::vector<u32>& v) {
    const u64 n = s.count(v.size(), 4);
    v.resize(n);
    s.bytes(v.data(), 4 * n);
}

template <class S>
void fields(S& s, TaFields& t) {
    for (auto& l : t.lists)
        for (u32* w : {&l.polygons, &l.sprites, &l.modvols, &l.vertices, &l.params, &l.ends}) s.num(*w);
    s.num(t.blocks), s.num(t.unclassified);
    s.num(t.list);
    s.check(t.list < orvex::pvr::Ta::kListTypes || t.list == orvex::pvr::Ta::kNoList, "ta list");
    words(s, t.stream);
    s.num(t.state);
    s.check(t.state <= orvex::pvr::Ta::kModifierSecondHalf, "ta state");
    s.num(t.reserved);
}

template <class S>
void fields(S& s, orvex::pvr::Core::State& st) {
    for (u64* w : {&st.renders, &st.renders_done, &st.frame_swaps, &st.yuv_words, &st.texture_words,
                   &st.list_inits})
        s.num(*w);
    s.bytes(st.yuv_buffer, sizeof st.yuv_buffer);
    s.num(st.yuv_fill);
    s.check(st.yuv_fill <= sizeof st.yuv_buffer, "yuv fill");
    s.num(st.yuv_block);
    nums(s, st.regs);
    nums(s, st.fifo);
    s.num(st.reserved);
    s.flag8(st.first_ta_seen);
}

template <class S>
void fields(S& s, orvex::holly::SysBlock::State& st) {
    block(s, 432, [&] {
        for (u64* w : {&st.yuv_transfers, &st.transfers, &st.ta_bytes, &st.texture_bytes, &st.refused,
                       &st.sort_starts})
            s.num(*w);
        for (auto* r : {&st.first_refused, &st.last_refused})
            s.num(r->dmaor), s.num(r->sar2), s.num(r->c2dstat), s.num(r->c2dlen);
        nums(s, st.regs);
    });
}

template <class S>
void fields(S& s, orvex::holly::G2Dma::State& st) {
    block(s, 336, [&] {
        s.num(st.transfers), s.num(st.bytes), s.num(st.refused), s.num(st.sound_bytes);
        nums(s, st.regs);
    });
}

template <class S>
void fields(S& s, orvex::sh4::Dmac::State& st) {
    block(s, 160, [&] {
        s.num(st.transfers);
        for (auto& c : st.channel) s.num(c.sar), s.num(c.dar), s.num(c.dmatcr), s.num(c.chcr);
        s.num(st.dmaor);
    });
}

// Bus registers in stream order; the bus keeps SB_MDAPRO where the stream has its sixth word.
template <class S>
void fields(S& s, orvex::maple::Bus::State& st) {
    for (u32* w : {&st.mdstar, &st.mdtsel, &st.mden, &st.mdst, &st.msys, &st.mdapro, &st.mshtcl,
                   &st.mmsel})
        s.num(*w);
    s.num(st.transfers), s.num(st.frames), s.num(st.empty_frames);
}

template <class S>
void fields(S& s, std::vector<orvex::maple::Bus::Pending>& pending) {
    const u64 n = s.count(pending.size(), 4 + 8);
    pending.resize(n);
    for (auto& p : pending) {
        s.num(p.address);
        words(s, p.words);
    }
}

template <class S>
void fields(S& s, tavun::AwCart::State& st) {
    s.num(st.mpr_offset), s.num(st.bank), s.num(st.epr), s.num(st.foff);
    s.num(st.rec), s.num(st.first);
    s.num(st.dma), s.num(st.limit), s.num(st.mode), s.num(st.start);
    s.check(st.bank <= 3, "cart bank");
    s.check(st.mode <= tavun::AwCart::MPR_FILE, "cart mode");
}

template <class S>
void fields(S& s, tavun::G1Dma::State& st) {
    block(s, 336, [&] {
        s.num(st.starts), s.num(st.bytes), s.num(st.refused), s.num(st.aborts);
        nums(s, st.regs);
        s.num(st.event);  // a host-side index: the walker keeps the live one
    });
}

template <class S>
void fields(S& s, tavun::AmdFlashState& st) {
    s.bytes(st.data, sizeof st.data);
    // Packed record: fields go through aligned locals.
    u32 busy_reads = st.busy_reads, op_addr = st.op_addr, countdown = st.countdown,
        pending = st.pending_programs;
    u8 cmd = st.cmd_state, busy = st.busy, op_value = st.op_value, toggle = st.toggle, dirty = st.dirty;
    s.num(busy_reads), s.num(cmd), s.num(busy), s.num(op_addr), s.num(op_value), s.num(countdown);
    s.flag8(toggle), s.flag8(dirty), s.num(pending);
    s.check(cmd <= 7, "flash command state");
    s.check(busy <= tavun::AmdFlash::kChipErase, "flash operation");
    s.check(op_addr < tavun::AmdFlashState::kSize, "flash address");
    st.busy_reads = busy_reads, st.op_addr = op_addr, st.countdown = countdown;
    st.pending_programs = pending, st.cmd_state = cmd, st.busy = busy, st.op_value = op_value;
    st.toggle = toggle, st.dirty = dirty;
}

template <class S>
void fields(S& s, tavun::AwBoard::State& st) {
    u8 zero = st.pending_zero, devs = st.maple_devs, out = st.output;
    u64 held[4];
    std::memcpy(held, st.held_since, sizeof held);
    s.flag8(zero);
    nums(s, held);
    s.num(devs), s.num(out);
    st.pending_zero = zero, st.maple_devs = devs, st.output = out;
    std::memcpy(st.held_since, held, sizeof held);
}

template <class S>
void fields(S& s, orvex::aica::Arm7State& a) {
    using namespace orvex::aica;
    block(s, 336, [&] {
        s.num(a.steps), s.num(a.fiqs), s.num(a.swis), s.num(a.undefs);
        nums(s, a.fiq_levels);
        nums(s, a.r);
        s.num(a.cpsr_value), s.num(a.spsr);
        nums(s, a.bank_irq), nums(s, a.bank_usr), nums(s, a.bank_svc), nums(s, a.bank_abt);
        nums(s, a.bank_und), nums(s, a.bank_fiq);
        s.num(a.pc), s.num(a.fiq_pending);
        for (u8* f : {&a.flag_n, &a.flag_z, &a.flag_c, &a.flag_v, &a.irq_enabled, &a.fiq_enabled})
            s.flag8(*f);
        s.flag(a.enabled);
        s.num(a.mode);
        const u32 m = a.mode;
        s.check(m == kModeUser || m == kModeFiq || m == kModeIrq || m == kModeSupervisor ||
                    m == kModeAbort || m == kModeUndefined || m == kModeSystem,
                "arm7 mode");
        s.num(a.cycles);
        s.flag(a.int_line), s.flag(a.int_latched);
        s.num(a.int_next_level), s.num(a.int_level), s.num(a.int_clear_word);
        s.check(a.int_next_level <= 7 && a.int_level <= 7, "arm7 interrupt level");
    });
}

template <class S>
void fields(S& s, orvex::aica::DspState& d) {
    block(s, 720, [&] {
        nums(s, d.temp), nums(s, d.mems), nums(s, d.mixs);
        s.num(d.ring_base), s.num(d.ring_mask), s.num(d.mdec_ct);
        s.flag8(d.stopped);
        // Whether the decoded program is stale is the host's cache state: every load marks it
        // stale, so the stream always says 0.
        u8 changed = 0;
        s.flag8(changed);
        s.check(d.ring_base <= 0x1ff800 && (d.ring_base & 0x7ff) == 0, "dsp ring base");
        s.check(d.ring_mask == 0x1fff || d.ring_mask == 0x3fff || d.ring_mask == 0x7fff ||
                    d.ring_mask == 0xffff,
                "dsp ring mask");
    });
}

template <class S>
void fields(S& s, orvex::aica::Mixer::Channel& c, u32 index) {
    for (u32* w : {&c.index, &c.start_address, &c.position, &c.fraction, &c.step}) s.num(*w);
    s.num(c.s0), s.num(c.s1);
    s.num(c.loop_start), s.num(c.loop_end);
    s.num(c.adpcm_step), s.num(c.saved_step), s.num(c.saved_sample);
    for (u32* w : {&c.noise_state, &c.left_level, &c.right_level, &c.dsp_level, &c.dsp_slot}) s.num(*w);
    s.num(c.aeg_level);
    for (u32* w : {&c.aeg_state, &c.attack_rate, &c.decay1_rate, &c.decay_level, &c.decay2_rate,
                   &c.release_rate, &c.cutoff, &c.feg_state})
        s.num(*w);
    s.num(c.filter_y1), s.num(c.filter_y2), s.num(c.filter_remainder), s.num(c.q_term);
    nums(s, c.feg_rates);
    auto& l = c.lfo;
    s.num(l.countdown), s.num(l.period), s.num(l.pitch_multiplier);
    s.num(l.alfows), s.num(l.plfows), s.num(l.pitch_depth);
    s.num(l.count), s.num(l.amplitude), s.num(l.amplitude_shift), s.num(l.pad);
    for (u8* f : {&c.loop_passed, &c.loop_state_saved, &c.filter_on, &c.playing}) s.flag8(*f);
    s.check(c.index == index, "channel index");
    s.check(c.dsp_slot <= 15, "channel dsp slot");
    s.check(c.aeg_state <= orvex::aica::kAegRelease && c.feg_state <= 3, "channel envelope state");
    s.check(l.alfows <= 3 && l.plfows <= 3 && l.pitch_depth <= 7 && l.amplitude_shift <= 8,
            "channel lfo");
    s.check(l.period >= 0 && l.countdown >= 0, "channel lfo period");
}

template <class S>
void fields(S& s, orvex::aica::Rtc::State& st) {
    block(s, 16, [&] {
        s.num(st.seconds), s.num(st.write_enable);
        s.check(st.write_enable <= 1, "rtc write enable");
    });
}

}  // namespace tavun::state
