#include "port/dev/probe/writes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "port/dev/guest_image.h"
#include "port/dev/probe/metadata.h"
#include "port/dev/probe/store.h"
#include "runtime/machine/system.h"

namespace tavun::probe {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u64 kWriteLimit = 200000;
constexpr u32 kPlayerRecords[2] = {0x8c27cba4, 0x8c27cd9c};

struct WriteTracer {
    std::shared_ptr<Probe> probe;
    orvex::System* machine;

    void operator()(u32 address, u64 value, u32 size) const {
        Probe& p = *probe;
        const u64 frame = machine->spg.frames();
        u64 window_frame = 0;
        if (!in_window(p, frame, window_frame)) return;
        const Store s{p,          *machine,           machine->ctx, machine->memory.ram.get(),
                      address,    value,              size,         address & 0xffffff,
                      machine->memory.store_pc, frame, window_frame};
        generic_write(s);
        animation_index(s);
        action_state(s);
        scene_and_requests(s);
        team_resources(s);
        watch_words(s);
        live_object_byte(s);
        function_entry_snapshot(s);
        selector_actor_fields(s);
        action_selector(s);
        external_parameter(s);
        collision_arguments(s);
        combat_counters(s);
        distance_predicate(s);
        damage_and_accumulators(s);
    }
};

}  // namespace

const char* boolean(bool value) { return value ? "true" : "false"; }

u32 Store::before(u32 field, u32 bytes) const {
    if (u64(field) + bytes > guest::kRamBytes) return 0;
    u32 v = 0;
    std::memcpy(&v, ram + field, bytes);
    return v;
}

u32 Store::after(u32 field, u32 bytes) const {
    u32 v = before(field, bytes);
    for (u32 k = 0; k < bytes; ++k) {
        if (!covers(field + k)) continue;
        v = (v & ~(0xffu << (8 * k))) | (u32(byte_at(field + k)) << (8 * k));
    }
    return v;
}

void generic_write(const Store& s) {
    if (!s.probe.write_trace || s.width < 4) return;
    u64& logged = s.probe.writes_logged;
    if (logged < kWriteLimit) {
        ++logged;
        std::fprintf(s.file(), "{\"kind\":\"write\",\"frame\":%llu,\"fight_frame\":%llu,\"pc\":%u,\"address\":%u,\"size\":%u,\"value\":%llu}\n",
                     ull(s.frame), ull(s.window_frame), s.pc, s.address, s.width, ull(s.value));
    } else if (logged == kWriteLimit) {
        logged = kWriteLimit + 1;
        std::fputs("{\"kind\":\"truncated\",\"reason\":\"write-limit\"}\n", s.file());
    }
}

void team_resources(const Store& s) {
    if (!s.probe.team_resource_trace || s.width > 8) return;
    for (u32 side = 0; side < 2; ++side) {
        for (u32 o : s.probe.team_resource_offsets) {
            const u32 field = (kPlayerRecords[side] + o) & 0xffffff;
            if (!s.overlaps(field, 4)) continue;
            std::fprintf(s.file(),
                         "{\"kind\":\"team_resource_write\",\"frame\":%llu,\"fight_frame\":%llu,\"cycles\":%llu,\"side\":%u,"
                         "\"field_offset\":%u,\"store_address\":%u,\"store_size\":%u,\"old_value\":%u,\"new_value\":%u,\"pc\":%u}\n",
                         ull(s.frame), ull(s.window_frame), s.cycles(), side + 1, o, s.address, s.width,
                         s.before(field, 4), s.after(field, 4), s.pc);
        }
    }
}

