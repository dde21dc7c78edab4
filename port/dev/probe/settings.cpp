#include <cstdlib>
#include <stdexcept>
#include <string>

#include "port/dev/probe/probe.h"

namespace tavun::probe {

namespace {

using u32 = std::uint32_t;

bool flag(const char* name) { return std::getenv(name) != nullptr; }

const char* text(const char* name) { return std::getenv(name); }

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

// A number at `at` in `base`; false when no digit is there or it does not fit in 32 bits.
bool number_at(const char*& at, int base, u32& value) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(at, &end, base);
    if (end == at || v > 0xffffffffull) return false;
    value = u32(v);
    at = end;
    return true;
}

u32 plain_number(const char* name, u32 fallback) {
    const char* value = text(name);
    return value ? u32(std::strtoul(value, nullptr, 0)) : fallback;
}

// A number and nothing after it.
u32 whole_number(const char* value, const std::string& invalid) {
    const char* at = value;
    u32 v = 0;
    if (!number_at(at, 0, v) || *at != '\0') fail(invalid);
    return v;
}

struct StrictList {
    const char* invalid;
    const char* expected_comma;
    const char* empty;  // null: an empty list is no fault
};

// Values with exactly one comma between them and an optional comma at the end.
std::vector<u32> strict_list(const char* value, int base, u32 limit, const StrictList& messages) {
    std::vector<u32> values;
    for (const char* at = value; *at != '\0';) {
        u32 v = 0;
        if (!number_at(at, base, v) || v > limit) fail(messages.invalid);
        values.push_back(v);
        if (*at == '\0') break;
        if (*at != ',') fail(messages.expected_comma);
        ++at;
    }
    if (values.empty() && messages.empty) fail(messages.empty);
    return values;
}

// Guest words of main RAM (0x8c000000 to 0x8dfffffc); stray commas anywhere are skipped.
std::vector<u32> guest_word_list(const char* value, const std::string& variable) {
    std::vector<u32> values;
    const char* at = value;
    while (true) {
        while (*at == ',') ++at;
        if (*at == '\0') break;
        u32 v = 0;
        if (!number_at(at, 16, v) || v - 0x8c000000u > 0x1fffffcu || (*at != ',' && *at != '\0')) {
            fail("UNI probe: invalid " + variable);
        }
        values.push_back(v);
    }
    if (values.empty()) fail("UNI probe: empty " + variable);
    return values;
}

std::vector<u32> caller_list(const char* value, const std::string& variable) {
    const std::string invalid = "UNI probe: invalid " + variable;
    const std::string comma = "UNI probe: expected comma in " + variable;
    const std::string empty = "UNI probe: empty " + variable;
    return strict_list(value, 0, ~u32{0}, {invalid.c_str(), comma.c_str(), empty.c_str()});
}

void read_call_settings(Probe& probe, Settings& settings) {
    probe.call_snapshot_limit = plain_number("TAVUN_UNI_TRACE_CALL_SNAPSHOT_COUNT", 0);
    probe.return_snapshot_limit = plain_number("TAVUN_UNI_TRACE_CALL_RETURN_SNAPSHOT_COUNT", 0);
    probe.snapshot_r5_nonzero = flag("TAVUN_UNI_TRACE_CALL_SNAPSHOT_R5_NONZERO");
    if (const char* v = text("TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4")) {
        probe.snapshot_r4 = whole_number(v, "UNI probe: invalid TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4");
        probe.snapshot_r4_set = true;
    }
    if (const char* v = text("TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4_TARGET")) {
        probe.snapshot_r4_target = whole_number(v, "UNI probe: invalid TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4_TARGET");
        probe.snapshot_r4_target_set = true;
    }
    if (const char* v = text("TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER")) {
        probe.snapshot_callers = caller_list(v, "TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER");
    }
    if (const char* v = text("TAVUN_UNI_TRACE_CALL_RETURN_CALLER")) {
        probe.return_callers = caller_list(v, "TAVUN_UNI_TRACE_CALL_RETURN_CALLER");
    }
    settings.return_only = flag("TAVUN_UNI_TRACE_CALL_RETURN_ONLY");
    settings.return_metadata_only = flag("TAVUN_UNI_TRACE_CALL_RETURN_METADATA_ONLY");
}

void read_range(Probe& probe, const char* value) {
    const char* at = value;
    u32 lo = 0, hi = 0;
    if (!number_at(at, 16, lo) || *at != ':') fail("UNI probe: invalid TAVUN_UNI_READ_RANGE");
    ++at;
    if (!number_at(at, 16, hi)) fail("UNI probe: invalid TAVUN_UNI_READ_RANGE");
    probe.read_range_begin = lo & 0xffffff;
    probe.read_range_end = hi & 0xffffff;
    if (probe.read_range_end <= probe.read_range_begin) fail("UNI probe: empty TAVUN_UNI_READ_RANGE");
}

}  // namespace

