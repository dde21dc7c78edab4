#pragma once

// Developer aids of the ARM7 core, switched on from the environment: per-address execution
// counts and access statistics ("ORVEX_ARM7_STATS"), one-time dumps of sound-RAM pages
// ("ORVEX_ARM7_DUMP") and a register trace at one address ("ORVEX_ARM7_WATCH"). One copy per
// process; the output goes to standard error.

#include <cstdio>
#include <string>
#include <vector>

#include "devices/arm7.h"

namespace orvex::aica::arm7_dev {

struct Watch {
    u32 pc = 0xffffffffu;
    s32 count = 0;
};

// Reads the statistics and dump switches once per process (first core built).
void arm7_stats_init();
// Builds the watch point once per process (first run).
void build_watch_once();
// True when a run must take the slower path with watch, statistics and dumps.
bool developer_path_wanted();
// Per-instruction developer work, before r[15] is refreshed.
void before_step(const Arm7& core, const u8* aram);

// Parsers and printers, separate so they can be checked without the environment.
std::vector<u32> parse_dump_list(const char* text);
Watch parse_watch(const char* text);  // null: no watch
void print_watch_line(std::FILE* out, const Arm7& core);
void print_page_dump(std::FILE* out, const u8* aram, u32 dump_address, u32 pc);

struct Stats {
    u64 steps = 0, reads = 0, aram_reads = 0, reg_reads = 0;
    u64 writes = 0, aram_writes = 0, reg_writes = 0;
};
void print_stats(std::FILE* out, const Stats& stats, const std::vector<u32>& pc_counts);

}  // namespace orvex::aica::arm7_dev
