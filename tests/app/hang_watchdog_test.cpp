#include "app/hang_watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <regex>
#include <thread>

#include "platform/heartbeat.h"
#include "platform/stack_walk.h"
#include "tests/app/capture.h"
#include "tests/app/child_process.h"

namespace {

namespace platform = orvex::platform;
using orvex::test::StreamCapture;

constexpr const char* kHangLine =
    "bloqueo: el juego no avanza hace 5 s (si estabas moviendo la ventana, es normal). Pila del "
    "hilo principal:\n";

std::atomic<bool> g_stop{false};

[[gnu::noinline]] void stall() {
    while (!g_stop.load(std::memory_order_relaxed)) {
    }
}

std::uintptr_t rva_of(const void* code) {
    platform::prepare_stack_walk();
    return reinterpret_cast<std::uintptr_t>(code) - platform::executable_base();
}

TEST(HangWatchdog, ReportsAStalledThreadOnceWithItsStackAndNotesTheRecovery) {
    std::atomic<std::uint64_t> heartbeat{0};
    platform::ThreadHandle handle;
    std::atomic<bool> ready{false};
    g_stop = false;
    std::thread stalled([&] {
        handle = platform::current_thread_handle();
        heartbeat = 1;
        ready = true;
        stall();
    });
    while (!ready) std::this_thread::yield();

    StreamCapture out;
    HangWatchdog watchdog(heartbeat, handle, out.stream());
    watchdog.check();  // sees the beat move from 0 to 1
    for (int i = 0; i < 4; ++i) watchdog.check();
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(watchdog.stalled_checks(), 4u);
    watchdog.check();  // the fifth check without progress
    const std::string report = out.text();
    ASSERT_EQ(report.rfind(kHangLine, 0), 0u) << report;

    // The first frame is the stalled function, as an offset from the executable's base.
    const std::string exe = platform::executable_name();
    std::smatch m;
    const std::string lines = report.substr(std::strlen(kHangLine));
    ASSERT_TRUE(std::regex_search(lines, m, std::regex("^  " + exe + " rva=0x([0-9a-f]+)\n")))
        << lines;
    const std::uintptr_t first = std::stoull(m[1].str(), nullptr, 16);
    const std::uintptr_t function = rva_of(reinterpret_cast<const void*>(&stall));
    EXPECT_GE(first, function);
    EXPECT_LT(first, function + 64);
    EXPECT_NE(lines.find("  libc.so.6 +0x"), std::string::npos) << lines;  // the thread's start

    for (int i = 0; i < 3; ++i) watchdog.check();  // reported once only
    EXPECT_EQ(out.text(), report);
    heartbeat = 2;
    watchdog.check();
    EXPECT_EQ(out.text(), report + "bloqueo: el juego volvio a avanzar tras 8 s\n");

    // A second stall is reported again.
    for (int i = 0; i < 5; ++i) watchdog.check();
    EXPECT_EQ(out.text().find(kHangLine, report.size()), report.size() + 44);

    g_stop = true;
    stalled.join();
}

TEST(HangWatchdog, AHeartbeatThatNeverMovedIsNeverReported) {
    std::atomic<std::uint64_t> heartbeat{0};
    StreamCapture out;
    HangWatchdog watchdog(heartbeat, platform::current_thread_handle(), out.stream());
    for (int i = 0; i < 20; ++i) watchdog.check();
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(watchdog.stalled_checks(), 0u);
}

TEST(HangWatchdog, TheWatchdogThreadReportsTheMainThreadOfAProcess) {
    const auto end = orvex::test::run_child([] {
        g_tavun_heartbeat = 1;
        tavun_start_hang_watchdog({std::chrono::milliseconds(10), 5}, stderr);
        tavun_start_hang_watchdog({std::chrono::milliseconds(10), 5}, stderr);  // once only
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
        }
        for (int i = 0; i < 20; ++i) {  // progress again, as a window that polls and draws
            ++g_tavun_heartbeat;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    platform::prepare_stack_walk();
    EXPECT_EQ(end.exit_status, 0);
    const std::string& e = end.err;
    ASSERT_EQ(e.rfind(kHangLine, 0), 0u) << e;
    EXPECT_EQ(e.find(kHangLine, 1), std::string::npos) << e;
    EXPECT_NE(e.find("\n  " + std::string(platform::executable_name()) + " rva=0x"),
              std::string::npos);
    EXPECT_TRUE(
        std::regex_search(e, std::regex("\nbloqueo: el juego volvio a avanzar tras [0-9]+ s\n$")))
        << e;
}

}  // namespace
