// The effect DSP: program decoding, the ring-buffer float format and the per-sample interpreter.

#include <algorithm>
#include <bit>
#include <cstring>

#include "devices/aica_dsp.h"
#include "devices/mixer.h"
#include "devices/mixer_stats.h"

namespace orvex::aica {

namespace {

u16 load16(const u8* p) {
    u16 v;
    std::memcpy(&v, p, 2);
    return v;
}

s32 clamp24(s64 v) { return static_cast<s32>(std::clamp<s64>(v, -0x800000, 0x7fffff)); }

}  // namespace

bool dsp_decode(const u8* regs, DspProgram& program) {
    bool any = false;
    for (u32 j = 0; j < 128; ++j) {
        const u8* w = regs + kDspMpro + 16 * j;
        const u16 w0 = load16(w), w1 = load16(w + 4), w2 = load16(w + 8), w3 = load16(w + 12);
        DspStep& s = program.steps[j];
        s = DspStep{};
        s.index = static_cast<u8>(j);
        s.nop = (w0 | w1 | w2 | w3) == 0;
        any |= !s.nop;
        s.tra = (w0 >> 9) & 0x7f;
        s.twt = (w0 >> 8) & 1;
        s.twa = (w0 >> 1) & 0x7f;
        s.xsel = (w1 >> 15) & 1;
        s.ysel = (w1 >> 13) & 3;
        s.ira = (w1 >> 7) & 0x3f;
        s.iwt = (w1 >> 6) & 1;
        s.iwa = (w1 >> 1) & 0x1f;
        s.table = (w2 >> 15) & 1;
        // Sound-RAM accesses happen on odd steps only.
        s.mwt = (j & 1) ? (w2 >> 14) & 1 : 0;
        s.mrd = (j & 1) ? (w2 >> 13) & 1 : 0;
        s.ewt = (w2 >> 12) & 1;
        s.ewa = (w2 >> 8) & 0xf;
        s.adrl = (w2 >> 7) & 1;
        s.frcl = (w2 >> 6) & 1;
        s.shift = (w2 >> 4) & 3;
        s.yrl = (w2 >> 3) & 1;
        s.negb = (w2 >> 2) & 1;
        s.zero = (w2 >> 1) & 1;
        s.bsel = w2 & 1;
        s.masa = (w3 >> 9) & 0x3f;
        s.adreb = (w3 >> 8) & 1;
        s.nxadr = (w3 >> 7) & 1;
    }
    // A NOP followed by a NOP only recomputes the accumulator from the same inputs: drop it.
    program.run_len = 0;
    for (u32 j = 0; j < 128; ++j) {
        const bool keep = !program.steps[j].nop || (j < 127 && !program.steps[j + 1].nop);
        if (keep) program.run[program.run_len++] = program.steps[j];
    }
    return any;
}

s32 dsp_unpack(u16 word) {
    const u32 sign = (word >> 15) & 1;
    const u32 exponent = (word >> 11) & 0xf;
    const u32 implicit = exponent >= 12 ? sign : sign ^ 1;
    const u32 v = (sign << 31) | (implicit << 30) | (u32(word & 0x7ff) << 19);
    return (static_cast<s32>(v) >> 8) >> std::min<u32>(exponent, 11);
}

u16 dsp_pack(s32 value) {
    const u32 b23 = (value >> 23) & 1;
    const u32 b22 = (value >> 22) & 1;
    u32 exponent = 0;
    if (b23 == b22) {
        // 1 + the run of bits from bit 21 down that equal bit 22, at most 12.
        const u32 rest = static_cast<u32>(b22 ? ~value : value) & 0x3fffff;
        exponent = std::min<u32>(1 + static_cast<u32>(std::countl_zero(rest << 10)), 12);
    }
    // Bits above 21 of the shifted pattern fall outside the mask.
    const u32 mantissa = (static_cast<u32>(value << std::min<u32>(exponent, 11)) >> 11) & 0x7ff;
    return static_cast<u16>((exponent << 11) | (b23 << 15) | mantissa);
}

void Mixer::ring_buffer_written() {
    const u16 r = reg16(0x2804);
    dsp.ring_mask = (8192u << ((r >> 13) & 3)) - 1;
    dsp.ring_base = (u32(r) << 11) & 0x1ff800;
}

void Mixer::dsp_step() {
    DspState& d = dsp;
    if (d.changed) {
        d.changed = 0;
        d.stopped = dsp_decode(regs, program_) ? 0 : 1;
    }
    if (d.stopped) {
        if (mixer_stats::g_on) ++mixer_stats::g_stats.dsp_stopped;
        return;
    }
    if (mixer_stats::g_on) ++mixer_stats::g_stats.dsp_runs;

    s32 acc = 0, frc_reg = 0, y_reg = 0, adrs_reg = 0;
    s32 pipeline[4] = {};
    const u32 mdec = d.mdec_ct;
    for (u32 k = 0; k < program_.run_len; ++k) {
        const DspStep& s = program_.run[k];
        if (s.nop) {
            const s32 t = d.temp[mdec & 0x7f];
            acc = static_cast<s32>(static_cast<u32>(t) +
                                   static_cast<u32>((s64{t} * frc_reg) >> 12));
            continue;
        }
        const u32 j = s.index;

        s32 inputs = 0;
        if (s.ira < 32) inputs = d.mems[s.ira];
        else if (s.ira < 48) inputs = d.mixs[s.ira - 32] << 4;
        else if (s.ira < 50) inputs = s32{static_cast<s16>(reg16(kDspExts + 4 * (s.ira - 48)))} << 8;

        if (s.iwt) d.mems[s.iwa] = pipeline[j & 3];

        const s32 t = d.temp[(mdec + s.tra) & 0x7f];
        s32 b = 0;
        if (!s.zero) {
            b = s.bsel ? acc : t;
            if (s.negb) b = static_cast<s32>(0u - static_cast<u32>(b));
        }
        const s32 x = s.xsel ? inputs : t;
        s32 y;
        switch (s.ysel) {
        case 0: y = frc_reg; break;
        case 1: y = static_cast<s16>(reg16(kDspCoef + 4 * j)) >> 3; break;
        case 2: y = y_reg >> 11; break;
        default: y = (y_reg >> 4) & 0xfff; break;
        }
        if (s.yrl) y_reg = inputs;

        s32 shifted;
        switch (s.shift) {
        case 0: shifted = clamp24(acc); break;
        case 1: shifted = clamp24(s64{acc} * 2); break;
        case 2: shifted = static_cast<s32>(static_cast<u32>(acc) << 1); break;
        default: shifted = acc; break;
        }
        if (s.twt) d.temp[(mdec + s.twa) & 0x7f] = shifted;
        if (s.frcl) frc_reg = s.shift == 3 ? shifted & 0xfff : shifted >> 11;

        if (s.mrd || s.mwt) {
            u32 madrs;
            std::memcpy(&madrs, regs + kDspMadrs + 4 * s.masa, 4);
            u32 address = madrs + (s.adreb ? static_cast<u32>(adrs_reg) & 0xfff : 0) + s.nxadr;
            address = s.table ? address & 0xffff : (address + mdec) & d.ring_mask;
            u8* word = aram + ((2 * address + d.ring_base) & 0x1ffffe);
            if (s.mrd) pipeline[(j & 3) ^ 2] = dsp_unpack(load16(word));
            if (s.mwt) {
                const u16 packed = dsp_pack(shifted);
                std::memcpy(word, &packed, 2);
            }
        }
        if (s.adrl) adrs_reg = s.shift == 3 ? shifted >> 12 : inputs >> 16;
        if (s.ewt) set_reg16(kDspEfreg + 4 * s.ewa, static_cast<u16>(shifted >> 8));

        acc = static_cast<s32>(static_cast<u32>(b) + static_cast<u32>((s64{x} * y) >> 12));
    }
    d.mdec_ct -= 1;
    if (d.mdec_ct == 0) d.mdec_ct = d.ring_mask + 1;
}

}  // namespace orvex::aica
