// The entry trace with its dumps and upload records, the read watch and the palette write watch.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "port/dev/guest_image.h"
#include "port/dev/hooks.h"
#include "port/dev/traces.h"
#include "runtime/machine/system.h"
#include "tests/port/dev/file_lines.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

using orvex::u32;
using orvex::u64;

struct EntryTrace : testing::Test {
    TempFolder dir;
    std::string path = (dir.path() / "entry.ndjson").string();
    std::string uploads = (dir.path() / "uploads.bin").string();
    ScopedEnv env{{"TAVUN_ENTRY_TRACE", path.c_str()},        {"TAVUN_ENTRY_DUMP_DIR", nullptr},
                  {"TAVUN_ENTRY_TRACE_ALL_FRAMES", nullptr}, {"TAVUN_UPLOAD_DUMP", nullptr},
                  {"TAVUN_READ_WATCH", nullptr},             {"TAVUN_MMIO_WRITE_WATCH", nullptr}};
    std::unique_ptr<orvex::System> m = std::make_unique<orvex::System>();

    EntryTrace() { tavun::hooks::begin_run(); }
    ~EntryTrace() override {
        tavun::hooks::begin_run();
        tavun::g_entry_dump_dir.clear();
    }

    void frame(u64 n) { m->spg.state.frames = n; }
    void poke(u32 address, u32 value) { std::memcpy(m->memory.ram.get() + (address & 0xffffff), &value, 4); }
    void call(u32 target) { orvex::sh4::guest_call_hook(m->ctx, m->memory, target); }
    std::vector<std::string> lines() const { return file_lines(path); }
    std::string frames_of_lines() {
        std::string out;
        for (const auto& l : lines()) {
            const auto at = l.find("\"frame\":") + 8;
            const auto target = l.find("\"target\":") + 9;
            out += l.substr(at, l.find(',', at) - at) + "/" + l.substr(target, l.find(',', target) - target) + " ";
        }
        return out;
    }
};

TEST_F(EntryTrace, LineOfAFixedTarget) {
    tavun_install_entry_trace(*m);
    frame(12);
    m->ctx.r[4] = 4;
    m->ctx.r[5] = 5;
    m->ctx.r[6] = 6;
    m->ctx.pr = 0x8c000020;
    poke(0x8c27cb64, 0x1234);
    m->memory.ram[0x369956] = 7;
    call(0x8c0ca038);
    EXPECT_EQ(lines(), std::vector<std::string>{R"({"kind":"entry","frame":12,"target":2349637688,"r4":4,"r5":5,)"
                                                R"("r6":6,"pr":2348810272,"scene":4660,"selector":7})"});
}

TEST_F(EntryTrace, WindowLogsEveryCallOnlyWhenFirstIsBelowLast) {
    struct Case {
        const char* window;
        const char* logged;  // frame/target for frames 1..3, calling 0x8c000100 then 0x8c081ce0
    };
    const Case cases[] = {
        {nullptr, "1/2349341920 2/2349341920 3/2349341920 "},
        {"2:2", "1/2349341920 2/2349341920 3/2349341920 "},
        {"2", "1/2349341920 2/2349341920 3/2349341920 "},
        {"0x2:3", "1/2349341920 2/2348810496 2/2349341920 3/2348810496 3/2349341920 "},
        {"1:2", "1/2348810496 1/2349341920 2/2348810496 2/2349341920 3/2349341920 "},
    };
    for (const Case& c : cases) {
        ScopedEnv local{{"TAVUN_ENTRY_TRACE_ALL_FRAMES", c.window}};
        tavun::hooks::begin_run();
        tavun_install_entry_trace(*m);
        for (u64 f = 1; f <= 3; ++f) {
            frame(f);
            call(0x8c000100);
            call(0x8c081ce0);
        }
        EXPECT_EQ(frames_of_lines(), c.logged) << (c.window ? c.window : "unset");
    }
}

TEST_F(EntryTrace, UploadRecordsCarryAtMost4096BytesAndTheFileIsLookedAtOnce) {
    tavun_install_entry_trace(*m);
    frame(3);
    call(tavun::kTextureUpload);  // the variable is not set at the first upload: no file, ever
    env.set("TAVUN_UPLOAD_DUMP", uploads.c_str());
    call(tavun::kTextureUpload);
    EXPECT_FALSE(std::filesystem::exists(uploads));

    tavun::hooks::begin_run();
    tavun_install_entry_trace(*m);
    for (u32 i = 0; i < 5000; ++i) m->memory.ram[0x100000 + i] = orvex::u8(i * 7);
    struct Case {
        u32 length;
        u32 data;
    };
    const Case cases[] = {{0, 0}, {10, 10}, {10000, 4096}};
    for (const Case& c : cases) {
        m->ctx.r[4] = 0x200;
        m->ctx.r[5] = 0x8c100000;
        m->ctx.r[6] = c.length;
        call(tavun::kTextureUpload);
    }
    tavun::hooks::begin_run();  // the last holder of the upload file goes
    const std::string bytes = TempFolder::read(uploads);
    ASSERT_EQ(bytes.size(), 3 * 20u + 10 + 4096);
    std::size_t at = 0;
    for (const Case& c : cases) {
        tavun::UploadRecord head;
        std::memcpy(&head, bytes.data() + at, sizeof head);
        EXPECT_EQ(head.frame, 3u);
        EXPECT_EQ(head.dest, 0x200u);
        EXPECT_EQ(head.source, 0x8c100000u);
        EXPECT_EQ(head.length, c.length);
        for (u32 i = 0; i < c.data; ++i) ASSERT_EQ(orvex::u8(bytes[at + 20 + i]), orvex::u8(i * 7)) << i;
        at += 20 + c.data;
    }
}

