#include "port/frame/runahead.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/mixer.h"
#include "devices/pvr_core.h"
#include "port/input/pad.h"
#include "port/input/lag_watch.h"
#include "port/frame/links.h"
#include "port/frame/idle_services.h"
#include "port/state/ring.h"
#include "port/state/snapshot.h"
#include "port/dev/versus.h"
#include "runtime/guest_calls.h"
#include "runtime/machine/system.h"

namespace tavun::frame {
namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using tavun::idle::now_us;

constexpr u32 kFrameEntry = 0x8c023128;
constexpr u64 kNoFrame = ~u64{0};

bool starts_with_1(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '1';
}

// ---- run-ahead ----

struct RunAhead {
    u32 requested = 0;
    int applied = -1;
    u32 current = 0;
    bool burst = false;
    u32 burst_frames = 0;
    bool burst_flag = false;
    bool just_rewound = false;
    u8 render_mode = 1;
    bool present_ready = false;
    bool active = false;
    bool presented = false;
    u32 vblanks_without_present = 0;
    // Adaptation window.
    u32 w_frames = 0, w_over = 0, prev_over = 0, clean = 0, messages = 0;
    double w_sum = 0, w_max = 0;
    // Statistics.
    u64 real_frames = 0, bursts = 0, frames_ahead = 0, steps_down = 0, steps_up = 0, failures = 0,
        shown_without_burst = 0;
    double burst_us = 0, burst_max_us = 0, burst_start = 0;
    double plain_sum = 0, plain_max = 0;
    u64 plain_frames = 0, plain_over = 0;
};
RunAhead RA;

// ---- lag test ----

struct DisplayEntry {
    u32 address = 0;
    u64 hash = 0;
};
struct DisplayCache {
    DisplayEntry e[4];
    u32 next = 0;
};

struct LagTest {
    bool read = false, active = false;
    int phase = 0;
    u32 measured = 0;
    u64 counter = 0;
    u16 prev_buttons = 0xFFFF;
    u64 next_allowed = 0, trigger = 0;
    u16 pressed = 0;
    TavunInputSnap press, nopress, before;
    struct Slot {
        bool saved = false;
        TavunInputSnap input;
        DisplayCache cache;
    } slots[2];
    DisplayCache cache;
    u64 signature = 0;
    u64 screen[2][12] = {}, render[2][12] = {};
    int read_frame = -1;
    bool resumed = false;
    std::vector<int> screens, draws, delays;
};
LagTest L;

// ---- local rollback test ----

struct Stretch {
    double sum = 0, max = 0;
    u64 episodes = 0;
};

struct RollbackTest {
    bool read = false, on = false;
    u32 n = 0, every = 1, size = 0;
    std::vector<u64> frames;
    std::vector<TavunInputSnap> inputs;
    u64 counter = 0, episode_end = 0, trigger = 0;
    bool resimulating = false, resumed = false, keep = false, quiet = false;
    u64 new_frames = 0, resim_frames = 0, rollbacks = 0, failed_saves = 0, no_slot = 0;
    double episode_sum = 0, episode_max = 0, load_sum = 0, episode_start = 0;
    std::vector<Stretch> stretches;
};
RollbackTest B;

void lag_read() {
    if (L.read) return;
    L.read = true;
    const char* v = std::getenv("TAVUN_LAGTEST");
    if (v && *v && v[0] != '0') {
        L.active = true;
        std::fputs("tavun lag: prueba de lag interno activa (pulsa golpes sueltos en una pelea)\n", stderr);
    }
}

u64 screen_signature(orvex::System& m) {
    const auto& reg = tavun::state::registry(m);
    if (reg.pvr.empty()) return 0;
    const u32 a = reg.pvr.front()->reg(orvex::pvr::Core::kFbRSof1) & 0xFFFFFF;
    for (const auto& e : L.cache.e)
        if (e.hash && e.address == a) return e.hash ^ a;
    return a;
}

void lag_save(orvex::System& m, const TavunInputSnap& input) {
    auto& slot = L.slots[L.counter % 2];
    slot.saved = tavun_ring_save(m, static_cast<u32>(L.counter % 2), 2);
    slot.input = input;
    slot.cache = L.cache;
}

// Loads the slot of the frame before the trigger and resumes there; false when it cannot.
bool lag_rewind(orvex::System& m, const TavunInputSnap& input) {
    const u32 s = static_cast<u32>((L.trigger - 1) % 2);
    L.cache = L.slots[s].cache;
    if (!L.slots[s].saved || !tavun_ring_load(m, s)) return false;
    tavun_input_apply(input);
    L.resumed = true;
    tavun_state_resume(m, kFrameEntry);
}

const char* button_name(u16 bits) {
    if (bits & 0x4) return "LP";
    if (bits & 0x400) return "LK";
    if (bits & 0x2) return "HP";
    if (bits & 0x200) return "HK";
    if (bits & 0x1) return "E";
    return "?";
}

void lag_finish_pass2() {
    g_tavun_lag_watch = 0;
    auto first_difference = [](const u64 (&x)[2][12]) {
        for (int i = 0; i < 12; ++i)
            if (x[0][i] != x[1][i]) return i + 1;
        return -1;
    };
    const int draw = first_difference(L.render);
    const int screen = first_difference(L.screen);
    const int delay = screen >= 1 && L.read_frame >= 1 ? screen - L.read_frame : -1;
    L.screens.push_back(screen);
    L.draws.push_back(draw);
    if (delay >= 0) L.delays.push_back(delay);
    std::fprintf(stderr,
                 "tavun lag: %s en el cuadro %llu: lectura en +%d, dibujo distinto en +%d, imagen en pantalla "
                 "distinta en +%d, demora interna %d\n",
                 button_name(L.pressed), (unsigned long long)L.trigger, L.read_frame, draw, screen, delay);
}

void rollback_slots_forget_after(u64 frame) {
    for (auto& f : B.frames)
        if (f != kNoFrame && f > frame) f = kNoFrame;
}

void end_episode() {
    B.resimulating = false;
    if (B.keep) orvex::aica::g_mixer_skip_dsp = 0;
    if (B.quiet) orvex::aica::g_mixer_quiet = 0;
    const double took = now_us() - B.episode_start;
    B.episode_sum += took;
    B.episode_max = std::max(B.episode_max, took);
    const std::size_t stretch = B.trigger / 600;
    if (B.stretches.size() <= stretch) B.stretches.resize(stretch + 1);
    auto& st = B.stretches[stretch];
    st.sum += took;
    st.max = std::max(st.max, took);
    ++st.episodes;
}

}  // namespace

