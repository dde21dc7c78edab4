// Starting a process from an argument vector: arguments arrive verbatim, no shell in between.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/process_relaunch.h"

namespace orvex::platform {
namespace {

std::string wait_for_file(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path);
        std::string text(std::istreambuf_iterator<char>(in), {});
        if (!text.empty() && text.back() == '\n') return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(ProcessRelaunch, RunningExecutableIsThisProgram) {
    const std::string exe = running_executable();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(access(exe.c_str(), X_OK), 0);
    EXPECT_NE(exe.find("test_platform"), std::string::npos);
}

TEST(ProcessRelaunch, ArgumentsReachTheNewProcessUnchanged) {
    const std::string out = ::testing::TempDir() + "/relaunch_args_" + std::to_string(getpid());
    unlink(out.c_str());
    // printf gets its arguments from the vector; a shell would split or expand them.
    const std::vector<std::string> args = {"printf", "%s|%s|%s\n", "a b", "$HOME;`x`", "q\"z"};
    int error = -1;
    ASSERT_TRUE(spawn_process("/bin/sh", {"sh", "-c", "exec \"$0\" \"$@\" > '" + out + "'",
                                          args[0], args[1], args[2], args[3], args[4]},
                              error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(wait_for_file(out), "a b|$HOME;`x`|q\"z\n");
    unlink(out.c_str());
}

TEST(ProcessRelaunch, MissingProgramReportsTheSystemError) {
    int error = 0;
    EXPECT_FALSE(spawn_process("/nonexistent/program", {"program"}, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(exec_process("/nonexistent/program", {"program"}), ENOENT);
}

TEST(ProcessRelaunch, ExecReplacesTheProcess) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        exec_process("/bin/sh", {"sh", "-c", "exit 7"});
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace orvex::platform
