#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "port/dev/hooks.h"
#include "port/dev/probe/log.h"
#include "port/dev/probes.h"
#include "port/dev/versus.h"
#include "runtime/machine/system.h"
#include "tests/port/dev/file_lines.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

// The probe in normal mode on a bare machine: window 100..200, eight small section images, no
// traced calls; the machine's frame counter starts inside the window.
struct ProbeRig {
    TempFolder dir;
    ScopedEnv env;
    orvex::System m;

    static constexpr const char* kSwitches[] = {
        "TAVUN_UNI_ACTION_SELECTOR_TRACE", "TAVUN_UNI_TRACE_CALLS",        "TAVUN_UNI_CALLS_ONLY",
        "TAVUN_UNI_RELATIVE",              "TAVUN_UNI_WRITE_TRACE",        "TAVUN_UNI_STATE_INDEX_TRACE",
        "TAVUN_UNI_TEAM_RESOURCE_TRACE",   "TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "TAVUN_UNI_WATCH_WORDS",
        "TAVUN_UNI_OBJECT_TRACE_OFFSET",   "TAVUN_UNI_ENTRY_SNAPSHOT_PC",  "TAVUN_UNI_ENTRY_SNAPSHOT_COUNT",
        "TAVUN_SCENE_DISPATCH_TRACE",      "TAVUN_UNI_CLOCK_TRACE",        "TAVUN_UNI_SEC4_TRACE",
        "TAVUN_UNI_ANIM_TRACE",            "TAVUN_UNI_SELECTOR_TRACE",     "TAVUN_UNI_SEC10_INDEX_TRACE",
        "TAVUN_UNI_EXTRA_INDEX_TRACE",     "TAVUN_UNI_READ_RANGE",         "TAVUN_UNI_OBJECT_BYTES",
        "TAVUN_UNI_OBJECT_EVERY",          "TAVUN_VERSUS_SPEC",            "TAVUN_ARCADE_CAPTURE"};

    ProbeRig() {
        env.set("TAVUN_UNI_PROBE_DIR", dir.path().c_str());
        for (const char* name : kSwitches) env.set(name, nullptr);
        tavun::hooks::begin_run();
        orvex::sh4::guest_call_hook = nullptr;
        orvex::sh4::guest_call_return_hook = nullptr;
        write("window.txt", "100 200");
        for (int n : {1, 2, 3, 4, 5, 10, 11, 19}) section(n, std::string(16, char('a' + n)));
        m.spg.state.frames = 150;
    }
    ~ProbeRig() { tavun::hooks::begin_run(); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    void section(int n, const std::string& bytes) const { write("sec" + std::to_string(n) + ".bin", bytes); }

    // Installs with the variables set so far; answers what it printed on standard error.
    std::string install() {
        tavun_versus_init();
        testing::internal::CaptureStderr();
        tavun_install_uni_probe(m);
        return testing::internal::GetCapturedStderr();
    }
    tavun::probe::Probe& probe() const { return *tavun::probe::active_probe; }

    void put8(orvex::u32 a, orvex::u8 v) { m.memory.ram[a & 0xffffff] = v; }
    void put16(orvex::u32 a, orvex::u16 v) { std::memcpy(&m.memory.ram[a & 0xffffff], &v, 2); }
    void put32(orvex::u32 a, orvex::u32 v) { std::memcpy(&m.memory.ram[a & 0xffffff], &v, 4); }

    // A guest store of `size` bytes from the instruction at `pc`, through the memory's write.
    void store(orvex::u32 pc, orvex::u32 address, orvex::u64 value, orvex::u32 size) {
        orvex::Memory::StorePcScope scope(m.memory, pc);
        switch (size) {
            case 1: m.memory.write8(address, orvex::u8(value)); break;
            case 2: m.memory.write16(address, orvex::u16(value)); break;
            case 4: m.memory.write32(address, orvex::u32(value)); break;
            default: m.memory.write64(address, value); break;
        }
    }

    // The log's lines after the header.
    std::vector<std::string> events() const {
        auto lines = file_lines(dir.path() / "events.ndjson");
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
};
