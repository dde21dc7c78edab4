#include "platform/fault_filter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>


namespace {

namespace platform = orvex::platform;

TEST(FaultFilter, ReadsOwnMemoryWithoutFaulting) {
    const char text[] = "visible";
    char out[sizeof text] = {};
    EXPECT_EQ(platform::read_own_memory(reinterpret_cast<std::uintptr_t>(text), out, sizeof out),
              sizeof text);
    EXPECT_STREQ(out, text);
    EXPECT_EQ(platform::read_own_memory(0x10, out, sizeof out), 0u);
}

volatile std::uintptr_t g_bad = 0x30;
void remember(const platform::FaultRecord& fault) {
    // Tells the parent what the filter saw, through a pipe on descriptor 3.
    const char line[] = {static_cast<char>(fault.signal), static_cast<char>(fault.access),
                         static_cast<char>(fault.write), static_cast<char>(fault.address)};
    [[maybe_unused]] auto n = write(3, line, sizeof line);
}

TEST(FaultFilter, TheFilterSeesTheFaultThenTheProcessEndsWithIt) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        dup2(pipe_fds[1], 3);
        platform::set_unhandled_fault_filter(remember);
        *reinterpret_cast<volatile int*>(g_bad) = 1;
        _exit(0);
    }
    close(pipe_fds[1]);
    char seen[4] = {};
    EXPECT_EQ(read(pipe_fds[0], seen, sizeof seen), 4);
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(seen[0], SIGSEGV);
    EXPECT_EQ(seen[1], 1);     // an access fault
    EXPECT_EQ(seen[2], 1);     // a write
    EXPECT_EQ(seen[3], 0x30);  // at the address written
}

}  // namespace
