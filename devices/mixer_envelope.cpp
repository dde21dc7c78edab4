// Per-channel amplitude envelope, filter envelope with its two-pole resonant low-pass filter, and
// the LFO modulating amplitude and pitch.

#include <algorithm>
#include <cstring>

#include "devices/mixer.h"
#include "devices/mixer_tables.h"

namespace orvex::aica {

namespace {

using Channel = Mixer::Channel;

// A 5-bit rate doubled, raised by key scaling from the pitch unless KRS is 15, at most 63.
u32 effective_rate(const u8* r, u32 rate) {
    u32 eff = 2 * rate;
    const u16 aeg2 = load_reg16(r, kChAeg2);
    const u16 pitch = load_reg16(r, kChPitch);
    const u32 krs = (aeg2 >> 10) & 0xf;
    if (krs != 15) {
        const u32 k = 2 * (krs + (((pitch >> 11) & 0xf) ^ 8));
        eff = eff + std::max<u32>(k, 16) - 16 + ((pitch >> 9) & 1);
    }
    return std::min<u32>(eff, 63);
}

}  // namespace

void Channel::update_aeg(const u8* r) {
    const u16 aeg1 = load_reg16(r, kChAeg1);
    const u16 aeg2 = load_reg16(r, kChAeg2);
    attack_rate = kAegAttackSps[effective_rate(r, aeg1 & 0x1f)];
    decay1_rate = kAegDsrSps[effective_rate(r, (aeg1 >> 6) & 0x1f)];
    decay2_rate = kAegDsrSps[effective_rate(r, (aeg1 >> 11) & 0x1f)];
    decay_level = aeg2 & 0x3e0;
    release_rate = kAegDsrSps[effective_rate(r, aeg2 & 0x1f)];
}

void Channel::aeg_step(u8* r) {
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

void Channel::update_feg(const u8* r) {
    const u16 tl = load_reg16(r, kChTl);
    if (tl & 0x20) {  // LPOFF
        filter_on = 0;
        return;
    }
    filter_on = 1;
    const u32 q = tl & 0x1f;
    bool open = true;
    for (u32 i = 0; i < 5; ++i) open = open && (load_reg16(r, kChFlv0 + 4 * i) & 0x1ff8) == 0x1ff8;
    if (open && q == 4) {  // fully open and no resonance: the filter would change nothing
        filter_on = 0;
        return;
    }
    q_term = kQTable[q];
    const u16 feg1 = load_reg16(r, kChFeg1);
    const u16 feg2 = load_reg16(r, kChFeg2);
    feg_rates[0] = kAegDsrSps[effective_rate(r, (feg1 >> 8) & 0x1f)];
    feg_rates[1] = kAegDsrSps[effective_rate(r, feg1 & 0x1f)];
    feg_rates[2] = kAegDsrSps[effective_rate(r, (feg2 >> 8) & 0x1f)];
    feg_rates[3] = kAegDsrSps[effective_rate(r, feg2 & 0x1f)];
}

void Channel::feg_step(const u8* r) {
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

s32 Channel::filter(s32 x) {
    const s64 mant = (cutoff >> 16) & 0x1ff;
    const s64 ex = (cutoff >> 25) & 0xf;  // FLV is 13 bits; a restored record may hold anything
    const s64 m = mant + 512;
    const s64 e = (m << ex) << 5;
    const s64 h = (((mant + 511) >> 3) * (m << (2 * ex))) >> 17;
    const s64 f = s64{q_term} * e / 4096;
    const s64 a1 = (s64{1} << 31) - h - e - f;
    const s64 a2 = f + e - (s64{1} << 30);
    const s64 r = cutoff >= 0x2000000 ? filter_remainder : 0;
    const s64 acc = a1 * filter_y1 + a2 * filter_y2 - (h * x + r);
    filter_remainder = static_cast<s32>(-(acc & 0x3fffffff));
    filter_y2 = filter_y1;
    filter_y1 = static_cast<s32>(std::clamp<s64>(acc >> 30, -0x80000, 0x7ffff));
    return filter_y1;
}

void Channel::update_lfo(const u8* r, bool reset) {
    const u16 v = load_reg16(r, kChLfo);
    lfo.alfows = (v >> 3) & 3;
    lfo.plfows = (v >> 8) & 3;
    if (lfo.alfows == 3 && lfo.plfows == 3) {
        lfo.period = 1;
    } else {
        const s32 fl = (v >> 10) & 3;
        const s32 fh = (v >> 12) & 7;
        lfo.period = ((4 - fl) << (7 - fh)) + (128 >> fh) * 4 - 4;
    }
    lfo.countdown = lfo.period;
    lfo.amplitude_shift = static_cast<u8>(8 - (v & 7));
    lfo.pitch_depth = (v >> 5) & 7;
    if ((v & 0x8000) || reset) {
        lfo.count = 0;
        lfo.amplitude = static_cast<u8>((lfo.alfows == 3 ? 57 : 0) >> lfo.amplitude_shift);
        lfo.pitch_multiplier = kPlfoScales[lfo.pitch_depth][lfo.plfows == 3 ? 57 : 0];
    } else {
        lfo.recompute_outputs();
    }
}

void Channel::Lfo::recompute_outputs() {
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

void Channel::Lfo::step_lfo() {
    if (--countdown > 0) return;
    countdown = period;
    ++count;
    recompute_outputs();
}

}  // namespace orvex::aica