void rollback_init() {
    if (B.read) return;
    B.read = true;
    if (starts_with_1("TAVUN_DSP_OFF")) {
        orvex::aica::g_mixer_skip_dsp = 1;
        std::fputs("tavun: DSP de efectos apagado (prueba)\n", stderr);
    }
    const char* v = std::getenv("TAVUN_ROLLBACK");
    unsigned n = 0, every = 1;
    if (v) std::sscanf(v, "%u,%u", &n, &every);
    if (n == 0) return;
    B.on = true;
    B.n = std::min(n, 30u);
    B.every = std::max(every, 1u);
    B.size = B.n + 2;
    B.frames.assign(B.size, kNoFrame);
    B.inputs.assign(B.size, TavunInputSnap{});
    B.keep = starts_with_1("TAVUN_DSP_KEEP");
    B.quiet = starts_with_1("TAVUN_MIX_QUIET");
    std::fprintf(stderr, "tavun rollback: re-simular %u cuadros cada %u cuadro(s), anillo de %u%s\n", B.n, B.every,
                 B.size, B.keep ? ", DSP fuera del rollback" : "");
    if (B.quiet) std::fputs("tavun rollback: canales sin mezcla al re-simular\n", stderr);
}

bool rollback_on() { return B.on; }

bool lagtest_on() {
    lag_read();
    return L.active;
}

bool runahead_busy() { return RA.burst || RA.just_rewound; }

