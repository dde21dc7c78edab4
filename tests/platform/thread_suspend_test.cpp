#include "platform/thread_suspend.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <thread>

#include "platform/stack_walk.h"

namespace {

namespace platform = orvex::platform;

std::atomic<bool> g_stop{false};
std::atomic<std::uint64_t> g_spins{0};

[[gnu::noinline]] void spin() {
    while (!g_stop.load(std::memory_order_relaxed)) g_spins.fetch_add(1, std::memory_order_relaxed);
}

struct Spinner {
    explicit Spinner(bool block_signal = false) {
        g_stop = false;
        thread = std::thread([this, block_signal] {
            if (block_signal) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGRTMIN + 5);
                pthread_sigmask(SIG_BLOCK, &set, nullptr);
            }
            handle = platform::current_thread_handle();
            ready = true;
            spin();
        });
        while (!ready) std::this_thread::yield();
    }
    ~Spinner() {
        g_stop = true;
        thread.join();
    }
    std::thread thread;
    platform::ThreadHandle handle;
    std::atomic<bool> ready{false};
};

TEST(ThreadSuspend, StopsAThreadReadsWhereItIsAndLetsItGoOn) {
    Spinner spinner;
    ASSERT_TRUE(spinner.handle.valid);
    ASSERT_TRUE(platform::suspend_thread(spinner.handle));
    const std::uint64_t stopped_at = g_spins.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(g_spins.load(), stopped_at);  // it really stands still

    platform::ThreadContext context;
    ASSERT_TRUE(platform::get_thread_context(context));
    const auto function = reinterpret_cast<std::uintptr_t>(&spin);
    EXPECT_GE(context.rip, function);
    EXPECT_LT(context.rip, function + 256);
    ASSERT_GT(context.frame_count, 1);
    EXPECT_EQ(context.frames[0], context.rip);
    EXPECT_NE(context.rsp, 0u);

    platform::resume_thread();
    EXPECT_FALSE(platform::get_thread_context(context));
    const std::uint64_t resumed_at = g_spins.load();
    while (g_spins.load() == resumed_at) std::this_thread::yield();
}

TEST(ThreadSuspend, AThreadThatCannotBeInterruptedIsNotSuspended) {
    Spinner spinner(/*block_signal=*/true);
    EXPECT_FALSE(platform::suspend_thread(spinner.handle, std::chrono::milliseconds(50)));
    platform::ThreadContext context;
    EXPECT_FALSE(platform::get_thread_context(context));
    // The late signal stays pending in that thread and is ignored if it ever arrives; a second
    // thread can be suspended meanwhile.
    Spinner other;
    EXPECT_TRUE(platform::suspend_thread(other.handle));
    platform::resume_thread();
}

TEST(StackWalk, ModulesAndTheExecutable) {
    platform::prepare_stack_walk();
    EXPECT_STREQ(platform::executable_name(), "test_platform");
    char name[256];
    std::uintptr_t base = 0;
    ASSERT_TRUE(
        platform::module_of(reinterpret_cast<std::uintptr_t>(&spin), name, sizeof name, base));
    EXPECT_STREQ(name, "test_platform");
    EXPECT_EQ(base, platform::executable_base());
    ASSERT_TRUE(platform::module_of(reinterpret_cast<std::uintptr_t>(&pthread_self), name,
                                    sizeof name, base));
    EXPECT_EQ(std::string(name).rfind("libc.so", 0), 0u) << name;
    std::uintptr_t displacement = 0;
    ASSERT_TRUE(platform::symbol_of(reinterpret_cast<std::uintptr_t>(&pthread_self) + 3, name,
                                    sizeof name, displacement));
    EXPECT_STREQ(name, "pthread_self");
    EXPECT_EQ(displacement, 3u);
    EXPECT_FALSE(platform::module_of(0x10, name, sizeof name, base));
    EXPECT_STREQ(name, "");
}

}  // namespace
