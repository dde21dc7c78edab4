#pragma once

// A straightforward model of one voice, written from the mixer's formulas, to compare the mixer
// against sample by sample: stream position and looping, the source decoders, interpolation and
// the direct output with the instant-attack envelope of VoiceSetup.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/memory.h"

namespace orvex::test {

enum class RefKind { Pcm16, Pcm8, Adpcm, AdpcmStream, Noise };

inline s32 ref_tl(u32 attenuation) {
    return static_cast<s32>(std::floor(32768.0 * std::exp2(-static_cast<double>(attenuation) / 16.0)));
}

inline void ref_adpcm(u32 n, s32& sample, s32& step) {
    static const s32 q[8] = {230, 230, 230, 230, 307, 409, 512, 614};
    const s32 m = n & 7;
    const s32 diff = std::min((step * (2 * m + 1)) >> 3, 0x7fff);
    sample = std::clamp((n & 8) ? sample - diff : sample + diff, -32768, 32767);
    step = std::clamp((step * q[m]) >> 8, 127, 24576);
}

struct RefVoice {
    RefKind kind = RefKind::Pcm16;
    const u8* mem = nullptr;  // sound RAM
    u32 sa = 0, lsa = 0, lea = 0;
    bool loop = false;
    u32 step = 1024;
    u32 noise = 0;  // generator state carried in from earlier voices

    u32 pos = 0, frac = 0;
    s32 s0 = 0, s1 = 0;
    s32 astep = 127, saved_step = 0, saved_sample = 0;
    bool saved = false, playing = true, lp = false;
    int ticks = 0;

    s32 pcm(u32 i) const {
        if (kind == RefKind::Pcm8) return static_cast<s8>(mem[(sa + i) & 0x1fffff]) * 256;
        s16 v;
        std::memcpy(&v, mem + ((sa + 2 * i) & 0x1fffff), 2);
        return v;
    }
    u32 nibble(u32 i) const {
        const u8 b = mem[(sa + i / 2) & 0x1fffff];
        return (i & 1) ? b >> 4 : b & 0xf;
    }
    bool adpcm() const { return kind == RefKind::Adpcm || kind == RefKind::AdpcmStream; }
    u32 next() const { return (pos + 1 >= lea && lea > lsa) ? lsa : pos + 1; }

    void decode_at(u32 i) {
        if (kind == RefKind::Adpcm && i == lsa) {
            if (!saved) {
                saved = true;
                saved_step = astep;
                saved_sample = s0;
            } else {
                astep = saved_step;
                s0 = saved_sample;
            }
        }
        ref_adpcm(nibble(i), s0, astep);
    }
    s32 peek(u32 i) const {
        s32 p = s0, d = astep;
        if (kind == RefKind::Adpcm && i == lsa && saved) {
            p = saved_sample;
            d = saved_step;
        }
        ref_adpcm(nibble(i), p, d);
        return p;
    }
    void noise_step() {
        const u32 a = 1103515245u;
        const u32 first = noise * a + 12345u;
        const u32 second = first * a + 12345u;
        s0 = static_cast<s32>(first) >> 16;
        s1 = static_cast<s32>(second) >> 16;
        noise = second;
    }

    void start() {
        const u32 second = (lea < 2 && lsa < lea) ? lsa : 1;
        if (kind == RefKind::Noise) {
            noise_step();
        } else if (adpcm()) {
            decode_at(0);
            s1 = peek(second);
        } else {
            s0 = pcm(0);
            s1 = pcm(second);
        }
    }

    // The interpolated sample at 20-bit scale.
    s32 interp() const {
        const s32 f = static_cast<s32>(frac);
        return ((((1024 - f) * s0) >> 10) + ((f * s1) >> 10)) * 16;
    }

    // The direct output of this tick (full level, centred), then the stream advance.
    s32 tick() {
        if (!playing) return 0;
        const u32 attenuation = ticks++ == 0 ? 160 : 0;  // 640 << 16 before the instant attack
        const s32 out = static_cast<s32>((s64{interp()} * ref_tl(attenuation)) >> 19);
        advance();
        return out;
    }

    void advance() {
        const u32 n = step + frac;
        frac = n & 1023;
        if (n < 1024) return;
        for (u32 k = 0; k < n / 1024; ++k) {
            ++pos;
            const u32 p = kind == RefKind::AdpcmStream ? pos & ~3u : pos;
            if (p >= lea) {
                if (loop && lsa <= lea) {
                    lp = true;
                    pos = lsa;
                } else if (lea >= lsa || p >= lsa) {
                    lp = true;
                    playing = false;
                    pos = 0;
                    return;
                }
            }
            if (adpcm()) decode_at(pos);
        }
        if (kind == RefKind::Noise) noise_step();
        else if (adpcm()) s1 = peek(next());
        else {
            s0 = pcm(pos);
            s1 = pcm(next());
        }
    }
};

}  // namespace orvex::test