void watch_words(const Store& s) {
    if (s.width > 8) return;
    for (u32 w : s.probe.watch_words) {
        const u32 field = w & 0xffffff;
        if (!s.overlaps(field, 4)) continue;
        const u32 old_value = s.before(field, 4), new_value = s.after(field, 4);
        if (old_value == new_value) continue;
        std::fprintf(s.file(),
                     "{\"kind\":\"watch_word_write\",\"frame\":%llu,\"fight_frame\":%llu,\"cycles\":%llu,\"address\":%u,"
                     "\"store_address\":%u,\"store_size\":%u,\"old_value\":%u,\"new_value\":%u,\"pc\":%u,\"pr\":%u}\n",
                     ull(s.frame), ull(s.window_frame), s.cycles(), w, s.address, s.width, old_value, new_value, s.pc,
                     s.ctx.pr);
    }
}

void live_object_byte(const Store& s) {
    const u32 k = s.probe.object_trace_offset;
    if (k == kNoOffset || s.width > 8) return;
    for (u32 i = 0; i < kObjectSlots; ++i) {
        const u32 p = guest::read32(s.ram, kObjectTable + 4 * i);
        if (!guest_pointer(p)) continue;
        const u64 t = u64(p & 0xffffff) + k;
        if (t >= guest::kRamBytes || !s.covers(u32(t))) continue;
        std::fprintf(s.file(),
                     "{\"kind\":\"live_object_byte_write\",\"frame\":%llu,\"cycles\":%llu,\"scheduler_cycles\":%llu,\"pc\":%u,"
                     "\"object\":%u,\"field_offset\":%u,\"store_size\":%u,\"old_value\":%u,\"new_value\":%u}\n",
                     ull(s.frame), s.cycles(), ull(s.machine.scheduler.now), s.pc, p, k, s.width,
                     u32(s.ram[t]), u32(s.byte_at(u32(t))));
        return;
    }
}

void function_entry_snapshot(const Store& s) {
    Probe& p = s.probe;
    if (p.entry_snapshot_lookup.empty() || !p.entry_snapshot_lookup.count(s.pc)) return;
    u32& taken = p.entry_snapshots[s.pc];
    if (taken >= p.entry_snapshot_limit) return;
    const u32 n = taken++;
    const u32 entry = s.pc - 2;
    char name[48];
    std::snprintf(name, sizeof name, "entry-%08x-%u", entry, n);
    const std::string base = p.out_dir + "/" + name;
    guest::dump(base + ".ram", s.ram, guest::kRamBytes, "UNI probe: failed to write function-entry RAM image");

    const orvex::sh4::Ctx& c = s.ctx;
    u32 fr[16], xf[16];
    std::memcpy(fr, c.fr, sizeof fr);
    std::memcpy(xf, c.xf, sizeof xf);
    Metadata context(2);
    context.array("r", c.r, 16);
    context.array("r_bank", c.r_bank, 8);
    context.number("pc", c.pc);
    context.number("pr", c.pr);
    context.number("gbr", c.gbr);
    context.number("sr", c.sr);
    context.number("fpul", c.fpul);
    context.number("fpscr", c.fpscr);
    context.array("fr_bits", fr, 16);
    context.array("xf_bits", xf, 16);
    context.number("cycles_at_first_store", c.cycles);
    Metadata m;
    m.number("function_entry", entry);
    m.number("first_store_pc", s.pc);
    m.number("frame", s.frame);
    m.number("entry_sp", u32(s.sp() + 24));
    m.object("context", context);
    const std::string text = m.finished();
    guest::dump(base + ".json", text.data(), text.size(), "UNI probe: failed to write function-entry CPU context");

    std::fprintf(p.file,
                 "{\"kind\":\"function_entry_snapshot\",\"frame\":%llu,\"function_entry\":%u,\"first_store_pc\":%u,"
                 "\"ram\":\"%s.ram\",\"context\":\"%s.json\"}\n",
                 ull(s.frame), entry, s.pc, name, name);
    std::fflush(p.file);
}

WriteObserver write_observer(std::shared_ptr<Probe> probe, orvex::System& machine) {
    return WriteTracer{std::move(probe), &machine};
}

bool holds_write_observer(const WriteObserver& slot) { return slot.target<WriteTracer>() != nullptr; }

}  // namespace tavun::probe
