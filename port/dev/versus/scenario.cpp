// The versus scenario text: a "TAVUN_VERSUS_1" header, then one row per line, each checked as it
// is read; any fault stops the run before the guest starts.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "port/dev/versus/driver.h"

namespace tavun::versus {

namespace {

constexpr const char* kHeader = "TAVUN_VERSUS_1";
constexpr u64 kMaxFrames = 1000000;

[[noreturn]] void reject(const char* message) { throw std::runtime_error(message); }

bool present(const char* name) { return std::getenv(name) != nullptr; }

// Fields of one row, read in order; a field that cannot be read keeps its value and marks the
// row incomplete (every later read fails too).
class Row {
public:
    explicit Row(const std::string& rest) : in_(rest) {}
    template <typename T>
    Row& operator>>(T& value) {
        T read{};
        if (in_ >> read) value = read;
        else complete_ = false;
        return *this;
    }
    // An optional trailing field: when it cannot be read, the next one is tried at the same place.
    template <typename T>
    bool optional(T& value) {
        T read{};
        if (in_ >> read) {
            value = read;
            return true;
        }
        in_.clear();
        return false;
    }
    bool complete() {
        if (!complete_) return false;
        in_ >> std::ws;
        return in_.eof();
    }

private:
    std::istringstream in_;
    bool complete_ = true;
};

bool valid_label(const std::string& label) {
    static const std::string kAllowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    return !label.empty() && label.find_first_not_of(kAllowed) == std::string::npos;
}

void read_team(Driver& d, Row& row, bool team_seen[2]) {
    u64 p = 0;
    row >> p;
    if (p > 1) reject("versus: invalid player");
    u64 chars[3], order[3], leader = d.leader[p];
    for (int k = 0; k < 3; ++k) chars[k] = d.chars[p][k], order[k] = d.order[p][k];
    row >> chars[0] >> chars[1] >> chars[2] >> order[0] >> order[1] >> order[2] >> leader;
    u64 sorted[3] = {order[0], order[1], order[2]};
    std::sort(sorted, sorted + 3);
    const bool permutation = sorted[0] == 0 && sorted[1] == 1 && sorted[2] == 2;
    if (!permutation || leader > 2 || chars[0] > 39 || chars[1] > 39 || chars[2] > 39)
        reject("versus: invalid team/order/leader");
    for (int k = 0; k < 3; ++k) d.chars[p][k] = u32(chars[k]), d.order[p][k] = u32(order[k]);
    d.leader[p] = u32(leader);
    team_seen[p] = true;
}

// Reads one row; returns false when it is malformed (the caller rejects it).
bool read_row(Driver& d, const std::string& line, bool team_seen[2]) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    std::string rest;
    std::getline(words, rest, '\0');
    Row row(rest);
    const u64 ff = d.fight_frames;

