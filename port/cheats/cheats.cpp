// The cheats' per-frame work on guest memory and their module state (main thread only).
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include <sys/stat.h>

#include "platform/env.h"
#include "port/cheats/cheats.h"
#include "runtime/memory.h"

namespace tavun {
namespace {

using orvex::u16;
using orvex::u32;
using orvex::u64;
using orvex::u8;

// Guest addresses of what the cheats read and write.
constexpr u32 kUnlockBits = 0x8c18f09a;       // u8
constexpr u32 kRoundJudgement = 0x8c27d392;   // u16
constexpr u32 kVersusLimit = 0x8c369e13;      // u8 scene copy of the operator setting
constexpr u32 kStageNumber = 0x8c2179a0;      // u8
constexpr u32 kClockReal = 0x8c27cb78;        // u16, signed
constexpr u32 kFightFlags = 0x8c35bf24;       // u32, bit 18 timeover
constexpr u32 kDebugWords[3] = {0x8c35ab38, 0x8c35ab3c, 0x8c35ab40};
constexpr u32 kSoftResetRegister = 0xa05f6890;  // SB_SFRES
constexpr u32 kSoftResetKey = 0x7611;

// Per player: PlayerRecord `point` (+0x03), TeamSlot 0 health, team_resource[0] and [1].
constexpr u32 kPoint[2] = {0x8c27cba7, 0x8c27cd9f};
constexpr u32 kSlotHealth[2] = {0x8c27cca8, 0x8c27cea0};  // + point * 32
constexpr u32 kGauge[2][2] = {{0x8c27cbdc, 0x8c27cbe0}, {0x8c27cdd4, 0x8c27cdd8}};
constexpr u16 kFullHealth = 112;
constexpr u32 kFullGauge = 224;

constexpr u64 kNever = ~0ull;
constexpr u64 kFilePollFrames = 20;
constexpr u64 kTraceMaxLines = 20000;

CheatOptions g_cheats;
u32 g_dbg_owned0 = 0, g_dbg_owned1 = 0, g_dbg_owned2 = 0;
u8 g_life_prev[2] = {};
std::int32_t g_damage1_point = -1;
u16 g_damage1_health = 0;
bool g_damage1_armed = false;
u64 g_cheat_frame = kNever;

bool g_replay_lock = false;
CheatOptions g_deferred;
bool g_deferred_set = false;
bool g_replay_net_rules = false;

std::string g_cheats_file;
bool g_cheats_file_seen = false;
u64 g_cheats_file_mtime = 0;
u64 g_cheats_file_poll = kNever;

std::FILE* g_cheat_trace = nullptr;
u64 g_cheat_trace_lines = 0;

RestartRequest g_restart_request;

u32* const g_dbg_owned[3] = {&g_dbg_owned0, &g_dbg_owned1, &g_dbg_owned2};

bool env_non_empty(const char* name) {
    auto v = orvex::platform::env_get(name);
    return v && !v->empty();
}

bool net_mode() {
    static const bool on = env_non_empty("TAVUN_NET");
    return on;
}

void note_net_lock() {
    static bool printed = false;
    if (printed) return;
    printed = true;
    std::fprintf(stderr, "tavun red: trucos en OFF/AUTO durante la partida en red\n");
}

// Host stores that look like host stores to the rest of the machine (store pc 0).
void store8(orvex::Memory& m, u32 addr, u8 v) { m.write8_at(0, addr, v); }
void store16(orvex::Memory& m, u32 addr, u16 v) { m.write16_at(0, addr, v); }
void store32(orvex::Memory& m, u32 addr, u32 v) { m.write32_at(0, addr, v); }

// A frame-numbered developer action armed by an environment variable: true once F reaches it,
// after which the variable is emptied so that it fires once per process.
bool scheduled_now(const char* name, u64 frame) {
    auto value = orvex::platform::env_get(name);
    if (!value || value->empty()) return false;
    if (frame < std::strtoull(value->c_str(), nullptr, 10)) return false;
    orvex::platform::env_set(name, "");
    return true;
}

std::optional<u64> modification_time(const std::string& path, struct stat& st) {
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return u64(st.st_mtim.tv_sec) * 1000000000ull + u64(st.st_mtim.tv_nsec);
}

void poll_cheats_file(u64 frame) {
    if (g_cheats_file.empty()) return;
    if (g_cheats_file_poll != kNever && frame - g_cheats_file_poll < kFilePollFrames) return;
    g_cheats_file_poll = frame;
    struct stat st {};
    auto mtime = modification_time(g_cheats_file, st);
    if (!mtime || (g_cheats_file_seen && *mtime == g_cheats_file_mtime)) return;
    g_cheats_file_seen = true;
    g_cheats_file_mtime = *mtime;
    if (!S_ISREG(st.st_mode) || u64(st.st_size) > kCheatsFileMaxBytes) {
        std::fprintf(stderr, "tavun cheats: %s no es un archivo normal de hasta %" PRIu64 " bytes; se ignora\n",
                     g_cheats_file.c_str(), kCheatsFileMaxBytes);
        return;
    }
    std::string text;
    if (std::ifstream in(g_cheats_file, std::ios::binary); in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (text.size() > kCheatsFileMaxBytes) text.resize(kCheatsFileMaxBytes);
    }
    CheatOptions loaded;
    apply_spec(loaded, text);
    if (loaded == g_cheats) return;
    g_cheats = loaded;
    std::fprintf(stderr, "tavun cheats: recargado de %s (frame %" PRIu64 "): %s\n",
                 g_cheats_file.c_str(), frame, describe(g_cheats).c_str());
}

// Sets the bits the cheats want in each debug word and clears the ones they set before and no
// longer want; bits the game set itself are left alone.
void apply_debug_words(orvex::Memory& m) {
    const CheatOptions& o = g_cheats;
    const u32 wanted[3] = {
        o.dbg[0] | (o.timestop ? 0x10u : 0u) | (o.cpustop ? 0x8000u : 0u),
        o.dbg[1] | (o.ldm ? 0x20000000u : 0u),
        o.dbg[2] | (o.same ? 0x80u : 0u) | (o.unlock ? 0x7fu : 0u),
    };
    for (int i = 0; i < 3; ++i) {
        const u32 old = m.read32(kDebugWords[i]);
        const u32 value = (old & ~*g_dbg_owned[i]) | wanted[i];
        if (value != old) store32(m, kDebugWords[i], value);
        *g_dbg_owned[i] = wanted[i];
    }
}

void apply_round_settings(orvex::Memory& m) {
    const CheatOptions& o = g_cheats;
    if (o.unlock) store8(m, kUnlockBits, 0xff);
    if (o.judge) store16(m, kRoundJudgement, o.judge == 1 ? 90 : o.judge == 2 ? 0 : 0xffa6);
    if (o.vslimit) store8(m, kVersusLimit, u8(o.vslimit - 1));
    if (o.stage) store8(m, kStageNumber, u8(o.stage - 1));
    if (o.time) {
        const auto clock = static_cast<std::int16_t>(m.read16(kClockReal));
        if (clock <= 99 && clock > static_cast<std::int64_t>(o.time)) store16(m, kClockReal, u16(o.time));
    }
}

void apply_life_and_gauges(orvex::Memory& m) {
    const CheatOptions& o = g_cheats;
    const bool ko[2] = {o.ko1 != 0, o.ko2 != 0};
    const bool health[2] = {o.health1 != 0, o.health2 != 0};
    const bool super[2] = {o.super1 != 0, o.super2 != 0};
    const bool tag[2] = {o.tag1 != 0, o.tag2 != 0};
    for (int p = 0; p < 2; ++p) {
        const u8 point = m.read8(kPoint[p]);
        const u8 mode = ko[p] ? 2 : health[p] ? 1 : 0;
        if (point <= 2) {
            const u32 addr = kSlotHealth[p] + point * 32u;
            if (mode == 2)
                store16(m, addr, 1);
            else if (mode == 1 || g_life_prev[p] != 0)
                store16(m, addr, kFullHealth);  // also once when the cheat was just switched off
        }
        g_life_prev[p] = mode;
        if (super[p]) store32(m, kGauge[p][0], kFullGauge);
        if (tag[p]) store32(m, kGauge[p][1], kFullGauge);
    }
}

void apply_damage_boost(orvex::Memory& m, u64 frame) {
    const u8 point = m.read8(kPoint[1]);
    const u32 addr = kSlotHealth[1] + point * 32u;
    const u16 health = point <= 2 ? m.read16(addr) : 0;
    if (g_cheats.damage1 < 2 || point > 2 || health > kFullHealth) {
        g_damage1_point = -1;
        g_damage1_armed = false;
        return;
    }
    if (!g_damage1_armed || g_damage1_point != point) {
        // The first frame only takes a baseline.
        g_damage1_point = point;
        g_damage1_health = health;
        g_damage1_armed = true;
        return;
    }
    const u16 boosted = damage_boost_health(g_damage1_health, health, g_cheats.damage1);
    if (boosted != health) {
        store16(m, addr, boosted);
        std::fprintf(stderr,
                     "tavun damage boost: frame=%" PRIu64 " p2_point=%u hp=%u->%u multiplier=x%u\n",
                     frame, unsigned(point), unsigned(health), unsigned(boosted), g_cheats.damage1);
    }
    g_damage1_health = boosted;
}

void write_trace(orvex::Memory& m, u64 frame) {
    if (!g_cheat_trace || g_cheat_trace_lines >= kTraceMaxLines) return;
    unsigned hp[2];
    for (int p = 0; p < 2; ++p) {
        const u8 point = m.read8(kPoint[p]);
        hp[p] = point <= 2 ? m.read16(kSlotHealth[p] + point * 32u) : 0;
    }
    std::fprintf(g_cheat_trace, "%" PRIu64 ",%u,%u,%u,%u,%u,%u,%u,%d,%u\n", frame, hp[0],
                 m.read32(kGauge[0][0]), m.read32(kGauge[0][1]), hp[1], m.read32(kGauge[1][0]),
                 m.read32(kGauge[1][1]), unsigned(m.read16(kClockReal)),
                 int(static_cast<std::int16_t>(m.read16(kRoundJudgement))),
                 (m.read32(kFightFlags) >> 18) & 1u);
    if (++g_cheat_trace_lines % 60 == 0) std::fflush(g_cheat_trace);
}

u8 flag(u8 v) { return v ? 1 : 0; }

}  // namespace

const CheatOptions& cheats() { return g_cheats; }
bool cheats_active() { return cheats_active(g_cheats); }

void set_cheat_restart_request(RestartRequest request) { g_restart_request = std::move(request); }

void parse_cheats_env() {
    g_dbg_owned0 = g_dbg_owned1 = g_dbg_owned2 = 0;
    g_life_prev[0] = g_life_prev[1] = 0;
    g_damage1_point = -1;
    g_damage1_armed = false;
    g_cheat_frame = kNever;

    if (auto trace = orvex::platform::env_get("TAVUN_CHEAT_TRACE"); trace && !trace->empty()) {
        if (g_cheat_trace) std::fclose(g_cheat_trace);
        g_cheat_trace = std::fopen(trace->c_str(), "w");
        g_cheat_trace_lines = 0;
        if (!g_cheat_trace) std::fprintf(stderr, "tavun cheats: no se puede abrir la traza %s\n", trace->c_str());
    }
    if (auto file = orvex::platform::env_get("TAVUN_CHEATS_FILE"); file && !file->empty()) {
        g_cheats_file = *file;
        g_cheats_file_seen = false;
        g_cheats_file_poll = kNever;
        std::fprintf(stderr, "tavun cheats: vigilando %s (se recarga al cambiar)\n", file->c_str());
    }
    if (net_mode()) {
        g_cheats = CheatOptions{};
        g_cheats_file.clear();
        note_net_lock();
        return;
    }
    if (auto options = orvex::platform::env_get("TAVUN_CHEATS"); options && !options->empty()) {
        apply_spec(g_cheats, *options);
        if (cheats_active(g_cheats)) std::fprintf(stderr, "tavun cheats: %s\n", describe(g_cheats).c_str());
    }
}

void set_cheats(const CheatOptions& options) {
    if (g_replay_lock) {
        g_deferred = options;
        g_deferred_set = true;
        return;
    }
    CheatOptions next = options;
    if (net_mode()) {
        next = CheatOptions{};
        note_net_lock();
    }
    const bool changed = !(next == g_cheats);
    g_cheats = next;
    if (changed && !orvex::platform::env_get("TAVUN_CHEATS_QUIET"))
        std::fprintf(stderr, "tavun cheats: cambio aplicado: %s\n", describe(g_cheats).c_str());
}

void apply_cheats(orvex::Memory& memory, std::uint64_t frame) {
    if (net_mode() || g_replay_net_rules) {
        store8(memory, kUnlockBits, 0xff);
        return;
    }
    if (scheduled_now("TAVUN_SFRES_AT", frame)) {
        std::fprintf(stderr, "tavun restart: escribiendo la clave de reset en SB_SFRES (frame %" PRIu64 ")\n", frame);
        memory.write32(kSoftResetRegister, kSoftResetKey);
    }
    if (scheduled_now("TAVUN_RESTART_AT", frame)) {
        std::fprintf(stderr, "tavun restart: relanzando en el frame %" PRIu64 "\n", frame);
        if (!g_restart_request || !g_restart_request(frame))
            std::fprintf(stderr, "tavun restart: no se pudo reiniciar\n");
    }
    poll_cheats_file(frame);

    const bool active = cheats_active(g_cheats);
    if (!active && !g_dbg_owned0 && !g_dbg_owned1 && !g_dbg_owned2 && !g_life_prev[0] &&
        !g_life_prev[1] && !g_damage1_armed)
        return;
    if (frame == g_cheat_frame) return;
    g_cheat_frame = frame;

    apply_debug_words(memory);
    if (!active && !g_life_prev[0] && !g_life_prev[1] && !g_damage1_armed) return;
    apply_round_settings(memory);
    apply_life_and_gauges(memory);
    apply_damage_boost(memory, frame);
    write_trace(memory, frame);
}

void set_replay_net_rules(bool on) { g_replay_net_rules = on; }

void set_replay_cheat_lock(bool on) {
    g_replay_lock = on;
    if (!on && g_deferred_set) {
        g_deferred_set = false;
        set_cheats(g_deferred);
    }
}

CheatRuntime cheat_runtime() {
    CheatRuntime r;
    r.options = g_cheats;
    r.dbg_owned[0] = g_dbg_owned0;
    r.dbg_owned[1] = g_dbg_owned1;
    r.dbg_owned[2] = g_dbg_owned2;
    r.life_prev[0] = g_life_prev[0];
    r.life_prev[1] = g_life_prev[1];
    r.damage1_point = g_damage1_point;
    r.damage1_health = g_damage1_health;
    r.damage1_armed = g_damage1_armed ? 1 : 0;
    r.cheat_frame = g_cheat_frame;
    return r;
}

void set_cheat_runtime(const CheatRuntime& r) {
    // A replay file is outside input: keep every value within what the option parser can produce.
    CheatOptions o = r.options;
    for (u8* f : {&o.health1, &o.health2, &o.super1, &o.super2, &o.tag1, &o.tag2, &o.ko1, &o.ko2,
                  &o.unlock, &o.same, &o.timestop, &o.ldm, &o.cpustop})
        *f = flag(*f);
    o.filler[0] = o.filler[1] = o.filler[2] = 0;
    o.damage1 = std::min<u32>(o.damage1, 32);
    o.judge = std::min<u32>(o.judge, 3);
    o.time = std::min<u32>(o.time, 98);
    o.stage = std::min<u32>(o.stage, 9);
    o.vslimit = std::min<u32>(o.vslimit, 5);
    g_cheats = o;
    g_dbg_owned0 = r.dbg_owned[0];
    g_dbg_owned1 = r.dbg_owned[1];
    g_dbg_owned2 = r.dbg_owned[2];
    g_life_prev[0] = std::min<u8>(r.life_prev[0], 2);
    g_life_prev[1] = std::min<u8>(r.life_prev[1], 2);
    const bool point_ok = r.damage1_point >= -1 && r.damage1_point <= 2;
    g_damage1_point = point_ok ? r.damage1_point : -1;
    g_damage1_health = r.damage1_health;
    g_damage1_armed = point_ok && r.damage1_point >= 0 && r.damage1_armed != 0;
    g_cheat_frame = r.cheat_frame;
}

void damage_boost_note_external_health_write(std::uint32_t player, std::uint32_t point,
                                             std::uint16_t health) {
    if (player != 1) return;
    g_damage1_point = point < 3 ? static_cast<std::int32_t>(point) : -1;
    g_damage1_health = health;
    g_damage1_armed = health <= kFullHealth && point < 3;
}

std::uint16_t damage_boost_health(std::uint16_t before, std::uint16_t after, std::uint32_t multiplier) {
    if (multiplier <= 1 || before > kFullHealth || after >= before || after > kFullHealth) return after;
    const u64 extra = u64(before - after) * (u64(multiplier) - 1);
    return extra < after ? static_cast<u16>(after - extra) : 0;
}

}  // namespace tavun
