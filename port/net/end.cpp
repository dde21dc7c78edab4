// The session's log and files, the link watchdog, the goodbye notice, the end of the session
// and its closing report.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "port/net/driver.h"
#include "port/net/links.h"
#include "port/net/session.h"
#include "runtime/machine/system.h"

namespace tavun::net_session {

namespace {

std::FILE* g_netlog = nullptr;

std::string file_base() {
    return "logs/red/sesion-" + g_stamp + "-j" + std::to_string(N().player + 1);
}

std::string trace_path() {
    const Driver& n = N();
    if (n.replay_path.empty()) return file_base() + ".trace";
    const std::size_t dot = n.replay_path.rfind('.');
    return (dot == std::string::npos ? n.replay_path : n.replay_path.substr(0, dot)) + "-repeticion.trace";
}

// Frames 0..last of the input table that were advanced without rolling back.
std::int64_t last_confirmed() {
    const Driver& n = N();
    for (std::size_t i = n.confirmed.size(); i-- > 0;)
        if (n.confirmed[i]) return static_cast<std::int64_t>(i);
    return -1;
}

void grow(std::vector<std::uint32_t>& v, std::size_t frame, std::uint32_t fill) {
    if (v.size() <= frame) v.resize(frame + 4097, fill);
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

void open_log(const std::string& path) {
    close_log();
    g_netlog = std::fopen(path.c_str(), "w");
}

void close_log() {
    if (g_netlog) std::fclose(g_netlog);
    g_netlog = nullptr;
}

void netlog(const char* format, ...) {
    char line[768];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, stderr);
    if (g_netlog) {
        std::fputs(line, g_netlog);
        std::fflush(g_netlog);
    }
}

void fatal(const char* reason) {
    netlog("tavun red: ERROR %s\n", reason);
    std::fflush(stderr);
    std::exit(3);
}

bool no_checksum() {
    static const bool off = [] {
        const char* v = std::getenv("TAVUN_NET_NO_CHECKSUM");
        return v && *v;
    }();
    return off;
}

void update_link() {
    Driver& n = N();
    if (!n.running || n.peer_gone || n.last_datagram == 0) return;
    const double now = now_us();
    if (n.session && now - n.saved_at >= 250000.0) {
        roll_network_stats(n.session, static_cast<int>(1 - n.player), &n.saved_stats);
        n.saved_valid = true;
        n.saved_at = now;
    }
    // A pause of this side's own main thread is not silence of the peer.
    if (n.watchdog_at != 0 && now - n.watchdog_at > 200000.0 && n.last_datagram < now - 100000.0)
        n.last_datagram = now - 100000.0;
    n.watchdog_at = now;
    if (n.unstable) {
        if (now - n.last_datagram < 250000.0) {
            n.unstable = false;
            n.recovered_at = now;
            netlog("tavun red: conexion recuperada tras %.1f s sin datos\n", (now - n.unstable_since) / 1e6);
        }
    } else if (now - n.last_datagram > 1200000.0) {
        n.unstable = true;
        n.unstable_since = n.last_datagram;
        ++n.warnings;
        netlog("tavun red: conexion inestable: sin datos del rival desde hace %.1f s (cuadro %llu)\n",
               (now - n.last_datagram) / 1e6, static_cast<unsigned long long>(n.new_frames));
    }
}

void trace_put(orvex::System& machine, std::int64_t frame) {
    if (frame < 0 || no_checksum()) return;
    Driver& n = N();
    const auto f = static_cast<std::size_t>(frame);
    if (n.trace_hash.size() <= f) {
        n.trace_hash.resize(f + 4097, 0);
        n.trace_marks.resize(f + 4097, 0);
        n.trace_valid.resize(f + 4097, 0);
    }
    n.trace_hash[f] = ram_hash(machine.memory.ram.get(), frame, static_cast<std::uint32_t>(frame & 15));
    n.trace_marks[f] = static_cast<std::uint8_t>(n.marks);
    n.trace_valid[f] = 1;
}

void write_inputs(const char* reason) {
    const Driver& n = N();
    if (n.solo) return;
    const std::int64_t last = last_confirmed();
    if (last < 0) return;
    const std::size_t frames = static_cast<std::size_t>(last) + 1;
    const std::size_t tail = std::min<std::size_t>(frames, n.window + n.delay + 2);
    const std::size_t count = frames - tail;
    const std::string path = file_base() + ".inputs";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "# tavun entradas de la sesion %s (%s): jugador %d, retraso %u, rollback %u, base %llu, peer %s\n",
                 g_stamp.c_str(), reason, static_cast<int>(n.player + 1), n.delay, n.window,
                 static_cast<unsigned long long>(n.base_frame), n.peer.c_str());
    for (std::size_t i = 0; i < count; ++i)
        std::fprintf(f, "%zu %04x %04x\n", i, n.inputs[i] & 0xffff, n.inputs[i] >> 16);
    std::fclose(f);
    netlog("tavun red: entradas guardadas en %s (%zu cuadros)\n", path.c_str(), count);
}

void write_trace(const char* reason) {
    const Driver& n = N();
    std::size_t count = 0;
    for (std::size_t i = n.trace_valid.size(); i-- > 0;)
        if (n.trace_valid[i]) {
            count = i + 1;
            break;
        }
    if (count == 0) return;
    const std::string path = trace_path();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "# tavun rastro (%s): cuadro resumen marcas\n", reason);
    for (std::size_t i = 0; i < count; ++i)
        if (n.trace_valid[i]) std::fprintf(f, "%zu %08x %x\n", i, n.trace_hash[i], n.trace_marks[i]);
    std::fclose(f);
    netlog("tavun red: rastro guardado en %s (%zu cuadros)\n", path.c_str(), count);
}