Mode mode_from_environment() {
    const char* dir = text("TAVUN_UNI_PROBE_DIR");
    if (dir && *dir) return Mode::normal;
    return flag("TAVUN_UNI_ACTION_SELECTOR_TRACE") ? Mode::selector : Mode::off;
}

Settings read_settings(Mode mode, Probe& probe, bool versus_active) {
    Settings settings;
    settings.mode = mode;
    probe.action_selector_trace = flag("TAVUN_UNI_ACTION_SELECTOR_TRACE");
    if (const char* v = text("TAVUN_UNI_OBJECT_TRACE_OFFSET")) {
        probe.object_trace_offset = u32(std::strtoul(v, nullptr, 0));
        if (probe.object_trace_offset >= kActorRecordBytes) fail("UNI object trace offset must be below 0x600");
    }
    probe.state_index_trace = flag("TAVUN_UNI_STATE_INDEX_TRACE");
    probe.write_trace = flag("TAVUN_UNI_WRITE_TRACE");
    probe.team_resource_trace = flag("TAVUN_UNI_TEAM_RESOURCE_TRACE");
    if (const char* v = text("TAVUN_UNI_TEAM_RESOURCE_OFFSETS")) {
        probe.team_resource_offsets = strict_list(v, 16, kActorRecordBytes,
                                                  {"UNI probe: invalid TAVUN_UNI_TEAM_RESOURCE_OFFSETS",
                                                   "UNI probe: expected comma in TAVUN_UNI_TEAM_RESOURCE_OFFSETS",
                                                   "UNI probe: empty TAVUN_UNI_TEAM_RESOURCE_OFFSETS"});
    }
    if (const char* v = text("TAVUN_UNI_WATCH_WORDS")) probe.watch_words = guest_word_list(v, "TAVUN_UNI_WATCH_WORDS");
    if (const char* v = text("TAVUN_UNI_TRACE_CALLS")) {
        settings.call_targets = guest_word_list(v, "TAVUN_UNI_TRACE_CALLS");
        read_call_settings(probe, settings);
    }
    probe.object_bytes = plain_number("TAVUN_UNI_OBJECT_BYTES", probe.object_bytes);
    if (const char* v = text("TAVUN_UNI_OBJECT_EVERY")) {
        if (const unsigned long long every = std::strtoull(v, nullptr, 0)) probe.object_every = every;
    }

    if (mode == Mode::selector) {
        const char* out = text("TAVUN_VERSUS_OUT");
        if (!out || !*out) fail("UNI selector trace: missing versus output directory");
        probe.out_dir = out;
    } else {
        probe.out_dir = text("TAVUN_UNI_PROBE_DIR");
    }
    probe.entry_snapshot_limit = plain_number("TAVUN_UNI_ENTRY_SNAPSHOT_COUNT", probe.entry_snapshot_limit);
    if (const char* v = text("TAVUN_UNI_ENTRY_SNAPSHOT_PC")) {
        probe.entry_snapshot_pcs = strict_list(
            v, 0, ~u32{0},
            {"UNI probe: invalid TAVUN_UNI_ENTRY_SNAPSHOT_PC", "UNI probe: expected comma in entry snapshot PCs", nullptr});
        probe.entry_snapshot_lookup.insert(probe.entry_snapshot_pcs.begin(), probe.entry_snapshot_pcs.end());
    }
    probe.scene_dispatch_trace = flag("TAVUN_SCENE_DISPATCH_TRACE");
    probe.clock_trace = flag("TAVUN_UNI_CLOCK_TRACE");
    probe.sec4_trace = flag("TAVUN_UNI_SEC4_TRACE");
    probe.anim_trace = flag("TAVUN_UNI_ANIM_TRACE");
    probe.scene_selector_trace = flag("TAVUN_UNI_SELECTOR_TRACE");
    probe.index_trace = flag("TAVUN_UNI_SEC10_INDEX_TRACE") || flag("TAVUN_UNI_EXTRA_INDEX_TRACE");
    if (const char* v = text("TAVUN_UNI_READ_RANGE")) read_range(probe, v);
    settings.slow_reads = probe.scene_dispatch_trace || probe.index_trace || text("TAVUN_UNI_READ_RANGE");
    probe.relative = mode == Mode::selector || flag("TAVUN_UNI_RELATIVE");
    settings.calls_only = flag("TAVUN_UNI_CALLS_ONLY");
    if (settings.calls_only && settings.call_targets.empty()) fail("UNI calls-only probe requires trace targets");

    if (probe.relative && !settings.calls_only && !versus_active) fail("UNI probe: relative window requires versus");
    if (mode == Mode::selector) {
        probe.first_frame = 0;
        probe.last_frame = kAllFrames;
    }
    return settings;
}

}  // namespace tavun::probe