TEST_F(EntryTrace, DumpsRamAndContextPerTarget) {
    const std::string dumps = (dir.path() / "dumps").string();
    std::filesystem::create_directories(dumps);
    env.set("TAVUN_ENTRY_DUMP_DIR", dumps.c_str());
    tavun_install_entry_trace(*m);
    EXPECT_EQ(tavun::g_entry_dump_dir, dumps);
    m->ctx.r[4] = 0xfeed;
    poke(0x8c000010, 0xabcdef01);
    call(0x8c079b32);
    const std::string ram = TempFolder::read(dumps + "/entry-8c079b32.ram");
    ASSERT_EQ(ram.size(), tavun::guest::kRamBytes);
    EXPECT_EQ(ram.substr(0x10, 4), std::string("\x01\xef\xcd\xab", 4));
    const std::string cpu = TempFolder::read(dumps + "/entry-8c079b32.cpu.bin");
    ASSERT_EQ(cpu.size(), tavun::guest::kCtxBytes);
    EXPECT_EQ(std::memcmp(cpu.data(), &m->ctx, cpu.size()), 0);

    // A folder that is gone: the line is still written and the run goes on.
    tavun::g_entry_dump_dir = (dir.path() / "gone").string();
    call(0x8c079b32);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(EntryTrace, AFileThatCannotOpenLeavesTheDumpFolderUnread) {
    const std::string bad = (dir.path() / "missing" / "entry.ndjson").string();
    env.set("TAVUN_ENTRY_TRACE", bad.c_str());
    env.set("TAVUN_ENTRY_DUMP_DIR", dir.path().c_str());
    tavun::g_entry_dump_dir = "/an/earlier/run";
    testing::internal::CaptureStderr();
    tavun_install_entry_trace(*m);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tavun entry: cannot open " + bad + "\n");
    EXPECT_EQ(tavun::hooks::call_layers(), 0);
    EXPECT_EQ(tavun::g_entry_dump_dir, "");
}

TEST_F(EntryTrace, ReadWatchReportsEachPcAndAddressOnce) {
    env.set("TAVUN_READ_WATCH", "");
    int earlier = 0;
    m->memory.on_ram_read = [&](u32, u64, u32) { ++earlier; };
    tavun_install_read_watch(*m);
    frame(9);
    m->ctx.pr = 0x8c000004;
    struct Read {
        u32 pc, address, size;
        u64 value;
    };
    const Read reads[] = {
        {0x8c001000, 0x8c27cc80, 4, 0x11},  // reported
        {0x8c001000, 0x8c27cc80, 1, 0x22},  // same pc and address, other size: not again
        {0x8c002000, 0x8c27cc80, 2, 0x33},  // another pc: again
        {0x8c001000, 0x8c2176ff, 1, 0x44},  // last byte of the second window
        {0x8c001000, 0x8c217700, 4, 0x55},  // just past it
        {0x8c001000, 0xac27cc80, 4, 0x66},  // a mirror does not match
    };
    testing::internal::CaptureStderr();
    for (const Read& r : reads) {
        m->ctx.pc = r.pc;
        m->memory.on_ram_read(r.address, r.value, r.size);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "readwatch: read32 0x8c27cc80 = 0x00000011 at pc 0x8c001000 pr 0x8c000004 frame 9\n"
              "readwatch: read16 0x8c27cc80 = 0x00000033 at pc 0x8c002000 pr 0x8c000004 frame 9\n"
              "readwatch: read8 0x8c2176ff = 0x00000044 at pc 0x8c001000 pr 0x8c000004 frame 9\n");
    EXPECT_EQ(earlier, 0) << "the earlier observer is dropped";
}

TEST_F(EntryTrace, PaletteWatchPrints240WritesAndCountsAllInItsSummary) {
    env.set("TAVUN_MMIO_WRITE_WATCH", "0");
    tavun_install_mmio_watch(*m);
    testing::internal::CaptureStderr();
    m->ctx.pc = 0x8c003000;
    for (int i = 0; i < 250; ++i) m->memory.on_device_write(0xa05f9000 + 4 * (i % 512), i, 4);
    m->ctx.pc = 0x8c001000;
    m->memory.on_device_write(0xa05f97fc, 1, 2);
    m->memory.on_device_write(0xa05f9800, 1, 4);  // second half of the palette
    m->memory.on_device_write(0x005f9000, 1, 4);  // another mirror
    m->memory.on_device_write(0xa05f8ffc, 1, 4);
    m.reset();  // the run's memory goes, and the summary with it
    const std::string err = testing::internal::GetCapturedStderr();
    std::istringstream in(err);
    std::vector<std::string> got;
    for (std::string line; std::getline(in, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 242u);
    EXPECT_EQ(got[0], "mmiowatch: write32 0xa05f9000 = 0x00000000 at pc 0x8c003000 pr 0x00000000 frame 0");
    EXPECT_EQ(got[239], "mmiowatch: write32 0xa05f93bc = 0x000000ef at pc 0x8c003000 pr 0x00000000 frame 0");
    EXPECT_EQ(got[240], "mmiowatch summary: pc 0x8c001000 writes 1");
    EXPECT_EQ(got[241], "mmiowatch summary: pc 0x8c003000 writes 250");
}

}  // namespace
