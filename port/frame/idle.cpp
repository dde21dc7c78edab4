// The frame services' hooks in translated guest code: the idle-loop skip (four hooks around the
// guest's busy-wait for the next frame) and the frame point with the state test and the
// state-hash logs.

#include "port/frame/idle.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/frame/links.h"
#include "port/frame/idle_services.h"
#include "port/state/ring.h"
#include "port/frame/runahead.h"
#include "port/state/snapshot.h"
#include "runtime/hooks.h"
#include "runtime/machine/system.h"

namespace tavun::idle {
namespace {

using orvex::u32;
using orvex::u64;
using orvex::u8;
using i64 = std::int64_t;
using orvex::sh4::Ctx;

constexpr u32 kTickReturn = 0x8c02307a;
constexpr u32 kFrameCall = 0x8c023176;
constexpr u32 kFrameEntry = 0x8c023128;
constexpr u32 kTickTable = 0x8c13d250;
constexpr u64 kMaxPasses = 0x100000;

struct NetHash {
    u8 recorded;
    u64 cycles, primary, secondary;
};

struct Counters {
    u64 heads, idle, idle_after_event, skips, skipped, would_skip, checks, mismatches, frames_hashed,
        crossings, bails, fixups, stale, partial, nounmask;
};

struct IdleState {
    bool initialised = false;
    int level = 3;
    orvex::System* machine = nullptr;
    u64 syncs = 0;
    u64 ticks = 0;
    u64 tick_time = 0;
    u32 tick_value = 0, tick_slot = 0;
    bool tick_armed = false;
    // The previous loop-head pass.
    bool prev = false;
    u64 prev_cycles = 0, prev_limit = 0, prev_syncs = 0, prev_ints = 0, prev_ticks = 0;
    u32 prev_r15 = 0, prev_word = 0;
    Ctx prev_ctx{};
    // The timer prediction of the last plain skip.
    bool predicting = false;
    u64 pred_time = 0, pred_limit = 0, pred_ticks = 0;
    u32 pred_tcnt = 0, pred_shift = 0;
    u64 unmask_time = 0;
    Counters n{};
    bool mismatch_said = false;
    // State-hash logs.
    std::FILE* log1 = nullptr;
    std::FILE* log2 = nullptr;
    u64 period = 1;
    u64 hash_counter = 0;
    std::vector<NetHash> records;
    bool aram_dumped = false;
    bool started = false;  // the first frame point read the test settings
};
IdleState S;

// The state test.
struct StateTest {
    bool read = false, on = false;
    u64 first = 0, k = 60, period = 600, count = 5;
    u32 ring = 0;  // slots, 0 = full snapshots
    u64 b = 0;     // frame counter
    int phase = 0;
    bool resumed = false;
    u64 next = 0, t = 0, t_hash_counter = 0, done = 0;
    u32 t_slot = 0;
    std::vector<u8> s, a, bsnap;
    unsigned same = 0, differ = 0;
    double save_us = 0, load_us = 0;
    u64 saves = 0, loads = 0;
};
StateTest T;

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

void wrap_sync(orvex::System& m) {
    auto previous = std::move(m.memory.on_device_access);
    m.memory.on_device_access = [previous = std::move(previous)] {
        ++S.syncs;
        if (previous) previous();
    };
}

void initialize() {
    if (!S.initialised) {
        S.initialised = true;
        if (const char* v = env("TAVUN_IDLE_SKIP")) S.level = std::atoi(v);
        if (const char* p = env("TAVUN_IDLE_HASH")) {
            if ((S.log1 = std::fopen(p, "w"))) std::fputs("# n cycles hash\n", S.log1);
            if (const char* p2 = env("TAVUN_IDLE_HASH2"))
                if ((S.log2 = std::fopen(p2, "w"))) std::fputs("# n cycles hash\n", S.log2);
            if (const char* e = env("TAVUN_IDLE_HASH_EVERY")) {
                const long long every = std::atoll(e);
                if (every > 0) S.period = static_cast<u64>(every);
            }
        }
        static bool exit_report = false;
        if (!exit_report) {
            exit_report = true;
            std::atexit([] { tavun::frame::report(); });
        }
    }
    // The machine is taken from the installed hooks; a new machine (in-process restart) is taken
    // over when it appears.
    auto* m = dynamic_cast<orvex::System*>(orvex::sh4::hooks());
    if (m == S.machine) return;
    if (!m) {
        if (S.machine || S.level != 0) std::fputs("tavun idle: no System hooks; idle skip disabled\n", stderr);
        S.machine = nullptr;
        S.level = 0;
        return;
    }
    S.machine = m;
    wrap_sync(*m);
    tavun_idle_state_reset();
}

bool context_same(const Ctx& a, const Ctx& b) {
    const auto* x = reinterpret_cast<const u8*>(&a);
    const auto* y = reinterpret_cast<const u8*>(&b);
    return std::memcmp(x, y, 96) == 0 &&
           std::memcmp(x + offsetof(Ctx, pr), y + offsetof(Ctx, pr),
                       offsetof(Ctx, cycles) - offsetof(Ctx, pr)) == 0;
}

void guest_store(orvex::Memory& mem, u32 address, u32 value) {
    const u32 saved = mem.store_pc;
    mem.store_pc = kTickReturn;
    mem.write32(address, value);
    mem.store_pc = saved;
}

// Crossing skip: jumps whole passes and crosses scheduler events that deliver no interrupt before
// the pass's unmask point. Answers whether it acted; `result` tells whether a round completed.
bool crossing_skip(orvex::System& m, Ctx& ctx, orvex::Memory& mem, u64 e, bool& result) {
    const u64 pc0 = S.prev_cycles;
    if (!(e > pc0 && pc0 <= S.tick_time && S.tick_time - pc0 < e - pc0)) return false;
    const u64 p = e - pc0, o = S.tick_time - pc0;
    if (!(S.unmask_time > pc0 && S.unmask_time < S.tick_time)) {
        ++S.n.nounmask;
        return false;
    }
    const u64 u = S.unmask_time - pc0;
    auto& sc = m.scheduler;
    if (ctx.deadline != sc.next_deadline() || e >= ctx.deadline) {
        ++S.n.stale;
        return false;
    }
    if (sc.now < e) sc.advance_to(e);
    for (int round = 0; round < 4096; ++round) {
        const u64 t = ctx.cycles;
        u64 d = sc.next_deadline();
        if (t + p < d) {
            const u64 n = std::min((d - t - 1) / p, kMaxPasses);
            sc.advance_to(t + (n - 1) * p + o);
            const u32 tcnt = static_cast<u32>(m.tmu.tcnt(0));
            guest_store(mem, S.tick_slot, ~tcnt);
            ctx.cycles = t + n * p;
            ++S.n.skips;
            S.n.skipped += n;
            result = true;
            continue;
        }
        while ((d = sc.next_deadline()) <= t + p) {
            if (d > t + u) {
                ctx.deadline = d;
                ++S.n.partial;
                return true;
            }
            sc.advance_to(d);
            if (m.intc.select(ctx.architectural_sr())) {
                ctx.deadline = d;
                ++S.n.bails;
                result = true;
                return true;
            }
        }
        sc.advance_to(t + o);
        const u32 tcnt = static_cast<u32>(m.tmu.tcnt(0));
        sc.advance_to(t + p);
        guest_store(mem, S.tick_slot, ~tcnt);
        ctx.cycles = t + p;
        ctx.deadline = sc.next_deadline();
        ++S.n.crossings;
        result = true;
    }
    return true;
}

u64 limit_of(orvex::System& m, const Ctx& ctx) { return std::min(m.scheduler.next_deadline(), ctx.deadline); }

void write_hashes(u64 n, u64 cycles, u64 h1, u64 h2) {
    if (S.log2) std::fprintf(S.log2, "%llu %llu %016llx\n", (unsigned long long)n, (unsigned long long)cycles,
                             (unsigned long long)h2);
    std::fprintf(S.log1, "%llu %llu %016llx\n", (unsigned long long)n, (unsigned long long)cycles,
                 (unsigned long long)h1);
}

}  // namespace

orvex::System* machine() { return S.machine; }

double now_us() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

std::pair<u64, u64> state_hash(orvex::System& m, bool secondary_wanted) {
    constexpr u64 kPrime = 0x100000001b3ull;
    auto mix = [](u64 h, u64 w) {
        h = (h ^ w) * kPrime;
        return h ^ (h >> 29);
    };
    auto mix_words = [&](u64 h, const u8* p, std::size_t n) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            u64 w;
            std::memcpy(&w, p + i, 8);
            h = mix(h, w);
        }
        for (; i < n; ++i) h = (h ^ p[i]) * kPrime;  // never for the ring's 2 KiB alignment
        return h;
    };
    Ctx c = m.ctx;
    c.pc = 0;
    c.deadline = 0;
    u64 h = mix_words(0xcbf29ce484222325ull, reinterpret_cast<const u8*>(&c), sizeof c);
    h = mix_words(h, m.memory.ram.get(), orvex::mem::kRamSize);
    h = mix_words(h, m.memory.vram.get(), orvex::mem::kVramSize);
    const u8* aram = m.memory.aram.get();
    u32 s = 0, l = 0;
    const bool ring = tavun_dsp_ring_range(m, s, l);
    const char* no_ring = std::getenv("TAVUN_HASH_NO_DSP_RING");
    const bool primary_ring_free = ring && no_ring && std::strcmp(no_ring, "1") == 0;
    u64 full = 0, ring_free = 0;
    if (!primary_ring_free || (secondary_wanted && !ring)) full = mix_words(h, aram, orvex::mem::kAramSize);
    if (ring && (primary_ring_free || secondary_wanted)) {
        ring_free = mix_words(h, aram, s);
        ring_free = mix_words(ring_free, aram + s + l, orvex::mem::kAramSize - s - l);
    }
    const u64 primary = primary_ring_free ? ring_free : full;
    const u64 secondary = ring ? ring_free : full;
    return {primary, secondary_wanted ? secondary : 0};
}

