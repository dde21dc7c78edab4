// Netplay session set-up: the session string, the one-time set-up, the creation of the rollback
// session and the accessors the window, pacing and sound ask.
#include "port/net/session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "port/input/pad.h"
#include "port/net/driver.h"
#include "port/net/socket.h"
#include "port/net/udp.h"

namespace tavun::net_session {

namespace {
Driver* g_driver = new Driver;

std::string env_text(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void configure(const std::string& key, const std::string& value) {
    Driver& n = N();
    const int number = std::atoi(value.c_str());
    if (key == "port") n.port = number;
    else if (key == "peer") n.peer = value;
    else if (key == "player") n.player = number != 0 ? 1 : 0;
    else if (key == "delay") n.delay = static_cast<std::uint32_t>(std::clamp(number, 0, 10));
    else if (key == "window") n.window = static_cast<std::uint32_t>(std::clamp(number, 1, 12));
    else if (key == "timeout") n.timeout = number < 2 ? 1 : static_cast<std::uint32_t>(number);
    else if (key == "me") n.me = value.substr(0, 24);
    else if (key == "them") n.them = value.substr(0, 24);
    else if (key == "skey") n.skey = std::strtoull(value.c_str(), nullptr, 16);
    else if (key == "state") n.agreed = std::strtoull(value.c_str(), nullptr, 16);
    else if (key == "sfile") n.sfile = value;
    else if (key == "prefix") n.prefix = value != "0";
    else if (key == "test") n.test = true;
    else if (key == "solo") n.solo = true;
    else if (key == "replay") n.replay_path = value;
}

// Keeps the files of the 20 most recent earlier sessions in the log folder.
void prune_logs() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories("logs/red", ec);
    std::map<std::string, std::vector<fs::path>> groups;
    for (fs::directory_iterator it("logs/red", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() < 22 || name.compare(0, 7, "sesion-") != 0) continue;
        groups[name.substr(0, 22)].push_back(it->path());
    }
    while (groups.size() > 20) {
        for (const auto& p : groups.begin()->second) fs::remove(p, ec);
        groups.erase(groups.begin());
    }
}

void read_replay_file() {
    Driver& n = N();
    std::ifstream in(n.replay_path);
    if (!in) {
        netlog("tavun red: ERROR no se pudo abrir la repeticion %s\n", n.replay_path.c_str());
        return;
    }
    std::string line;
    std::uint64_t refused = 0;
    while (std::getline(in, line)) {
        if (line.size() > 255) line.resize(255);
        if (line.empty() || line[0] == '#') continue;
        unsigned long long frame = 0;
        unsigned p1 = 0, p2 = 0;
        if (std::sscanf(line.c_str(), "%llu %x %x", &frame, &p1, &p2) != 3) continue;
        if (frame > kReplayMaxFrame) {
            ++refused;
            continue;
        }
        if (n.replay_table.size() <= frame) n.replay_table.resize(frame + 1, 0xffffffffu);
        n.replay_table[frame] = (p2 << 16) | (p1 & 0xffff);
    }
    netlog("tavun red: repeticion de %s: %zu cuadros\n", n.replay_path.c_str(), n.replay_table.size());
    if (refused)
        netlog("tavun red: repeticion: %llu lineas con cuadro mayor que %llu ignoradas\n",
               static_cast<unsigned long long>(refused), static_cast<unsigned long long>(kReplayMaxFrame));
}

void copy_text(char* out, std::size_t size, const std::string& text) {
    std::snprintf(out, size, "%s", text.c_str());
}

}  // namespace

Driver& N() { return *g_driver; }
std::atomic<int> g_pending_delay{-1};
std::string g_stamp;

double now_us() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

void parse_kv(const std::string& text, const std::function<void(const std::string&, const std::string&)>& fn) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(pos, comma - pos);
        if (!item.empty()) {
            const std::size_t eq = item.find('=');
            if (eq == std::string::npos) fn(item, "");
            else fn(item.substr(0, eq), item.substr(eq + 1));
        }
        pos = comma + 1;
    }
}

std::uint32_t test_pattern(std::uint64_t q, std::uint32_t seed) {
    static constexpr std::uint16_t kDirections[9] = {0x0000, 0x0010, 0x0020, 0x0040, 0x0080,
                                                     0x0060, 0x00a0, 0x0050, 0x0090};
    static constexpr std::uint16_t kButtons[5] = {0x0004, 0x0002, 0x0001, 0x0400, 0x0200};
    std::uint32_t h = seed ^ static_cast<std::uint32_t>(q * 0x9E3779B1u);
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= h >> 12;
    std::uint32_t word = kDirections[h % 9];
    if ((h & 0x300) == 0) word |= kButtons[(h >> 10) % 5];
    return word;
}

