// The per-channel stream routines: position advance with looping and stream end, and the sample
// fetch of each source type. One instance per source type, loop mode and loop-start link is chosen
// when the registers change, so the per-sample path has no format switch.

#include <algorithm>
#include <cstring>

#include "devices/mixer.h"
#include "devices/mixer_tables.h"

namespace orvex::aica {

namespace {

using Channel = Mixer::Channel;

constexpr u32 kAramMask = 0x1fffff;
constexpr u32 kNoiseA = 1103515245u;
constexpr u32 kNoiseC = 12345u;

s32 pcm16(const Mixer& m, const Channel& c, u32 index) {
    s16 v;
    std::memcpy(&v, m.aram + ((c.start_address + 2 * index) & kAramMask), 2);
    return v;
}

s32 pcm8(const Mixer& m, const Channel& c, u32 index) {
    return s32{static_cast<s8>(m.aram[(c.start_address + index) & kAramMask])} * 256;
}

u32 nibble(const Mixer& m, const Channel& c, u32 index) {
    const u8 byte = m.aram[(c.start_address + index / 2) & kAramMask];
    return (byte >> ((index & 1) * 4)) & 0xf;  // the high nibble for odd samples
}

// Decodes nibble n from the previous sample and step, updating both.
[[gnu::always_inline]] inline void adpcm_decode(u32 n, s32& sample, s32& step) {
    const u32 m = n & 7;
    const s32 diff = std::min((step * kAdpcmScale[m]) >> 3, 0x7fff);
    sample = std::clamp((n & 8) ? sample - diff : sample + diff, -32768, 32767);
    step = std::clamp((step * kAdpcmQs[m]) >> 8, 127, 24576);
}

u32 next_index(const Channel& c) {
    const u32 next = c.position + 1;
    if (next >= c.loop_end && c.loop_end > c.loop_start) return c.loop_start;
    return next;
}

// Decodes the nibble at `index` into s0 and the decoder step. Type 2 saves the decoder state the
// first time it decodes the loop-start nibble and restarts from it every later time.
template <PcmsType Type>
[[gnu::always_inline]] inline void adpcm_advance(const Mixer& m, Channel& c, u32 index) {
    if constexpr (Type == PcmsType::Adpcm) {
        if (index == c.loop_start) {
            if (!c.loop_state_saved) {
                c.saved_step = c.adpcm_step;
                c.saved_sample = c.s0;
                c.loop_state_saved = 1;
            } else {
                c.adpcm_step = c.saved_step;
                c.s0 = c.saved_sample;
            }
        }
    }
    adpcm_decode(nibble(m, c, index), c.s0, c.adpcm_step);
}

// The sample after s0, decoded from the current state without keeping it.
template <PcmsType Type>
[[gnu::always_inline]] inline s32 adpcm_peek(const Mixer& m, const Channel& c, u32 index) {
    s32 sample = c.s0, step = c.adpcm_step;
    if (Type == PcmsType::Adpcm && index == c.loop_start && c.loop_state_saved) {
        sample = c.saved_sample;
        step = c.saved_step;
    }
    adpcm_decode(nibble(m, c, index), sample, step);
    return sample;
}

void noise_advance(Channel& c) {
    const u32 x = c.noise_state;
    c.s0 = static_cast<s32>(x * kNoiseA + kNoiseC) >> 16;
    c.noise_state = x * kNoiseA * kNoiseA + kNoiseC * (kNoiseA + 1);
    c.s1 = static_cast<s32>(c.noise_state) >> 16;
}

template <PcmsType Type>
void fetch_pcm(const Mixer& m, Channel& c, u32 next) {
    if constexpr (Type == PcmsType::Pcm16) {
        c.s0 = pcm16(m, c, c.position);
        c.s1 = pcm16(m, c, next);
    } else {
        c.s0 = pcm8(m, c, c.position);
        c.s1 = pcm8(m, c, next);
    }
}

// The ADPCM advance over `advance` samples with the position and decoder state in locals: the
// decoder's chain stays in host registers instead of passing through the record every nibble.
template <PcmsType Type, bool Loop, bool Link>
[[gnu::always_inline]] inline void adpcm_stream(Mixer& m, Channel& c, u32 advance) {
    const u8* const aram = m.aram;
    const u32 start = c.start_address;
    const u32 loop_start = c.loop_start, loop_end = c.loop_end;
    u32 position = c.position;
    s32 sample = c.s0, step = c.adpcm_step;
    for (; advance; --advance) {
        ++position;
        if constexpr (Link) {
            if (c.aeg_state == kAegAttack && position >= loop_start) c.aeg_state = kAegDecay1;
        }
        const u32 p = Type == PcmsType::AdpcmStream ? position & ~3u : position;
        if (p >= loop_end) {
            if (Loop && loop_start <= loop_end) {
                c.loop_passed = 1;
                position = loop_start;
            } else if (loop_end >= loop_start || p >= loop_start) {
                c.loop_passed = 1;
                c.s0 = sample;
                c.adpcm_step = step;
                c.stop(m.channel_regs(c.index));
                return;
            }
        }
        if constexpr (Type == PcmsType::Adpcm) {
            if (position == loop_start) {
                if (!c.loop_state_saved) {
                    c.saved_step = step;
                    c.saved_sample = sample;
                    c.loop_state_saved = 1;
                } else {
                    step = c.saved_step;
                    sample = c.saved_sample;
                }
            }
        }
        const u8 byte = aram[(start + position / 2) & kAramMask];
        adpcm_decode((byte >> ((position & 1) * 4)) & 0xf, sample, step);
    }
    c.position = position;
    c.s0 = sample;
    c.adpcm_step = step;
    c.s1 = adpcm_peek<Type>(m, c, next_index(c));
}

template <PcmsType Type, bool Loop, bool Link>
void stream_step(Mixer& m, Channel& c) {
    const u32 multiplier = static_cast<u32>(c.lfo.pitch_multiplier);
    const u32 n = static_cast<u32>((u64{multiplier} * c.step) >> 10) + c.fraction;
    c.fraction = n & 0x3ff;
    u32 advance = n >> 10;
    if (advance == 0) return;
    if constexpr (Type == PcmsType::Adpcm || Type == PcmsType::AdpcmStream) {
        adpcm_stream<Type, Loop, Link>(m, c, advance);
        return;
    }
    // Short of the loop end nothing happens per sample passed but the link check, whose outcome
    // the last position decides: one jump instead of a loop of unknown length.
    if (u64{c.position} + advance < c.loop_end) {
        c.position += advance;
        if constexpr (Link) {
            if (c.aeg_state == kAegAttack && c.position >= c.loop_start) c.aeg_state = kAegDecay1;
        }
        advance = 0;
    }
    for (; advance; --advance) {
        ++c.position;
        if constexpr (Link) {
            if (c.aeg_state == kAegAttack && c.position >= c.loop_start) c.aeg_state = kAegDecay1;
        }
        if (c.position >= c.loop_end) {
            if (Loop && c.loop_start <= c.loop_end) {
                c.loop_passed = 1;
                c.position = c.loop_start;
            } else if (c.loop_end >= c.loop_start || c.position >= c.loop_start) {
                c.loop_passed = 1;
                c.stop(m.channel_regs(c.index));
                return;
            }
        }
    }
    if constexpr (Type == PcmsType::Noise) {
        noise_advance(c);
    } else {
        fetch_pcm<Type>(m, c, next_index(c));
    }
}

template <PcmsType Type>
void step_decode_initial(Mixer& m, Channel& c) {
    const u32 second = (c.loop_end < 2 && c.loop_start < c.loop_end) ? c.loop_start : 1;
    if constexpr (Type == PcmsType::Adpcm || Type == PcmsType::AdpcmStream) {
        adpcm_advance<Type>(m, c, 0);
        c.s1 = adpcm_peek<Type>(m, c, second);
    } else if constexpr (Type == PcmsType::Noise) {
        noise_advance(c);
    } else {
        fetch_pcm<Type>(m, c, second);
    }
}

template <PcmsType Type>
constexpr Mixer::Routines routine_row(bool loop, bool link) {
    if (loop && link) return {stream_step<Type, true, true>, step_decode_initial<Type>};
    if (loop) return {stream_step<Type, true, false>, step_decode_initial<Type>};
    if (link) return {stream_step<Type, false, true>, step_decode_initial<Type>};
    return {stream_step<Type, false, false>, step_decode_initial<Type>};
}

}  // namespace

Mixer::Routines routines_for(PcmsType type, bool loop, bool link) {
    switch (type) {
    case PcmsType::Pcm16: return routine_row<PcmsType::Pcm16>(loop, link);
    case PcmsType::Pcm8: return routine_row<PcmsType::Pcm8>(loop, link);
    case PcmsType::Adpcm: return routine_row<PcmsType::Adpcm>(loop, link);
    case PcmsType::AdpcmStream: return routine_row<PcmsType::AdpcmStream>(loop, link);
    default: return routine_row<PcmsType::Noise>(loop, link);
    }
}

}  // namespace orvex::aica