void replay_finish(int start, int end) {
    if (!tavun_replay_net_finish) return;
    const Driver& n = N();
    std::vector<std::uint32_t> inputs, hashes;
    std::uint32_t start_hash = 0;
    if (start >= 0 && end >= start) {
        for (int f = start; f <= end; ++f) {
            const auto i = static_cast<std::size_t>(f);
            inputs.push_back(i < n.confirmed.size() && n.confirmed[i] ? n.inputs[i] : 0xffffffffu);
            hashes.push_back(i < n.trace_valid.size() && n.trace_valid[i] ? n.trace_hash[i] : 0);
        }
        const auto before = static_cast<std::size_t>(start - 1);
        if (start > 0 && before < n.trace_valid.size() && n.trace_valid[before]) start_hash = n.trace_hash[before];
    }
    tavun_replay_net_finish(inputs, hashes, start_hash);
}

void grow_inputs(std::size_t frame) {
    Driver& n = N();
    grow(n.inputs, frame, 0xffffffffu);
    if (n.confirmed.size() <= frame) n.confirmed.resize(frame + 4097, 0);
}

}  // namespace tavun::net_session

using namespace tavun::net_session;

void tavun_net_goodbye(std::int32_t kind) {
    Driver& n = N();
    if (!n.on || n.solo || n.goodbye_sent || !n.udp) return;
    n.goodbye_sent = true;
    send_control('B', kind == 1 ? 1 : 2, 3);
    netlog("tavun red: aviso de despedida enviado (%s)\n", kind == 1 ? "sale de la partida" : "cierra el juego");
}

void tavun_net_linger(int ms) {
    Driver& n = N();
    if (!n.on || n.solo || !n.session) return;
    const double until = now_us() + ms * 1000.0;
    while (now_us() < until) {
        roll_network_poll(n.session);
        sleep_ms(2);
    }
}

void tavun_net_finish() {
    Driver& n = N();
    if (!n.on || n.finished) return;
    n.finished = true;
    if (!n.peer_gone && !n.goodbye_sent && n.udp && !n.solo) tavun_net_goodbye(2);
    if (!n.solo && n.session) tavun_net_linger(1500);
    tavun_net_report();
    if (!n.solo) {
        const std::int64_t last = last_confirmed();
        if (tavun_replay_net_session_end) tavun_replay_net_session_end(static_cast<int>(last));
        int start = 0, end = 0;
        if (tavun_replay_net_pending && tavun_replay_net_pending(start, end)) replay_finish(start, end);
    }
    write_inputs("al terminar");
    write_trace("al terminar");
}

