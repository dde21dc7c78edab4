// Replay verification: the file list, one playback after another, the verdicts, the report and
// the exit code.

#include "port/replay/verify.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "port/replay/replay.h"
#include "port/replay/internal.h"

namespace {

struct VerifyResult {
    std::string name;
    std::string version;
    std::string detail;
    std::uint32_t recorded_frames = 0;
    std::uint32_t frames_played = 0;
    bool equal = false;
};

struct Verification {
    bool active = false;
    bool finished = false;
    bool abort_requested = false;
    std::vector<std::string> files;
    std::size_t position = 0;
    VerifyResult current;
    bool current_open = false;
    std::vector<VerifyResult> results;
    std::string report;
    std::int32_t exit_code = -1;
    std::chrono::steady_clock::time_point start_time;
    std::uint32_t armed_polls = 0;  // polls the current replay has waited for the frame point
    bool gave_up = false;           // a replay was given up: the frame point never came
};

// Vblanks an armed replay may wait for the game's frame point before it is given up. Once one was
// given up and the frame point has still never come, the game does not reach it: the next ones
// are given up at once.
constexpr std::uint32_t kArmedPolls = 600;
Verification V;

std::string format_line(const char* format, auto... args) {
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

void write_report() {
    const std::string dir = tavun::replay::folder();
    std::string report = "tavun: verificacion de repeticiones con la version " + tavun::replay::version() + " (" +
                         dir + ")\n\n";
    std::size_t equal = 0, problems = 0;
    for (const VerifyResult& r : V.results) {
        (r.equal ? equal : problems) += 1;
        const bool has_version = !r.version.empty();
        const bool has_detail = !r.detail.empty();
        report += format_line("%-9s %s  %u cuadros%s%s%s\n", r.equal ? "IGUAL" : "PROBLEMA", r.name.c_str(),
                              r.recorded_frames, has_version ? ", grabada con la " : "",
                              has_version ? r.version.c_str() : "", has_detail ? (": " + r.detail).c_str() : "");
    }
    const std::size_t unverified = V.files.size() - V.results.size();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - V.start_time).count();
    report += format_line("\nresultado: %zu iguales, %zu con problema%s%s (%.0f s)\n", equal, problems,
                          unverified ? ", sin verificar " : "", unverified ? std::to_string(unverified).c_str() : "",
                          seconds);
    if (V.files.empty()) report += "no hay repeticiones (.tur) en esa carpeta\n";
    V.exit_code = (V.files.empty() || unverified || problems) ? 1 : 0;
    V.report = report;

    std::error_code ec;
    std::filesystem::create_directories("logs", ec);
    if (std::FILE* f = std::fopen("logs/verificacion-replays.txt", "wb")) {
        std::fwrite(report.data(), 1, report.size(), f);
        std::fclose(f);
    }
    std::fputs(report.c_str(), stderr);
}

}  // namespace

namespace tavun::replay {

bool verifying() { return V.active; }

void verify_close(bool equal, const std::string& detail, std::uint32_t frames_played) {
    if (!V.current_open) return;
    V.current.equal = equal;
    V.current.detail = detail;
    V.current.frames_played = frames_played;
    V.results.push_back(V.current);
    V.current_open = false;
    std::fprintf(stderr, "verificacion: %s %s%s%s\n", equal ? "IGUAL" : "PROBLEMA", V.current.name.c_str(),
                 detail.empty() ? "" : ": ", detail.c_str());
}

void verify_step() {
    if (V.abort_requested) V.position = V.files.size();
    while (V.position < V.files.size()) {
        const std::string path = V.files[V.position++];
        V.current = VerifyResult{};
        V.current.name = std::filesystem::path(path).filename().string();
        V.current_open = true;
        TavunReplayFile meta;
        std::string error;
        if (tavun_replay_read_file(path, meta, true, error)) {
            V.current.version = meta_of(meta, "version");
            V.current.recorded_frames = tavun::replay::decimal_u32(meta_of(meta, "frames"));
        }
        if (tavun_replay_play(path, error)) return;
        verify_close(false, "no se pudo abrir: " + error, 0);
    }
    V.active = false;
    V.finished = true;
    write_report();
}

void verify_counts(std::uint32_t& total, std::uint32_t& position, std::uint32_t& problems) {
    total = std::uint32_t(V.files.size());
    position = std::uint32_t(V.position);
    problems = std::uint32_t(std::count_if(V.results.begin(), V.results.end(), [](const auto& r) { return !r.equal; }));
}

}  // namespace tavun::replay

bool tavun_replay_verify_start(const std::string& folder) {
    if (V.active || V.finished) return false;
    if (!folder.empty()) tavun::replay::set_folder(folder);
    tavun::replay::set_user_record(false);
    const std::string dir = tavun::replay::folder();
    V.files = tavun::replay::list_replays(dir);
    std::sort(V.files.begin(), V.files.end());
    V.active = true;
    V.start_time = std::chrono::steady_clock::now();
    std::fprintf(stderr, "verificacion: %zu repeticiones en %s\n", V.files.size(), dir.c_str());
    return true;
}

void tavun_replay_verify_abort() {
    if (!V.active) return;
    V.abort_requested = true;
    if (tavun_replay_playing()) tavun_replay_stop();
}

void tavun_replay_verify_poll() {
    if (!V.active) return;
    if (tavun::replay::armed()) {
        const bool hopeless = V.gave_up && !tavun::replay::frame_point_seen();
        if (++V.armed_polls <= (hopeless ? 1 : kArmedPolls)) return;
        V.gave_up = true;
        std::fprintf(stderr, "verificacion: %s sin verificar: el juego no llega a su punto de cuadro\n",
                     V.current.name.c_str());
        tavun_replay_stop();  // drops the armed replay; its entry gets no result
        V.current_open = false;
    }
    V.armed_polls = 0;
    if (!tavun_replay_playing()) tavun::replay::verify_step();
}

void tavun_replay_verify_end_run() {
    if (!V.active) return;
    if (V.current_open && !tavun::replay::armed() && tavun_replay_playing())
        tavun::replay::verify_close(false, "interrumpida", tavun_replay_status().frame);
    V.current_open = false;
    V.abort_requested = true;
    tavun::replay::verify_step();
}

bool tavun_replay_verifying() { return V.active; }

bool tavun_replay_verify_finished(std::int32_t& exit_code) {
    if (!V.finished) return false;
    exit_code = V.exit_code;
    return true;
}

const std::string& tavun_replay_verify_report() { return V.report; }

void tavun_replay_verify_reset_for_tests() { V = Verification{}; }
