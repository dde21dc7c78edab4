#pragma once

// The AICA channel mixer: 64 voices playing sample streams out of sound RAM, each with its own
// pitch, amplitude envelope, resonant low-pass filter and LFO, mixed into a direct stereo pair and
// into the 16 send slots of the effect DSP, whose outputs are panned back in before the master
// volume. Channel and common registers live in the AICA register file; the mixer keeps derived
// values per voice, recomputed when a register is written.
//
// Everything a snapshot needs is in plain records without host pointers: the 64 channel records
// (one contiguous array), the DSP state and the counters. The per-channel routines and the decoded
// DSP program are host-side caches, rebuilt from the registers by after_load().

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

#include "devices/aica_dsp.h"
#include "runtime/memory.h"

namespace orvex::aica {

// Set by the frame services while frames are re-run: voices advance without sounding, and the
// DSP neither runs nor is mixed.
extern u8 g_mixer_quiet;
extern u8 g_mixer_skip_dsp;

// Source type of a channel: SSCTL selects noise, else PCMS.
enum class PcmsType : u32 { Pcm16 = 0, Pcm8 = 1, Adpcm = 2, AdpcmStream = 3, Noise = 4 };

// Channel register offsets within a channel's 0x80 bytes.
enum : u32 {
    kChKey = 0x00,     // KYONEX 15, KYONB 14, SSCTL 10, LPCTL 9, PCMS 7-8, SA 16-22 in 0-6
    kChSaLow = 0x04,
    kChLsa = 0x08,
    kChLea = 0x0c,
    kChAeg1 = 0x10,    // D2R 11-15, D1R 6-10, AR 0-4
    kChAeg2 = 0x14,    // LPSLNK 14, KRS 10-13, DL 5-9, RR 0-4
    kChPitch = 0x18,   // OCT 11-14, FNS 0-9
    kChLfo = 0x1c,     // LFORE 15, LFOF 10-14, PLFOWS 8-9, PLFOS 5-7, ALFOWS 3-4, ALFOS 0-2
    kChDsp = 0x20,     // IMXL 4-7, ISEL 0-3
    kChDirect = 0x24,  // DISDL 8-11, DIPAN 0-4
    kChTl = 0x28,      // TL 8-15, VOFF 6, LPOFF 5, Q 0-4
    kChFlv0 = 0x2c,    // FLV0-FLV4 at 0x2c, 0x30, 0x34, 0x38, 0x3c
    kChFeg1 = 0x40,    // FAR 8-12, FD1R 0-4
    kChFeg2 = 0x44,    // FD2R 8-12, FRR 0-4
};

// 16-bit little-endian register at `offset` bytes from `base` (a register file or a channel's block).
inline u16 load_reg16(const u8* base, u32 offset) {
    u16 v;
    std::memcpy(&v, base + offset, 2);
    return v;
}
inline void store_reg16(u8* base, u32 offset, u16 value) { std::memcpy(base + offset, &value, 2); }

enum : u32 { kAegAttack = 0, kAegDecay1 = 1, kAegDecay2 = 2, kAegRelease = 3 };
inline constexpr s32 kAegSilent = 0x3ff0000;

class Mixer {
public:
    struct Counters {
        u64 key_ons;
        u64 key_offs;
        u64 samples;
        u64 nonzero_samples;  // either side non-zero after the master stage
    };
    static_assert(sizeof(Counters) == 32);

    // A voice filter's coefficients for one cutoff and resonance: a host-side cache.
    struct FilterCoefs {
        s64 a1 = 0, a2 = 0, h = 0;
        u32 cutoff = 0;
        s32 q_term = 0;
        u8 carry = 0;  // the remainder of the last step carries into the next
        u8 valid = 0;
    };

    // One voice. A plain record: its registers are found through the mixer by index, the DSP
    // slot by ISEL and the pitch-LFO row by depth, so the record can be restored into any process.
    struct Channel {
        struct Lfo {
            s32 countdown;         // samples left before the next phase step
            s32 period;            // samples per phase step
            s32 pitch_multiplier;  // 1024 = unity
            u32 alfows;            // amplitude waveform
            u32 plfows;            // pitch waveform
            u32 pitch_depth;       // PLFOS: the row of kPlfoScales
            u8 count;              // phase 0-255
            u8 amplitude;          // attenuation added to the envelope
            u8 amplitude_shift;    // 8 - ALFOS
            u8 pad;

            void step_lfo();
            // Both outputs from the current phase.
            void recompute_outputs();
        };

