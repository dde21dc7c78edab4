#include "port/dev/probe/sampler.h"

#include <algorithm>
#include <cstring>

#include "port/dev/guest_image.h"
#include "port/dev/probe/reads.h"
#include "port/dev/probe/store.h"
#include "port/dev/probe/writes.h"
#include "port/dev/versus.h"
#include "runtime/machine/system.h"

namespace tavun::probe {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u64 kSearchEvery = 120;
constexpr std::size_t kNeedle = 16;
constexpr u32 kClockReal = 0x8c27cb78, kFightFlags = 0x8c35bf24, kScene = 0x8c27cb64;
constexpr u32 kSelPhase = 0x8c18f184, kOrderPhase = 0x8c18f1fe;
constexpr u32 kCharDataRows = 0x8c35b1d8, kCharDataStride = 152;

void clock_sample(std::FILE* file, const std::uint8_t* ram, u64 frame, u64 window_frame) {
    std::fprintf(file,
                 "{\"kind\":\"clock_sample\",\"frame\":%llu,\"fight_frame\":%lld,\"clock_real\":%u,\"timeover\":%u,\"scene\":%u,"
                 "\"sel_phase\":%u,\"order_phase\":%u,\"tables\":[",
                 ull(frame), static_cast<long long>(window_frame), u32(guest::read16(ram, kClockReal)),
                 (guest::read32(ram, kFightFlags) >> 18) & 1, u32(guest::read16(ram, kScene)),
                 u32(guest::read8(ram, kSelPhase)), u32(guest::read8(ram, kOrderPhase)));
    for (u32 row = 0; row < 8; ++row) {
        const u32 r = kCharDataRows + kCharDataStride * row;
        std::fprintf(file, "%s{\"row\":%u,\"class\":%u,\"param\":%u,\"sec4\":%u}", row ? "," : "", row,
                     guest::read32(ram, r + 0x24), guest::read32(ram, r + 0x44), guest::read32(ram, r + 0x60));
    }
    std::fputs("],\"fighters\":[", file);
    bool first = true;
    for (u32 i = 0; i < kObjectSlots; ++i) {
        const u32 p = guest::read32(ram, kObjectTable + 4 * i);
        if (!pointer_upto(p, 0xfffb00)) continue;
        std::fprintf(file, "%s{\"actionID\":%u,\"char\":%u,\"descriptor\":0x%X,\"anim\":0x%X,\"frame_word\":%u,\"cursor\":0x%X,\"x\":%d}",
                     first ? "" : ",", u32(guest::read16(ram, p + 0x1a4)), u32(guest::read8(ram, p + 0x1a2)),
                     guest::read32(ram, p + 0xdc), guest::read32(ram, p + 0x200), u32(guest::read16(ram, p + 0x2a4)),
                     guest::read32(ram, p + 0x3f8), int(guest::read_i16(ram, p)));
        first = false;
    }
    std::fputs("]}\n", file);
}

void object_dumps(const Probe& probe, const std::uint8_t* ram, u64 frame) {
    for (u32 i = 0; i < kObjectSlots; ++i) {
        const u32 p = guest::read32(ram, kObjectTable + 4 * i);
        if (!active_player(ram, p)) continue;
        const u32 length = std::min<u32>(probe.object_bytes, guest::kRamBytes - (p & 0xffffff));
        std::fprintf(probe.file, "{\"kind\":\"object\",\"frame\":%llu,\"object\":%u,\"length\":%u,\"bytes\":\"", ull(frame), p,
                     length);
        for (u32 k = 0; k < length; ++k) std::fprintf(probe.file, "%02x", ram[(p & 0xffffff) + k]);
        std::fputs("\"}\n", probe.file);
    }
}

// The scheduler keeps its events as long as the machine lives; the sampler must not keep the
// Probe (and its pointers and log) past the end of the run.
struct Sampler {
    std::weak_ptr<Probe> weak;
    orvex::System* machine;

    void operator()(u64, u64) const {
        const std::shared_ptr<Probe> probe = weak.lock();
        if (!probe) return;
        Probe& p = *probe;
        const std::uint8_t* ram = machine->memory.ram.get();
        const u64 frame = machine->spg.frames();
        const bool relative_window = p.relative && !p.clock_trace;
        const u64 window_frame =
            !relative_window ? frame : tavun_versus_ready() ? frame - tavun_versus_origin() : kAllFrames;
        if (frame != p.last_sample_frame) {
            p.last_sample_frame = frame;
            if (p.clock_trace) clock_sample(p.file, ram, frame, window_frame);
            const bool in_window = window_frame >= p.first_frame && window_frame <= p.last_frame;
            const bool dump_due = in_window && p.object_bytes != 0 && p.window_samples % p.object_every == 0;
            if (frame != 0 && (frame % kSearchEvery == 0 || dump_due)) search_sections(p, ram, frame);
            if (in_window) {
                std::fprintf(p.file, "{\"kind\":\"sample\",\"frame\":%llu,\"cycles\":%llu,\"players\":[", ull(frame),
                             ull(machine->ctx.cycles));
                active_players(p.file, ram);
                std::fputs("]}\n", p.file);
                if (dump_due) object_dumps(p, ram, frame);
                ++p.window_samples;
                std::fflush(p.file);
            }
        }
        const bool over = !p.clock_trace && (!p.relative || tavun_versus_ready()) && window_frame > p.last_frame;
        if (over) {
            stop_observing(p, machine->memory);
            std::fflush(p.file);
            return;
        }
        machine->scheduler.request(p.sample_event, kSampleInterval);
    }
};

}  // namespace

void search_sections(Probe& probe, const std::uint8_t* ram, u64 frame) {
    for (Section& section : probe.sections) {
        section.mappings.clear();
        const std::uint8_t* needle = section.bytes.data() + section.anchor;
        const u64 length = section.bytes.size();
        for (u32 o = 0; o + kNeedle <= guest::kRamBytes; ++o) {
            const void* hit = std::memchr(ram + o, needle[0], guest::kRamBytes - kNeedle + 1 - o);
            if (!hit) break;
            o = u32(static_cast<const std::uint8_t*>(hit) - ram);
            if (std::memcmp(ram + o, needle, kNeedle) != 0 || o < section.anchor) continue;
            const u64 start = o - section.anchor;
            if (start + length > guest::kRamBytes || std::memcmp(ram + start, section.bytes.data(), length) != 0) continue;
            section.mappings.push_back(u32(start));
            std::fprintf(probe.file, "{\"kind\":\"mapping\",\"frame\":%llu,\"section\":%u,\"ram_offset\":%u,\"length\":%llu,\"match\":\"full-bytes\"}\n",
                         ull(frame), section.number, u32(start), ull(length));
        }
    }
}

SchedulerCallback sampler(std::shared_ptr<Probe> probe, orvex::System& machine) {
    return Sampler{probe, &machine};
}

}  // namespace tavun::probe
