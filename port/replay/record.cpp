// Replay recording and saving: configuration, the start-state buffer pool, local and netplay
// recordings, the saving threads with the folder trim, and the wait for pending writes.

#include "port/replay/record.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

#include "port/input/pad.h"
#include "port/cheats/cheats.h"
#include "port/wiring/guest_readers.h"
#include "port/replay/replay.h"
#include "port/replay/internal.h"
#include "port/state/snapshot.h"
#include "port/dev/versus.h"
#include "runtime/machine/system.h"

namespace tavun::replay {
namespace {

constexpr std::size_t kPoolMax = 3;
constexpr std::size_t kKeepNewest = 50;
constexpr std::uint32_t kMaxHashes = 72000;
constexpr std::uint64_t kMaxVblankStep = 1000000;

struct Config {
    std::string folder = "replays";
    std::string version = "dev";
    bool enabled = true;
};
Config C;
std::mutex g_config_m;  // the saving threads read the folder
bool g_user_record = true;

struct LocalRecording {
    bool active = false;
    TavunReplayFile file;
    tavun::CheatOptions cheats;
    std::uint32_t prev_scene = 0;
    bool vblank_set = false;
};
LocalRecording R;

struct NetRecording {
    bool pending = false;
    bool ended = false;
    TavunReplayFile file;
    int begin = 0;
    int end = 0;
    std::uint32_t start_hash = 0;
};
NetRecording NR;

std::vector<std::vector<std::uint8_t>> g_pool;
std::mutex g_pool_m;
std::atomic<int> g_writing{0};

bool allowed_by_settings() { return C.enabled && g_user_record; }

std::string team_text(const std::uint8_t* ram, std::uint32_t side) {
    std::uint32_t ids[3];
    tavun_team_ids(ram, side, ids);
    std::string text;
    for (int k = 0; k < 3; ++k) {
        if (k) text += ", ";
        const char* name = tavun_char_name(ids[k]);
        text += name ? name : "?";
    }
    return text;
}

// A player name from the other side of a netplay session as one metadata line: line breaks and
// other control characters become spaces.
std::string single_line(const std::string& text, const char* fallback) {
    if (text.empty()) return fallback;
    std::string line = text;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return line;
}

// A name this program gave a replay: "YYYY-MM-DD_HH-MM-SS_" then "vs", "cpu" or "net", ".tur".
bool own_replay_name(const std::string& name) {
    static const char kShape[] = "dddd-dd-dd_dd-dd-dd_";
    if (name.size() < 20) return false;
    for (std::size_t i = 0; i < 20; ++i) {
        const char c = name[i];
        if (kShape[i] == 'd' ? !(c >= '0' && c <= '9') : c != kShape[i]) return false;
    }
    const std::string rest = name.substr(20);
    return rest == "vs.tur" || rest == "cpu.tur" || rest == "net.tur";
}

}  // namespace

void prune(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : list_replays(folder)) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (own_replay_name(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), std::greater<>());
    std::error_code ec;
    for (std::size_t i = kKeepNewest; i < names.size(); ++i)
        std::filesystem::remove(std::filesystem::path(folder) / names[i], ec);
}

