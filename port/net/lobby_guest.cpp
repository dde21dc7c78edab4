#include <arpa/inet.h>

#include "port/net/http.h"
#include "port/net/codes.h"
#include "port/net/endpoints.h"
#include "port/net/lobby_run.h"
#include "port/net/match.h"

namespace tavun::net {

namespace {

// The server's word as it may appear in a log line: printable ASCII, at most 64 characters.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= 0x20 && c < 0x7f && out.size() < 64) out += c;
    return out;
}

bool in_list(const std::vector<Addr>& list, const Addr& a) {
    for (const Addr& b : list)
        if (same_addr(a, b)) return true;
    return false;
}

// Asks the match server for the host behind a code; fills the host's endpoints.
bool join_by_code(LobbyRun& run, const std::string& typed, std::vector<Addr>& host_endpoints) {
    std::string code;
    if (!normalize_code(typed, code))
        return run.fail("el codigo de partida tiene 6 letras y numeros (sin 0, O, 1 ni I)",
                        "THE MATCH CODE HAS 6 LETTERS AND NUMBERS (NO 0, O, 1 OR I)");
    if (run.base.empty())
        return run.fail("el servidor de partidas esta desactivado (TAVUN_MATCH_SERVER=off)",
                        "THE MATCH SERVER IS TURNED OFF (TAVUN_MATCH_SERVER=OFF)");
    std::string shown = pretty_code(code);
    say(fmt_ui("GUEST: LOOKING FOR MATCH %s ON THE SERVER...", shown.c_str()),
        "INVITADO: buscando la partida %s en el servidor...", shown.c_str());
    std::string v6;
    std::string body = "code=" + code + "&name=" + tavun_http_escape(run.my_name) + "&ver=" +
                       run.version_tag + "&" + own_endpoints_form(run.sock, run.cfg.port, v6);
    std::fprintf(stderr, "tavun sala: internet: IPv6 %s\n", v6.empty() ? "no disponible" : v6.c_str());
    TavunHttpResult r;
    if (!tavun_http("POST", run.base + "/v1/join", body, r, 5000))
        return run.fail("no se pudo contactar al servidor de partidas (" + r.error + ")",
                        "COULD NOT REACH THE MATCH SERVER (CHECK THIS PC'S INTERNET CONNECTION)");
    if (r.status != 200) {
        std::string e = reply_get(r.body, "error");
        if (e == "not_found")
            return run.fail("no hay ninguna partida esperando con el codigo " + shown +
                                " (revisa el codigo; vence si el anfitrion cancela)",
                            "NO MATCH IS WAITING WITH CODE " + shown +
                                " (CHECK THE CODE; IT ENDS IF THE HOST CANCELS)");
        if (e == "version")
            return run.fail("el anfitrion tiene otra version del juego (EXE o datos distintos)",
                            "THE HOST HAS ANOTHER VERSION OF THE GAME (DIFFERENT EXE OR DATA)");
        if (e == "busy")
            return run.fail("esa partida ya tiene un invitado", "THAT MATCH ALREADY HAS A PLAYER 2");
        return run.fail("el servidor de partidas respondio " + std::to_string(r.status) + " " +
                            printable(e),
                        "THE MATCH SERVER ANSWERED " + std::to_string(r.status));
    }
    run.their_name = clean_name(reply_get(r.body, "name"));
    host_endpoints = reply_endpoints(r.body);
    if (host_endpoints.empty())
        return run.fail("el anfitrion no publico ninguna direccion", "THE HOST DID NOT PUBLISH ANY ADDRESS");
    std::string families = families_text(host_endpoints);
    std::fprintf(stderr, "tavun sala: internet: anfitrion con %zu direcciones (%s)\n",
                 host_endpoints.size(), families.c_str());
    for (const Addr& a : host_endpoints) std::fprintf(stderr, "tavun sala:   %s\n", addr_text(a).c_str());
    const char* who = run.their_name.empty() ? "?" : run.their_name.c_str();
    say(fmt_ui("HOST %s FOUND, CONNECTING...", who), "anfitrion %s encontrado; abriendo la conexion (%s)...",
        who, families.c_str());
    run.peer_text = "internet";
    return true;
}

}  // namespace