bool lagtest_step(orvex::System& m) {
    // The state test keeps the ring for itself.
    if (!lagtest_on() || tavun::idle::state_test_running()) return false;
    if (L.resumed) {
        L.resumed = false;
        L.signature = 0;
        return true;
    }
    if (L.phase == 3) {
        tavun_input_apply(L.press);
        L.phase = 0;
        L.signature = 0;
        L.next_allowed = L.counter + 30;
        lag_save(m, L.press);
        return true;
    }
    if (L.phase == 1 || L.phase == 2) {
        const int pass = L.phase - 1;
        if (L.phase == 2 && g_tavun_lag_seen && L.read_frame < 0) L.read_frame = static_cast<int>(L.measured) + 1;
        L.screen[pass][L.measured] = screen_signature(m);
        L.render[pass][L.measured] = L.signature;
        L.signature = 0;
        ++L.measured;
        tavun_input_apply(L.phase == 1 ? L.nopress : L.press);
        if (L.measured < 12) return true;
        L.measured = 0;
        if (L.phase == 1) {
            L.phase = 2;
            g_tavun_lag_watch = L.pressed;
            g_tavun_lag_seen = false;
            L.read_frame = -1;
            if (!lag_rewind(m, L.press)) L.phase = 0;
            return false;
        }
        lag_finish_pass2();
        L.phase = 3;
        if (!lag_rewind(m, L.slots[(L.trigger - 1) % 2].input)) L.phase = 0;
        return false;
    }
    // Playing.
    ++L.counter;
    const TavunInputSnap now = tavun_input_capture();
    const u16 buttons = now.p1.buttons;
    const u16 newly = static_cast<u16>(~buttons & L.prev_buttons & 0x607);
    L.prev_buttons = buttons;
    L.signature = 0;
    lag_save(m, now);
    const auto& before = L.slots[(L.counter - 1) % 2];
    if (newly && L.counter > 1 && L.counter >= L.next_allowed && before.saved) {
        L.press = now;
        L.nopress = now;
        L.nopress.p1.buttons = static_cast<u16>(L.nopress.p1.buttons | newly);
        L.before = before.input;
        L.pressed = newly;
        L.trigger = L.counter;
        L.phase = 1;
        L.measured = 0;
        if (!lag_rewind(m, L.nopress)) L.phase = 0;
    }
    return false;
}

bool runahead_step(orvex::System& m) {
    if (RA.just_rewound) {
        RA.just_rewound = false;
        return true;
    }
    if (RA.requested == 0 || tavun_net_on() || rollback_on() || lagtest_on() || tavun_versus_active() ||
        tavun_replay_playing() || tavun::idle::state_test_running()) {
        if (RA.active) std::fputs("tavun run-ahead: apagado\n", stderr);
        RA.active = false;
        RA.applied = -1;
        RA.current = 0;
        RA.render_mode = 1;
        RA.burst = RA.burst_flag = false;
        return false;
    }
    if (RA.burst) {
        ++RA.burst_frames;
        ++RA.frames_ahead;
        if (RA.burst_frames < RA.current) {
            RA.present_ready = RA.burst_frames + 1 == RA.current;
            RA.render_mode = RA.present_ready ? 1 : 0;
            return true;
        }
        const double took = now_us() - RA.burst_start;
        RA.burst_us += took;
        RA.burst_max_us = std::max(RA.burst_max_us, took);
        ++RA.bursts;
        RA.burst = RA.burst_flag = false;
        RA.render_mode = 0;
        RA.present_ready = false;
        if (tavun_ring_load(m, 0)) {
            RA.just_rewound = true;
            tavun_state_resume(m, kFrameEntry);
        }
        ++RA.failures;
        return false;
    }
    if (static_cast<int>(RA.requested) != RA.applied) {
        RA.applied = static_cast<int>(RA.requested);
        RA.current = RA.requested;
        RA.w_frames = RA.w_over = 0;
        RA.w_sum = RA.w_max = 0;
        RA.messages = 0;
        std::fprintf(stderr, "tavun run-ahead: %u cuadro(s)\n", RA.current);
    }
    ++RA.real_frames;
    if (RA.current == 0) {
        RA.active = false;
        RA.render_mode = 1;
        return false;
    }
    RA.active = true;
    if (tavun_state_safe_point(m) && tavun_ring_save(m, 0, 1)) {
        RA.burst = RA.burst_flag = true;
        RA.burst_frames = 0;
        RA.burst_start = now_us();
        RA.present_ready = RA.current == 1;
        RA.render_mode = RA.present_ready ? 1 : 0;
        return true;
    }
    ++RA.failures;
    return false;
}

void rollback_step(orvex::System& m) {
    if (B.resumed) {
        B.resumed = false;
        return;
    }
    auto& ctx = m.ctx;
    const u64 c = B.counter++;
    ctx.pc = kFrameEntry;
    const u32 slot = static_cast<u32>(c % B.size);
    if (tavun_ring_save(m, slot, B.size)) {
        B.frames[slot] = c;
        B.inputs[slot] = tavun_input_capture();
    } else {
        B.frames[slot] = kNoFrame;
        ++B.failed_saves;
    }
    if (c < B.episode_end) {
        ++B.resim_frames;
        if (c + 1 == B.episode_end) end_episode();
        return;
    }
    B.episode_end = c + 1;
    ++B.new_frames;
    tavun::idle::frame_hash(ctx);
    if (B.resimulating) return;
    const u64 e = c;
    if (e < B.n || e % B.every) return;
    const u64 target = e - B.n;
    const u32 ts = static_cast<u32>(target % B.size);
    if (B.frames[ts] != target) {
        ++B.no_slot;
        return;
    }
    const double start = now_us();
    if (B.keep) tavun_dsp_keep_capture(m);
    if (!tavun_ring_load(m, ts)) {
        ++B.no_slot;
        return;
    }
    if (B.keep) {
        tavun_dsp_keep_restore(m);
        orvex::aica::g_mixer_skip_dsp = 1;
    }
    if (B.quiet) orvex::aica::g_mixer_quiet = 1;
    tavun_input_apply(B.inputs[ts]);
    B.load_sum += now_us() - start;
    rollback_slots_forget_after(target);
    ++B.rollbacks;
    B.episode_start = start;
    B.trigger = e;
    B.resimulating = true;
    B.resumed = true;
    B.counter = target + 1;
    tavun_state_resume(m, kFrameEntry);
}