    if (keyword == "team") {
        read_team(d, row, team_seen);
    } else if (keyword == "limits") {
        u64 manual = 0;
        row >> d.fight_frames >> d.boot_timeout >> manual;
        d.manual = manual != 0;
    } else if (keyword == "free") {
        u64 v = 0;
        row >> v;
        d.free = v != 0;
    } else if (keyword == "cpu") {
        VersusCpuControl c;
        row >> c.player >> c.fight_frame;
        const bool dup = std::any_of(d.cpu.begin(), d.cpu.end(), [&](auto& e) { return e.player == c.player; });
        if (c.player > 1 || c.fight_frame >= ff || dup) reject("versus: invalid or duplicate cpu control");
        d.cpu.push_back(c);
    } else if (keyword == "health") {
        VersusPointHealth h;
        u64 value = 0;
        row >> h.player >> h.fight_frame >> value;
        const bool dup = std::any_of(d.point_health.begin(), d.point_health.end(), [&](auto& e) {
            return e.player == h.player && e.fight_frame == h.fight_frame;
        });
        if (h.player > 1 || h.fight_frame >= ff || value > 65535 || dup)
            reject("versus: invalid or duplicate point health control");
        h.value = u32(value);
        d.point_health.push_back(h);
    } else if (keyword == "resources") {
        VersusResourceControl r;
        u64 first = 0, second = 0, address = r.address;
        row >> r.player >> r.fight_frame >> first >> second >> address;
        const bool dup = std::any_of(d.resources.begin(), d.resources.end(), [&](auto& e) {
            return e.player == r.player && e.fight_frame == r.fight_frame;
        });
        if (r.player > 1 || r.fight_frame >= ff || address < 0x8c000000 || address + 4 > 0x8e000000 || dup)
            reject("versus: invalid or duplicate resource control");
        r.first = u32(first), r.second = u32(second), r.address = u32(address);
        d.resources.push_back(r);
    } else if (keyword == "clock") {
        VersusClockControl c;
        u64 value = 0, hold = 0, rearm = 0;
        u32 boot = 0;
        row >> c.fight_frame >> value;
        row.optional(hold);
        c.has_boot_frame = row.optional(boot);
        c.boot_frame = boot;
        row.optional(rearm);
        c.hold = hold != 0;
        c.rearm = rearm != 0;
        const bool dup = std::any_of(d.clocks.begin(), d.clocks.end(),
                                     [&](auto& e) { return e.fight_frame == c.fight_frame; });
        if (c.fight_frame >= ff || value > 255 || dup) reject("versus: invalid or duplicate clock control");
        c.value = u32(value);
        d.clocks.push_back(c);
    } else if (keyword == "flags") {
        VersusFlagControl f;
        u64 mask = 0;
        row >> f.frame >> mask;
        if (f.frame >= ff) reject("versus: invalid flags control");
        f.clear_mask = u32(mask);
        d.flags.push_back(f);
    } else if (keyword == "action") {
        Action a;
        u64 buttons = 0;
        row >> a.player >> a.start >> a.duration >> buttons;
        if (a.player > 1 || a.duration < 1 || a.start >= ff || a.duration > ff - a.start || buttons > 65535)
            reject("versus: invalid action");
        a.buttons = u32(buttons);
        d.actions.push_back(a);
    } else if (keyword == "capture") {
        Capture c;
        row >> c.fight_frame >> c.label;
        if (c.fight_frame >= ff || !valid_label(c.label)) reject("versus: invalid capture");
        d.captures.push_back(c);
    } else {
        reject("versus: unknown native spec field");
    }
    return row.complete();
}

}  // namespace

bool wanted() {
    const char* path = std::getenv("TAVUN_VERSUS_SPEC");
    return path && *path;
}

void read_scenario(Driver& d, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) reject("versus: invalid native spec");
    bool team_seen[2] = {};
    while (std::getline(lines, line)) {
        if (!read_row(d, line, team_seen)) reject("versus: malformed native spec row");
    }
    const bool frames_ok = d.fight_frames >= 1 && d.fight_frames <= kMaxFrames;
    const bool boot_ok = d.boot_timeout >= 1 && d.boot_timeout <= kMaxFrames;
    if (!team_seen[0] || !team_seen[1] || !frames_ok || !boot_ok) reject("versus: incomplete native spec");
}

std::unique_ptr<Driver> load_scenario() {
    std::ifstream file(std::getenv("TAVUN_VERSUS_SPEC"), std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    const std::string header = text.str().substr(0, text.str().find('\n'));
    if (!file || header != kHeader) reject("versus: invalid native spec");

    auto d = std::make_unique<Driver>();
    const char* out = std::getenv("TAVUN_VERSUS_OUT");
    if (!out || !*out) reject("versus: missing output directory");
    d->out_dir = out;
    d->sample_ram = present("TAVUN_VERSUS_SAMPLE_RAM");
    d->sample_objects = present("TAVUN_VERSUS_SAMPLE_OBJECTS");
    d->selector_flags = present("TAVUN_VERSUS_SELECTOR_FLAGS");
    d->launch_trace = present("TAVUN_LAUNCH_TRACE");
    read_scenario(*d, text.str());

    d->events.reset(std::fopen((d->out_dir / "events.ndjson").c_str(), "wb"));
    if (!d->events) reject("versus: cannot open event log");
    d->log(ndjson::Object("header").num("version", 1).text("mode", "versus").text("sampling", "vblank-out"));
    return d;
}

}  // namespace tavun::versus
