// The fight's host-side controls and scripted buttons, and their application during the boot.

#include "port/dev/versus/controls.h"

#include "port/dev/guest_image.h"
#include "port/dev/versus/guest_records.h"
#include "runtime/machine/system.h"

namespace tavun {

using namespace versus::records;

namespace {


ndjson::Object event(const char* kind, u64 frame, u64 fight_frame, u64 cycles) {
    ndjson::Object line(kind);
    line.text("source", "host_diagnostic").num("frame", frame).num("fight_frame", fight_frame).num("cycles", cycles);
    return line;
}

}  // namespace

bool apply_versus_resource_control(orvex::mem::DcMemory& memory, VersusResourceControl& c, u64 fight_frame,
                                   u64 frame, u64 cycles, std::FILE* log) {
    if (c.applied || fight_frame != c.fight_frame || c.player > 1) return false;
    const u32 a = c.address + c.player * 0x1f8;
    const u32 b = a + 4;
    const u32 old_a = memory.read32(a);
    const u32 old_b = memory.read32(b);
    guest::host_store32(memory, a, c.first);
    guest::host_store32(memory, b, c.second);
    c.applied = true;
    ndjson::write(log, event("resource_override", frame, fight_frame, cycles)
                           .num("player", c.player + 1)
                           .raw("addresses", ndjson::numbers({a, b}))
                           .raw("before", ndjson::numbers({old_a, old_b}))
                           .raw("after", ndjson::numbers({c.first, c.second})));
    return true;
}

bool apply_versus_cpu_control(orvex::mem::DcMemory& memory, VersusCpuControl& c, u64 fight_frame, u64 frame,
                              u64 cycles, std::FILE* log) {
    if (c.applied || fight_frame != c.fight_frame || c.player > 1) return false;
    u32 changed = 0;
    for (u32 i = 0; i < 12; ++i) {
        const u32 pointer = memory.read32(kObjectTable + 4 * i);
        if (pointer == 0) continue;
        const u32 descriptor = guest::kRamBase + (pointer & 0xffffff) + 0xdc;
        const u32 d = memory.read32(descriptor);
        if ((d & 3) != c.player || (d & 0x300) == 0) continue;
        guest::host_store32(memory, descriptor, (d & ~0x300u) | 0x200);
        ++changed;
    }
    if (changed == 0) return false;
    c.applied = true;
    ndjson::write(log, event("cpu_side_override", frame, fight_frame, cycles)
                           .num("player", c.player + 1)
                           .num("fighters", changed));
    return true;
}

bool apply_versus_clock_control(orvex::mem::DcMemory& memory, VersusClockControl& c, u64 fight_frame, u64 frame,
                                u64 cycles, std::FILE* log, bool fight) {
    const bool boot_form = !fight && c.has_boot_frame;
    if (boot_form ? frame < c.boot_frame : fight_frame < c.fight_frame) return false;
    auto logged = [&](u64 before) {
        return event("clock_override", frame, fight_frame, cycles)
            .num("address", kClock)
            .num("before", before)
            .num("after", c.value)
            .sint("hold", c.hold ? 1 : 0)
            .text("phase", fight ? "fight" : "boot");
    };
    if (c.rearm) {
        const u16 clock = memory.read16(kClock);
        if (clock == c.value) c.armed = true;
        if (clock != 0 || !c.armed) return false;
        guest::host_write16(memory, kClock, u16(c.value));
        ndjson::write(log, logged(0).text("mode", "rearm"));
        c.applied = true;
        return true;
    }
    if (boot_form && memory.read16(kClock) != c.value) return false;
    if (c.applied && !c.hold) return false;
    const u16 before = memory.read16(kClock);
    guest::host_write16(memory, kClock, u16(c.value));
    if (!c.applied) ndjson::write(log, logged(before));
    c.applied = true;
    return true;
}

namespace versus {

namespace {

void point_health(Driver& d, orvex::System& machine, VersusPointHealth& h, u64 cycles) {
    if (h.applied || h.fight_frame != d.fight_frame() || h.player > 1 || h.value > 65535) return;
    auto& memory = machine.memory;
    const u32 point = memory.read8(point_of(h.player));
    if (point >= 3) return;
    const u32 address = 0x8c27cca8 + h.player * 0x1f8 + point * 0x20;
    const u16 before = memory.read16(address);
    guest::host_write16(memory, address, u16(h.value));
    h.applied = true;
    d.log(event("point_health_override", d.frame, d.fight_frame(), cycles)
              .num("player", h.player + 1)
              .num("point", point)
              .num("address", address)
              .num("before", before)
              .num("after", h.value));
}

void flag_step(Driver& d, orvex::System& machine, VersusFlagControl& f, u64 fight_frame, const char* phase) {
    auto& memory = machine.memory;
    const u32 v = memory.read32(kFlagWord);
    const u32 w = v & ~f.clear_mask;
    if (w == v) return;
    guest::host_store32(memory, kFlagWord, w);
    f.applied = true;
    d.log(event("flag_override", d.frame, fight_frame, machine.ctx.cycles)
              .num("address", kFlagWord)
              .num("before", v)
              .num("after", w)
              .num("clear_mask", f.clear_mask)
              .text("phase", phase));
}

}  // namespace

void fight_controls(Driver& d, orvex::System& machine) {
    auto& memory = machine.memory;
    const u64 ff = d.fight_frame();
    const u64 cycles = machine.ctx.cycles;
    std::FILE* log = d.events.get();
    for (auto& r : d.resources) apply_versus_resource_control(memory, r, ff, d.frame, cycles, log);
    for (auto& h : d.point_health) point_health(d, machine, h, cycles);
    for (auto& c : d.cpu) apply_versus_cpu_control(memory, c, ff, d.frame, cycles, log);
    for (auto& c : d.clocks) apply_versus_clock_control(memory, c, ff, d.frame, cycles, log, true);
    for (auto& f : d.flags)
        if (f.frame <= ff) flag_step(d, machine, f, ff, "fight");
    for (const Action& a : d.actions)
        if (a.start <= ff && ff < a.start + a.duration) d.script_word[a.player] &= u16(~a.buttons);
    if (d.manual) {
        d.script_word[0] &= d.manual_word[0];
        d.script_word[1] &= d.manual_word[1];
    }
}

void boot_controls(Driver& d, orvex::System& machine) {
    for (auto& c : d.clocks) {
        if (c.has_boot_frame)
            apply_versus_clock_control(machine.memory, c, 0, d.frame, machine.ctx.cycles, d.events.get(), false);
    }
    for (auto& f : d.flags)
        if (f.frame <= d.frame) flag_step(d, machine, f, 0, "boot");
}

}  // namespace versus
}  // namespace tavun
