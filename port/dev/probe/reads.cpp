#include "port/dev/probe/reads.h"

#include "port/dev/guest_image.h"
#include "port/dev/probe/store.h"
#include "port/dev/probe/writes.h"
#include "runtime/machine/system.h"

namespace tavun::probe {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u64 kReadLimit = 200000;
constexpr u32 kDecoderLoad = 0x8c082db6;

struct SectionHit {
    const Section* section = nullptr;
    u32 start = 0;
};

// The first section, in order, with a located copy that holds the whole read.
SectionHit find_section(const Probe& probe, u32 offset, u32 size) {
    for (const Section& section : probe.sections) {
        for (u32 m : section.mappings) {
            if (m <= offset && u64(offset) + size <= u64(m) + section.bytes.size()) return {&section, m};
        }
    }
    return {};
}

struct NormalReads {
    std::shared_ptr<Probe> probe;
    orvex::System* machine;

    void operator()(u32 address, u64 value, u32 size) const {
        Probe& p = *probe;
        const u64 frame = machine->spg.frames();
        u64 window_frame = 0;
        if (!in_window(p, frame, window_frame) || p.reads_logged >= kReadLimit) return;
        const orvex::sh4::Ctx& ctx = machine->ctx;
        const u32 read_pc = machine->memory.load_pc;
        const u32 offset = address & 0xffffff;
        if (p.read_range_end > p.read_range_begin && offset >= p.read_range_begin && offset < p.read_range_end) {
            if (p.range_reads_logged >= kReadLimit) return;
            ++p.range_reads_logged;
            std::fprintf(p.file,
                         "{\"kind\":\"read_range\",\"seq\":%llu,\"frame\":%llu,\"read_pc\":%u,\"ctx_pc\":%u,\"pr\":%u,\"address\":%u,"
                         "\"size\":%u,\"value\":%llu,\"r4\":%u,\"r5\":%u,\"r6\":%u,\"r7\":%u}\n",
                         ull(++p.read_seq), ull(frame), read_pc, ctx.pc, ctx.pr, address, size, ull(value), ctx.r[4],
                         ctx.r[5], ctx.r[6], ctx.r[7]);
            std::fflush(p.file);
            return;
        }
        const SectionHit hit = find_section(p, offset, size);
        if (!hit.section) return;
        const std::uint8_t* ram = machine->memory.ram.get();
        const u32 sp = ctx.r[15];
        if (read_pc == kDecoderLoad && sp - guest::kRamBase <= 0xffffa8) {
            std::fprintf(p.file,
                         "{\"kind\":\"decoder_args\",\"frame\":%llu,\"pc\":%u,\"record_address\":%u,\"section_offset\":%u,\"sp\":%u,"
                         "\"state\":%u,\"section10\":%u,\"descriptors\":%u,\"arg4\":%u,\"boxes\":%u,\"extras\":%u,\"object\":%u}\n",
                         ull(frame), kDecoderLoad, address, offset - hit.start, sp, guest::read32(ram, sp + 0x44),
                         guest::read32(ram, sp + 0x40), guest::read32(ram, sp + 0x3c), guest::read32(ram, sp + 0x38),
                         guest::read32(ram, sp + 0x4c), guest::read32(ram, sp + 0x50), guest::read32(ram, sp + 0x54));
        }
        std::fprintf(p.file,
                     "{\"kind\":\"read\",\"seq\":%llu,\"frame\":%llu,\"cycles\":%llu,\"pc_context\":%u,\"read_pc\":%u,\"pr\":%u,"
                     "\"address\":%u,\"size\":%u,\"value\":%llu,\"section\":%u,\"section_offset\":%u,\"r4\":%u,\"r5\":%u,"
                     "\"r6\":%u,\"r7\":%u,\"players\":[",
                     ull(++p.read_seq), ull(frame), ull(ctx.cycles), ctx.pc, read_pc, ctx.pr, address, size, ull(value),
                     hit.section->number, offset - hit.start, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]);
        active_players(p.file, ram);
        std::fputs("]}\n", p.file);
        if (++p.reads_logged == kReadLimit) std::fputs("{\"kind\":\"truncated\",\"reason\":\"read-limit\"}\n", p.file);
    }
};

struct ShortReads {
    std::shared_ptr<Probe> probe;
    orvex::System* machine;

    void operator()(u32 address, u64 value, u32 size) const {
        const u32 offset = address & 0xffffff;
        if (offset < probe->read_range_begin || offset >= probe->read_range_end) return;
        std::fprintf(probe->file, "{\"kind\":\"read_range\",\"frame\":%llu,\"pc\":%u,\"address\":%u,\"size\":%u,\"value\":%llu}\n",
                     ull(machine->spg.frames()), machine->memory.load_pc, address, size, ull(value));
    }
};

}  // namespace

ReadObserver read_observer(std::shared_ptr<Probe> probe, orvex::System& machine) {
    return NormalReads{std::move(probe), &machine};
}

ReadObserver short_read_observer(std::shared_ptr<Probe> probe, orvex::System& machine) {
    return ShortReads{std::move(probe), &machine};
}

void stop_observing(Probe& probe, orvex::mem::DcMemory& memory) {
    probe.observing = false;
    if (memory.on_ram_read.target<NormalReads>()) memory.on_ram_read = nullptr;
    if (holds_write_observer(memory.on_ram_write)) memory.on_ram_write = nullptr;
}

}  // namespace tavun::probe
