// The channel mixer: register reactions, key on and off, per-sample mixing, the DSP outputs and the
// master stage, and the monitor registers refreshed before the guest reads them.

#include "devices/mixer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/mixer_stats.h"
#include "devices/mixer_tables.h"
#include "devices/mixer_voice.h"

namespace orvex::aica {

u8 g_mixer_quiet = 0;
u8 g_mixer_skip_dsp = 0;

namespace mixer_stats {

bool g_on = false;
Stats g_stats;

void print(std::FILE* out, const Stats& s) {
    const double per_sample =
        s.samples ? static_cast<double>(s.enabled_calls) / static_cast<double>(s.samples) : 0.0;
    std::fprintf(out,
                 "mixer stats: samples=%llu enabled_calls=%llu (%.3f/sample) dsp_runs=%llu "
                 "dsp_stopped=%llu\n",
                 static_cast<unsigned long long>(s.samples),
                 static_cast<unsigned long long>(s.enabled_calls), per_sample,
                 static_cast<unsigned long long>(s.dsp_runs),
                 static_cast<unsigned long long>(s.dsp_stopped));
    std::fprintf(out, "mixer stats: host ns loop=%llu dsp=%llu other=%llu\n",
                 static_cast<unsigned long long>(s.loop_ns),
                 static_cast<unsigned long long>(s.dsp_ns),
                 static_cast<unsigned long long>(s.other_ns));
}

namespace {
void print_at_exit() { print(stderr, g_stats); }
}  // namespace

void init_once() {
    static const bool done = [] {
        const char* v = std::getenv("ORVEX_MIXER_STATS");
        g_on = v && v[0] && v[0] != '0';
        if (g_on) std::atexit(print_at_exit);
        return true;
    }();
    (void)done;
}

}  // namespace mixer_stats

// ---- Mixer ----

Mixer::Mixer(u8* regs_, u8* aram_) : regs(regs_), aram(aram_), channels(new Channel[kChannels]()) {
    mixer_stats::init_once();
    reset();
}

Mixer::~Mixer() = default;

void Mixer::reset() {
    dsp = DspState{};
    dsp.ring_mask = 0x7fff;
    dsp.mdec_ct = 1;
    dsp.stopped = 1;
    dsp.changed = 1;
    channels_init();
    counters = Counters{};
}

void Mixer::channels_init() {
    for (u32 i = 0; i < kChannels; ++i) {
        Channel& c = channels[i];
        c = Channel{};
        c.index = i;
        c.adpcm_step = 127;
        c.lfo.pitch_multiplier = 1024;
        for (u32 reg = 0; reg < 0x80; reg += 2) c.reg_write(*this, reg, 2);
        c.playing = 0;
        c.aeg_state = kAegRelease;
        u8* r = channel_regs(i);
        store_reg16(r, kChKey, load_reg16(r, kChKey) & ~0x4000);
        c.aeg_level = kAegSilent;
        c.position = 0;
    }
}

void Mixer::after_load() {
    for (u32 i = 0; i < kChannels; ++i) {
        channels[i].index = i;
        choose_routines(channels[i]);
    }
    dsp_program_written();
}

void Mixer::choose_routines(Channel& c) {
    const u8* r = channel_regs(c.index);
    const u16 key = load_reg16(r, kChKey);
    const PcmsType type = (key & 0x400) ? PcmsType::Noise : static_cast<PcmsType>((key >> 7) & 3);
    const bool loop = key & 0x200;
    const bool link = load_reg16(r, kChAeg2) & 0x4000;
    routines_[c.index & 0x3f] = routines_for(type, loop, link);
}

void Mixer::channel_reg_written(u32 channel, u32 reg, u32 size) {
    channels[channel & 0x3f].reg_write(*this, reg & 0x7f, size);
}

void Mixer::key_on(Channel& c) {
    const u8* r = channel_regs(c.index);
    c.playing = 1;
    c.aeg_level = 640 << 16;
    c.aeg_state = kAegAttack;
    c.feg_state = 0;
    c.cutoff = (u32(load_reg16(r, kChFlv0)) << 16) & 0x1fff0000;
    c.filter_y1 = c.filter_y2 = c.filter_remainder = 0;
    c.position = 0;
    c.fraction = 0;
    c.loop_passed = 0;
    c.adpcm_step = 127;
    c.s0 = 0;
    c.saved_step = c.saved_sample = 0;
    c.loop_state_saved = 0;
    routines_[c.index & 0x3f].step_decode_initial(*this, c);
    ++counters.key_ons;
}

void Mixer::apply_key_execute() {
    for (u32 i = 0; i < kChannels; ++i) {
        Channel& c = channels[i];
        const bool kyonb = load_reg16(channel_regs(i), kChKey) & 0x4000;
        if (kyonb && c.aeg_state == kAegRelease) {
            key_on(c);
        } else if (!kyonb && c.aeg_state != kAegRelease) {
            c.aeg_state = kAegRelease;
            c.feg_state = 3;
            ++counters.key_offs;
        }
    }
}

u32 Mixer::active_channels() const {
    u32 n = 0;
    for (u32 i = 0; i < kChannels; ++i) n += channels[i].playing ? 1 : 0;
    return n;
}

void Mixer::common_reg_read(u32 offset, bool byte_access) {
    switch (offset) {
    case 0x2808:
    case 0x2809:
        // MIDI input and output buffers read as empty.
        set_reg16(0x2808, static_cast<u16>((reg16(0x2808) & ~0x1f00) | 0x0900));
        break;
    case 0x2810:
    case 0x2811: {
        Channel& c = channels[(reg16(0x280c) >> 8) & 0x3f];
        const u32 level = static_cast<u32>(c.aeg_level >> 16);
        const u32 eg = level < 960 ? level : 0x1fff;
        set_reg16(0x2810, static_cast<u16>((u32(c.loop_passed & 1) << 15) | ((c.aeg_state & 3) << 13) |
                                           (eg & 0x1fff)));
        if (!(byte_access && offset == 0x2810)) c.loop_passed = 0;
        break;
    }
    case 0x2814:
    case 0x2815: {
        const Channel& c = channels[(reg16(0x280c) >> 8) & 0x3f];
        u32 ca = c.position & 0xffff;
        if (c.loop_end >= 4 && c.loop_end > c.loop_start && c.position > c.loop_end - 3)
            ca = c.loop_end - 3;
        set_reg16(0x2814, static_cast<u16>(ca));
        break;
    }
    default:
        break;
    }
}

void Mixer::sample(s16& left_out, s16& right_out) {
    const bool stats = mixer_stats::g_on;
    const u64 t0 = stats ? mixer_stats::now_ns() : 0;
    ++counters.samples;
    std::memset(dsp.mixs, 0, sizeof dsp.mixs);

    s32 left = 0, right = 0;
    for (u32 i = 0; i < kChannels; ++i) {
        Channel& c = channels[i];
        if (!c.playing) continue;
        if (stats) ++mixer_stats::g_stats.enabled_calls;
        c.step_mix(*this, left, right);
    }
    const u64 t1 = stats ? mixer_stats::now_ns() : 0;

    set_reg16(kDspExts, 0);
    set_reg16(kDspExts + 4, 0);
    if (!g_mixer_skip_dsp) dsp_step();
    const u64 t2 = stats ? mixer_stats::now_ns() : 0;

    if (!dsp.stopped && !g_mixer_skip_dsp) {
        for (u32 i = 0; i < 16; ++i) {
            const u16 send = reg16(0x2000 + 4 * i);
            const s32 efreg = static_cast<s16>(reg16(kDspEfreg + 4 * i));
            const s32 e = (efreg * kVolumeLut[(send >> 8) & 0xf]) >> 15;
            const s32 a = (e * kVolumeLut[15 - (send & 0xf)]) >> 15;
            if (send & 0x10) {
                left += e;
                right += a;
            } else {
                left += a;
                right += e;
            }
        }
    }

    const u16 master = reg16(0x2800);
    if (master & 0x8000) left = right = (left + right) >> 1;
    const s32 gain = kVolumeLut[master & 0xf];
    const int dac_shift = (master & 0x100) ? 2 : 0;
    auto finish = [&](s32 side) {
        const s64 v = ((s64{side} * gain) >> 15) >> dac_shift;
        return static_cast<s16>(std::clamp<s64>(v, -32768, 32767));
    };
    left_out = finish(left);
    right_out = finish(right);
    if (left_out || right_out) ++counters.nonzero_samples;

    if (stats) {
        mixer_stats::Stats& s = mixer_stats::g_stats;
        const u64 t3 = mixer_stats::now_ns();
        ++s.samples;
        s.loop_ns += t1 - t0;
        s.dsp_ns += t2 - t1;
        s.other_ns += t3 - t2;
    }
}

// ---- Channel ----

void Mixer::Channel::update_start_address(const u8* r) {
    const u16 key = load_reg16(r, kChKey);
    start_address = (u32(key & 0x7f) << 16) | load_reg16(r, kChSaLow);
    if (((key >> 7) & 3) == 0) start_address &= ~1u;
}

void Mixer::Channel::update_pitch(const u8* r) {
    const u16 v = load_reg16(r, kChPitch);
    const u32 oct = (v >> 11) & 0xf;
    const u32 base = (v & 0x3ffu) | 0x400u;
    step = oct < 8 ? base << oct : base >> (16 - oct);
}

void Mixer::Channel::update_levels(const u8* r) {
    const u16 tl_reg = load_reg16(r, kChTl);
    const u32 tl = (tl_reg & 0x40) ? 0 : (tl_reg >> 8);
    const u16 direct = load_reg16(r, kChDirect);
    const u32 pan_reg = direct & 0x1f;
    const u32 base = tl + kSendLevel[(direct >> 8) & 0xf];
    const u32 pan = kSendLevel[15 - (pan_reg & 0xf)];
    if (pan_reg & 0x10) {
        left_level = base;
        right_level = base + pan;
    } else {
        left_level = base + pan;
        right_level = base;
    }
    dsp_level = tl + kSendLevel[(load_reg16(r, kChDsp) >> 4) & 0xf];
}

void Mixer::Channel::stop(u8* r) {
    playing = 0;
    aeg_state = kAegRelease;
    store_reg16(r, kChKey, load_reg16(r, kChKey) & ~0x4000);
    aeg_level = kAegSilent;
    position = 0;
}

void Mixer::Channel::reg_write(Mixer& m, u32 reg, u32 size) {
    u8* r = m.channel_regs(index);
    switch (reg) {
    case 0x00:
    case 0x01: {
        m.choose_routines(*this);
        const bool byte0 = size == 1 && reg == 0;
        if (size != 1 || reg == 0) update_start_address(r);
        if (!byte0) {
            const u16 key = load_reg16(r, kChKey);
            if (key & 0x8000) {
                store_reg16(r, kChKey, key & ~0x8000);
                m.apply_key_execute();
            }
        }
        break;
    }
    case 0x04:
    case 0x05:
        update_start_address(r);
        break;
    case 0x08: case 0x09: case 0x0c: case 0x0d:
        loop_start = load_reg16(r, kChLsa);
        loop_end = load_reg16(r, kChLea);
        break;
    case 0x10:
    case 0x11:
        update_aeg(r);
        break;
    case 0x14:
    case 0x15:
        m.choose_routines(*this);
        update_aeg(r);
        break;
    case 0x18:
    case 0x19:
        update_pitch(r);
        update_aeg(r);
        update_feg(r);
        break;
    case 0x1c:
    case 0x1d:
        update_lfo(r, false);
        break;
    case 0x20:
        dsp_slot = load_reg16(r, kChDsp) & 0xf;
        update_levels(r);
        break;
    case 0x24:
    case 0x25:
        update_levels(r);
        break;
    case 0x28:
    case 0x29:
        if (size != 1 || reg == 0x28) update_feg(r);
        update_levels(r);
        break;
    default:
        if (reg >= 0x2c && reg <= 0x45) update_feg(r);
        break;
    }
}

}  // namespace orvex::aica