namespace {

// The saving thread: stores the file, trims the folder, gives the start-state buffer back.
void save_replay(TavunReplayFile file, const std::string& name) {
    const std::string dir = folder();
    const std::string path = (std::filesystem::path(dir) / name).string();
    std::string error;
    if (tavun_replay_write_file(path, file, error)) {
        std::fprintf(stderr, "repeticion guardada: %s (%zu cuadros)\n", path.c_str(), file.hashes.size());
        prune(dir);
    } else {
        std::fprintf(stderr, "repeticion NO guardada: %s\n", error.c_str());
    }
    give_buffer(std::move(file.state));
    --g_writing;
}

void write_async(TavunReplayFile&& file, std::string name) {
    ++g_writing;
    try {
        std::thread(save_replay, std::move(file), std::move(name)).detach();
    } catch (...) {
        --g_writing;  // no thread, so no pending write; the caller sees the system error
        throw;
    }
}

void local_start(orvex::System& machine, const std::uint8_t* ram, std::uint32_t p1, std::uint32_t p2) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> buffer = take_buffer();
    const bool fresh = buffer.capacity() < kPoolBufferBytes;
    bool saved = false;
    try {
        saved = !machine.in_exception_frame() && tavun_state_save_portable(machine, buffer);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        give_buffer(std::move(buffer));
        std::fputs("repeticion: no se pudo guardar el estado al empezar la pelea\n", stderr);
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "repeticion: estado al empezar la pelea en %.1f ms%s\n", ms, fresh ? " (bufer nuevo)" : "");

    TavunReplayFile file;
    file.net = false;
    file.meta = {{"kind", p1 == 1 && p2 == 1 ? "vs" : "cpu"},
                 {"date", now_text("%Y-%m-%d %H:%M:%S")},
                 {"p1", p1 == 2 ? "CPU" : "P1"},
                 {"p2", p2 == 2 ? "CPU" : "P2"},
                 {"team1", team_text(ram, 0)},
                 {"team2", team_text(ram, 1)},
                 {"version", C.version}};
    file.state = std::move(buffer);
    file.input_snap = input_snap_bytes(tavun_input_capture());
    const auto cheat_bytes = tavun::cheat_runtime().to_bytes();
    file.cheat_state.assign(cheat_bytes.begin(), cheat_bytes.end());
    file.hashes.push_back(tavun_replay_ram_hash(ram, 0, 0));
    R.file = std::move(file);
    R.cheats = tavun::cheats();
    R.vblank_set = false;
    R.active = true;
}

}  // namespace

std::string folder() {
    std::lock_guard lock(g_config_m);
    return C.folder;
}
void set_folder(const std::string& folder) {
    std::lock_guard lock(g_config_m);
    C.folder = folder;
}
std::string version() { return C.version; }
void set_user_record(bool on) { g_user_record = on; }

std::vector<std::uint8_t> take_buffer() {
    std::lock_guard lock(g_pool_m);
    if (g_pool.empty()) return {};
    std::vector<std::uint8_t> buffer = std::move(g_pool.back());
    g_pool.pop_back();
    buffer.clear();
    return buffer;
}

void give_buffer(std::vector<std::uint8_t>&& buffer) {
    if (buffer.capacity() < kPoolBufferBytes) {
        std::vector<std::uint8_t>().swap(buffer);
        return;
    }
    buffer.clear();
    std::lock_guard lock(g_pool_m);
    if (g_pool.size() < kPoolMax) g_pool.push_back(std::move(buffer));
    else std::vector<std::uint8_t>().swap(buffer);
}

std::vector<std::string> list_replays(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code tec;
        if (it->is_regular_file(tec) && it->path().extension() == ".tur") out.push_back(it->path().string());
    }
    return out;
}

std::vector<std::uint8_t> input_snap_bytes(const TavunInputSnap& snap) {
    std::vector<std::uint8_t> b(kTavunInputSnapBytes, 0);
    b[0] = std::uint8_t(snap.p1.buttons);
    b[1] = std::uint8_t(snap.p1.buttons >> 8);
    b[2] = snap.p1.triggers[0];
    b[3] = snap.p1.triggers[1];
    for (int i = 0; i < 4; ++i) b[4 + i] = snap.p1.axes[i];
    b[8] = std::uint8_t(snap.p2);
    b[9] = std::uint8_t(snap.p2 >> 8);
    b[10] = snap.p2_live ? 1 : 0;
    return b;
}

