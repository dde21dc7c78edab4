#pragma once

// A window front end on the scripted desktop: the graphics devices of one machine, no window
// opened, keys and pads pushed through the fake back end, files in a scratch folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/live.h"
#include "devices/holly_intc.h"
#include "devices/pvr_core.h"
#include "devices/spg.h"
#include "platform/sdl_fake.h"
#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_intc.h"

namespace orvex::test {

namespace p = orvex::platform;

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class LiveRig : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TAVUN_UPDATE_CHECK", "0", 1);
        dir = std::filesystem::temp_directory_path() /
              ("live-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        fake().now_ns = 10'000'000'000;
        live = std::make_unique<Live>(memory, core);
        live->settings_path = (dir / "settings.txt").string();
        live->bindings_path = (dir / "bindings.txt").string();
        live->window.refresh_devices();
        live->load_bindings();
    }
    void TearDown() override {
        live.reset();
        std::filesystem::remove_all(dir);
    }

    p::FakePlatform& fake() { return scope.fake; }
    // One event pass, a frame later.
    bool poll() {
        fake().advance_ns(16'666'667);
        ++frame;
        return live->present_poll(frame, frame * 3'333'333);
    }
    void tap(int scancode, int32_t key, std::uint16_t mod = 0) {
        fake().key(scancode, key, true, mod);
        poll();
        fake().key(scancode, key, false, mod);
        poll();
    }
    void tap_named(const char* name) {
        const int code = p::scancode_from_name(name);
        fake().key(code, 0, true);
        poll();
        fake().key(code, 0, false);
        poll();
    }
    void enter() { tap(p::kScancodeReturn, p::kKeyReturn); }
    void escape() { tap(p::kScancodeEscape, p::kKeyEscape); }
    void down(int times = 1) {
        for (int i = 0; i < times; ++i) tap(p::kScancodeDown, 0);
    }
    void right() { tap(p::kScancodeRight, 0); }
    void f2() { tap(p::kScancodeF2, 0); }

    p::FakePlatformScope scope;
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    pvr::Spg spg{scheduler, intc};
    mem::DcMemory memory;
    pvr::Core core{scheduler, intc, spg, memory};
    std::unique_ptr<Live> live;
    std::filesystem::path dir;
    std::uint64_t frame = 0;
};

}  // namespace orvex::test