        u32 index;
        u32 start_address;  // SA, bit 0 cleared for 16-bit PCM
        u32 position;       // samples from SA
        u32 fraction;       // 10-bit fraction of the position
        u32 step;           // pitch increment, 10 fractional bits
        s32 s0, s1;         // current and next source sample, 16-bit scale
        u32 loop_start, loop_end;
        s32 adpcm_step;
        s32 saved_step, saved_sample;  // ADPCM decoder state captured at the loop start
        u32 noise_state;
        u32 left_level, right_level, dsp_level;  // attenuations in 0.375 dB units
        u32 dsp_slot;                            // MIXS slot (ISEL)
        s32 aeg_level;  // 16.16 attenuation, 0 loudest, kAegSilent silent
        u32 aeg_state;
        u32 attack_rate, decay1_rate, decay_level, decay2_rate, release_rate;
        u32 cutoff;  // FLV << 16
        u32 feg_state;
        s32 filter_y1, filter_y2, filter_remainder, q_term;
        u32 feg_rates[4];
        Lfo lfo;
        u8 loop_passed;
        u8 loop_state_saved;
        u8 filter_on;
        u8 playing;
        u8 reserved[80];  // keeps the snapshot record at its fixed size

        // Reacts to a write of register byte `reg` (0-0x7f) of size 1, 2 or 4.
        void reg_write(Mixer& mixer, u32 reg, u32 size);
        // One output sample; false (and zeros) when the channel is silent.
        bool step_channel(Mixer& mixer, s32& left, s32& right, s32& dsp);
        void step_mix(Mixer& mixer, s32& left, s32& right);

        // Envelopes, filter and LFO.
        void update_aeg(const u8* regs);
        void aeg_step(u8* regs);
        void update_feg(const u8* regs);
        void feg_step(const u8* regs);
        s32 filter(s32 x);
        s32 filter(s32 x, const FilterCoefs& k);
        void update_lfo(const u8* regs, bool reset);

        void update_levels(const u8* regs);
        void update_pitch(const u8* regs);
        void update_start_address(const u8* regs);
        // Silences the channel at the end of its stream or release.
        void stop(u8* regs);
    };
    static_assert(sizeof(Channel::Lfo) == 28);
    static_assert(sizeof(Channel) == 248, "the channel snapshot record is 248 bytes");
    static_assert(std::is_trivially_copyable_v<Channel> &&
                  std::has_unique_object_representations_v<Channel>);

    // The routines chosen per channel for its source type, LPCTL and LPSLNK.
    using StreamRoutine = void (*)(Mixer&, Channel&);
    struct Routines {
        StreamRoutine stream_step;          // advances the position and fetches samples
        StreamRoutine step_decode_initial;  // first samples at key on
    };

    static constexpr u32 kChannels = 64;

    Mixer(u8* regs, u8* aram);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    Counters counters{};
    u8* const regs;  // the AICA register file (32 KiB)
    u8* const aram;  // sound RAM (2 MiB)
    std::unique_ptr<Channel[]> channels;  // kChannels records, one block
    DspState dsp{};

    void reset();
    void channels_init();
    // Rebinds every channel's routines from the registers and marks the DSP program changed,
    // keeping play state: what a snapshot load needs.
    void after_load();

    void channel_reg_written(u32 channel, u32 reg, u32 size);
    void ring_buffer_written();
    void dsp_program_written() { dsp.changed = 1; }
    void dsp_step();
    void common_reg_read(u32 offset, bool byte_access);
    u32 active_channels() const;
    void sample(s16& left, s16& right);

    // Register access helpers over the register file.
    u8* channel_regs(u32 channel) { return regs + 0x80 * (channel & 0x3f); }
    u16 reg16(u32 offset) const { return load_reg16(regs, offset & 0x7ffe); }
    void set_reg16(u32 offset, u16 value) { store_reg16(regs, offset & 0x7ffe, value); }

    const Routines& routines(u32 channel) const { return routines_[channel & 0x3f]; }
    void choose_routines(Channel& channel);
    void key_on(Channel& channel);
    s32* mixs() { return dsp.mixs; }

private:
    void apply_key_execute();

    std::array<Routines, kChannels> routines_{};
    std::array<FilterCoefs, kChannels> filter_coefs_{};
    DspProgram program_{};  // decoded program, rebuilt when the DSP sees it changed
};

// The routine pair for a source type, loop mode and loop-start link.
Mixer::Routines routines_for(PcmsType type, bool loop, bool link);

}  // namespace orvex::aica