std::uint32_t ram_hash(const std::uint8_t* ram, std::int64_t seed, std::uint32_t first_page) {
    std::uint64_t h = static_cast<std::uint64_t>(seed) ^ 0x9e3779b97f4a7c15ull;
    for (std::uint32_t p = first_page; p <= 4095; p += 16) {
        const std::uint8_t* page = ram + static_cast<std::size_t>(p) * 4096;
        for (int i = 0; i < 512; ++i) {
            std::uint64_t w;
            std::memcpy(&w, page + i * 8, 8);
            h = (h ^ w) * 0x100000001b3ull;
        }
        h ^= h >> 31;
    }
    const std::uint32_t fold = static_cast<std::uint32_t>(h >> 32) ^ static_cast<std::uint32_t>(h);
    return fold ? fold : 1;
}

bool open_udp() {
    Driver& n = N();
    if (n.udp) return true;
    if (n.port < 1 || n.port > 65535) return false;
    n.udp = tavun_udp_adapter(static_cast<std::uint16_t>(n.port));
    return n.udp != nullptr;
}

void init() {
    Driver& n = N();
    if (n.inited) return;
    n.inited = true;
    n.config = env_text("TAVUN_NET");
    if (n.config.empty()) return;
    n.on = true;
    g_tavun_net_inputs_on = true;
    parse_kv(n.config, configure);
    n.peer_delay = n.delay;
    n.booting = n.prefix;

    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    g_stamp = stamp;

    if (!n.solo) {
        prune_logs();
        open_log("logs/red/sesion-" + g_stamp + "-j" + std::to_string(n.player + 1) + ".log");
    }
    if (!n.replay_path.empty()) read_replay_file();
    if (n.solo)
        netlog("tavun red: modo solo (entradas en el punto de cuadro, retraso %u, sin red)%s%s\n", n.delay,
               n.prefix ? ", arranque hasta la seleccion" : "", n.test ? ", entradas de prueba" : "");
    else
        netlog("tavun red: configuracion: %s\n", n.config.c_str());
    const std::string saves = env_text("TAVUN_SAVE_DIR");
    const std::string flash = env_text("TAVUN_NET_FLASH");
    netlog("tavun red: partidas guardadas: carpeta %s, flash de consola %s\n",
           saves.empty() ? "(defecto)" : saves.c_str(), flash.empty() ? "(desconocida)" : flash.c_str());
    n.start_us = now_us();
}

void start_session() {
    Driver& n = N();
    const std::string sim = env_text("TAVUN_NET_SIM");
    if (!sim.empty()) sim_configure(sim);
    n.slots = n.window + 3;
    n.ring_frames.assign(n.slots, kNoFrame);
    if (!roll_create(&n.session, RollSessionGame) || !n.session) fatal("no se pudo crear la sesion");
    n.created = true;
    RollConfig config{};
    config.num_players = 2;
    config.max_spectators = 0;
    config.input_prediction_window = static_cast<std::uint8_t>(n.window);
    config.spectator_delay = 0;
    config.input_size = 2;
    config.state_size = 16;
    config.limited_saving = false;
    config.desync_detection = true;
    config.check_distance = 0;
    roll_start(n.session, &config);
    if (!open_udp()) fatal(tavun::net::port_busy_text(static_cast<std::uint16_t>(n.port)).c_str());
    n.wrap = RollNetAdapter{sim_send, sim_receive, sim_free};
    roll_net_adapter_set(n.session, &n.wrap);
    RollNetAddress peer{n.peer.data(), static_cast<std::uint32_t>(n.peer.size())};
    if (n.player == 0) {
        roll_add_actor(n.session, LocalPlayer, nullptr);
        roll_add_actor(n.session, RemotePlayer, &peer);
    } else {
        roll_add_actor(n.session, RemotePlayer, &peer);
        roll_add_actor(n.session, LocalPlayer, nullptr);
    }
    roll_set_local_delay(n.session, static_cast<int>(n.player), static_cast<std::uint8_t>(n.delay));
    roll_set_input_prediction_window(n.session, static_cast<std::uint8_t>(n.window));
    roll_set_disconnect_timeout(n.session, n.disconnect_ms);
    netlog("tavun red: jugador %d (%s), puerto %u, rival %s (%s), retraso %u, rollback hasta %u cuadros%s\n",
           static_cast<int>(n.player + 1), n.me.empty() ? "sin nombre" : n.me.c_str(), static_cast<unsigned>(n.port),
           n.them.empty() ? "sin nombre" : n.them.c_str(), n.peer.c_str(), n.delay, n.window, "");
    if (n.sim_on)
        netlog("tavun red: red simulada: %u ms (+0..%u), perdida %.1f%%\n", n.sim_latency, n.sim_jitter, n.sim_loss);
    n.created_us = now_us();
}