TavunInputSnap input_snap_from(const std::vector<std::uint8_t>& b) {
    TavunInputSnap snap;  // idle: buttons released, triggers 0, axes centred, no live word
    if (b.size() != kTavunInputSnapBytes) return snap;
    snap.p1.buttons = std::uint16_t(b[0] | b[1] << 8);
    snap.p1.triggers[0] = b[2];
    snap.p1.triggers[1] = b[3];
    for (int i = 0; i < 4; ++i) snap.p1.axes[i] = b[4 + i];
    snap.p2 = std::uint16_t(b[8] | b[9] << 8);
    snap.p2_live = b[10] != 0;
    return snap;
}

std::uint32_t decimal_u32(const std::string& text) {
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + std::uint64_t(c - '0');
        if (v > 0xFFFFFFFFu) return 0;
    }
    return std::uint32_t(v);
}

std::string now_text(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    if (!std::strftime(text, sizeof text, format, &tm)) return {};
    return text;
}

bool local_recording() { return R.active; }

void reset_recording_for_tests() {
    R = LocalRecording{};
    NR = NetRecording{};
    g_user_record = true;
}

void local_abort(const char* reason) {
    if (!R.active) return;
    std::fprintf(stderr, "repeticion descartada: %s\n", reason);
    R.active = false;
    give_buffer(std::move(R.file.state));
    R.file = TavunReplayFile{};
}

void local_record(orvex::System& machine) {
    const std::uint8_t* ram = machine.memory.ram.get();
    const std::uint32_t sig = tavun_match_signature(ram);
    const std::uint32_t scene = sig & 0xFFFF;
    const std::uint32_t p1 = (sig >> 16) & 15, p2 = (sig >> 20) & 15;
    const bool harness = tavun_versus_active();
    const bool allowed = allowed_by_settings() && !harness;
    const bool fight_begins = scene == kTavunFightScene && R.prev_scene != 0 && R.prev_scene != kTavunFightScene;

    if (allowed && !R.active) {
        if (fight_begins) local_start(machine, ram, p1, p2);
    } else if (allowed) {
        if (!(tavun::cheats() == R.cheats)) {
            local_abort("cambiaron los trucos durante la pelea");
        } else if (scene == kTavunFightScene) {
            const std::size_t n = R.file.hashes.size();
            if (n >= kMaxHashes) local_abort("pelea demasiado larga");
            else R.file.hashes.push_back(tavun_replay_ram_hash(ram, std::int64_t(n), std::uint32_t(n % 16)));
        } else {
            R.active = false;
            TavunReplayFile file = std::move(R.file);
            R.file = TavunReplayFile{};
            if (file.hashes.size() < kMinFrames) {
                give_buffer(std::move(file.state));
            } else {
                file.meta.emplace_back("frames", std::to_string(file.hashes.size()));
                const std::string kind = meta_of(file, "kind");
                write_async(std::move(file), now_text("%Y-%m-%d_%H-%M-%S_") + kind + ".tur");
            }
        }
    } else {
        if (fight_begins && !harness)
            std::fputs("repeticion: pelea sin grabar (SAVE REPLAYS apagado)\n", stderr);
        if (R.active) local_abort(allowed_by_settings() ? "modo sin grabacion" : "grabacion apagada");
    }
    R.prev_scene = scene;
}

void local_capture(int player, std::uint64_t vblank, std::uint16_t word) {
    if (!R.active) return;
    if (!R.vblank_set) {
        R.vblank_set = true;
        R.file.first_vblank = vblank;
    }
    if (vblank < R.file.first_vblank) return;
    const std::uint64_t k = vblank - R.file.first_vblank;
    if (k > kMaxVblankStep) return;
    auto& inputs = R.file.inputs;
    while (inputs.size() <= k) inputs.push_back(inputs.empty() ? 0xFFFFFFFFu : inputs.back());
    std::uint32_t& entry = inputs[std::size_t(k)];
    entry = player == 0 ? (entry & 0xFFFF0000u) | word : (entry & 0x0000FFFFu) | std::uint32_t(word) << 16;
}

}  // namespace tavun::replay

using namespace tavun::replay;

