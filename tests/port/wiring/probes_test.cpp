// The developer probes of the board wiring: forced health, timed pokes, the store watch, the RAM
// trace, the task log with its dumps, the arcade-flow log and the direct-entry team records.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "port/wiring/register_devices.h"
#include "port/wiring/probes.h"
#include "port/wiring/state.h"
#include "runtime/machine/system.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

using orvex::u16;
using orvex::u32;
using orvex::u64;
using tavun::RamPoke;

constexpr u32 kPointP1 = 0x8C27CBA7;
constexpr u32 kSlot = 0x8C27CCA0;
constexpr u32 kClock = 0x8C27CB78;

u32 health_address(u32 side, u32 point) { return kSlot + 504 * side + 32 * point + 8; }

std::string captured_stderr(const std::function<void()>& body) {
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

// Runs a probe event body once per given frame.
template <typename Tick>
void frames(orvex::System& m, std::initializer_list<u64> list, Tick tick) {
    for (u64 f : list) {
        m.spg.state.frames = f;
        tick(m);
    }
}

TEST(PointHealth, ParseAcceptsPinAndCapOnly) {
    std::vector<tavun::ArcadePointHealth> entries;
    const std::string err = captured_stderr([&] { entries = tavun::parse_point_health("1:600:0;2:0:50:cap;;3:1:1;1:5:70000;2:1:5:hold;x"); });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].side, 0u);
    EXPECT_EQ(entries[0].first_frame, 600u);
    EXPECT_FALSE(entries[0].cap);
    EXPECT_EQ(entries[1].side, 1u);
    EXPECT_TRUE(entries[1].cap);
    EXPECT_EQ(err,
              "tavun arcade health: lado 1 frame 600 valor 0 modo pin\n"
              "tavun arcade health: lado 2 frame 0 valor 50 modo cap\n"
              "tavun arcade health: control invalido '3:1:1'\n"
              "tavun arcade health: control invalido '1:5:70000'\n"
              "tavun arcade health: control invalido '2:1:5:hold'\n"
              "tavun arcade health: control invalido 'x'\n");
}

