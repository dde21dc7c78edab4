#pragma once

// The per-sample steps of one voice: envelopes, filter, LFO and the mix into the outputs. Inline,
// so that the mixing loop over the 64 voices carries no calls but the stream routine.

#include <algorithm>

#include "devices/mixer.h"
#include "devices/mixer_tables.h"

namespace orvex::aica {

inline void Mixer::Channel::aeg_step(u8* r) {
    switch (aeg_state) {
    case kAegAttack:
        if (attack_rate) {
            const s64 level = aeg_level;
            const s64 next = level - (level * 65536) / attack_rate - 1;
            if (next <= 0xffff) {
                aeg_level = 0;
                // With the loop-start link the attack holds until the stream reaches LSA.
                if (!(load_reg16(r, kChAeg2) & 0x4000)) aeg_state = kAegDecay1;
            } else {
                aeg_level = static_cast<s32>(next);
            }
        }
        break;
    case kAegDecay1:
        aeg_level += static_cast<s32>(decay1_rate);
        if (static_cast<u32>(aeg_level >> 16) >= decay_level) aeg_state = kAegDecay2;
        break;
    case kAegDecay2:
        aeg_level += static_cast<s32>(decay2_rate);
        if (aeg_level >= kAegSilent) {
            aeg_level = kAegSilent;
            aeg_state = kAegRelease;
            store_reg16(r, kChKey, load_reg16(r, kChKey) & ~0x4000);
        }
        break;
    default:
        aeg_level += static_cast<s32>(release_rate);
        if (aeg_level >= kAegSilent) stop(r);
        break;
    }
}

inline void Mixer::Channel::feg_step(const u8* r) {
    const u32 s = feg_state & 3;
    const u32 target = (u32(load_reg16(r, kChFlv0 + 4 * (s + 1))) << 16) & 0x1fff0000;
    const u32 rate = feg_rates[s];
    if (cutoff == target) {
        if (s < 2) feg_state = s + 1;
    } else if (cutoff < target) {
        cutoff = target - cutoff > rate ? cutoff + rate : target;
    } else {
        cutoff = cutoff - target > rate ? cutoff - rate : target;
    }
}

// The filter's coefficients depend only on the cutoff's bits from 16 up and the resonance term.
inline Mixer::FilterCoefs filter_coefs(u32 cutoff, s32 q_term) {
    const s64 mant = (cutoff >> 16) & 0x1ff;
    const s64 ex = (cutoff >> 25) & 0xf;  // FLV is 13 bits; a restored record may hold anything
    const s64 m = mant + 512;
    const s64 e = (m << ex) << 5;
    const s64 h = (((mant + 511) >> 3) * (m << (2 * ex))) >> 17;
    const s64 f = s64{q_term} * e / 4096;
    Mixer::FilterCoefs k;
    k.a1 = (s64{1} << 31) - h - e - f;
    k.a2 = f + e - (s64{1} << 30);
    k.h = h;
    k.cutoff = cutoff;
    k.q_term = q_term;
    k.carry = cutoff >= 0x2000000;
    k.valid = 1;
    return k;
}

inline s32 Mixer::Channel::filter(s32 x, const FilterCoefs& k) {
    const s64 r = k.carry ? filter_remainder : 0;
    const s64 acc = k.a1 * filter_y1 + k.a2 * filter_y2 - (k.h * x + r);
    filter_remainder = static_cast<s32>(-(acc & 0x3fffffff));
    filter_y2 = filter_y1;
    filter_y1 = static_cast<s32>(std::clamp<s64>(acc >> 30, -0x80000, 0x7ffff));
    return filter_y1;
}

inline void Mixer::Channel::Lfo::recompute_outputs() {
    const u32 c = count;
    const u32 noise = (c * 109 + 57) & 0xff;
    const u32 triangle = c < 128 ? (c & 0x7f) * 2 : (255 - c) * 2;
    u32 w;
    switch (alfows & 3) {
    case 0: w = c; break;
    case 1: w = (c >> 7) * 255; break;
    case 2: w = triangle; break;
    default: w = noise; break;
    }
    amplitude = static_cast<u8>(w >> std::min<u32>(amplitude_shift, 8));
    u32 p;
    switch (plfows & 3) {
    case 0: p = c; break;
    case 1: p = c < 128 ? 0 : 255; break;
    case 2: p = triangle & 0xff; break;
    default: p = noise; break;
    }
    pitch_multiplier = kPlfoScales[pitch_depth & 7][p];
}

inline void Mixer::Channel::Lfo::step_lfo() {
    if (--countdown > 0) return;
    countdown = period;
    ++count;
    recompute_outputs();
}

inline bool Mixer::Channel::step_channel(Mixer& m, s32& left, s32& right, s32& dsp_send) {
    if (!playing) {
        left = right = dsp_send = 0;
        return false;
    }
    u8* r = m.channel_regs(index);
    const s32 f = static_cast<s32>(fraction & 0x3ff);
    s32 x = (((1024 - f) * s0) >> 10) + ((f * s1) >> 10);
    x <<= 4;  // 20-bit scale
    if (filter_on) {
        FilterCoefs& k = m.filter_coefs_[index & 0x3f];
        // The coefficients see only the cutoff's bits from 16 up: an envelope moving below them
        // keeps the cached set.
        const bool same = k.valid && ((k.cutoff ^ cutoff) >> 16) == 0 && k.q_term == q_term;
        if (!same) k = filter_coefs(cutoff, q_term);
        x = filter(x, k);
    }

    const bool voff = load_reg16(r, kChTl) & 0x40;
    const u32 a = voff ? 0 : std::min<u32>(static_cast<u32>(aeg_level >> 18) + lfo.amplitude, 255);
    left = static_cast<s32>((s64{x} * kTlLut[std::min<u32>(a + left_level, 255)]) >> 19);
    right = static_cast<s32>((s64{x} * kTlLut[std::min<u32>(a + right_level, 255)]) >> 19);
    dsp_send = static_cast<s32>((s64{x} * kTlLut[std::min<u32>(a + dsp_level, 255)]) >> 15);

    aeg_step(r);
    if (playing) {
        if (filter_on) feg_step(r);
        m.routines_[index & 0x3f].stream_step(m, *this);
        lfo.step_lfo();
    }
    return true;
}

inline void Mixer::Channel::step_mix(Mixer& m, s32& left, s32& right) {
    if (!playing) return;
    if (g_mixer_quiet) {
        u8* r = m.channel_regs(index);
        aeg_step(r);
        if (playing) {
            if (filter_on) feg_step(r);
            m.routines_[index & 0x3f].stream_step(m, *this);
            lfo.step_lfo();
        }
        return;
    }
    s32 l, rr, d;
    step_channel(m, l, rr, d);
    left += l;
    right += rr;
    m.dsp.mixs[dsp_slot & 0xf] += d;
}

}  // namespace orvex::aica