void report() {
    orvex::System* m = tavun::idle::machine();
    const auto count = orvex::sh4::g_nonlocal_count;
    if (count) {
        const double frames = m ? double(std::max<u64>(m->spg.frames(), 1)) : 0.0;
        const double ns = double(orvex::sh4::g_nonlocal_ns);
        std::fprintf(stderr,
                     "tavun excepciones: %llu salidas por excepcion (cambio de tarea), %.1f por cuadro, %.1f us "
                     "cada una, %.2f s en total\n",
                     (unsigned long long)count, frames ? count / frames : 0.0, ns / 1000.0 / count, ns / 1e9);
    }
    const auto& rs = tavun::state::ring_stats();
    if (B.keep)
        std::fprintf(stderr, "tavun DSP fuera del rollback: estado repuesto %llu veces, omitido %llu\n",
                     (unsigned long long)rs.keep_restores, (unsigned long long)rs.keep_skips);
    if (B.on) {
        const double rb = double(B.rollbacks);
        std::fprintf(stderr,
                     "tavun rollback: N=%u, %llu cuadros nuevos, %llu rollbacks, %llu cuadros re-simulados; "
                     "re-simular un cuadro cuesta %.2f ms en promedio (episodio de %u cuadros: prom %.2f ms, peor "
                     "%.2f ms); cargar %.0f us; guardados fallidos %llu, sin ranura %llu\n",
                     B.n, (unsigned long long)B.new_frames, (unsigned long long)B.rollbacks,
                     (unsigned long long)B.resim_frames, rb ? B.episode_sum / 1000.0 / (B.n * rb) : 0.0, B.n,
                     rb ? B.episode_sum / 1000.0 / rb : 0.0, B.episode_max / 1000.0, rb ? B.load_sum / rb : 0.0,
                     (unsigned long long)B.failed_saves, (unsigned long long)B.no_slot);
        for (std::size_t i = 0; i < B.stretches.size(); ++i) {
            const auto& st = B.stretches[i];
            if (!st.episodes) continue;
            std::fprintf(stderr,
                         "tavun rollback tramo %zu (cuadros %zu-%zu): %.2f ms por cuadro re-simulado, peor "
                         "episodio %.2f ms\n",
                         i, 600 * i, 600 * i + 599, st.sum / 1000.0 / (double(B.n) * st.episodes), st.max / 1000.0);
        }
    }
    if (L.active && !L.screens.empty()) {
        std::string text;
        u64 none = 0;
        for (int i = 1; i <= 12; ++i) {
            const auto k = std::count(L.screens.begin(), L.screens.end(), i);
            if (k) text += "  +" + std::to_string(i) + ": " + std::to_string(k);
        }
        for (int s : L.screens) none += s < 1;
        if (none) text += "  sin cambio: " + std::to_string(none);
        std::fprintf(stderr, "tavun lag: %zu mediciones; imagen en pantalla distinta en%s\n", L.screens.size(),
                     text.c_str());
        std::string delays;
        for (int d = 0; d <= 12; ++d) {
            const auto k = std::count_if(L.delays.begin(), L.delays.end(),
                                         [&](int x) { return std::min(x, 12) == d; });
            if (k) delays += "  " + std::to_string(d) + ": " + std::to_string(k);
        }
        std::fprintf(stderr, "tavun lag: demora interna (cuadros entre la lectura y la imagen):%s\n", delays.c_str());
    }
    if (RA.plain_frames)
        std::fprintf(stderr, "tavun trabajo por cuadro sin run-ahead: prom %.1f ms, max %.1f ms, sobre 16 ms %llu de %llu\n",
                     RA.plain_sum / RA.plain_frames, RA.plain_max, (unsigned long long)RA.plain_over,
                     (unsigned long long)RA.plain_frames);
    if (RA.bursts || RA.failures)
        std::fprintf(stderr,
                     "tavun run-ahead: %llu cuadros reales con rafaga, %llu cuadros adelantados, rafaga prom %.2f ms "
                     "(max %.2f ms), bajadas automaticas %llu, subidas %llu, fallos %llu, cuadros sin rafaga "
                     "mostrados %llu\n",
                     (unsigned long long)RA.bursts, (unsigned long long)RA.frames_ahead,
                     RA.bursts ? RA.burst_us / 1000.0 / RA.bursts : 0.0, RA.burst_max_us / 1000.0,
                     (unsigned long long)RA.steps_down, (unsigned long long)RA.steps_up,
                     (unsigned long long)RA.failures, (unsigned long long)RA.shown_without_burst);
    tavun_ring_report();
    tavun::idle::report_line();
    tavun_net_finish();
    tavun::idle::close_logs(tavun_net_unconfirmed_tail());
}