void frame_hash(Ctx& ctx) {
    (void)ctx;
    if (!S.log1 || !S.machine) return;
    const u64 n = S.hash_counter++;
    if (n % S.period) return;
    const auto [h1, h2] = state_hash(*S.machine, S.log2 != nullptr);
    write_hashes(n, S.machine->ctx.cycles, h1, h2);
    ++S.n.frames_hashed;
}

void report_line() {
    std::fprintf(stderr,
                 "tavun idle: mode=%d heads=%llu idle=%llu idle_after_event=%llu skips=%llu skipped=%llu "
                 "would_skip=%llu checks=%llu mismatches=%llu frames_hashed=%llu crossings=%llu bails=%llu "
                 "fixups=%llu stale=%llu partial=%llu nounmask=%llu\n",
                 S.level, (unsigned long long)S.n.heads, (unsigned long long)S.n.idle,
                 (unsigned long long)S.n.idle_after_event, (unsigned long long)S.n.skips,
                 (unsigned long long)S.n.skipped, (unsigned long long)S.n.would_skip,
                 (unsigned long long)S.n.checks, (unsigned long long)S.n.mismatches,
                 (unsigned long long)S.n.frames_hashed, (unsigned long long)S.n.crossings,
                 (unsigned long long)S.n.bails, 0ull, (unsigned long long)S.n.stale,
                 (unsigned long long)S.n.partial, (unsigned long long)S.n.nounmask);
}

