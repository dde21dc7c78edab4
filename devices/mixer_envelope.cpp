// Per-channel amplitude envelope, filter envelope with its two-pole resonant low-pass filter, and
// the LFO modulating amplitude and pitch.

#include <algorithm>
#include <cstring>

#include "devices/mixer.h"
#include "devices/mixer_tables.h"
#include "devices/mixer_voice.h"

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

s32 Channel::filter(s32 x) { return filter(x, filter_coefs(cutoff, q_term)); }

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


}  // namespace orvex::aica