void tavun_net_run_end() {
    const Driver& n = N();
    const char* request = std::getenv("TAVUN_NET");
    if (n.frame_point_seen || !request || !*request) return;
    std::fprintf(stderr,
                 "tavun red: no empezo ninguna sesion: el juego nunca llego a su punto de cuadro (0x%08x), "
                 "asi que corrio solo y sin red\n",
                 kFrameEntry);
}

void tavun_net_report() {
    Driver& n = N();
    if (!n.on) return;
    using ull = unsigned long long;
    if (n.solo) {
        netlog("tavun red: modo solo, %llu cuadros tras el arranque (base %llu)\n", static_cast<ull>(n.new_frames),
               static_cast<ull>(n.base_frame));
        return;
    }
    if (!n.created) {
        netlog("tavun red: la sesion no llego a empezar\n");
        return;
    }
    RollRollbackStats rb{};
    roll_rollback_stats(n.session, &rb);
    RollNetworkStats net{};
    if (n.peer_gone && n.saved_valid) net = n.saved_stats;
    else roll_network_stats(n.session, static_cast<int>(1 - n.player), &net);
    const double s = n.running ? (now_us() - n.running_us) / 1e6 : 0.0;
    netlog("tavun red: %llu cuadros nuevos, %llu re-simulados en %llu rollbacks (promedio %.2f, max %u cuadros); "
           "esperas %llu (%.2f s); guardados %llu (fallidos %llu), cargas %llu (%.0f us)\n",
           static_cast<ull>(n.new_frames), static_cast<ull>(n.resim_frames), static_cast<ull>(rb.rollbacks),
           rb.avg_rollback_frames, rb.max_rollback_frames, static_cast<ull>(n.waits), n.wait_us / 1e6,
           static_cast<ull>(n.saves), static_cast<ull>(n.failed_saves), static_cast<ull>(n.loads),
           n.loads ? n.load_us / static_cast<double>(n.loads) : 0.0);
    netlog("tavun red: rollback: re-simular un cuadro %.2f ms, episodio promedio %.2f ms, peor %.2f ms\n",
           n.resim_frames ? n.episode_total_us / static_cast<double>(n.resim_frames) / 1000.0 : 0.0,
           n.episodes ? n.episode_total_us / static_cast<double>(n.episodes) / 1000.0 : 0.0,
           n.worst_episode_us / 1000.0);
    netlog("tavun red: ping promedio %.1f ms (ultimo %u, variacion %.1f), %.2f kB/s enviados, %.2f kB/s recibidos; "
           "adelanto promedio %.2f cuadros, cuadros alargados %llu\n",
           net.avg_ping, static_cast<unsigned>(net.last_ping), net.jitter,
           s > 0 ? static_cast<double>(n.bytes_sent) / 1024.0 / s : 0.0,
           s > 0 ? static_cast<double>(n.bytes_received) / 1024.0 / s : 0.0,
           n.fa_count ? n.fa_sum / static_cast<double>(n.fa_count) : 0.0, static_cast<ull>(n.stretched));
    static const char* const kLeave[] = {"", ", el rival se desconecto", ", el rival salio de la partida",
                                         ", el rival cerro el juego"};
    netlog("tavun red: enlace: %llu avisos de conexion inestable%s\n", static_cast<ull>(n.warnings),
           kLeave[n.leave_reason <= 3 ? n.leave_reason : 0]);
    netlog("tavun red: arranque: %s\n", n.state_loaded ? "desde el estado guardado (netplay.state)"
                                        : n.agreed ? "normal (no se pudo cargar el estado acordado)"
                                                   : "normal");
    netlog("tavun red: marcador final (solo peleas versus): P1 %u - %u P2\n", n.score[0], n.score[1]);
    netlog("tavun red: comprobacion de sincronia: %llu resumenes, %s\n", static_cast<ull>(n.checksums),
           n.desync ? "HUBO DESINCRONIZACION" : "sin diferencias");
    if (n.sim_on)
        netlog("tavun red: red simulada: %llu paquetes, %llu perdidos a proposito\n", static_cast<ull>(n.sim_packets),
               static_cast<ull>(n.sim_dropped));
}