void close_logs(u32 unconfirmed) {
    if (!S.log1) return;
    while (!S.records.empty() && !S.records.back().recorded) S.records.pop_back();
    S.records.resize(S.records.size() - std::min<std::size_t>(unconfirmed, S.records.size()));
    for (std::size_t f = 0; f < S.records.size(); ++f) {
        const auto& r = S.records[f];
        if (!r.recorded) continue;
        std::fprintf(S.log1, "%zu %llu %016llx\n", f, (unsigned long long)r.cycles, (unsigned long long)r.primary);
        if (S.log2)
            std::fprintf(S.log2, "%zu %llu %016llx\n", f, (unsigned long long)r.cycles,
                         (unsigned long long)r.secondary);
    }
    std::fclose(S.log1);
    if (S.log2) std::fclose(S.log2);
    S.log1 = S.log2 = nullptr;
}

void reset_for_tests() {
    if (S.log1) std::fclose(S.log1);
    if (S.log2) std::fclose(S.log2);
    S = IdleState{};
    T = StateTest{};
}

namespace {

void state_test_read() {
    T.read = true;
    const char* v = env("TAVUN_STATE_TEST");
    if (!v) return;
    unsigned long long a = 0, b = 60, c = 600, d = 5;
    std::sscanf(v, "%llu,%llu,%llu,%llu", &a, &b, &c, &d);
    T.first = a, T.k = std::max<u64>(b, 1);
    T.period = std::max<u64>(c, T.k + 1);
    T.count = std::max<u64>(d, 1);
    if (const char* r = env("TAVUN_STATE_RING")) {
        T.ring = static_cast<u32>(std::atoi(r));
        if (T.ring && T.k >= T.ring) T.k = T.ring - 1;
        if (T.k == 0) T.ring = 0;  // a ring of one slot cannot reach back
    }
    T.on = true;
    T.next = T.first;
    std::fprintf(stderr, "tavun state test: primer=%llu K=%llu periodo=%llu veces=%llu\n",
                 (unsigned long long)T.first, (unsigned long long)T.k, (unsigned long long)T.period,
                 (unsigned long long)T.count);
}

void compare_and_print() {
    const auto& A = T.a;
    const auto& B = T.bsnap;
    ++T.done;
    const u64 n = T.done;
    if (A == B) {
        ++T.same;
        std::fprintf(stderr, "tavun state test %llu: IDENTICO (cuadro %llu -> %llu, %zu bytes)\n",
                     (unsigned long long)n, (unsigned long long)T.t, (unsigned long long)(T.t + T.k), A.size());
        return;
    }
    ++T.differ;
    const std::size_t common = std::min(A.size(), B.size());
    std::size_t first = common, count = 0;
    for (std::size_t i = 0; i < common; ++i)
        if (A[i] != B[i]) {
            if (first == common) first = i;
            ++count;
        }
    std::fprintf(stderr,
                 "tavun state test %llu: DISTINTO (cuadro %llu -> %llu) primer byte %zu en [%s], %zu bytes "
                 "distintos, tamanos %zu/%zu\n",
                 (unsigned long long)n, (unsigned long long)T.t, (unsigned long long)(T.t + T.k), first,
                 tavun_state_section_at(first), count, A.size(), B.size());
    const char* section = nullptr;
    int lines = 0;
    for (std::size_t i = first; i < common && lines < 12; ++i) {
        if (A[i] == B[i]) continue;
        const char* here = tavun_state_section_at(i);
        if (here != section) {
            section = here;
            std::fprintf(stderr, "tavun state test:   difiere [%s] desde byte %zu\n", here, i);
            ++lines;
        }
    }
}

// The snapshot self-test: a load must reproduce the run exactly.
void state_test(orvex::System& m, Ctx& ctx) {
    if (!T.on) return;
    if (T.resumed) {
        T.resumed = false;
        return;
    }
    ctx.pc = kFrameEntry;
    const u64 b = T.b++;
    if (T.ring && b + 2 * T.ring >= T.first) tavun_ring_save(m, static_cast<u32>(b % T.ring), T.ring);
    if (T.phase == 0) {
        if (T.done >= T.count || b < T.next) return;
        if (T.ring) {
            // The slot was saved just above; a refused save postpones the test.
            if (!tavun_state_safe_point(m)) return;
            T.t_slot = static_cast<u32>(b % T.ring);
        } else {
            const double t0 = now_us();
            if (!tavun_state_save(m, T.s)) return;
            T.save_us += now_us() - t0;
            ++T.saves;
        }
        T.t = b;
        T.t_hash_counter = S.hash_counter;
        T.phase = 1;
        return;
    }
    if (b != T.t + T.k) return;
    if (T.phase == 1) {
        if (!tavun_state_save(m, T.a)) return;
        const double t0 = now_us();
        if (T.ring) {
            if (!tavun_ring_load(m, T.t_slot)) {
                std::fprintf(stderr, "tavun state test: la ranura %u ya no es valida\n", T.t_slot);
                T.on = false;
                return;
            }
        } else {
            tavun_state_load(m, T.s);
        }
        T.load_us += now_us() - t0;
        ++T.loads;
        T.phase = 2;
        T.b = T.t + 1;
        S.hash_counter = T.t_hash_counter + 1;
        T.resumed = true;
        tavun_state_resume(m, kFrameEntry);
    }
    if (!tavun_state_save(m, T.bsnap)) return;
    T.next = T.t + T.period;
    T.phase = 0;
    compare_and_print();
    if (T.done == T.count) {
        std::fprintf(stderr,
                     "tavun state test: RESULTADO %u identicos, %u distintos; guardar %.0f us, cargar %.0f us "
                     "(promedio)\n",
                     T.same, T.differ, T.saves ? T.save_us / T.saves : 0.0, T.loads ? T.load_us / T.loads : 0.0);
        if (T.ring) tavun_ring_report();
    }
}

}  // namespace

