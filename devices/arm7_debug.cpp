// Developer statistics, page dumps and the watch point of the ARM7 core.

#include "devices/arm7_debug.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orvex::aica::arm7_dev {

bool g_stats_on = false;

namespace {

constexpr u32 kAramWords = 0x200000 / 4;
constexpr std::size_t kMaxDumps = 16;

bool g_initialised = false;
bool g_dump_on = false;
std::vector<u32> g_pc_counts;
Stats g_stats;
std::vector<u32> g_dump_pcs;
std::vector<bool> g_dump_done;
Watch* g_watch = nullptr;

void print_report_at_exit() { print_stats(stderr, g_stats, g_pc_counts); }

}  // namespace

void count_access(bool write, bool reg) {
    if (write) {
        ++g_stats.writes;
        ++(reg ? g_stats.reg_writes : g_stats.aram_writes);
    } else {
        ++g_stats.reads;
        ++(reg ? g_stats.reg_reads : g_stats.aram_reads);
    }
}

std::vector<u32> parse_dump_list(const char* text) {
    std::vector<u32> out;
    const char* p = text;
    while (*p && out.size() < kMaxDumps) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(p, &end, 16);
        if (end == p) break;
        out.push_back(static_cast<u32>(v) & 0x1fffff);
        p = end;
        while (*p == ',' || *p == ' ') ++p;
    }
    return out;
}

Watch parse_watch(const char* text) {
    Watch w;
    if (!text) return w;
    w.pc = static_cast<u32>(std::strtoul(text, nullptr, 0));
    const char* comma = std::strchr(text, ',');
    w.count = comma ? static_cast<s32>(std::strtol(comma + 1, nullptr, 10)) : 8;
    return w;
}

void arm7_stats_init() {
    if (g_initialised) return;
    g_initialised = true;
    const char* stats = std::getenv("ORVEX_ARM7_STATS");
    if (stats && *stats && *stats != '0') {
        g_stats_on = true;
        g_pc_counts.assign(kAramWords, 0);
    }
    const char* dump = std::getenv("ORVEX_ARM7_DUMP");
    if (dump && *dump) {
        g_dump_on = true;
        g_dump_pcs = parse_dump_list(dump);
        g_dump_done.assign(g_dump_pcs.size(), false);
    }
    if (g_stats_on || g_dump_on) std::atexit(print_report_at_exit);
}

void build_watch_once() {
    static Watch watch = parse_watch(std::getenv("ORVEX_ARM7_WATCH"));
    g_watch = &watch;
}

bool developer_path_wanted() { return g_stats_on || g_dump_on || (g_watch && g_watch->count > 0); }

void print_watch_line(std::FILE* out, const Arm7& core) {
    std::fprintf(out, "arm7 @%08x:", core.pc);
    for (int i = 0; i < 15; ++i) std::fprintf(out, " r%d=%08x", i, core.r[i]);
    std::fprintf(out, " mode=%02x\n", core.mode);
}

void print_page_dump(std::FILE* out, const u8* aram, u32 dump_address, u32 pc) {
    const u32 page = dump_address & 0xfffff000u;
    std::fprintf(out, "arm7 dump: aram %06x..%06x (pc %08x)\n", page, page + 0xfff, pc & 0x1fffff);
    for (u32 line = page; line < page + 0x1000; line += 16) {
        std::fprintf(out, "%06x:", line);
        for (u32 w = 0; w < 16; w += 4) {
            u32 v;
            std::memcpy(&v, aram + ((line + w) & 0x1fffff), 4);
            std::fprintf(out, " %08x", v);
        }
        std::fputc('\n', out);
    }
}

void before_step(const Arm7& core, const u8* aram) {
    if (g_watch && g_watch->count > 0 && core.pc == g_watch->pc) {
        --g_watch->count;
        print_watch_line(stderr, core);
    }
    if (g_stats_on) {
        ++g_pc_counts[(core.pc & 0x1ffffc) / 4];
        ++g_stats.steps;
    }
    if (g_dump_on) {
        const u32 pc_page = (core.pc & 0x1fffff) & 0xfffff000u;
        for (std::size_t i = 0; i < g_dump_pcs.size(); ++i) {
            if (g_dump_done[i] || (g_dump_pcs[i] & 0xfffff000u) != pc_page) continue;
            g_dump_done[i] = true;
            print_page_dump(stderr, aram, g_dump_pcs[i], core.pc);
        }
    }
}

void print_stats(std::FILE* out, const Stats& s, const std::vector<u32>& pc_counts) {
    std::fprintf(out,
                 "arm7 stats: steps=%llu reads=%llu (aram=%llu reg=%llu) writes=%llu (aram=%llu "
                 "reg=%llu)\n",
                 (unsigned long long)s.steps, (unsigned long long)s.reads,
                 (unsigned long long)s.aram_reads, (unsigned long long)s.reg_reads,
                 (unsigned long long)s.writes, (unsigned long long)s.aram_writes,
                 (unsigned long long)s.reg_writes);
    std::vector<u32> hot;
    for (u32 i = 0; i < pc_counts.size(); ++i)
        if (pc_counts[i]) hot.push_back(i);
    std::sort(hot.begin(), hot.end(), [&](u32 a, u32 b) {
        if (pc_counts[a] != pc_counts[b]) return pc_counts[a] > pc_counts[b];
        return a > b;
    });
    if (hot.size() > 64) hot.resize(64);
    std::fputs("arm7 stats: top pcs (executed steps):", out);
    for (u32 i : hot) std::fprintf(out, " %08x:%llu", i * 4, (unsigned long long)pc_counts[i]);
    std::fputc('\n', out);
}

}  // namespace orvex::aica::arm7_dev