TEST(PointHealth, PinHoldsAndCapOnlyLowers) {
    ScopedEnv env{{"TAVUN_POINT_HEALTH", "1:600:0;2:0:50:cap"}};
    orvex::System m;
    m.memory.write8(kPointP1, 1);
    m.memory.write8(kPointP1 + 504, 2);
    m.memory.write16(health_address(0, 1), 100);
    m.memory.write16(health_address(1, 2), 30);
    std::string err = captured_stderr([&] {
        tavun::start_arcade_health(m);
        frames(m, {599}, tavun::arcade_health_tick);
    });
    EXPECT_EQ(m.memory.read16(health_address(0, 1)), 100) << "not before frame 600";
    EXPECT_EQ(m.memory.read16(health_address(1, 2)), 30) << "a cap never raises";

    m.memory.write16(health_address(1, 2), 80);
    err = captured_stderr([&] { frames(m, {600, 600}, tavun::arcade_health_tick); });
    EXPECT_EQ(m.memory.read16(health_address(0, 1)), 0);
    EXPECT_EQ(m.memory.read16(health_address(1, 2)), 50);
    EXPECT_NE(err.find("{\"kind\":\"point_health_override\",\"source\":\"host_diagnostic\",\"frame\":600,"
                       "\"fight_frame\":600,\"cycles\":0,\"player\":1,\"point\":1,\"address\":2351418568,"
                       "\"before\":100,\"after\":0}\n"),
              std::string::npos)
        << err;
    size_t lines = 0;
    for (size_t at = 0; (at = err.find('\n', at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 2u) << "once per frame";

    m.memory.write8(kPointP1, 3);  // no active slot: skipped
    m.memory.write16(health_address(0, 1), 9);
    captured_stderr([&] { frames(m, {601}, tavun::arcade_health_tick); });
    EXPECT_EQ(m.memory.read16(health_address(0, 1)), 9);
}

TEST(PointHealth, NoEntriesStopsTheEvent) {
    ScopedEnv env{{"TAVUN_POINT_HEALTH", nullptr}};
    orvex::System m;
    tavun::start_arcade_health(m);
    EXPECT_FALSE(tavun::arcade_health_tick(m));
}

TEST(RamPoke, ParseCases) {
    const auto pokes = tavun::parse_ram_pokes("8C27CB78:99:16@300;8C27CB78:0x10:8@0x20+;8C000010:7:32;0C27CB78:1;8C000020;8C000030:5:7");
    ASSERT_EQ(pokes.size(), 4u);
    EXPECT_EQ(pokes[0].address, 0x8C27CB78u);
    EXPECT_EQ(pokes[0].value, 99u);
    EXPECT_EQ(pokes[0].bits, 16u);
    EXPECT_EQ(pokes[0].frame, 300u);
    EXPECT_TRUE(pokes[0].has_frame);
    EXPECT_FALSE(pokes[0].repeat);
    EXPECT_EQ(pokes[1].value, 16u);
    EXPECT_EQ(pokes[1].bits, 8u);
    EXPECT_EQ(pokes[1].frame, 32u);
    EXPECT_TRUE(pokes[1].repeat);
    EXPECT_EQ(pokes[2].bits, 32u);
    EXPECT_FALSE(pokes[2].has_frame);
    EXPECT_EQ(pokes[3].address, 0x8C000030u);
    EXPECT_EQ(pokes[3].bits, 16u) << "any other bit count gives 16";
}

TEST(RamPoke, OnceRepeatAndEveryFrame) {
    struct Case {
        const char* text;
        std::vector<u64> written_at;  // frames among 299..302 at which the clock is written
        bool keeps_running;
    };
    const Case cases[] = {
        {"8C27CB78:99:16@300", {300}, false},
        {"8C27CB78:99:16@300+", {300, 301, 302}, true},
        {"8C27CB78:99", {299, 300, 301, 302}, true},
    };
    for (const Case& c : cases) {
        orvex::System m;
        m.memory.enable_fast_writes();
        tavun::g_ram_pokes = tavun::parse_ram_pokes(c.text);
        std::vector<u64> written;
        bool running = true;
        for (u64 f = 299; f <= 302; ++f) {
            m.memory.write16(kClock, 0);
            m.spg.state.frames = f;
            running = tavun::ram_poke_tick(m);
            if (m.memory.read16(kClock) == 99) written.push_back(f);
        }
        EXPECT_EQ(written, c.written_at) << c.text;
        EXPECT_EQ(running, c.keeps_running) << c.text;
    }
    // A 32-bit poke into main RAM bypasses the map's observers when fast writes are on.
    orvex::System m;
    m.memory.enable_fast_writes();
    int observed = 0;
    m.memory.on_ram_write = [&](u32, u64, u32) { ++observed; };
    tavun::g_ram_pokes = tavun::parse_ram_pokes("8C000100:0x12345678:32@1;8C000200:5:8@1");
    m.spg.state.frames = 1;
    EXPECT_FALSE(tavun::ram_poke_tick(m));
    EXPECT_EQ(m.memory.read32(0x8C000100), 0x12345678u);
    EXPECT_EQ(m.memory.read8(0x8C000200), 5u);
    EXPECT_EQ(observed, 1) << "only the byte poke went through the map";
}

TEST(RamProbes, WatchTraceAndPokeFromTheEnvironment) {
    TempFolder folder;
    const std::string trace = (folder.path() / "ram.bin").string();
    const std::string trace_setting = "8C000010:8C000018:" + trace;
    {
        ScopedEnv env{{"TAVUN_RAM_WATCH", "8C27CB78:3"}, {"TAVUN_RAM_TRACE", "10:8:x"}, {"TAVUN_RAM_POKE", "0C27CB78:1"}};
        orvex::System m;
        const std::string err = captured_stderr([&] { tavun::start_ram_probes(m); });
        EXPECT_EQ(err,
                  "tavun ram trace: formato esperado lo:hi:archivo (hex)\n"
                  "tavun ram watch: formato addr[:1|2|4]\n"
                  "tavun ram poke: formato esperado addr:value[:8|16|32][@frame]\n");
        EXPECT_FALSE(m.memory.watch_active());
    }
    ScopedEnv env{{"TAVUN_RAM_WATCH", "8C27CB78"}, {"TAVUN_RAM_WATCH_FROM", "5"}, {"TAVUN_RAM_TRACE", trace_setting.c_str()},
                  {"TAVUN_RAM_POKE", "8C000010:0xAB:8@2"}};
    orvex::System m;
    std::string err = captured_stderr([&] { tavun::start_ram_probes(m); });
    EXPECT_EQ(err,
              "tavun ram trace: 8C000010..8C000018 -> " + trace + "\n"
              "tavun ram watch: 8C27CB78 (2 bytes)\n"
              "tavun ram poke: 8C000010 <- 171 (8 bits) at frame 2\n");
    EXPECT_EQ(m.memory.watch_lo, 0x0C27CB78u);
    EXPECT_EQ(m.memory.watch_hi, 0x0C27CB7Au);

    // Guest time runs the trace and poke events; each acts once per frame.
    m.spg.state.frames = 2;
    m.scheduler.advance_to(m.scheduler.now + 200000);
    m.scheduler.advance_to(m.scheduler.now + 200000);
    m.spg.state.frames = 3;
    m.scheduler.advance_to(m.scheduler.now + 200000);
    std::fflush(nullptr);
    const std::string bytes = TempFolder::read(trace);
    ASSERT_EQ(bytes.size(), 2u * (16 + 8));
    u64 frame;
    u32 lo, length;
    std::memcpy(&frame, bytes.data(), 8);
    std::memcpy(&lo, bytes.data() + 8, 4);
    std::memcpy(&length, bytes.data() + 12, 4);
    EXPECT_EQ(frame, 2u);
    EXPECT_EQ(lo, 0x10u);
    EXPECT_EQ(length, 8u);

    err = captured_stderr([&] {
        m.spg.state.frames = 4;
        m.memory.store_pc = 0x8C001234;
        m.memory.write16(0x8C27CB78, 7);  // before the first reported frame
        m.spg.state.frames = 5;
        m.memory.write16(0xAC27CB78, 8);
        m.memory.write32(0x8C27CB7C, 9);  // outside the two watched bytes
    });
    EXPECT_EQ(err, "ram watch frame=5 pc=8C001234 addr=AC27CB78 width=2 value=8\n");
}

// A task list with two tasks at priority 3, the second pointing back at itself.
void put_tasks(orvex::System& m) {
    auto& mem = m.memory;
    mem.write32(0x8C18F444 + 8 * 3, 0x8C300000);
    mem.write32(0x8C300008, 0x8C0A0000);
    mem.write32(0x8C300010, 0x8C310000);
    mem.write32(0x8C300014, 0x8C300100);
    mem.write32(0x8C310000, 11);
    mem.write32(0x8C310004, 22);
    mem.write32(0x8C300108, 0x8C0B0000);
    mem.write32(0x8C300110, 0x00001234);  // not a RAM pointer: data words read 0
    mem.write32(0x8C300114, 0x8C300100);
    mem.write32(0x8C27CB64, 7);
    mem.write8(0x8C369956, 2);
    mem.write8(0x8C217544, 4);
}

TEST(TaskTrace, LinesDumpsAndIntervals) {
    TempFolder folder;
    const std::string log = (folder.path() / "tasks.txt").string();
    const std::string dumps = folder.path().string();
    ScopedEnv env{{"TAVUN_TASK_TRACE", log.c_str()}, {"TAVUN_TASK_TRACE_FRAMES", "100:100"}, {"TAVUN_TASK_TRACE_EVERY", "0"},
                  {"TAVUN_FRAME_DUMP_VALUE", "3"}, {"TAVUN_FRAME_DUMP_DIR", dumps.c_str()}, {"TAVUN_SCENE_DUMP_VALUE", "0x17"},
                  {"TAVUN_SCENE_DUMP_MASK", "0x0F"}, {"TAVUN_SCENE_DUMP_DIR", dumps.c_str()}, {"TAVUN_DIRECT_ENTRY", "0x8C010000"}};
    orvex::System m;
    put_tasks(m);
    tavun::read_task_trace_settings();
    EXPECT_EQ(tavun::g_task_every, 1u) << "an interval of 0 counts as 1";
    EXPECT_EQ(tavun::g_direct_entry_at, 0x8C010000u);
    {
        ScopedEnv unset{{"TAVUN_DIRECT_ENTRY", ""}};
        tavun::read_task_trace_settings();
        EXPECT_EQ(tavun::g_direct_entry_at, 0x8C010000u) << "an empty value keeps the frame";
    }
    tavun::start_task_trace(m);
    ASSERT_NE(tavun::g_task_trace, nullptr);
    m.ctx.pc = 0x8C0ABCDE;
    const std::string err = captured_stderr([&] { frames(m, {2, 2, 3, 3}, tavun::task_trace_tick); });
    EXPECT_EQ(err, "scene dump: 00000017 at frame 2\nframe dump: 3\n");
    EXPECT_EQ(TempFolder::read(folder.path() / "frame.ram").size(), 16u << 20);
    const std::string cpu = TempFolder::read(folder.path() / "scene-target.cpu.bin");
    ASSERT_EQ(cpu.size(), 296u);
    EXPECT_EQ(std::memcmp(cpu.data(), &m.ctx, 296), 0);

    const std::string text = TempFolder::read(log);
    const std::string line =
        "{\"kind\":\"tasks\",\"frame\":2,\"scene\":7,\"selector\":2,\"resource\":4,\"lists\":["
        "{\"priority\":3,\"task\":2351955968,\"callback\":2349465600,\"data\":2352021504,\"data0\":11,\"data4\":22},"
        "{\"priority\":3,\"task\":2351956224,\"callback\":2349531136,\"data\":4660,\"data0\":0,\"data4\":0}]}\n";
    EXPECT_EQ(text, line + std::string(line).replace(line.find("\"frame\":2"), 9, "\"frame\":3")) << text;
    tavun::start_task_trace(m);  // closes the stream; the variable is still set, so it reopens
    std::fclose(tavun::g_task_trace);
    tavun::g_task_trace = nullptr;
    tavun::g_direct_entry_at = 0;
}

TEST(TaskTrace, WindowOrInterval) {
    TempFolder folder;
    const std::string log = (folder.path() / "tasks.txt").string();
    for (const auto& [frames_text, every, expected] :
         std::vector<std::tuple<const char*, const char*, std::vector<u64>>>{
             {"4:6", "60", {4, 5, 6}}, {"6:6", "3", {0, 3, 6, 9}}, {nullptr, nullptr, {0}}}) {
        ScopedEnv env{{"TAVUN_TASK_TRACE", log.c_str()}, {"TAVUN_TASK_TRACE_FRAMES", frames_text},
                      {"TAVUN_TASK_TRACE_EVERY", every}, {"TAVUN_FRAME_DUMP_VALUE", nullptr}, {"TAVUN_SCENE_DUMP_VALUE", nullptr}};
        orvex::System m;
        tavun::read_task_trace_settings();
        tavun::start_task_trace(m);
        frames(m, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, tavun::task_trace_tick);
        std::fflush(tavun::g_task_trace);
        std::vector<u64> logged;
        std::istringstream in(TempFolder::read(log));
        for (std::string l; std::getline(in, l);) logged.push_back(std::stoull(l.substr(l.find("\"frame\":") + 8)));
        EXPECT_EQ(logged, expected) << (frames_text ? frames_text : "-");
        std::fclose(tavun::g_task_trace);
        tavun::g_task_trace = nullptr;
    }
}

TEST(ArcadeFlow, LinesOnChangesAndEverySixtyFrames) {
    TempFolder folder;
    const std::string log = (folder.path() / "flow.txt").string();
    ScopedEnv env{{"TAVUN_ARCADE_FLOW_TRACE", log.c_str()}};
    orvex::System m;
    auto& mem = m.memory;
    mem.write32(0x8C27CB64, 5);
    mem.write16(0x8C27CB78, 60);
    mem.write32(0x8C35BF24, 1u << 18);
    mem.write8(0x8C369E19, 1);
    mem.write8(kPointP1, 0);
    mem.write16(health_address(0, 0), 120);
    for (u32 k = 0; k < 3; ++k) mem.write8(kSlot + 32 * k + 4, static_cast<orvex::u8>(k + 1));
    mem.write8(kPointP1 + 504, 3);
    tavun::start_flow_trace(m);
    for (u64 f : {59ull, 60ull, 61ull}) {
        m.spg.state.frames = f;
        m.scheduler.advance_to(m.scheduler.now + 200000);
    }
    mem.write16(0x8C27CA8A, 2);
    m.spg.state.frames = 62;
    m.scheduler.advance_to(m.scheduler.now + 200000);
    std::fflush(nullptr);
    std::istringstream in(TempFolder::read(log));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "{\"kind\":\"arcade_flow\",\"frame\":59,\"scene\":5,\"changed\":true,\"clock\":60,\"timeover\":1,"
              "\"result\":0,\"gate\":1,\"p1\":{\"point\":0,\"health\":120,\"team\":[1,2,3]},"
              "\"p2\":{\"point\":3,\"health\":65535,\"team\":[0,0,0]}}");
    EXPECT_NE(lines[1].find("\"frame\":60,\"scene\":5,\"changed\":false"), std::string::npos);
    EXPECT_NE(lines[2].find("\"frame\":62,\"scene\":5,\"changed\":true,\"clock\":60,\"timeover\":1,\"result\":2"),
              std::string::npos);
    env.set("TAVUN_ARCADE_FLOW_TRACE", "/nonexistent/dir/flow.txt");
    EXPECT_EQ(captured_stderr([&] { tavun::start_flow_trace(m); }), "tavun flow: cannot open /nonexistent/dir/flow.txt\n");
}

TEST(DirectEntry, TeamRecords) {
    orvex::System m;
    const u32 slot4 = kSlot + 504 + 32;  // side 1, slot 1
    m.memory.write32(slot4 + 8, 0xDEADBEEF);
    EXPECT_FALSE(tavun::prepare_direct_team_records(m.memory, {1, 2, 40}, {3, 4, 5}));
    EXPECT_FALSE(tavun::prepare_direct_team_records(m.memory, {1, 2, 3}, {4, 4, 5}));
    EXPECT_EQ(m.memory.read8(kSlot + 1), 0u) << "nothing written";
    ASSERT_TRUE(tavun::prepare_direct_team_records(m.memory, {1, 2, 39}, {0, 4, 5}));
    EXPECT_EQ(m.memory.read32(kSlot + 64), 0x00002700u);
    EXPECT_EQ(m.memory.read32(kSlot + 68), 0xFF000027u);
    EXPECT_EQ(m.memory.read32(slot4), 0x00000400u);
    EXPECT_EQ(m.memory.read32(slot4 + 4), 0xFF000004u);
    EXPECT_EQ(m.memory.read32(slot4 + 8), 0xDEADBEEFu) << "only eight bytes per slot";
}

}  // namespace