void reset_for_tests() {
    Driver& n = N();
    if (n.session) roll_destroy(&n.session);
    close_log();
    delete g_driver;
    g_driver = new Driver;
    g_pending_delay.store(-1);
    g_tavun_net_inputs_on = false;
    g_tavun_net_inputs[0] = g_tavun_net_inputs[1] = 0xffff;
}

}  // namespace tavun::net_session

using namespace tavun::net_session;

bool tavun_net_status(TavunNetStatus& s) {
    s = TavunNetStatus{};
    Driver& n = N();
    if (!n.inited || !n.on || n.solo) return false;
    const double now = now_us();
    s.on = 1;
    s.to_select = n.booting;
    s.started = n.running;
    s.waiting = n.running && now - n.last_wait_at < 300000.0;
    s.peer_gone = n.peer_gone;
    s.gone_reason = static_cast<std::int32_t>(n.leave_reason);
    s.reconnecting = n.unstable && !n.peer_gone;
    if (s.reconnecting) {
        const double left = n.disconnect_ms / 1000.0 - (now - n.last_datagram) / 1e6;
        s.reconnect_seconds = left > 0 ? static_cast<std::uint32_t>(left + 0.999) : 0;
    }
    s.restored = !n.unstable && now - n.recovered_at < 2500000.0;
    s.desync = n.desync;
    s.local_player = n.player + 1;
    s.local_delay = n.delay;
    s.window = n.window;
    s.last_rollback = static_cast<std::uint32_t>(n.last_episode);
    s.rival_delay = n.peer_delay;
    s.rollbacks = n.episodes;
    s.desync_frame = n.desync_frame;
    copy_text(s.peer, sizeof s.peer, n.peer);
    copy_text(s.local_name, sizeof s.local_name, n.me);
    copy_text(s.rival_name, sizeof s.rival_name, n.them);
    s.in_fight = !n.booting && n.running && n.last_sig != 0xffffffffu && (n.last_sig & 0xffff) == 0x303;
    if (n.last_sig != 0xffffffffu) {
        s.kind_p1 = (n.last_sig >> 16) & 15;
        s.kind_p2 = (n.last_sig >> 20) & 15;
    }
    s.score1 = n.score[0];
    s.score2 = n.score[1];
    if (n.session && n.running) {
        RollNetworkStats net{};
        roll_network_stats(n.session, static_cast<int>(1 - n.player), &net);
        RollRollbackStats rb{};
        roll_rollback_stats(n.session, &rb);
        s.ping_ms = static_cast<std::uint32_t>(net.avg_ping + 0.5);
        s.jitter_ms = static_cast<std::uint32_t>(net.jitter + 0.5);
        s.max_rollback = rb.max_rollback_frames;
        s.avg_rollback = rb.avg_rollback_frames;
        s.send_kib_per_s = net.kb_sent;
    }
    return true;
}


bool tavun_net_on() {
    init();
    return N().on;
}

void tavun_net_host_flags(std::uint32_t flags) { N().host_flags = flags; }

void tavun_net_set_host_wait(std::function<void()> wait) { N().host_wait = std::move(wait); }

std::int64_t tavun_net_take_pace_debt_ns() {
    const std::int64_t debt = N().pace_debt;
    N().pace_debt = 0;
    return debt;
}

bool tavun_net_fast_forward() { return N().on && N().booting; }

bool tavun_net_audio_muted() {
    const Driver& n = N();
    if (!n.on) return false;
    if (n.booting) return true;
    if (n.solo || n.peer_gone) return false;
    return !n.aligned || n.align_debt > 0;
}

bool tavun_net_resim() {
    const Driver& n = N();
    if (n.booting) return n.screen % 20 != 0;
    return n.resimulating;
}

std::uint32_t tavun_net_unconfirmed_tail() {
    const Driver& n = N();
    if (!n.on || n.solo) return 0;
    return n.window + n.delay + 2;
}

void tavun_net_set_local_delay(std::uint32_t frames) {
    g_pending_delay.exchange(static_cast<int>(std::min(frames, kMaxSessionDelay)));
}
