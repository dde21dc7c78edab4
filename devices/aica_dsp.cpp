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

// Inline in the program loop; dsp_unpack and dsp_pack are the same for other callers.
[[gnu::always_inline]] inline s32 unpack(u16 word) {
    const u32 sign = (word >> 15) & 1;
    const u32 exponent = (word >> 11) & 0xf;
    const u32 implicit = exponent >= 12 ? sign : sign ^ 1;
    const u32 v = (sign << 31) | (implicit << 30) | (u32(word & 0x7ff) << 19);
    return (static_cast<s32>(v) >> 8) >> std::min<u32>(exponent, 11);
}

[[gnu::always_inline]] inline u16 pack(s32 value) {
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

s32 dsp_unpack(u16 word) { return unpack(word); }

u16 dsp_pack(s32 value) { return pack(value); }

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

    // The program's inputs by IRA: MEMS 0-31 (which the program writes), MIXS 32-47 and EXTS 48-49
    // (fixed while it runs), zero above; one spare word takes the stores of steps that make none.
    constexpr u32 kSink = 64;
    s32 src[kSink + 1];
    std::memcpy(src, d.mems, sizeof d.mems);
    for (u32 i = 0; i < 16; ++i) src[32 + i] = d.mixs[i] << 4;
    src[48] = s32{static_cast<s16>(reg16(kDspExts))} << 8;
    src[49] = s32{static_cast<s16>(reg16(kDspExts + 4))} << 8;
    std::fill(src + 50, src + kSink + 1, 0);
    s32 temp_sink = 0;
    u16 efreg_sink = 0;

    // Each step below is written without branches on its own fields (selects instead), except
    // for the sound-RAM access of odd steps: the branch pattern over a 128-step program is too
    // long for the host's predictor.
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

        const s32 inputs = src[s.ira];
        src[s.iwt ? s.iwa : kSink] = pipeline[j & 3];

        const s32 t = d.temp[(mdec + s.tra) & 0x7f];
        const u32 neg = 0u - s.negb;
        const u32 b_pos = static_cast<u32>(s.bsel ? acc : t);
        const s32 b = s.zero ? 0 : static_cast<s32>((b_pos ^ neg) - neg);
        const s32 x = s.xsel ? inputs : t;
        const s32 coef = static_cast<s16>(reg16(kDspCoef + 4 * j)) >> 3;
        const s32 y = s.ysel == 0   ? frc_reg
                      : s.ysel == 1 ? coef
                      : s.ysel == 2 ? y_reg >> 11
                                    : (y_reg >> 4) & 0xfff;
        y_reg = s.yrl ? inputs : y_reg;

        // SHIFT 0 and 1 saturate acc and 2 * acc; 2 doubles without saturation; 3 passes acc.
        const s32 saturated = clamp24(s64{acc} << (s.shift & 1));
        const s32 unsaturated = s.shift == 2 ? static_cast<s32>(static_cast<u32>(acc) << 1) : acc;
        const s32 shifted = s.shift < 2 ? saturated : unsaturated;
        *(s.twt ? &d.temp[(mdec + s.twa) & 0x7f] : &temp_sink) = shifted;
        const s32 frc_new = s.shift == 3 ? shifted & 0xfff : shifted >> 11;
        frc_reg = s.frcl ? frc_new : frc_reg;

        if (s.mrd || s.mwt) {
            u32 madrs;
            std::memcpy(&madrs, regs + kDspMadrs + 4 * s.masa, 4);
            u32 address = madrs + (s.adreb ? static_cast<u32>(adrs_reg) & 0xfff : 0) + s.nxadr;
            address = s.table ? address & 0xffff : (address + mdec) & d.ring_mask;
            u8* word = aram + ((2 * address + d.ring_base) & 0x1ffffe);
            if (s.mrd) pipeline[(j & 3) ^ 2] = unpack(load16(word));
            if (s.mwt) {
                const u16 packed = pack(shifted);
                std::memcpy(word, &packed, 2);
            }
        }
        const s32 adrs_new = s.shift == 3 ? shifted >> 12 : inputs >> 16;
        adrs_reg = s.adrl ? adrs_new : adrs_reg;
        const u16 efreg = static_cast<u16>(shifted >> 8);
        std::memcpy(s.ewt ? regs + kDspEfreg + 4 * s.ewa : reinterpret_cast<u8*>(&efreg_sink), &efreg, 2);

        acc = static_cast<s32>(static_cast<u32>(b) + static_cast<u32>((s64{x} * y) >> 12));
    }
    std::memcpy(d.mems, src, sizeof d.mems);
    d.mdec_ct -= 1;
    if (d.mdec_ct == 0) d.mdec_ct = d.ring_mask + 1;
}

}  // namespace orvex::aica
