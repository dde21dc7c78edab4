#include "port/dev/probe/log.h"

#include "port/native/probe_notes.h"
#include "runtime/machine/system.h"

// The probe's own definitions of the hooks native replacements call; they take the place of the
// weak stand-ins whenever the probe is part of the program.
void (*tavun_scene_selector_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
void (*tavun_anim_load_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                              std::uint32_t) = nullptr;
void (*tavun_sec4_lookup_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;

namespace tavun::probe {

Probe* active_probe = nullptr;
orvex::System* active_system = nullptr;

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;

// Where each note function writes, and whose frame counter it gives.
struct NoteTarget {
    std::FILE* file = nullptr;
    orvex::System* system = nullptr;
    Probe* owner = nullptr;
};
NoteTarget selector_notes, anim_notes, sec4_notes;

const char* boolean(bool value) { return value ? "true" : "false"; }

void note(const char* kind, u32 address, const char* name) {
    Probe* probe = active_probe;
    if (!probe || !probe->file || !active_system) return;
    std::fprintf(probe->file, "{\"kind\":\"%s\",\"frame\":%llu,\"cycles\":%llu,\"address\":%u,\"name\":\"%s\"}\n",
                 kind, ull(active_system->spg.frames()), ull(active_system->ctx.cycles), address, name);
    std::fflush(probe->file);
}

template <typename Hook>
void clear_if_owned(NoteTarget& target, Hook& hook, Probe* probe) {
    if (target.owner != probe) return;
    target = {};
    hook = nullptr;
}

}  // namespace

void write_header(std::FILE* file) {
    std::fputs("{\"kind\":\"header\",\"pc_kind\":\"context-last-call-or-poll\",\"sampling\":\"scheduler-on-frame-change\","
               "\"read_pc\":\"exact-when-tagged-otherwise-zero\",\"read_limit\":200000}\n",
               file);
}

void write_calls_only_header(std::FILE* file) {
    std::fputs("{\"kind\":\"header\",\"sampling\":\"guest-call-hook\",\"scope\":\"all-session-direct-and-indirect-calls\"}\n",
               file);
}

void attach_note_hooks(Probe& probe, orvex::System& machine) {
    const NoteTarget target{probe.file, &machine, &probe};
    if (probe.scene_selector_trace) {
        selector_notes = target;
        tavun_scene_selector_trace = note_scene_selector;
    }
    if (probe.anim_trace) {
        anim_notes = target;
        tavun_anim_load_trace = note_anim_load;
    }
    if (probe.sec4_trace) {
        sec4_notes = target;
        tavun_sec4_lookup_trace = note_sec4_lookup;
    }
}

void note_scene_selector(u32 selected, u32 activity, u32 combined, u32 side_bits, u32 range) {
    if (!selector_notes.file || !selector_notes.system) return;
    std::fprintf(selector_notes.file,
                 "{\"kind\":\"scene_selector\",\"frame\":%llu,\"selected\":%u,\"activity\":%u,\"combined\":%u,"
                 "\"side_bits\":%u,\"range\":%u}\n",
                 ull(selector_notes.system->spg.frames()), selected, activity, combined, side_bits, range);
}

void note_anim_load(u32 actor, u32 action, u32 table, u32 descriptor, u32 selector, u32 variant) {
    if (!anim_notes.file || !anim_notes.system) return;
    std::fprintf(anim_notes.file,
                 "{\"kind\":\"anim_load\",\"frame\":%llu,\"actor\":0x%X,\"action\":%u,\"table\":0x%X,\"descriptor\":0x%X,"
                 "\"selector\":%u,\"variant\":%u,\"empty_table\":%s,\"action_fits\":%s}\n",
                 ull(anim_notes.system->spg.frames()), actor, action, table, descriptor, selector, variant,
                 boolean(table == 0), boolean(table != 0 && (action & 0xffff) != 0xffff));
}

void note_sec4_lookup(u32 descriptor, u32 selector, u32 variant, u32 scratch_descriptor, u32 scratch_base, u32 row,
                      u32 result, u32 entries) {
    if (!sec4_notes.file || !sec4_notes.system) return;
    std::fprintf(sec4_notes.file,
                 "{\"kind\":\"sec4_lookup\",\"frame\":%llu,\"descriptor\":%u,\"selector\":%u,\"variant\":%u,"
                 "\"scratch_descriptor\":%u,\"scratch_base\":%u,\"row\":%u,\"result\":%u,\"entries\":%u,\"blocked\":%s}\n",
                 ull(sec4_notes.system->spg.frames()), descriptor, selector, variant, scratch_descriptor, scratch_base,
                 row, result, entries, boolean((scratch_descriptor & 0x1803000u) != 0));
}

Probe::~Probe() {
    // Nothing may write to the log once it is closed.
    if (active_probe == this) {
        active_probe = nullptr;
        active_system = nullptr;
    }
    clear_if_owned(selector_notes, tavun_scene_selector_trace, this);
    clear_if_owned(anim_notes, tavun_anim_load_trace, this);
    clear_if_owned(sec4_notes, tavun_sec4_lookup_trace, this);
    if (file) std::fclose(file);
}

}  // namespace tavun::probe

void tavun_uni_probe_note_entry(std::uint32_t address, const char* name) {
    tavun::probe::note("override_entry", address, name);
}

void tavun_uni_probe_note_callee(std::uint32_t address, const char* name) {
    tavun::probe::note("tramo_callee", address, name);
}
