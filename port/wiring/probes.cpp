#include "port/wiring/probes.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "port/cheats/cheats.h"
#include "port/wiring/env.h"
#include "runtime/machine/system.h"

namespace tavun {

std::uint64_t g_direct_entry_at = 0;
std::uint64_t g_task_from = 0, g_task_to = 0, g_task_every = 60;
std::uint32_t g_scene_dump_value = 0, g_scene_dump_mask = 0xFFFFFFFF;
std::string g_scene_dump_dir;
std::uint64_t g_frame_dump_value = kNoFrame;
std::string g_frame_dump_dir;
std::FILE* g_task_trace = nullptr;
std::vector<ArcadePointHealth> g_arcade_point_health;
std::vector<RamPoke> g_ram_pokes;

namespace {

using orvex::System;
using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using ull = unsigned long long;

// Guest addresses of the game's records.
constexpr u32 kTaskLists = 0x8C18F444;
constexpr u32 kScene = 0x8C27CB64;
constexpr u32 kSideBits = 0x8C27CA8A;
constexpr u32 kClock = 0x8C27CB78;
constexpr u32 kFightFlags = 0x8C35BF24;
constexpr u32 kGate = 0x8C369E19;
constexpr u32 kSelector = 0x8C369956;
constexpr u32 kResource = 0x8C217544;
constexpr u32 kPoint = 0x8C27CBA7;
constexpr u32 kTeamSlots = 0x8C27CCA0;
constexpr u32 kPlayerStride = 504;
constexpr u32 kSlotStride = 32;

u64 g_task_frame = kNoFrame;
u64 g_arcade_health_frame = kNoFrame;
u64 g_ram_trace_frame = kNoFrame;
u64 g_ram_poke_frame = kNoFrame;
u64 g_flow_frame = kNoFrame;
int g_task_timer = -1;
int g_arcade_health_timer = -1;
int g_ram_trace_timer = -1;
int g_ram_poke_timer = -1;
int g_flow_timer = -1;
bool g_frame_dumped = false;
bool g_scene_dumped = false;
bool g_health_parsed = false;

std::FILE* g_ram_trace = nullptr;
u32 g_ram_trace_lo = 0, g_ram_trace_hi = 0;
u64 g_ram_trace_records = 0;
u64 g_ram_watch_from = 0;
u64 g_ram_watch_reports = 0;
std::FILE* g_flow = nullptr;
u32 g_flow_scene = 0xFFFFFFFF;
u32 g_flow_result = 0xFFFFFFFF;

// Main-RAM reads straight from the buffer: the probes must not disturb the map's observers.
template <typename T>
T ram(System& machine, u32 address) {
    T v;
    std::memcpy(&v, machine.memory.ram.get() + (address & 0xFFFFFF), sizeof v);
    return v;
}

bool is_ram_pointer(u32 p) { return (p >> 24) == 0x8C; }

u64 frame_of(System& machine) { return machine.spg.frames(); }

void close_file(std::FILE*& f) {
    if (f) std::fclose(f);
    f = nullptr;
}

bool write_raw(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

void dump_machine(System& machine, const std::string& dir, const char* stem) {
    write_raw(dir + "/" + stem + ".ram", machine.memory.ram.get(), orvex::mem::kRamSize);
    write_raw(dir + "/" + stem + ".cpu.bin", &machine.ctx, sizeof machine.ctx);
}

// A hexadecimal number that uses its whole (non-empty) text.
bool parse_hex(const std::string& text, u32& out) {
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 16);
    if (*end != '\0' || v > 0xFFFFFFFFull) return false;
    out = static_cast<u32>(v);
    return true;
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Writes a guest store as the host: the store pc reads 0 while it happens.
template <typename T>
void host_store(orvex::mem::DcMemory& memory, u32 address, T value) {
    const u32 saved = memory.store_pc;
    memory.store_pc = 0;
    if constexpr (sizeof(T) == 1) memory.write8(address, value);
    if constexpr (sizeof(T) == 2) memory.write16(address, value);
    if constexpr (sizeof(T) == 4) memory.write32(address, value);
    memory.store_pc = saved;
}

u32 slot_address(u32 side, u32 slot) { return kTeamSlots + kPlayerStride * side + kSlotStride * slot; }

void write_task_line(System& machine, u64 frame) {
    std::FILE* f = g_task_trace;
    std::fprintf(f, "{\"kind\":\"tasks\",\"frame\":%llu,\"scene\":%u,\"selector\":%u,\"resource\":%u,\"lists\":[",
                 ull(frame), ram<u32>(machine, kScene), unsigned(ram<u8>(machine, kSelector)),
                 unsigned(ram<u8>(machine, kResource)));
    const char* sep = "";
    auto entry = [&](u32 priority, u32 task) {
        const u32 data = ram<u32>(machine, task + 0x10);
        const bool data_ok = is_ram_pointer(data);
        std::fprintf(f, "%s{\"priority\":%u,\"task\":%u,\"callback\":%u,\"data\":%u,\"data0\":%u,\"data4\":%u}",
                     sep, priority, task, ram<u32>(machine, task + 0x08), data,
                     data_ok ? ram<u32>(machine, data) : 0u, data_ok ? ram<u32>(machine, data + 4) : 0u);
        sep = ",";
    };
    for (u32 i = 0; i < 16; ++i) {
        u32 task = ram<u32>(machine, kTaskLists + 8 * i);
        if (!is_ram_pointer(task)) continue;
        entry(i, task);
        for (int n = 0; n < 63; ++n) {
            const u32 next = ram<u32>(machine, task + 0x14);
            if (!is_ram_pointer(next) || next == task) break;
            task = next;
            entry(i, task);
        }
    }
    std::fputs("]}\n", f);
    std::fflush(f);
}

void ram_trace_tick(System& machine) {
    const u64 frame = frame_of(machine);
    if (frame == g_ram_trace_frame) return;
    g_ram_trace_frame = frame;
    const u32 a = g_ram_trace_lo & 0xFFFFFF;
    const u32 b = g_ram_trace_hi & 0xFFFFFF;
    if (a >= b || !g_ram_trace) return;
    const u32 length = b - a;
    std::fwrite(&frame, sizeof frame, 1, g_ram_trace);
    std::fwrite(&a, sizeof a, 1, g_ram_trace);
    std::fwrite(&length, sizeof length, 1, g_ram_trace);
    std::fwrite(machine.memory.ram.get() + a, 1, length, g_ram_trace);
    if (++g_ram_trace_records % 60 == 0) std::fflush(g_ram_trace);
}

void flow_tick(System& machine) {
    const u64 frame = frame_of(machine);
    if (frame == g_flow_frame || !g_flow) return;
    g_flow_frame = frame;
    const u32 scene = ram<u32>(machine, kScene);
    const u32 result = ram<u16>(machine, kSideBits);
    const bool changed = scene != g_flow_scene || result != g_flow_result;
    if (!changed && frame % 60 != 0) return;
    g_flow_scene = scene;
    g_flow_result = result;
    struct Side {
        u32 point, health, team[3];
    } sides[2];
    for (u32 s = 0; s < 2; ++s) {
        sides[s].point = ram<u8>(machine, kPoint + kPlayerStride * s);
        sides[s].health = sides[s].point > 2 ? 65535u : ram<u16>(machine, slot_address(s, sides[s].point) + 8);
        for (u32 k = 0; k < 3; ++k) sides[s].team[k] = ram<u8>(machine, slot_address(s, k) + 4);
    }
    std::fprintf(g_flow,
                 "{\"kind\":\"arcade_flow\",\"frame\":%llu,\"scene\":%u,\"changed\":%s,\"clock\":%u,"
                 "\"timeover\":%u,\"result\":%u,\"gate\":%u,\"p1\":{\"point\":%u,\"health\":%u,"
                 "\"team\":[%u,%u,%u]},\"p2\":{\"point\":%u,\"health\":%u,\"team\":[%u,%u,%u]}}\n",
                 ull(frame), scene, changed ? "true" : "false", unsigned(ram<u16>(machine, kClock)),
                 (ram<u32>(machine, kFightFlags) >> 18) & 1u, result, unsigned(ram<u8>(machine, kGate)),
                 sides[0].point, sides[0].health, sides[0].team[0], sides[0].team[1], sides[0].team[2],
                 sides[1].point, sides[1].health, sides[1].team[0], sides[1].team[1], sides[1].team[2]);
    std::fflush(g_flow);
}

void start_ram_trace(System& machine, const std::string& text) {
    const std::size_t c1 = text.find(':');
    const std::size_t c2 = c1 == std::string::npos ? c1 : text.find(':', c1 + 1);
    u32 lo = 0, hi = 0;
    if (c2 != std::string::npos && parse_hex(text.substr(0, c1), lo) &&
        parse_hex(text.substr(c1 + 1, c2 - c1 - 1), hi) && lo < hi && c2 + 1 < text.size()) {
        const std::string file = text.substr(c2 + 1);
        g_ram_trace = std::fopen(file.c_str(), "wb");
        if (!g_ram_trace) std::fprintf(stderr, "tavun ram trace: no se puede abrir %s\n", file.c_str());
        if (g_ram_trace) {
            g_ram_trace_lo = lo;
            g_ram_trace_hi = hi;
            g_ram_trace_records = 0;
            g_ram_trace_frame = kNoFrame;
            g_ram_trace_timer = machine.scheduler.add("tavun-ram-trace", [&machine](u64, u64) {
                ram_trace_tick(machine);
                machine.scheduler.request(g_ram_trace_timer, kProbeInterval);
            });
            machine.scheduler.request(g_ram_trace_timer, kProbeInterval);
            std::fprintf(stderr, "tavun ram trace: %08X..%08X -> %s\n", lo, hi, file.c_str());
            return;
        }
    }
    std::fprintf(stderr, "tavun ram trace: formato esperado lo:hi:archivo (hex)\n");
}

void start_ram_watch(System& machine, const std::string& text) {
    const std::size_t colon = text.find(':');
    u32 address = 0;
    u64 width = 2;
    bool ok = parse_hex(text.substr(0, colon), address);
    if (ok && colon != std::string::npos) {
        width = env::number(text.substr(colon + 1));
        ok = width == 1 || width == 2 || width == 4;
    }
    if (!ok) {
        std::fprintf(stderr, "tavun ram watch: formato addr[:1|2|4]\n");
        return;
    }
    g_ram_watch_from = env::number_or("TAVUN_RAM_WATCH_FROM", 0);
    auto& memory = machine.memory;
    memory.watch_lo = address & 0x1FFFFFFF;
    memory.watch_hi = static_cast<u32>(address + width) & 0x1FFFFFFF;
    memory.on_watch = [&machine](u32 at, u32 value, u32 size) {
        const u64 frame = frame_of(machine);
        if (frame < g_ram_watch_from) return;
        if (++g_ram_watch_reports > 2000) return;
        std::fprintf(stderr, "ram watch frame=%llu pc=%08X addr=%08X width=%u value=%u\n", ull(frame),
                     machine.memory.store_pc, at, size, value);
    };
    std::fprintf(stderr, "tavun ram watch: %08X (%u bytes)\n", address, unsigned(width));
}

void start_ram_poke(System& machine, const std::string& text) {
    g_ram_pokes = parse_ram_pokes(text);
    g_ram_poke_frame = kNoFrame;
    if (g_ram_pokes.empty()) {
        std::fprintf(stderr, "tavun ram poke: formato esperado addr:value[:8|16|32][@frame]\n");
        return;
    }
    for (const RamPoke& p : g_ram_pokes) {
        std::fprintf(stderr, "tavun ram poke: %08X <- %u (%u bits)", p.address, p.value, p.bits);
        if (p.has_frame) std::fprintf(stderr, " at frame %llu", ull(p.frame));
        std::fputc('\n', stderr);
    }
    g_ram_poke_timer = machine.scheduler.add("tavun-ram-poke", [&machine](u64, u64) {
        if (ram_poke_tick(machine)) machine.scheduler.request(g_ram_poke_timer, kProbeInterval);
    });
    machine.scheduler.request(g_ram_poke_timer, kProbeInterval);
}

}  // namespace

void read_task_trace_settings() {
    // An unset or empty variable keeps the frame an earlier run set.
    g_direct_entry_at = env::number_or("TAVUN_DIRECT_ENTRY", g_direct_entry_at);
    g_task_from = g_task_to = 0;
    if (const auto frames = env::value("TAVUN_TASK_TRACE_FRAMES")) {
        if (const std::size_t colon = frames->find(':'); colon != std::string::npos) {
            g_task_from = env::number(frames->substr(0, colon));
            g_task_to = env::number(frames->substr(colon + 1));
        }
    }
    g_scene_dump_value = static_cast<u32>(env::number_or("TAVUN_SCENE_DUMP_VALUE", 0));
    g_scene_dump_mask = static_cast<u32>(env::number_or("TAVUN_SCENE_DUMP_MASK", 0xFFFFFFFF));
    g_scene_dump_dir = env::value("TAVUN_SCENE_DUMP_DIR").value_or("");
    g_frame_dump_value = env::number_or("TAVUN_FRAME_DUMP_VALUE", kNoFrame);
    g_frame_dump_dir = env::value("TAVUN_FRAME_DUMP_DIR").value_or("");
    // An interval of 0 would divide by zero in the frame test: it counts as every frame.
    g_task_every = static_cast<u32>(env::number_or("TAVUN_TASK_TRACE_EVERY", 60));
    if (g_task_every == 0) g_task_every = 1;
}

void start_task_trace(System& machine) {
    close_file(g_task_trace);
    const auto path = env::value("TAVUN_TASK_TRACE");
    if (!path) return;
    g_task_trace = std::fopen(path->c_str(), "wb");
    if (!g_task_trace) {
        std::fprintf(stderr, "tavun tasks: cannot open %s\n", path->c_str());
        return;
    }
    g_task_frame = kNoFrame;
    g_task_timer = machine.scheduler.add("tavun-task-trace", [&machine](u64, u64) {
        task_trace_tick(machine);
        machine.scheduler.request(g_task_timer, kProbeInterval);
    });
    machine.scheduler.request(g_task_timer, kProbeInterval);
}

void task_trace_tick(System& machine) {
    const u64 frame = frame_of(machine);
    if (g_frame_dump_value != kNoFrame && !g_frame_dumped && !g_frame_dump_dir.empty() &&
        frame == g_frame_dump_value) {
        g_frame_dumped = true;
        dump_machine(machine, g_frame_dump_dir, "frame");
        std::fprintf(stderr, "frame dump: %llu\n", ull(frame));
    }
    if (g_scene_dump_value != 0 && !g_scene_dumped && !g_scene_dump_dir.empty() &&
        ((ram<u32>(machine, kScene) ^ g_scene_dump_value) & g_scene_dump_mask) == 0) {
        g_scene_dumped = true;
        dump_machine(machine, g_scene_dump_dir, "scene-target");
        std::fprintf(stderr, "scene dump: %08x at frame %llu\n", g_scene_dump_value, ull(frame));
    }
    if (!g_task_trace || frame == g_task_frame) return;
    const bool wanted = g_task_to > g_task_from ? frame >= g_task_from && frame <= g_task_to
                                                : frame % (g_task_every ? g_task_every : 1) == 0;
    if (!wanted) return;
    g_task_frame = frame;
    write_task_line(machine, frame);
}

std::vector<ArcadePointHealth> parse_point_health(const std::string& text) {
    std::vector<ArcadePointHealth> entries;
    for (const std::string& entry : split(text, ';')) {
        if (entry.empty()) continue;
        unsigned side = 0, value = 0;
        unsigned long long frame = 0;
        char mode[8] = {};
        const int n = std::sscanf(entry.c_str(), "%u:%llu:%u:%7s", &side, &frame, &value, mode);
        const bool pin = n == 3 || (n == 4 && std::strcmp(mode, "pin") == 0);
        const bool cap = n == 4 && std::strcmp(mode, "cap") == 0;
        if ((side == 1 || side == 2) && value < 0x10000 && (pin || cap)) {
            std::fprintf(stderr, "tavun arcade health: lado %u frame %llu valor %u modo %s\n", side, frame,
                         value, cap ? "cap" : "pin");
            entries.push_back({side - 1, frame, static_cast<u16>(value), cap});
        } else {
            std::fprintf(stderr, "tavun arcade health: control invalido '%s'\n", entry.c_str());
        }
    }
    return entries;
}

void start_arcade_health(System& machine) {
    g_health_parsed = false;
    g_arcade_health_frame = kNoFrame;
    g_arcade_point_health.clear();
    g_arcade_health_timer = machine.scheduler.add("tavun-arcade-health", [&machine](u64, u64) {
        if (arcade_health_tick(machine)) machine.scheduler.request(g_arcade_health_timer, kProbeInterval);
    });
    machine.scheduler.request(g_arcade_health_timer, kProbeInterval);
}

bool arcade_health_tick(System& machine) {
    if (!g_health_parsed) {
        g_health_parsed = true;
        if (const auto text = env::value("TAVUN_POINT_HEALTH")) g_arcade_point_health = parse_point_health(*text);
    }
    if (g_arcade_point_health.empty()) return false;
    const u64 frame = frame_of(machine);
    if (frame == g_arcade_health_frame) return true;
    g_arcade_health_frame = frame;
    for (const ArcadePointHealth& e : g_arcade_point_health) {
        if (frame < e.first_frame) continue;
        const u32 point = ram<u8>(machine, kPoint + kPlayerStride * e.side);
        if (point > 2) continue;
        const u32 address = slot_address(e.side, point) + 8;
        const u16 before = ram<u16>(machine, address);
        if (e.cap && !(static_cast<std::int16_t>(before) > static_cast<int>(e.value))) continue;
        host_store<u16>(machine.memory, address, e.value);
        std::fprintf(stderr,
                     "{\"kind\":\"point_health_override\",\"source\":\"host_diagnostic\",\"frame\":%llu,"
                     "\"fight_frame\":%llu,\"cycles\":%llu,\"player\":%u,\"point\":%u,\"address\":%u,"
                     "\"before\":%u,\"after\":%u}\n",
                     ull(frame), ull(frame), 0ull, e.side + 1, point, address, unsigned(before),
                     unsigned(e.value));
        damage_boost_note_external_health_write(e.side, point, e.value);
    }
    return true;
}

std::vector<RamPoke> parse_ram_pokes(const std::string& text) {
    std::vector<RamPoke> pokes;
    for (std::string entry : split(text, ';')) {
        RamPoke p{0, 0, 16, 0, false, false, false};
        if (const std::size_t at = entry.find('@'); at != std::string::npos) {
            std::string frame = entry.substr(at + 1);
            entry.resize(at);
            if (!frame.empty() && frame.back() == '+') {
                p.repeat = true;
                frame.pop_back();
            }
            p.has_frame = true;
            p.frame = env::number(frame);
        }
        const std::size_t c1 = entry.find(':');
        if (c1 == std::string::npos) continue;
        const std::size_t c2 = entry.find(':', c1 + 1);
        p.address = static_cast<u32>(std::strtoul(entry.substr(0, c1).c_str(), nullptr, 16));
        p.value = static_cast<u32>(env::number(entry.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1)));
        if (c2 != std::string::npos) {
            const u64 bits = env::number(entry.substr(c2 + 1));
            if (bits == 8 || bits == 32) p.bits = static_cast<u32>(bits);
        }
        if (p.address < 0x8C000000) continue;
        pokes.push_back(p);
    }
    return pokes;
}

bool ram_poke_tick(System& machine) {
    const u64 frame = frame_of(machine);
    if (frame != g_ram_poke_frame) {
        g_ram_poke_frame = frame;
        auto& memory = machine.memory;
        for (RamPoke& p : g_ram_pokes) {
            if (p.done || frame < p.frame) continue;
            const bool main_ram = p.address < 0xE0000000 && ((p.address >> 26) & 7) == 3;
            if (p.bits == 32 && main_ram && memory.write_base) {
                std::memcpy(memory.write_base + (p.address & 0xFFFFFF), &p.value, 4);
            } else if (p.bits == 8) {
                host_store<u8>(memory, p.address, static_cast<u8>(p.value));
            } else if (p.bits == 16) {
                host_store<u16>(memory, p.address, static_cast<u16>(p.value));
            } else {
                host_store<u32>(memory, p.address, p.value);
            }
            if (p.has_frame && !p.repeat) p.done = true;
        }
    }
    for (const RamPoke& p : g_ram_pokes) {
        if (!p.done) return true;
    }
    return false;
}

void start_ram_probes(System& machine) {
    close_file(g_ram_trace);  // an earlier run's trace
    if (const auto text = env::value("TAVUN_RAM_TRACE")) start_ram_trace(machine, *text);
    if (const auto text = env::value("TAVUN_RAM_WATCH")) start_ram_watch(machine, *text);
    if (const auto text = env::value("TAVUN_RAM_POKE")) start_ram_poke(machine, *text);
}

void start_flow_trace(System& machine) {
    close_file(g_flow);
    const auto path = env::value("TAVUN_ARCADE_FLOW_TRACE");
    if (!path) return;
    g_flow = std::fopen(path->c_str(), "wb");
    if (!g_flow) {
        std::fprintf(stderr, "tavun flow: cannot open %s\n", path->c_str());
        return;
    }
    g_flow_frame = kNoFrame;
    g_flow_scene = g_flow_result = 0xFFFFFFFF;
    g_flow_timer = machine.scheduler.add("tavun-arcade-flow", [&machine](u64, u64) {
        flow_tick(machine);
        machine.scheduler.request(g_flow_timer, kProbeInterval);
    });
    machine.scheduler.request(g_flow_timer, kProbeInterval);
}

bool prepare_direct_team_records(orvex::mem::DcMemory& memory, const std::array<u8, 3>& team1,
                                 const std::array<u8, 3>& team2) {
    const std::array<u8, 3>* teams[2] = {&team1, &team2};
    for (const auto* team : teams) {
        const auto& t = *team;
        for (u8 c : t) {
            if (c >= 40) return false;
        }
        if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2]) return false;
    }
    for (u32 s = 0; s < 2; ++s) {
        for (u32 k = 0; k < 3; ++k) {
            const u8 c = (*teams[s])[k];
            const u8 bytes[8] = {0, c, 0, 0, c, 0, 0, 0xFF};
            for (u32 i = 0; i < 8; ++i) memory.write8(slot_address(s, k) + i, bytes[i]);
        }
    }
    return true;
}

}  // namespace tavun