void reset_for_tests() {
    RA = RunAhead{};
    L = LagTest{};
    B = RollbackTest{};
    tavun::idle::reset_for_tests();
}

}  // namespace tavun::frame

using namespace tavun::frame;

void tavun_runahead_set(int level) { RA.requested = static_cast<u32>(std::clamp(level, 0, 2)); }

bool tavun_runahead_active() { return RA.active; }

int tavun_runahead_render_mode() { return RA.active ? RA.render_mode : -1; }

bool tavun_runahead_take_present() {
    if (!RA.active || !RA.present_ready) return false;
    RA.present_ready = false;
    RA.presented = true;
    return true;
}

bool tavun_runahead_real_vblank() {
    if (!RA.active) return false;
    if (RA.presented) {
        RA.presented = false;
        RA.vblanks_without_present = 0;
        return false;
    }
    if (++RA.vblanks_without_present < 2) return false;
    RA.render_mode = 1;
    ++RA.shown_without_burst;
    return true;
}

double tavun_runahead_tick(double x) {
    if (x > 200) return x;
    if (!RA.active || RA.applied < 0) {
        RA.plain_sum += x;
        RA.plain_max = std::max(RA.plain_max, x);
        ++RA.plain_frames;
        if (x > 16) ++RA.plain_over;
        return x;
    }
    ++RA.w_frames;
    RA.w_sum += x;
    RA.w_max = std::max(RA.w_max, x);
    if (x > 16.7) ++RA.w_over;
    if (RA.w_frames < 120) return x;
    const double mean = RA.w_sum / RA.w_frames;
    const u32 k = RA.w_over, before = RA.current;
    const char* suffix = "";
    bool changed = false;
    if (RA.current > 0 && (k > 24 || (k > 12 && RA.prev_over > 12))) {
        --RA.current;
        ++RA.steps_down;
        RA.clean = 0;
        suffix = " -> baja un nivel (el PC no alcanza)";
        changed = true;
    } else if (static_cast<int>(RA.current) < RA.applied && k == 0 && mean < 9.0) {
        if (++RA.clean >= 15) {
            ++RA.current;
            ++RA.steps_up;
            RA.clean = 0;
            suffix = " -> vuelve a subir";
            changed = true;
        }
    } else {
        RA.clean = 0;
    }
    if (changed || RA.messages < 5) {
        if (changed) RA.messages = 0;
        else ++RA.messages;
        std::fprintf(stderr,
                     "tavun run-ahead %u: trabajo por cuadro prom %.1f ms, max %.1f ms, sobre 16.7 ms %u de %u%s\n",
                     before, mean, RA.w_max, k, RA.w_frames, suffix);
    }
    RA.prev_over = k;
    RA.w_frames = RA.w_over = 0;
    RA.w_sum = RA.w_max = 0;
    return x;
}

void tavun_lagtest_render(const std::vector<std::uint32_t>& list, const std::uint32_t* regs) {
    if (!lagtest_on() || !regs) return;
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint32_t w : list) h = (h ^ w) * 0x100000001b3ull;
    const std::uint32_t a = regs[(orvex::pvr::Core::kFbWSof1 - orvex::pvr::Core::kRegBase) / 4] & 0xFFFFFF;
    DisplayEntry* slot = nullptr;
    for (auto& e : L.cache.e)
        if (e.hash && e.address == a) slot = &e;
    if (!slot) {
        slot = &L.cache.e[L.cache.next];
        L.cache.next = (L.cache.next + 1) % 4;
    }
    *slot = {a, h ? h : 1};
    L.signature = h ^ (L.signature * 0x100000001b3ull);
}

bool tavun_rollback_resimulating() {
    return B.resimulating || tavun_net_resim() || (L.active && (L.phase == 1 || L.phase == 2)) || RA.burst_flag;
}