bool state_test_running() { return T.on; }

}  // namespace tavun::idle

using namespace tavun::idle;

void tavun_idle_state_reset() {
    S.predicting = false;
    S.tick_armed = false;
    S.prev = false;
}

void tavun_idle_tick_time(orvex::sh4::Ctx& ctx) {
    if (ctx.pr != kTickReturn) return;
    S.tick_time = ctx.cycles;
    S.tick_armed = true;
}

void tavun_idle_tick(orvex::sh4::Ctx& ctx) {
    if (!S.tick_armed) return;
    S.tick_armed = false;
    ++S.ticks;
    S.tick_value = ctx.r[0];
    S.tick_slot = ctx.r[8];
}

void tavun_idle_unmask(orvex::sh4::Ctx& ctx) { S.unmask_time = ctx.cycles; }

bool tavun_idle_head(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    initialize();
    if (!S.machine) return false;
    auto& m = *S.machine;
    ++S.n.heads;
    const u32 a = ctx.r[15];
    const u32 c = mem.read32(a + 4);
    const u64 q = m.interrupts_delivered, k = S.syncs, e = ctx.cycles;
    const u64 lim = limit_of(m, ctx);

    if (S.predicting) {
        if (S.ticks == S.pred_ticks + 1 && S.tick_time < S.pred_limit) {
            ++S.n.checks;
            const u32 predicted = S.pred_tcnt - static_cast<u32>((S.tick_time >> S.pred_shift) -
                                                                 (S.pred_time >> S.pred_shift));
            if (S.tick_value != ~predicted) {
                ++S.n.mismatches;
                if (!S.mismatch_said) {
                    S.mismatch_said = true;
                    std::fprintf(stderr, "tavun idle: TCNT0 prediction mismatch at %llu; skip off\n",
                                 (unsigned long long)S.tick_time);
                }
                if (S.level > 0) S.level = -S.level;
            }
        }
        S.predicting = false;
    }

    const bool unchanged = S.prev && c == S.prev_word && a == S.prev_r15 && q == S.prev_ints &&
                           k == S.prev_syncs + 1 && S.ticks == S.prev_ticks + 1 &&
                           S.tick_slot == kTickTable + 4 * c && context_same(ctx, S.prev_ctx);
    const bool idle = unchanged && e < S.prev_limit;
    const bool after_event = unchanged && !idle;
    if (idle) ++S.n.idle;
    if (after_event) ++S.n.idle_after_event;

    bool result = false, acted = false;
    if (S.level > 2 && unchanged) acted = crossing_skip(m, ctx, mem, e, result);
    if (!acted && unchanged && e < lim && e > S.prev_cycles) {
        const u64 p = e - S.prev_cycles;
        if (p < lim - e) {
            const u64 n = std::min((lim - e - 1) / p, kMaxPasses);
            if (n >= 1) {
                if (idle) S.n.would_skip += n;
                if ((idle || (after_event && S.level > 1)) && S.level > 0) {
                    const u32 tpsc = m.tmu.state.tcr[0] & 7;
                    const u32 shift = tpsc < 5 ? 4 + 2 * tpsc : 4;
                    const u32 value = S.tick_value + static_cast<u32>(((S.tick_time + n * p) >> shift) -
                                                                      (S.tick_time >> shift));
                    guest_store(mem, S.tick_slot, value);
                    ctx.cycles += n * p;
                    ++S.n.skips;
                    S.n.skipped += n;
                    S.predicting = true;
                    S.pred_time = S.tick_time;
                    S.pred_tcnt = ~S.tick_value;
                    S.pred_shift = shift;
                    S.pred_limit = lim;
                    S.pred_ticks = S.ticks;
                    result = true;
                }
            }
        }
    }

    S.prev = true;
    S.prev_cycles = ctx.cycles;
    S.prev_limit = acted && result ? limit_of(m, ctx) : lim;
    S.prev_syncs = S.syncs;
    S.prev_ints = m.interrupts_delivered;
    S.prev_ticks = S.ticks;
    S.prev_r15 = a;
    S.prev_word = c;
    S.prev_ctx = ctx;
    return result;
}

