#include "port/net/lobby.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/env.h"
#include "port/net/http.h"
#include "port/net/endpoints.h"
#include "port/net/lobby_run.h"
#include "port/net/match.h"
#include "port/net/state_file.h"
#include "port/net/stun.h"

namespace tavun::net {

double now_s() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool LobbyRun::fail(const std::string& es, const std::string& en) {
    if (error) *error = es;
    error_ui(en);
    sock.close();
    return false;
}

void LobbyRun::compute_boot_state() {
    state_key = boot_state_key_of(exe, data, saves.bytes, saves.lengths[0]);
    TavunStateInfo info;
    std::string reason;
    if (tavun_state_file_read(state_path, state_key, info, nullptr, reason)) {
        my_state = info.agree_hash;
        say("", "estado de arranque %s: formato %u, %.1f MB, huella %016llx", state_path.c_str(),
            info.format, static_cast<double>(info.length) / 1048576.0,
            static_cast<unsigned long long>(my_state));
    } else {
        my_state = 0;
        say("", "estado de arranque %s: %s (se arranca normal y se guarda uno nuevo)",
            state_path.c_str(), reason.c_str());
    }
}

bool LobbyRun::write_net_saves() {
    std::error_code ec;
    std::filesystem::remove_all(net_saves_dir, ec);
    return write_saves(net_saves_dir, saves.bytes, saves.lengths);
}

bool LobbyRun::finish() {
    std::string s = "port=" + std::to_string(cfg.port) + ",peer=" + peer_text +
                    ",player=" + (cfg.host ? "0" : "1") + ",delay=" + std::to_string(delay) +
                    ",window=" + std::to_string(window) + ",prefix" + (test ? ",test" : "") +
                    ",me=" + my_name + ",them=" + their_name;
    if (state_key != 0) {
        char text[64];
        std::snprintf(text, sizeof text, ",skey=%016llx", static_cast<unsigned long long>(state_key));
        s += text;
        if (use_state) {
            std::snprintf(text, sizeof text, ",state=%016llx", static_cast<unsigned long long>(my_state));
            s += text;
        }
        s += ",sfile=" + state_path;
    }
    set_last_session(s);
    orvex::platform::env_set("TAVUN_NET", s);  // refused off the main thread: see the header
    say("READY. STARTING THE MATCH...", "listo en %.1f s: %s", elapsed(), s.c_str());
    sock.close();
    return true;
}

std::string reject_es(std::uint8_t reason) {
    switch (reason) {
    case 1: return "version de red distinta";
    case 2: return "el ejecutable (tavun_boot) no es el mismo en los dos PCs";
    case 3: return "los datos del juego (carpeta data o el payload) no son iguales";
    default: return "rechazado";
    }
}

std::string reject_en(std::uint8_t reason) {
    switch (reason) {
    case 1: return "DIFFERENT NETPLAY VERSION";
    case 2: return "THE GAME EXE (TAVUN_BOOT) IS NOT THE SAME ON BOTH PCS";
    case 3: return "THE GAME DATA IS NOT THE SAME ON BOTH PCS";
    default: return "REJECTED";
    }
}

namespace {

bool open_port(LobbyRun& run) {
    const std::string port = std::to_string(run.cfg.port);
    auto port_error = [&] {
        return run.fail(port_busy_text(run.cfg.port),
                        "COULD NOT OPEN UDP PORT " + port +
                            " (ANOTHER PROGRAM OR AN EARLIER GAME WINDOW IS USING IT: CLOSE THE "
                            "GAME AND OPEN IT AGAIN)");
    };
    if (run.sock.open(run.cfg.port)) return true;
    if (g_cancel) return port_error();
    say(fmt_ui("UDP PORT %u IS BUSY, RETRYING...", run.cfg.port),
        "el puerto UDP %u esta ocupado; reintentando...", run.cfg.port);
    for (int attempt = 2; attempt <= 16; ++attempt) {
        run.sock.close();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (attempt > 2 && g_cancel) return port_error();
        if (run.sock.open(run.cfg.port)) return true;
    }
    return port_error();
}

// Answers at most a burst of 16 discovery queries, then 8 a second.
class ReplyBudget {
public:
    bool take(double now) {
        tokens_ = std::min(16.0, tokens_ + (now - last_) * 8.0);
        last_ = now;
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

private:
    double tokens_ = 16.0;
    double last_ = now_s();
};

}  // namespace

bool run_host(LobbyRun& run) {
    std::string reason;
    if (!read_saves(run.saves_dir, run.saves, reason))
        return run.fail("no se pudieron leer las partidas guardadas: " + reason,
                        "COULD NOT READ THE SAVE DATA");
    run.compute_boot_state();
    run.window = run.cfg.window;
    run.test = run.cfg.test;
    run.delay = run.cfg.delay;
    say(fmt_ui("HOST: WAITING FOR PLAYER 2 ON PORT %u (UP TO %u S). INTERNET: %s", run.cfg.port,
               run.cfg.timeout, g_stun.verdict_ui.c_str()),
        "ANFITRION: esperando al invitado en el puerto %u (hasta %u s). Internet: %s",
        run.cfg.port, run.cfg.timeout, g_stun.verdict_log.c_str());

    HostRegistration registration;
    std::shared_ptr<HostReg> reg;
    // Leaving hosting by any path stops (and joins) the registration thread, which closes the
    // registration, and clears the internet text.
    struct RegStop {
        HostRegistration& registration;
        ~RegStop() {
            registration.stop();
            set_inet("");
        }
    } reg_stop{registration};
    if (!run.base.empty()) {
        std::string v6;
        std::string form = "name=" + tavun_http_escape(run.my_name) + "&ver=" + run.version_tag +
                           "&" + own_endpoints_form(run.sock, run.cfg.port, v6);
        std::fprintf(stderr, "tavun sala: internet: IPv6 %s\n", v6.empty() ? "no disponible" : v6.c_str());
        reg = std::make_shared<HostReg>();
        set_inet("INTERNET: GETTING A MATCH CODE...");
        registration.start(reg, run.base, form);
    }

    int state = 0;
    std::vector<Addr> guest_endpoints;
    std::uint32_t seen_generation = 0;
    PacketQueue queue;
    queue.reset(run.saves.packets);
    std::uint32_t ping_seq = 0;
    std::vector<double> rtts;
    unsigned heard = 0;
    double last_ping = -1e9, last_punch = -1e9, last_start = -1e9, last_heard = 0;
    double transfer_start = 0, state2_start = 0;
    bool automatic = false;
    ReplyBudget budget;
    std::vector<std::uint8_t> buf(2048);

    for (;;) {
        double t = now_s();
        if (state >= 1) {
            if (t - last_heard > 20.0) {
                if (heard < 2)
                    return run.fail("el invitado llego pero no recibe nuestras respuestas (revisa el "
                                    "firewall del invitado)",
                                    "PLAYER 2 ARRIVED BUT DOES NOT GET OUR REPLIES (CHECK PLAYER 2'S "
                                    "FIREWALL)");
                return run.fail("se perdio la conexion con el invitado durante la preparacion",
                                "LOST THE CONNECTION WITH PLAYER 2 WHILE PREPARING");
            }
            if (t - last_ping >= 0.1) {
                last_ping = t;
                run.sock.send(build_ping(++ping_seq, t * 1000.0));
            }
            if (state == 2 && t - last_start >= 0.1) {
                last_start = t;
                run.sock.send(build_start(static_cast<std::uint8_t>(run.delay), run.use_state));
                if (t - state2_start > 3.0) break;
            }
        } else {
            if (run.elapsed() > run.cfg.timeout)
                return run.fail("el invitado no se conecto a tiempo", "PLAYER 2 DID NOT CONNECT IN TIME");
            if (reg) {
                std::lock_guard<std::mutex> lock(reg->mutex);
                if (reg->generation != seen_generation) {
                    seen_generation = reg->generation;
                    guest_endpoints = reg->guest_endpoints;
                    std::string who = reg->guest_name.empty() ? "el invitado" : reg->guest_name;
                    say("", "internet: %s busca la partida; abriendo la conexion (%s)...",
                        who.c_str(), families_text(guest_endpoints).c_str());
                    set_inet("INTERNET: PLAYER 2 FOUND, CONNECTING...");
                }
            }
            if (!guest_endpoints.empty() && t - last_punch >= 0.1) {
                last_punch = t;
                Writer punch(Type::Punch);
                for (const Addr& a : guest_endpoints) run.sock.send_to(a, punch);
            }
        }
        for (int k = 0; k < 8 && !queue.empty(); ++k) {
            std::uint32_t index = queue.pop();
            std::size_t offset = std::size_t(index) * kPacketSize;
            std::size_t count = std::min<std::size_t>(kPacketSize, run.saves.packed.size() - offset);
            run.sock.send(build_chunk(index, run.saves.packed.data() + offset,
                                      static_cast<std::uint16_t>(count)));
        }
        Addr from;
        std::uint32_t n = run.sock.recv(buf.data(), static_cast<int>(buf.size()),
                                        queue.empty() ? 50 : 2, &from);
        if (n) {
            const std::uint8_t* d = buf.data();
            Type kind = static_cast<Type>(kind_of(d, n));
            t = now_s();
            if (kind == Type::Discover) {
                // Only neighbours get an answer, and only a few a second.
                if (state == 0 && is_local_sender(from) && budget.take(t)) {
                    DiscoverReply reply;
                    reply.exe = run.exe;
                    reply.data = run.data;
                    reply.port = run.cfg.port;
                    reply.name = run.cfg.name.empty() ? computer_name() : run.cfg.name;
                    run.sock.send_to(from, build_discover_reply(reply));
                }
            } else if (kind == Type::Hello) {
                Hello hello;
                bool from_guest = run.sock.has_peer && same_addr(from, run.sock.peer);
                if (read_hello(d, n, hello) && (from_guest || !run.sock.has_peer)) {
                    last_heard = t;
                    ++heard;
                    if (state == 0) {
                        run.sock.peer = from;
                        run.sock.has_peer = true;
                        run.peer_text = addr_text(from);
                        run.their_name = hello.name;
                        std::fprintf(stderr, "tavun sala: invitado desde %s\n", run.peer_text.c_str());
                        bool inet = !guest_endpoints.empty();
                        const char* who = run.their_name.empty() ? "?" : run.their_name.c_str();
                        say(fmt_ui("PLAYER 2 %s CONNECTED%s", who, inet ? " OVER THE INTERNET" : ""),
                            "invitado %s conectado%s", who,
                            !inet ? "" : from.family() == AF_INET6 ? " por internet (IPv6)"
                                                                   : " por internet (IPv4)");
                        if (inet) set_inet("");
                    }
                    std::uint8_t why = hello.version != kProtocolVersion ? 1
                                       : hello.exe != run.exe           ? 2
                                       : hello.data != run.data         ? 3
                                                                        : 0;
                    if (why) {
                        run.sock.send(build_reject(why));
                        return run.fail("el invitado no coincide: " + reject_es(why),
                                        "PLAYER 2 DOES NOT MATCH: " + reject_en(why));
                    }
                    Accept accept;
                    accept.exe = run.exe;
                    accept.data = run.data;
                    accept.window = static_cast<std::uint8_t>(run.window);
                    accept.test = run.test;
                    accept.lengths[0] = run.saves.lengths[0];
                    accept.lengths[1] = run.saves.lengths[1];
                    accept.packed_size = static_cast<std::uint32_t>(run.saves.packed.size());
                    accept.packets = run.saves.packets;
                    accept.name = run.my_name;
                    run.sock.send(build_accept(accept));
                    if (state == 0) {
                        say("SENDING THE SAVE DATA...",
                            "enviando partidas guardadas (%zu bytes, %zu comprimidas, %u paquetes)...",
                            run.saves.bytes.size(), run.saves.packed.size(), run.saves.packets);
                        queue.push_all();
                        transfer_start = t;
                        state = 1;
                    }
                }
            } else if (kind != Type::Punch && run.sock.has_peer && same_addr(from, run.sock.peer)) {
                last_heard = t;
                ++heard;
                if (kind == Type::Pong && state >= 1 && n >= 17) {
                    std::uint32_t seq;
                    double sent;
                    read_ping(d, n, seq, sent);
                    double now_ms = t * 1000.0;
                    if (sent <= now_ms && now_ms - sent < 5000.0) rtts.push_back(now_ms - sent);
                } else if (kind == Type::Missing && state == 1) {
                    for (std::uint32_t index : read_missing(d, n)) queue.push(index);
                } else if (kind == Type::Received && state == 1 &&
                           (rtts.size() >= 5 || t - transfer_start >= 5.0)) {
                    std::uint64_t theirs = 0;
                    run.use_state = read_received(d, n, theirs) && run.my_state != 0 &&
                                    theirs == run.my_state;
                    say("", "%s", run.use_state
                                      ? "los dos PCs tienen el mismo estado de arranque: se salta el arranque"
                                      : "estado de arranque distinto o ausente en un PC: arranque normal");
                    double ping = 0;
                    if (!rtts.empty()) {
                        std::vector<double> sorted = rtts;
                        std::sort(sorted.begin(), sorted.end());
                        ping = sorted[sorted.size() / 2];
                    }
                    automatic = run.cfg.auto_delay;
                    run.delay = automatic ? static_cast<std::uint32_t>(tavun_net_suggest_delay(ping))
                                          : run.cfg.delay;
                    say(fmt_ui("SAVE DATA SENT. PING %.0f MS, DELAY %u. STARTING...", ping, run.delay),
                        "partidas guardadas entregadas en %.1f s; ping %.0f ms, retraso %u%s; empezando",
                        t - transfer_start, ping, run.delay, automatic ? " (automatico)" : "");
                    state2_start = t;
                    last_start = t;
                    run.sock.send(build_start(static_cast<std::uint8_t>(run.delay), run.use_state));
                    state = 2;
                } else if (kind == Type::StartAck && state == 2) {
                    break;
                }
            }
        }
        if (g_cancel) return run.fail("cancelado", "CANCELLED");
    }
    registration.stop();
    if (!run.write_net_saves())
        return run.fail("no se pudo copiar las partidas guardadas a " + run.net_saves_dir,
                        "COULD NOT COPY THE SAVE DATA TO " + run.net_saves_dir);
    return run.finish();
}

}  // namespace tavun::net

using namespace tavun::net;

bool tavun_net_lobby(const std::string& saves_dir, const std::string& net_saves_dir,
                     std::string& error) {
    LobbyRun run;
    run.saves_dir = saves_dir;
    run.net_saves_dir = net_saves_dir;
    run.error = &error;
    auto request = orvex::platform::env_get("TAVUN_NET");
    parse(request ? request->c_str() : "", run.cfg);
    run.start = now_s();
    g_cancel = false;
    error_ui("");

    say("CHECKING THE GAME FILES...", "calculando la huella del ejecutable y de los datos...");
    run.exe = exe_hash();
    run.data = data_hash();
    say("", "ejecutable %016llx, datos %016llx (%.1f s)", static_cast<unsigned long long>(run.exe),
        static_cast<unsigned long long>(run.data), run.elapsed());
    if (!open_port(run)) return false;
    stun_probe(run.sock);

    run.base = match_server_base();
    char tag[64];
    std::snprintf(tag, sizeof tag, "t%u-%016llx-%016llx", unsigned(kProtocolVersion),
                  static_cast<unsigned long long>(run.exe), static_cast<unsigned long long>(run.data));
    run.version_tag = tag;
    run.my_name = run.cfg.name.empty() ? clean_name(computer_name()) : run.cfg.name;
    run.state_path = (std::filesystem::path(saves_dir) / "netplay.state").generic_string();
    std::replace(run.state_path.begin(), run.state_path.end(), '\\', '/');
    return run.cfg.host ? run_host(run) : run_guest(run);
}