bool run_guest(LobbyRun& run) {
    run.delay = run.cfg.delay;
    run.window = run.cfg.window;
    run.test = run.cfg.test;
    const std::string& join = run.cfg.join;
    bool internet = join.rfind("code:", 0) == 0;
    std::vector<Addr> host_endpoints;
    if (internet) {
        if (!join_by_code(run, join.substr(5), host_endpoints)) return false;
    } else {
        sockaddr_in resolved{};
        if (!resolve(join, resolved))
            return run.fail("no se reconoce la direccion " + join, "UNKNOWN ADDRESS " + join);
        run.sock.peer = addr_from(resolved);
        run.sock.has_peer = true;
        run.peer_text = addr_text(run.sock.peer);
        say(fmt_ui("GUEST: CONNECTING TO %s...", run.peer_text.c_str()),
            "INVITADO: conectando con %s ...", run.peer_text.c_str());
    }

    bool accepted = false, unpacked = false, received_sent = false;
    double last_hello = -1e9, last_tick = -1e9, last_heard = 0;
    PacketReceiver rx;
    std::uint64_t expected = 0;
    std::vector<std::uint8_t> buf(2048);

    auto unpack_saves = [&]() {
        if (unpacked) return true;
        if (!unpack(rx.buffer(), run.saves.bytes, expected)) return false;
        unpacked = true;
        run.compute_boot_state();
        return true;
    };
    auto damaged = [&] {
        return run.fail("las partidas guardadas llegaron danadas", "THE SAVE DATA ARRIVED DAMAGED");
    };

    for (;;) {
        double t = now_s();
        if (!accepted && run.elapsed() > run.cfg.timeout)
            return run.fail("el anfitrion no responde en " + run.peer_text,
                            "THE HOST DOES NOT ANSWER AT " + run.peer_text);
        if (internet && !run.sock.has_peer && run.elapsed() > 25.0)
            return run.fail("no se pudo abrir una conexion directa con el anfitrion por internet (los "
                            "routers de los dos lados la bloquean)",
                            "COULD NOT OPEN A DIRECT INTERNET CONNECTION WITH THE HOST (THE ROUTERS ON "
                            "BOTH SIDES BLOCK IT)");
        if (accepted) {
            if (t - last_heard > 20.0) {
                if (rx.stored() == 0)
                    return run.fail("el anfitrion acepto pero no llego ninguna partida guardada "
                                    "(paquetes perdidos en la red)",
                                    "THE HOST ACCEPTED BUT NO SAVE DATA ARRIVED (PACKETS LOST ON THE "
                                    "NETWORK)");
                return run.fail("se perdio la conexion con el anfitrion durante la preparacion",
                                "LOST THE CONNECTION WITH THE HOST WHILE PREPARING");
            }
            if (t - last_tick >= 0.15) {
                last_tick = t;
                if (!rx.complete()) {
                    run.sock.send(build_missing(rx.missing(kMaxMissing)));
                } else {
                    if (!unpack_saves()) return damaged();
                    run.sock.send(build_received(run.my_state));
                    received_sent = true;
                }
            }
        } else if (t - last_hello >= (run.sock.has_peer ? 0.3 : 0.1)) {
            last_hello = t;
            Hello hello;
            hello.exe = run.exe;
            hello.data = run.data;
            hello.delay = static_cast<std::uint8_t>(run.cfg.delay);
            hello.name = run.my_name;
            Writer w = build_hello(hello);
            if (run.sock.has_peer) {
                run.sock.send(w);
            } else {
                for (const Addr& a : host_endpoints) run.sock.send_to(a, w);
            }
        }

        Addr from;
        std::uint32_t n = run.sock.recv(buf.data(), static_cast<int>(buf.size()), 30, &from);
        if (n) {
            const std::uint8_t* d = buf.data();
            Type kind = static_cast<Type>(kind_of(d, n));
            t = now_s();
            if (!run.sock.has_peer) {
                // Only one of the addresses the host published can open the connection.
                bool opener = kind == Type::Accept || kind == Type::Reject || kind == Type::Ping ||
                              kind == Type::Punch;
                if (opener && in_list(host_endpoints, from)) {
                    run.sock.peer = from;
                    run.sock.has_peer = true;
                    run.peer_text = addr_text(from);
                    std::fprintf(stderr, "tavun sala: internet: conexion abierta con %s (%.1f s)\n",
                                 run.peer_text.c_str(), run.elapsed());
                    bool v6 = from.family() == AF_INET6;
                    say(fmt_ui("CONNECTED OVER THE INTERNET (%s). PREPARING THE MATCH...", v6 ? "IPV6" : "IPV4"),
                        "conexion abierta por internet (%s); preparando la partida...", v6 ? "IPv6" : "IPv4");
                    last_hello = -1e9;
                }
            } else if (same_addr(from, run.sock.peer)) {
                if (kind == Type::Ping) {
                    run.sock.send(build_pong(d, n));
                } else if (kind == Type::Reject) {
                    std::uint8_t why = read_reject(d, n);
                    return run.fail("el anfitrion rechazo la conexion: " + reject_es(why),
                                    "THE HOST REJECTED THE CONNECTION: " + reject_en(why));
                } else if (kind == Type::Accept && !accepted) {
                    Accept a;
                    bool valid = read_accept(d, n, a) && a.packets == packet_count(a.packed_size) &&
                                 a.exe == run.exe && a.data == run.data &&
                                 plan_is_sane(a.lengths, a.packed_size, a.packets);
                    if (!valid)
                        return run.fail("mensaje del anfitrion no valido", "INVALID MESSAGE FROM THE HOST");
                    run.window = a.window;
                    run.test = a.test;
                    run.their_name = a.name;
                    run.saves.lengths[0] = a.lengths[0];
                    run.saves.lengths[1] = a.lengths[1];
                    expected = std::uint64_t(a.lengths[0]) + a.lengths[1];
                    rx.reset(a.packed_size, a.packets);
                    last_heard = t;
                    accepted = true;
                    const char* who = run.their_name.empty() ? "?" : run.their_name.c_str();
                    say(fmt_ui("HOST %s ACCEPTED. RECEIVING THE SAVE DATA...", who),
                        "anfitrion %s acepto: rollback hasta %u cuadros%s; recibiendo partidas guardadas "
                        "(%zu bytes, %u paquetes)...",
                        who, unsigned(a.window), a.test ? ", entradas de prueba" : "",
                        static_cast<std::size_t>(expected), a.packets);
                } else if (kind == Type::Chunk && accepted) {
                    std::uint32_t index;
                    const std::uint8_t* bytes;
                    std::uint16_t count;
                    if (read_chunk(d, n, index, bytes, count)) rx.store(index, bytes, count);
                    last_heard = t;
                } else if (kind == Type::Start && accepted && (rx.complete() || received_sent)) {
                    StartFields f = read_start(d, n);
                    run.delay = f.has_delay && f.delay <= 10 ? f.delay : run.cfg.delay;
                    run.use_state = f.has_flag && f.flag && run.my_state != 0;
                    say(fmt_ui("HOST CHOSE DELAY %u. STARTING...", run.delay), "el anfitrion eligio retraso %u%s",
                        run.delay, run.use_state ? "; se usa el estado de arranque" : "");
                    Writer ack(Type::StartAck);
                    run.sock.send(ack);
                    double linger = now_s();
                    while (now_s() - linger < 0.4) {
                        Addr other;
                        std::uint32_t m = run.sock.recv(buf.data(), static_cast<int>(buf.size()), 20, &other);
                        if (m && same_addr(other, run.sock.peer) && kind_of(buf.data(), m) == std::uint8_t(Type::Start))
                            run.sock.send(ack);
                    }
                    if (!unpack_saves()) return damaged();
                    if (!run.write_net_saves())
                        return run.fail("no se pudo escribir las partidas guardadas en " + run.net_saves_dir,
                                        "COULD NOT WRITE THE SAVE DATA TO " + run.net_saves_dir);
                    return run.finish();
                }
            }
        }
        if (g_cancel) return run.fail("cancelado", "CANCELLED");
    }
}

}  // namespace tavun::net