void tavun_replay_configure(const std::string& folder_name, const std::string& version_text, bool enabled) {
    {
        std::lock_guard lock(g_config_m);
        C.folder = folder_name;
        C.version = version_text;
        C.enabled = enabled;
    }
    static bool warmed = false;
    if (warmed) return;
    warmed = true;
    // Two ready start-state buffers, so that the first fights need no fresh allocation.
    std::thread([] {
        for (int i = 0; i < 2; ++i) give_buffer(std::vector<std::uint8_t>(kPoolBufferBytes, 0));
    }).detach();
}

void tavun_replay_set_record(bool on) { g_user_record = on; }

void tavun_replay_shutdown(unsigned milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (g_writing.load() > 0) {
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void tavun_replay_net_begin(orvex::System& machine, int frame, std::uint32_t start_hash, int side,
                            const std::string& p1_name, const std::string& p2_name) {
    if (!allowed_by_settings()) {
        std::fputs("repeticion: pelea en red sin grabar (SAVE REPLAYS apagado)\n", stderr);
        return;
    }
    if (NR.pending && !NR.ended) {
        NR.end = frame - 1;
        NR.ended = true;
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> buffer = take_buffer();
    bool saved = false;
    try {
        saved = !machine.in_exception_frame() && tavun_state_save_portable(machine, buffer);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        give_buffer(std::move(buffer));
        std::fputs("repeticion: no se pudo guardar el estado al empezar la pelea en red\n", stderr);
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "repeticion: estado al empezar la pelea en red en %.1f ms\n", ms);
    const std::uint8_t* ram = machine.memory.ram.get();
    TavunReplayFile file;
    file.meta = {{"kind", "net"},
                 {"date", now_text("%Y-%m-%d %H:%M:%S")},
                 {"p1", single_line(p1_name, "P1")},
                 {"p2", single_line(p2_name, "P2")},
                 {"team1", team_text(ram, 0)},
                 {"team2", team_text(ram, 1)},
                 {"side", std::to_string(side + 1)},
                 {"version", C.version}};
    file.net = true;
    file.begin_frame = std::uint64_t(std::int64_t(frame));
    file.state = std::move(buffer);
    if (NR.pending) give_buffer(std::move(NR.file.state));  // an open or unfinished older fight
    NR.file = std::move(file);
    NR.pending = true;
    NR.ended = false;
    NR.begin = NR.end = frame;
    NR.start_hash = start_hash;
}

void tavun_replay_net_end(int frame) {
    if (NR.pending && !NR.ended) {
        NR.end = frame;
        NR.ended = true;
    }
}

void tavun_replay_net_session_end(int frame) { tavun_replay_net_end(frame); }

bool tavun_replay_net_pending(int& begin, int& end) {
    if (!NR.pending || !NR.ended) return false;
    begin = NR.begin;
    end = NR.end;
    return true;
}

void tavun_replay_net_finish(const std::vector<std::uint32_t>& inputs, const std::vector<std::uint32_t>& hashes,
                             std::uint32_t start_hash) {
    if (!NR.pending) return;
    NR.pending = false;
    TavunReplayFile file = std::move(NR.file);
    NR.file = TavunReplayFile{};
    const char* discard = nullptr;
    if (start_hash && NR.start_hash && start_hash != NR.start_hash)
        discard = "repeticion en red descartada: el inicio de la pelea se corrigio despues\n";
    else if (!allowed_by_settings())
        discard = "repeticion en red descartada: SAVE REPLAYS se apago durante la pelea\n";
    if (discard || inputs.size() < kMinFrames) {
        if (discard) std::fputs(discard, stderr);
        give_buffer(std::move(file.state));
        return;
    }
    file.inputs = inputs;
    file.hashes = hashes;
    file.meta.emplace_back("frames", std::to_string(inputs.size()));
    write_async(std::move(file), now_text("%Y-%m-%d_%H-%M-%S_net.tur"));
}
