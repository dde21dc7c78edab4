// ARM7 developer aids: environment parsing, the printed formats, and a whole run with statistics,
// a page dump and a watch point switched on (in a fresh process, as the switches are read once).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arm7_program_spin.h"
#include "devices/arm7_debug.h"
#include "tests/devices/arm7_harness.h"

namespace arm7_test {
namespace {

namespace dev = orvex::aica::arm7_dev;

std::string capture(void (*print)(std::FILE*, const void*), const void* arg) {
    std::FILE* f = std::tmpfile();
    print(f, arg);
    std::rewind(f);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

TEST(Arm7Debug, DumpListParsing) {
    EXPECT_EQ(dev::parse_dump_list("0x1000, 2000,,  abc"), (std::vector<u32>{0x1000, 0x2000, 0xabc}));
    EXPECT_EQ(dev::parse_dump_list("ffffffff"), (std::vector<u32>{0x1fffff}));
    EXPECT_EQ(dev::parse_dump_list("12 zz 34"), (std::vector<u32>{0x12})) << "stops at a non-number";
    EXPECT_TRUE(dev::parse_dump_list("").empty());
    std::string many;
    for (int i = 0; i < 20; ++i) many += std::to_string(i) + ",";
    EXPECT_EQ(dev::parse_dump_list(many.c_str()).size(), 16u);
}

TEST(Arm7Debug, WatchParsing) {
    struct Case {
        const char* text;
        u32 pc;
        s32 count;
    };
    const Case cases[] = {
        {"", 0, 8}, {"0x100", 0x100, 8}, {"0x100,3", 0x100, 3}, {"256,1", 256, 1}, {"010", 8, 8},
    };
    for (const Case& c : cases) {
        const dev::Watch w = dev::parse_watch(c.text);
        EXPECT_EQ(w.pc, c.pc) << c.text;
        EXPECT_EQ(w.count, c.count) << c.text;
    }
    const dev::Watch none = dev::parse_watch(nullptr);
    EXPECT_EQ(none.pc, 0xffffffffu);
    EXPECT_EQ(none.count, 0);
}

TEST(Arm7Debug, StatisticsReportFormat) {
    dev::Stats s;
    s.steps = 10;
    s.reads = 3;
    s.aram_reads = 2;
    s.reg_reads = 1;
    s.writes = 4;
    s.aram_writes = 4;
    std::vector<u32> counts(16, 0);
    counts[1] = 5;
    counts[2] = 5;
    counts[3] = 9;
    struct Args {
        const dev::Stats* s;
        const std::vector<u32>* counts;
    } args{&s, &counts};
    const std::string out = capture(
        [](std::FILE* f, const void* a) {
            auto* p = static_cast<const Args*>(a);
            dev::print_stats(f, *p->s, *p->counts);
        },
        &args);
    EXPECT_EQ(out,
              "arm7 stats: steps=10 reads=3 (aram=2 reg=1) writes=4 (aram=4 reg=0)\n"
              "arm7 stats: top pcs (executed steps): 0000000c:9 00000008:5 00000004:5\n");
}

TEST(Arm7Debug, WatchLineAndPageDumpFormat) {
    FakeAica bus;
    Arm7 core(bus);
    core.reset();
    core.pc = 0x1234;
    for (int i = 0; i < 15; ++i) core.r[i] = i;
    const std::string line = capture(
        [](std::FILE* f, const void* c) { dev::print_watch_line(f, *static_cast<const Arm7*>(c)); },
        &core);
    EXPECT_EQ(line.rfind("arm7 @00001234: r0=00000000 r1=00000001", 0), 0u) << line;
    EXPECT_NE(line.find(" r14=0000000e mode=13\n"), std::string::npos) << line;

    bus.set_word(0x3010, 0xdeadbeef);
    struct Args {
        const u8* ram;
    } args{bus.ram.data()};
    const std::string dump = capture(
        [](std::FILE* f, const void* a) {
            dev::print_page_dump(f, static_cast<const Args*>(a)->ram, 0x3456, 0x80003458);
        },
        &args);
    EXPECT_EQ(dump.rfind("arm7 dump: aram 003000..003fff (pc 00003458)\n003000: 00000000 00000000 "
                         "00000000 00000000\n003010: deadbeef 00000000",
                         0),
              0u);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 257);
}

// Runs the spin program with every developer switch on and exits, printing the report.
void run_with_developer_switches() {
    Machine m(arm7_programs::kspin);
    m.core.run(300);
    std::exit(0);
}

TEST(Arm7DebugDeathTest, SwitchesFromTheEnvironment) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process reads the switches
    const u32 spin = arm7_programs::kspin.label("spin");
    char watch[32];
    std::snprintf(watch, sizeof watch, "0x%x,2", spin);
    setenv("ORVEX_ARM7_STATS", "1", 1);
    setenv("ORVEX_ARM7_DUMP", "0x20, 0x24", 1);
    setenv("ORVEX_ARM7_WATCH", watch, 1);
    char expected[512];
    std::snprintf(expected, sizeof expected,
                  "arm7 dump: aram 000000\\.\\.000fff \\(pc 00000000\\).*"
                  "arm7 dump: aram 000000\\.\\.000fff \\(pc 00000000\\).*"
                  "arm7 @%08x: r0=00000000 .* mode=13\n"
                  "arm7 @%08x: r0=00000001 .* mode=13\n"
                  "arm7 stats: steps=[0-9]+ reads=0 \\(aram=0 reg=0\\) writes=0 \\(aram=0 reg=0\\)\n"
                  "arm7 stats: top pcs \\(executed steps\\): %08x:[0-9]+ %08x:[0-9]+ ",
                  spin, spin, spin + 4, spin);
    EXPECT_EXIT(run_with_developer_switches(), ::testing::ExitedWithCode(0), expected);
    unsetenv("ORVEX_ARM7_STATS");
    unsetenv("ORVEX_ARM7_DUMP");
    unsetenv("ORVEX_ARM7_WATCH");
}

}  // namespace
}  // namespace arm7_test
