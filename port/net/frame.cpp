// The netplay frame driver: called once per guest frame at the entry of the frame routine, it
// decides what the guest's next frame is. Boot prefix: auto-join presses and a fast boot to the
// character selection. Solo mode: local inputs through a delay line. Networked session: the
// rollback library's events, machine states in the state ring, both players' buttons into the
// shared input pair, and pacing that keeps the two machines in time.
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "devices/mixer.h"
#include "port/input/pad.h"
#include "port/net/state_file.h"
#include "port/state/agree.h"
#include "port/frame/idle_services.h"
#include "port/net/driver.h"
#include "port/net/links.h"
#include "port/net/session.h"
#include "port/state/ring.h"
#include "port/state/snapshot.h"
#include "runtime/ctx.h"
#include "runtime/machine/system.h"

namespace tavun::net_session {
namespace {

using ull = unsigned long long;

// Buttons the game reads as service and test: never pressed by either player in a session.
constexpr std::uint16_t kPlayMask = 0xCFFF;
constexpr std::uint32_t kCreditSource = 0x8c38c542;
constexpr std::uint32_t kCredits = 0x8c369660;
constexpr std::uint32_t kJoinByte = 0x8c38c5c7;

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void host_wait_or_sleep(int ms) {
    Driver& n = N();
    const double now = now_us();
    if (n.host_wait && now - n.host_wait_last > 15000.0) {
        n.host_wait_last = now;
        n.host_wait();
    } else {
        sleep_ms(ms);
    }
}

std::uint32_t own_pattern(std::uint64_t frame, std::uint32_t player) {
    return player == 0 ? test_pattern(frame / 5, 0x85EBCA6Bu) : test_pattern(frame / 7, 0x9E3779B9u);
}

void hash_record_timed(orvex::sh4::Ctx& ctx, std::int64_t frame) {
    Driver& n = N();
    const double t0 = now_us();
    tavun_hash_record(ctx, frame);
    if (n.in_episode) n.episode_start += now_us() - t0;
}

void host_store16(orvex::System& m, std::uint32_t addr, std::uint16_t v) {
    orvex::Memory::StorePcScope scope(m.memory, 0);
    m.memory.write16(addr, v);
}

void host_store8(orvex::System& m, std::uint32_t addr, std::uint8_t v) {
    orvex::Memory::StorePcScope scope(m.memory, 0);
    m.memory.write8(addr, v);
}

void set_credits(orvex::System& m) {
    Driver& n = N();
    const std::uint16_t coins = m.memory.read16(kCreditSource);
    const std::uint16_t credits = m.memory.read16(kCreditSource + 2);
    std::uint32_t per_credit = credits ? coins / credits : 1;
    if (per_credit < 1) per_credit = 1;
    for (std::uint32_t base : {kCreditSource, kCredits}) {
        host_store16(m, base, static_cast<std::uint16_t>(2 * per_credit));
        host_store16(m, base + 2, 2);
        host_store8(m, base + 4, 1);
    }
    host_store8(m, kJoinByte, 2);
    netlog("tavun red: arranque, pantalla %llu: creditos fijados en 2 (habia %u, %u monedas por credito)\n",
           static_cast<ull>(n.screen), static_cast<unsigned>(credits), per_credit);
}

void try_boot_state(orvex::System& m) {
    Driver& n = N();
    n.state_tried = true;
    const double t0 = now_us();
    TavunStateInfo info;
    std::vector<std::uint8_t> data;
    std::string reason;
    bool ok = tavun_state_file_read(n.sfile, n.skey, info, &data, reason);
    if (ok && info.agree_hash != n.agreed) {
        ok = false;
        reason = "la huella cambio desde la sala";
    }
    if (ok) {
        try {
            tavun_state_load_portable(m, data);
        } catch (const std::exception& e) {
            ok = false;
            reason = e.what();
        }
    }
    if (!ok) {
        netlog("tavun red: ERROR estado de arranque %s: %s; se arranca normal (el otro PC lo cargo: puede haber "
               "desincronizacion)\n",
               n.sfile.c_str(), reason.c_str());
        return;
    }
    n.state_loaded = true;
    n.booting = false;
    n.game_frame = n.base_frame = info.frame;
    netlog("tavun red: estado de arranque %s cargado: formato %u, clave %016llx, cuadro %llu, %.1f MB, huella %016llx "
           "(%.0f ms en vez del arranque)\n",
           n.sfile.c_str(), info.format, static_cast<ull>(info.key), static_cast<ull>(info.frame),
           static_cast<double>(data.size()) / 1048576.0, static_cast<ull>(info.agree_hash), (now_us() - t0) / 1000.0);
    n.after_load = true;
    tavun_state_resume(m, kFrameEntry);
}

void save_boot_state(orvex::System& m) {
    Driver& n = N();
    const double t0 = now_us();
    std::vector<std::uint8_t> snap;
    if (!tavun_state_save_portable(m, snap)) {
        netlog("tavun red: estado de arranque: no se pudo tomar (punto no seguro)\n");
        return;
    }
    const std::uint64_t hash = tavun_state_agree_hash(snap);
    std::uint64_t content = 0;
    const bool saved = tavun_state_file_write(n.sfile, n.skey, n.base_frame, snap, hash, content);
    netlog("tavun red: estado de arranque %s %s: formato %u, clave %016llx, cuadro %llu, %.1f MB, huella %016llx "
           "(%.0f ms)\n",
           n.sfile.c_str(), saved ? "guardado" : "NO se pudo guardar", 9u, static_cast<ull>(n.skey),
           static_cast<ull>(n.base_frame), static_cast<double>(snap.size()) / 1048576.0, static_cast<ull>(hash),
           (now_us() - t0) / 1000.0);
    netlog("tavun red: estado de arranque, secciones: %s\n", tavun_state_section_hashes(snap).c_str());
}

void keepalive_tick() {
    Driver& n = N();
    if (n.solo || !open_udp()) return;
    const double now = now_us();
    if (now - n.keepalive_at < 500000.0) return;
    n.keepalive_at = now;
    send_control('K', 0, 1);
    int count = 0;
    RollNetResult** list = n.udp->receive_data(&count);
    for (int i = 0; list && i < count; ++i) {
        n.udp->free_data(list[i]->addr.data);
        n.udp->free_data(list[i]->data);
        n.udp->free_data(list[i]);
    }
}

// The boot prefix; true when the frame is a prefix frame (the caller ends it).
bool boot_prefix_step(orvex::System& m) {
    Driver& n = N();
    keepalive_tick();
    n.screen = m.spg.frames();
    if (n.screen >= 600 && !n.credits_set) {
        n.credits_set = true;
        set_credits(m);
    }
    std::uint16_t presses[2] = {0xffff, 0xffff};
    char message[160] = {};
    bool ready = false;
    if (tavun_autojoin_step)
        ready = tavun_autojoin_step(m.memory.ram.get(), n.screen, presses, message, sizeof message);
    if (message[0]) netlog("tavun red: arranque, pantalla %llu: %s\n", static_cast<ull>(n.screen), message);
    n.ready_count = ready ? n.ready_count + 1 : 0;
    if (n.ready_count < 30 && n.screen <= 7200) {
        g_tavun_net_inputs[0] = presses[0];
        g_tavun_net_inputs[1] = presses[1];
        return true;
    }
    n.booting = false;
    n.base_frame = n.game_frame;
    const bool reached = n.screen <= 7200;
    netlog("tavun red: %s en el cuadro %llu (pantalla %llu), %.1f s de arranque\n",
           reached ? "seleccion de personajes alcanzada" : "SIN llegar a la seleccion (se empieza igual)",
           static_cast<ull>(n.game_frame), static_cast<ull>(n.screen), (now_us() - n.start_us) / 1e6);
    if (reached && !n.solo && n.skey && !n.sfile.empty()) save_boot_state(m);
    return false;
}

void solo_step() {
    Driver& n = N();
    std::uint16_t out[2] = {0xffff, 0xffff};
    if (n.replay_table.empty()) {
        const std::uint16_t words[2] = {
            static_cast<std::uint16_t>(n.test ? ~test_pattern(n.game_frame / 5, 0x85EBCA6Bu)
                                              : (tavun_net_local_buttons() | 0x3000)),
            static_cast<std::uint16_t>(n.test ? ~test_pattern(n.game_frame / 7, 0x9E3779B9u) : 0xffff)};
        for (int p = 0; p < 2; ++p) {
            n.line[p].push_back(words[p]);
            if (n.line[p].size() > n.delay) {
                out[p] = n.line[p].front();
                n.line[p].pop_front();
            }
        }
        g_tavun_net_inputs[0] = out[0];
        g_tavun_net_inputs[1] = out[1];
    }
    ++n.new_frames;
}

void solo_replay_step(orvex::System& m) {
    Driver& n = N();
    const std::int64_t i = static_cast<std::int64_t>(n.game_frame) - static_cast<std::int64_t>(n.base_frame);
    if (i > 0) trace_put(m, i - 1);
    const std::uint32_t pair =
        i >= 0 && static_cast<std::size_t>(i) < n.replay_table.size() ? n.replay_table[static_cast<std::size_t>(i)]
                                                                       : 0xffffffffu;
    g_tavun_net_inputs[0] = static_cast<std::uint16_t>(pair);
    g_tavun_net_inputs[1] = static_cast<std::uint16_t>(pair >> 16);
    ++n.new_frames;
}

void handle_session_events() {
    Driver& n = N();
    int count = 0;
    RollSessionEvent** events = roll_session_events(n.session, &count);
    for (int i = 0; events && i < count; ++i) {
        const RollSessionEvent& e = *events[i];
        switch (e.type) {
        case PlayerConnected: netlog("tavun red: jugador %d conectado\n", e.data.connected.handle + 1); break;
        case PlayerDisconnected:
            netlog("tavun red: jugador %d desconectado (cuadro %llu)\n", e.data.disconnected.handle + 1,
                   static_cast<ull>(n.new_frames));
            if (e.data.disconnected.handle != static_cast<int>(n.player)) {
                if (!n.peer_gone && n.leave_reason == 0) n.leave_reason = 1;
                n.peer_gone = true;
                n.unstable = false;
            }
            break;
        case SessionStarted:
            n.running = true;
            n.running_us = n.last_datagram = now_us();
            netlog("tavun red: sesion iniciada tras %.1f s de espera\n", (now_us() - n.created_us) / 1e6);
            break;
        case DesyncDetected:
            if (!n.desync) {
                netlog("tavun red: DESINCRONIZACION en el cuadro %d (resumen local %08x, rival %08x)\n",
                       e.data.desync.frame, e.data.desync.local_checksum, e.data.desync.remote_checksum);
                write_inputs("al detectar la desincronizacion");
                write_trace("al detectar la desincronizacion");
            }
            n.desync = true;
            n.desync_frame = static_cast<std::uint64_t>(e.data.desync.frame);
            ++n.desync_count;
            break;
        default: break;
        }
    }
}

void apply_pending_delay() {
    Driver& n = N();
    const int want = g_pending_delay.exchange(-1);
    if (want < 0 || static_cast<std::uint32_t>(want) == n.delay) return;
    roll_set_local_delay(n.session, static_cast<int>(n.player), static_cast<std::uint8_t>(want));
    netlog("tavun red: cuadro %llu: retraso propio %u -> %d\n", static_cast<ull>(n.new_frames), n.delay, want);
    n.delay = static_cast<std::uint32_t>(want);
    if (n.udp && !n.solo) send_control('D', static_cast<std::uint8_t>(want), 3);
}

void wait_for_peer() {
    Driver& n = N();
    const double t0 = now_us();
    update_link();
    ++n.waits;
    n.frame_flags |= 1;
    n.last_wait_at = t0;
    if (!n.running && t0 - n.created_us > n.timeout * 1e6) fatal("el rival no se conecto a tiempo");
    host_wait_or_sleep(1);
    const double took = now_us() - t0;
    n.wait_us += took;
    if (n.in_episode) n.episode_start += took;
}

void save_event(orvex::System& m, RollGameEvent& e) {
    Driver& n = N();
    const std::int32_t f = e.data.save.frame;
    const std::uint32_t slot = static_cast<std::uint32_t>((static_cast<std::int64_t>(f) + 1) % n.slots);
    if (tavun_ring_save(m, slot, n.slots)) {
        n.ring_frames[slot] = f;
    } else {
        n.ring_frames[slot] = kNoFrame;
        ++n.failed_saves;
    }
    if (e.data.save.state) {
        const std::uint32_t token[4] = {static_cast<std::uint32_t>(f), slot, kTokenTag, 0};
        std::memcpy(e.data.save.state, token, 16);
    }
    if (e.data.save.state_len) *e.data.save.state_len = 16;
    std::uint32_t sum = 0;
    if (f >= 0 && f % 120 == 0 && !no_checksum()) {
        ++n.checksums;
        sum = ram_hash(m.memory.ram.get(), f, static_cast<std::uint32_t>((f / 120) & 15));
    }
    if (e.data.save.checksum) *e.data.save.checksum = sum;
    trace_put(m, f);
    ++n.saves;
}

[[noreturn]] void load_event(orvex::System& m, const RollGameEvent& e) {
    Driver& n = N();
    const std::int32_t f = e.data.load.frame;
    if (!e.data.load.state || e.data.load.state_len < 16) fatal("carga sin estado");
    std::uint32_t token[4];
    std::memcpy(token, e.data.load.state, 16);
    const std::uint32_t slot = token[1];
    if (slot >= n.slots || n.ring_frames[slot] != f) fatal("el estado pedido ya no esta en el anillo");
    const double t0 = now_us();
    tavun_dsp_keep_capture(m);
    if (!tavun_ring_load(m, slot)) fatal("no se pudo cargar el estado");
    tavun_dsp_keep_restore(m);
    for (auto& frame : n.ring_frames)
        if (frame > f) frame = kNoFrame;
    ++n.loads;
    n.load_us += now_us() - t0;
    if (!n.in_episode) {
        n.in_episode = true;
        n.episode_start = t0;
    }
    n.after_load = true;
    tavun_state_resume(m, kFrameEntry);
}

void match_bookkeeping(orvex::System& m, std::int32_t f) {
    Driver& n = N();
    if (!tavun_match_signature) return;
    const std::uint8_t* ram = m.memory.ram.get();
    const std::uint32_t s = tavun_match_signature(ram);
    auto kind = [](std::uint32_t sig, int p) { return (sig >> (16 + 4 * p)) & 15; };
    if (n.pending_winner >= 0 && f >= n.fight_end + 20) {
        const int w = n.pending_winner;
        if (kind(s, w) == 1 && kind(s, 1 - w) != 1) {
            ++n.score[w];
            const std::string& name = (static_cast<std::uint32_t>(w) == n.player) ? n.me : n.them;
            netlog("tavun red: cuadro %d: gana P%d%s%s (marcador P1 %u - %u P2)\n", n.fight_end, w + 1,
                   name.empty() ? "" : " ", name.c_str(), n.score[0], n.score[1]);
        }
        n.pending_winner = -1;
    }
    if (s == n.last_sig) return;
    const std::uint32_t last = n.last_sig;
    const bool fight_was_on = last != 0xffffffffu && (last & 0xffff) == 0x303;
    if (last != 0xffffffffu && (last & 0xffffff) == 0x110303 && (s & 0xffff) == 0x303) {
        const std::uint32_t k1 = kind(s, 0), k2 = kind(s, 1);
        if (k1 == 1 && k2 == 0) {
            n.pending_winner = 0;
            n.fight_end = f;
        } else if (k2 == 1 && k1 == 0) {
            n.pending_winner = 1;
            n.fight_end = f;
        } else if (n.pending_winner >= 0) {
            n.fight_end = f;
        } else if (k1 != 1 && k2 != 1) {
            netlog("tavun red: cuadro %d: pelea sin ganador (lados %u/%u), no suma\n", f, k1, k2);
        }
    }
    if (fight_was_on && (s & 0xffff) != 0x303 && !n.solo && tavun_replay_net_end) tavun_replay_net_end(f);
    n.last_sig = s;
    netlog("tavun red: cuadro %d: escena %08x, lados %u/%u, creditos %u/%u\n", f,
           tavun_scene_word ? tavun_scene_word(ram) : (s & 0xffff), kind(s, 0), kind(s, 1), (s >> 24) & 15, s >> 28);
    if ((s & 0xffff) == 0x303 && !fight_was_on) {
        const std::string& p1 = n.player == 0 ? n.me : n.them;
        const std::string& p2 = n.player == 0 ? n.them : n.me;
        std::string line;
        for (int p = 0; p < 2; ++p) {
            const std::string& name = p == 0 ? p1 : p2;
            line += p == 0 ? "P1" : "  vs  P2";
            if (!name.empty()) line += " " + name;
            line += kind(s, p) == 2 ? " (CPU):" : ":";
            std::uint32_t ids[3] = {0, 0, 0};
            if (tavun_team_ids) tavun_team_ids(ram, static_cast<std::uint32_t>(p), ids);
            for (int k = 0; k < 3; ++k) {
                const char* cname = tavun_char_name ? tavun_char_name(ids[k]) : nullptr;
                line += k == 0 ? " " : ", ";
                line += cname ? std::string(cname) : "#" + std::to_string(ids[k]);
            }
        }
        netlog("tavun red: cuadro %d: pelea  %s\n", f, line.c_str());
        if (!n.solo) {
            int start = 0, end = 0;
            if (tavun_replay_net_pending && tavun_replay_net_pending(start, end)) replay_finish(start, end);
            if (tavun_replay_net_begin) {
                const auto before = static_cast<std::size_t>(f - 1);
                const std::uint32_t hash =
                    f > 0 && before < n.trace_valid.size() && n.trace_valid[before] ? n.trace_hash[before] : 0;
                tavun_replay_net_begin(m, f, hash, static_cast<int>(n.player), p1, p2);
            }
        }
    }
}

void pacing() {
    Driver& n = N();
    const float fa = roll_frames_ahead(n.session);
    n.fa_sum += fa;
    ++n.fa_count;
    if (!n.aligned && n.align_debt <= 0 && n.new_frames >= n.next_align) {
        const std::uint32_t wait_me = fa > 1.5f ? std::min(24u, static_cast<std::uint32_t>(std::lround(fa))) : 0;
        const std::uint32_t wait_peer = fa < -1.5f ? std::min(24u, static_cast<std::uint32_t>(std::lround(-fa))) : 0;
        ++n.align_round;
        if (n.align_round < 5 && (wait_me || wait_peer)) {
            n.align_total += wait_me;
            n.align_debt = static_cast<std::int64_t>(wait_me) * kFrameNs;
            n.next_align = n.new_frames + 30 + wait_peer + wait_me;
            netlog("tavun red: alineacion ronda %u (cuadro %llu): adelanto %.2f, %s %u cuadros\n", n.align_round,
                   static_cast<ull>(n.new_frames), fa, wait_me ? "espero" : "espera el rival",
                   wait_me ? wait_me : wait_peer);
        } else {
            n.aligned = true;
            netlog("tavun red: alineacion al inicio: lista en el cuadro %llu (ronda %u, adelanto %.2f, espera total "
                   "%u cuadros)\n",
                   static_cast<ull>(n.new_frames), n.align_round, fa, n.align_total);
        }
    }
    if (n.align_debt > 0) {
        const std::int64_t step = std::min(n.align_debt, kFrameNs);
        n.align_debt -= step;
        n.pace_debt += step;
    } else if (n.aligned && fa > 0.5f) {
        n.pace_debt += 266667;
        ++n.stretched;
    }
    const double since = n.running ? (now_us() - n.running_us) / 1e6 : 0;
    if (n.running && n.report_second < 8 && since >= n.report_second + 1) {
        ++n.report_second;
        netlog("tavun red: segundo %d: %llu cuadros, esperas %llu (%.0f ms), alargados %llu, adelanto %.2f\n",
               n.report_second, static_cast<ull>(n.new_frames - n.last_report_frames),
               static_cast<ull>(n.waits - n.last_report_waits), (n.wait_us - n.last_report_wait_us) / 1000.0,
               static_cast<ull>(n.stretched - n.last_report_stretched), fa);
        n.last_report_frames = n.new_frames;
        n.last_report_waits = n.waits;
        n.last_report_wait_us = n.wait_us;
        n.last_report_stretched = n.stretched;
    }
}

void advance_event(orvex::sh4::Ctx& ctx, orvex::System& m, const RollGameEvent& e) {
    Driver& n = N();
    const std::int32_t f = e.data.advance.frame;
    std::uint16_t words[2];
    advance_words(e.data.advance.inputs, e.data.advance.input_len, words);
    const std::uint16_t p1 = words[0], p2 = words[1];
    g_tavun_net_inputs[0] = p1;
    g_tavun_net_inputs[1] = p2;
    const bool resim = e.data.advance.rolling_back;
    if (!no_checksum() && !resim) match_bookkeeping(m, f);
    if (f >= 0) {
        grow_inputs(static_cast<std::size_t>(f));
        n.inputs[static_cast<std::size_t>(f)] = (static_cast<std::uint32_t>(p2) << 16) | p1;
        n.confirmed[static_cast<std::size_t>(f)] = 1;
    }
    if (!resim && !n.solo && tavun_replay_net_pending) {
        int start = 0, end = 0;
        if (tavun_replay_net_pending(start, end) && f >= end + 60) replay_finish(start, end);
    }
    n.resimulating = resim;
    orvex::aica::g_mixer_skip_dsp = resim;
    orvex::aica::g_mixer_quiet = resim;
    if (!resim) {
        n.marks = n.host_flags | n.frame_flags;
        n.frame_flags = 0;
        if (n.in_episode) {
            const double took = now_us() - n.episode_start;
            n.in_episode = false;
            n.last_episode = n.episode_frames;
            n.episode_frames = 0;
            ++n.episodes;
            n.episode_total_us += took;
            n.worst_episode_us = std::max(n.worst_episode_us, took);
        }
        ++n.new_frames;
        ++n.game_frame;
        pacing();
    } else {
        ++n.resim_frames;
        ++n.episode_frames;
        n.marks |= 2;
    }
    hash_record_timed(ctx, static_cast<std::int64_t>(f) + static_cast<std::int64_t>(n.base_frame));
}

void session_step(orvex::sh4::Ctx& ctx, orvex::System& m) {
    Driver& n = N();
    n.after_load = false;
    for (;;) {
        while (n.peer_gone && n.running) host_wait_or_sleep(2);
        if (n.event_next >= n.event_count) {
            update_link();
            apply_pending_delay();
            const std::uint16_t local =
                n.test ? static_cast<std::uint16_t>(own_pattern(n.new_frames + n.base_frame, n.player))
                       : static_cast<std::uint16_t>(~tavun_net_local_buttons() & kPlayMask);
            std::uint8_t bytes[2] = {static_cast<std::uint8_t>(local), static_cast<std::uint8_t>(local >> 8)};
            roll_add_local_input(n.session, static_cast<int>(n.player), bytes);
            n.event_count = 0;
            n.event_next = 0;
            n.events = roll_update_session(n.session, &n.event_count);
            handle_session_events();
            if (!n.events || n.event_count == 0) {
                n.event_count = 0;
                wait_for_peer();
                continue;
            }
        }
        RollGameEvent& e = *n.events[n.event_next++];
        switch (e.type) {
        case SaveEvent: save_event(m, e); break;
        case LoadEvent: load_event(m, e);
        case AdvanceEvent: advance_event(ctx, m, e); return;
        default: break;
        }
    }
}

}  // namespace

void advance_words(const std::uint8_t* inputs, std::uint32_t length, std::uint16_t out[2]) {
    for (std::uint32_t p = 0; p < 2; ++p) {
        std::uint16_t pressed = 0;
        if (inputs && length >= 2 * (p + 1))
            pressed = static_cast<std::uint16_t>(inputs[2 * p] | (inputs[2 * p + 1] << 8));
        // Both players alike: the peer's word is masked as the local one is.
        out[p] = static_cast<std::uint16_t>(~(pressed & kPlayMask));
    }
}

}  // namespace tavun::net_session

using namespace tavun::net_session;

void tavun_net_frame_point(orvex::sh4::Ctx& ctx, orvex::System& m) {
    Driver& n = N();
    n.frame_point_seen = true;
    if (!n.inited) init();
    ctx.pc = kFrameEntry;
    if (n.booting && !n.state_tried && n.agreed && !n.solo && tavun_state_safe_point(m)) try_boot_state(m);
    if (n.booting && !n.after_load) {
        if (boot_prefix_step(m)) {
            ++n.game_frame;
            hash_record_timed(ctx, static_cast<std::int64_t>(n.game_frame - 1));
            return;
        }
    }
    if (!n.solo && !n.created) start_session();
    if (n.solo) {
        if (n.replay_table.empty()) solo_step();
        else solo_replay_step(m);
        ++n.game_frame;
        hash_record_timed(ctx, static_cast<std::int64_t>(n.game_frame - 1));
        return;
    }
    session_step(ctx, m);
}