void tavun_hash_record(orvex::sh4::Ctx& ctx, std::int64_t frame) {
    if (frame < 0 || !S.log1 || !S.machine || static_cast<u64>(frame) % S.period) return;
    const auto f = static_cast<std::size_t>(frame);
    if (S.records.size() <= f) S.records.resize(f + 4097, NetHash{});
    const auto [h1, h2] = state_hash(*S.machine, true);
    S.records[f] = NetHash{1, ctx.cycles, h1, h2};
}

void tavun_frame_point(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    (void)mem;
    initialize();
    if (ctx.pr != kFrameCall) return;
    orvex::System* m = S.machine;
    if (m && tavun_net_on()) {
        tavun_net_frame_point(ctx, *m);
        return;
    }
    if (!S.started) {
        S.started = true;
        tavun::frame::rollback_init();
        state_test_read();
    }
    if (m && !S.aram_dumped && m->spg.frames() > 8999) {
        S.aram_dumped = true;
        if (const char* path = env("TAVUN_ARAM_DUMP")) {
            if (std::FILE* f = std::fopen(path, "wb")) {
                std::fwrite(m->memory.aram.get(), 1, 262144, f);
                std::fclose(f);
                std::fprintf(stderr, "tavun: memoria de sonido copiada en %s\n", path);
            }
        }
    }
    if (!m) return;
    using namespace tavun::frame;
    if (!rollback_on() && !lagtest_on() && !runahead_busy()) tavun_replay_frame_point(*m);
    if (!rollback_on()) {
        if (lagtest_step(*m)) return;
        if (runahead_step(*m)) return;
    }
    if (rollback_on()) {
        rollback_step(*m);
        return;
    }
    state_test(*m, ctx);
    frame_hash(ctx);
}
