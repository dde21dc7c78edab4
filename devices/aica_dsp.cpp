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

// One pass over the program: where it reads and writes, and its running registers. The registers
// sit apart from the arrays, so that the compiler keeps them in host registers.
struct DspRun {
    DspState& d;
    u8* regs;
    u8* aram;
    s32* src;          // inputs by IRA (see dsp_step); the store of a step without IWT goes to [64]
    s32* pipeline;     // memory reads in flight, by step number modulo 4
    u32 mdec;
};
struct DspRegs {
    s32 acc = 0, frc_reg = 0, y_reg = 0, adrs_reg = 0;
};

// `mask` (all ones or zero) ? a : b without a branch: a field's pattern over 128 steps is too
// long for the host's predictor.
[[gnu::always_inline]] inline s32 choose(s32 mask, s32 a, s32 b) { return b ^ ((a ^ b) & mask); }

// A NOP recomputes the accumulator from TEMP at MDEC_CT and FRC_REG.
[[gnu::always_inline]] inline void run_nop(const DspRun& r, DspRegs& g) {
    const s32 t = r.d.temp[r.mdec & 0x7f];
    g.acc = static_cast<s32>(static_cast<u32>(t) + static_cast<u32>((s64{t} * g.frc_reg) >> 12));
}

// One step of kind `Kind`: its X, Y and B inputs and its shift are fixed at compile time. The
// register fields are applied by selects; the stores to TEMP, EFREG and sound RAM branch, which
// measured faster than writing the old value back.
template <u8 Kind>
[[gnu::always_inline]] inline void run_step(const DspStep& s, const DspRun& r, DspRegs& g) {
    constexpr u32 kYsel = Kind % 4, kB = (Kind / 4) % 3, kXsel = (Kind / 12) % 2, kShift = Kind / 24;
    DspState& d = r.d;
    const u32 mdec = r.mdec;

    const s32 inputs = r.src[s.ira];
    r.src[s.src_store] = r.pipeline[s.pipe_in];

    const s32 t = d.temp[(mdec + s.tra) & 0x7f];
    s32 b = 0;
    if constexpr (kB != 0) {
        const u32 neg = s.negb_mask;
        const u32 b_pos = static_cast<u32>(kB == 2 ? g.acc : t);
        b = static_cast<s32>((b_pos ^ neg) - neg);
    }
    const s32 x = kXsel ? inputs : t;
    s32 y;
    if constexpr (kYsel == 0) y = g.frc_reg;
    else if constexpr (kYsel == 1) y = static_cast<s16>(load16(r.regs + s.coef_at)) >> 3;
    else if constexpr (kYsel == 2) y = g.y_reg >> 11;
    else y = (g.y_reg >> 4) & 0xfff;
    g.y_reg = choose(s.yrl_mask, inputs, g.y_reg);

    // SHIFT 0 and 1 saturate acc and 2 * acc; 2 doubles without saturation; 3 passes acc.
    const s32 acc = g.acc;
    s32 shifted;
    if constexpr (kShift < 2) shifted = clamp24(s64{acc} << kShift);
    else if constexpr (kShift == 2) shifted = static_cast<s32>(static_cast<u32>(acc) << 1);
    else shifted = acc;
    if (s.twt) d.temp[(mdec + s.twa) & 0x7f] = shifted;
    const s32 frc_new = kShift == 3 ? shifted & 0xfff : shifted >> 11;
    g.frc_reg = choose(s.frcl_mask, frc_new, g.frc_reg);

    if (s.mem) {
        u32 madrs;
        std::memcpy(&madrs, r.regs + s.madrs_at, 4);
        u32 address = madrs + (static_cast<u32>(g.adrs_reg) & s.adreb_mask) + s.nxadr;
        address = s.table ? address & 0xffff : (address + mdec) & d.ring_mask;
        u8* word = r.aram + ((2 * address + d.ring_base) & 0x1ffffe);
        if (s.mrd) r.pipeline[s.pipe_out] = unpack(load16(word));
        if (s.mwt) {
            const u16 packed = pack(shifted);
            std::memcpy(word, &packed, 2);
        }
    }
    const s32 adrs_new = kShift == 3 ? shifted >> 12 : inputs >> 16;
    g.adrs_reg = choose(s.adrl_mask, adrs_new, g.adrs_reg);
    if (s.ewt) {
        const u16 efreg = static_cast<u16>(shifted >> 8);
        std::memcpy(r.regs + s.efreg_at, &efreg, 2);
    }

    g.acc = static_cast<s32>(static_cast<u32>(b) + static_cast<u32>((s64{x} * y) >> 12));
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
        s.src_store = s.iwt ? s.iwa : 64;
        s.mem = s.mrd | s.mwt;
        s.pipe_in = static_cast<u8>(j & 3);
        s.pipe_out = static_cast<u8>((j & 3) ^ 2);
        s.coef_at = static_cast<u16>(kDspCoef + 4 * j);
        s.madrs_at = static_cast<u16>(kDspMadrs + 4 * s.masa);
        s.efreg_at = static_cast<u16>(kDspEfreg + 4 * s.ewa);
        s.yrl_mask = -s32{s.yrl};
        s.frcl_mask = -s32{s.frcl};
        s.adrl_mask = -s32{s.adrl};
        s.negb_mask = 0u - s.negb;
        s.adreb_mask = s.adreb ? 0xfffu : 0u;
        const u32 b_input = s.zero ? 0 : s.bsel ? 2 : 1;
        s.kind = s.nop ? kDspNopKind : dsp_kind(s.ysel, b_input, s.xsel, s.shift);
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
    s32 src[65];
    std::memcpy(src, d.mems, sizeof d.mems);
    for (u32 i = 0; i < 16; ++i) src[32 + i] = d.mixs[i] << 4;
    src[48] = s32{static_cast<s16>(reg16(kDspExts))} << 8;
    src[49] = s32{static_cast<s16>(reg16(kDspExts + 4))} << 8;
    std::fill(src + 50, src + 65, 0);
    s32 pipeline[4] = {};
    const DspRun run{d, regs, aram, src, pipeline, d.mdec_ct};
    DspRegs g;
    const DspStep* step = program_.run.data();
    const DspStep* const end = step + program_.run_len;
    for (; step != end; ++step) {
        // One body per kind: the jump goes straight to the work this step's inputs and shift need.
        switch (step->kind) {
#define ORVEX_DSP_KIND(k) \
    case k: run_step<k>(*step, run, g); break;
#define ORVEX_DSP_KINDS_4(k) \
    ORVEX_DSP_KIND(k) ORVEX_DSP_KIND(k + 1) ORVEX_DSP_KIND(k + 2) ORVEX_DSP_KIND(k + 3)
#define ORVEX_DSP_KINDS_24(k) \
    ORVEX_DSP_KINDS_4(k) ORVEX_DSP_KINDS_4(k + 4) ORVEX_DSP_KINDS_4(k + 8) ORVEX_DSP_KINDS_4(k + 12) \
    ORVEX_DSP_KINDS_4(k + 16) ORVEX_DSP_KINDS_4(k + 20)
            ORVEX_DSP_KINDS_24(0) ORVEX_DSP_KINDS_24(24) ORVEX_DSP_KINDS_24(48) ORVEX_DSP_KINDS_24(72)
#undef ORVEX_DSP_KINDS_24
#undef ORVEX_DSP_KINDS_4
#undef ORVEX_DSP_KIND
        default: run_nop(run, g); break;
        }
    }
    std::memcpy(d.mems, src, sizeof d.mems);
    d.mdec_ct -= 1;
    if (d.mdec_ct == 0) d.mdec_ct = d.ring_mask + 1;
}

}  // namespace orvex::aica
