// Full and portable snapshots, section diagnostics, the safe-point test and the resume.

#include "port/state/snapshot.h"

#include <cinttypes>
#include <cstdio>

#include "port/state/stream.h"
#include "runtime/ctx.h"
#include "runtime/machine/system.h"

namespace {

constexpr std::size_t kReserve = 0x2000000;  // a full snapshot is about 27 MiB

bool save(orvex::System& m, std::vector<std::uint8_t>& out, bool portable) {
    using namespace tavun::state;
    if (!tavun_state_safe_point(m)) return false;
    g_marks.clear();
    if (portable) g_raw_spans.clear();
    out.clear();
    if (out.capacity() < kReserve) out.reserve(kReserve);
    g_portable = portable;
    try {
        save_stream(m, out, true);
    } catch (...) {
        g_portable = false;
        throw;
    }
    g_portable = false;
    return true;
}

void load(orvex::System& m, const std::vector<std::uint8_t>& in) {
    tavun::state::load_stream(m, in.data(), in.size(), true);
    tavun::state::after_load(m);
}

}  // namespace

bool tavun_state_save(orvex::System& machine, std::vector<std::uint8_t>& out) {
    return save(machine, out, false);
}

void tavun_state_load(orvex::System& machine, const std::vector<std::uint8_t>& in) { load(machine, in); }

// Every device is written by its field serialiser, which never writes a host pointer or a
// callable, so the portable stream is the plain one with its device blocks recorded for the
// agreement hash; no word needs masking.
bool tavun_state_save_portable(orvex::System& machine, std::vector<std::uint8_t>& out) {
    return save(machine, out, true);
}

void tavun_state_load_portable(orvex::System& machine, const std::vector<std::uint8_t>& in) {
    load(machine, in);
}

std::string tavun_state_section_hashes(const std::vector<std::uint8_t>& snapshot) {
    using tavun::state::g_marks;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%llu direcciones anuladas;", 0ull);
    std::string text = buf;
    for (std::size_t i = 0; i < g_marks.size(); ++i) {
        const std::size_t end = std::min<std::size_t>(
            i + 1 < g_marks.size() ? g_marks[i + 1].offset : snapshot.size(), snapshot.size());
        std::uint32_t h = 0x811c9dc5u;
        for (std::size_t at = g_marks[i].offset; at < end; ++at) h = (h ^ snapshot[at]) * 16777619u;
        std::snprintf(buf, sizeof buf, " %s=%08x", g_marks[i].name, h);
        text += buf;
    }
    return text;
}

const char* tavun_state_section_at(std::uint64_t offset) {
    const char* name = "?";
    for (const auto& m : tavun::state::g_marks) {
        if (m.offset > offset) break;
        name = m.name;
    }
    return name;
}

bool tavun_state_safe_point(orvex::System& machine) { return machine.exception_depth == 0; }

void tavun_state_resume(orvex::System& machine, std::uint32_t pc) {
    machine.ctx.pc = pc;
    throw orvex::sh4::NonLocalReturn(pc);
}
