// The restart service: argument quoting, the before-restart callable, the guard against endless
// in-process restarts, and relaunching the program as a new process with its guard.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/process_relaunch.h"
#include "port/desktop/restart.h"

namespace tavun {
namespace {

TEST(RestartQuoting, WindowsCommandLineRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"plain", "plain"},
        {"a\\b", "a\\b"},
        {"line\nfeed", "line\nfeed"},
        {"C:\\Program Files\\x", "\"C:\\Program Files\\x\""},
        {"ends in \\", "\"ends in \\\\\""},
        {"a\"b", "\"a\\\"b\""},
        {"two\\\\\"q", "\"two\\\\\\\\\\\"q\""},
        {"tab\there", "\"tab\there\""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(quote_windows_arg(in), out) << in;
}

TEST(RestartCommand, RemembersEveryArgumentButNulls) {
    char a[] = "prog", b[] = "--config", c[] = "x y.toml";
    char* argv[] = {a, nullptr, b, c};
    remember_command_line(4, argv);
    EXPECT_EQ(restart_command(), (std::vector<std::string>{"prog", "--config", "x y.toml"}));
    remember_command_line(0, nullptr);
    EXPECT_TRUE(restart_command().empty());
}

// Requests short-session restarts until one is refused, leaving the guard's count at 0.
void drain_guard() {
    for (int i = 0; i < 12; ++i) {
        try {
            if (!restart_game(1)) break;
        } catch (const RestartRequested&) {
            take_restart_request();
        }
    }
}

// One request: 'R' restarted, 'N' refused.
char request(std::uint64_t frames) {
    try {
        return restart_game(frames) ? '?' : 'N';
    } catch (const RestartRequested&) {
        return take_restart_request() ? 'R' : '?';
    }
}

TEST(RestartGame, TenShortSessionsInARowThenARefusal) {
    unsetenv("TAVUN_RESTART_EXEC");
    testing::internal::CaptureStderr();
    drain_guard();
    int before = 0;
    set_before_restart([&] { ++before; });
    std::string seen;
    for (int i = 0; i < 12; ++i) seen += request(10);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen, "RRRRRRRRRRNR");
    EXPECT_EQ(before, 11);
    EXPECT_NE(
        err.find("tavun restart: 10 reinicios seguidos con sesiones muy cortas; no se reinicia "
                 "otra vez\n"),
        std::string::npos);
    EXPECT_FALSE(take_restart_request());
    set_before_restart(nullptr);
}

TEST(RestartGame, ALongSessionStartsANewSeries) {
    unsetenv("TAVUN_RESTART_EXEC");
    testing::internal::CaptureStderr();
    drain_guard();
    std::string seen;
    for (int i = 0; i < 9; ++i) seen += request(1);
    seen += request(600);  // counts as the first of a new series
    for (int i = 0; i < 10; ++i) seen += request(599);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen, "RRRRRRRRRRRRRRRRRRRN");
}

TEST(RestartGame, RelaunchModeLeavesTheShortSessionCountAlone) {
    testing::internal::CaptureStderr();
    drain_guard();
    remember_command_line(0, nullptr);  // nothing to relaunch: every request fails
    setenv("TAVUN_RESTART_EXEC", "", 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(request(1), 'N');
    unsetenv("TAVUN_RESTART_EXEC");
    std::string seen;
    for (int i = 0; i < 11; ++i) seen += request(1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen, "RRRRRRRRRRN");
}

TEST(RestartProcess, RefusedWithoutACommandOrAfterTenRelaunches) {
    int before = 0;
    set_before_restart([&] { ++before; });
    remember_command_line(0, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(restart_process());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    char prog[] = "/bin/true";
    char* argv[] = {prog};
    remember_command_line(1, argv);
    setenv("TAVUN_RESTART_COUNT", "10", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(restart_process());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavun restart: 10 reinicios seguidos; no se relanza otra vez\n");
    EXPECT_EQ(before, 0);
    EXPECT_STREQ(std::getenv("TAVUN_RESTART_COUNT"), "10");
    unsetenv("TAVUN_RESTART_COUNT");
    remember_command_line(0, nullptr);
    set_before_restart(nullptr);
}

std::string wait_for_file(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(path);
        std::string text(std::istreambuf_iterator<char>(in), {});
        if (text.find("end\n") != std::string::npos) return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// Runs only in the process that the relaunch test starts: writes what it was started with.
TEST(RestartProcess, DISABLED_RelaunchedSide) {
    const char* out = std::getenv("TAVUN_TEST_RELAUNCH_OUT");
    ASSERT_NE(out, nullptr);
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    const std::string args(std::istreambuf_iterator<char>(cmdline), {});
    std::ofstream file(out);
    const char* count = std::getenv("TAVUN_RESTART_COUNT");
    file << "count " << (count ? count : "unset") << "\n";
    size_t start = args.find('\0') + 1;  // skip the program path
    while (start < args.size()) {
        const size_t end = args.find('\0', start);
        file << "arg " << args.substr(start, end - start) << "\n";
        start = end + 1;
    }
    file << "end\n";
}

TEST(RestartProcess, RelaunchStartsThisProgramAgainAndEndsTheOldOne) {
    const std::string dir = ::testing::TempDir();
    const std::string out = dir + "/relaunch_" + std::to_string(getpid()) + ".txt";
    const std::string marker = dir + "/relaunch_before_" + std::to_string(getpid()) + ".txt";
    unlink(out.c_str());
    unlink(marker.c_str());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TAVUN_TEST_RELAUNCH_OUT", out.c_str(), 1);
        setenv("TAVUN_RESTART_COUNT", "9", 1);
        set_before_restart([marker] { std::ofstream(marker) << "saved\n"; });
        std::string self = "anything-the-launcher-was-called",
                    filter = "--gtest_filter=RestartProcess.DISABLED_RelaunchedSide";
        std::string disabled = "--gtest_also_run_disabled_tests", spaced = "a b \"c\" $HOME";
        char* argv[] = {self.data(), filter.data(), disabled.data(), spaced.data()};
        remember_command_line(4, argv);
        restart_process();
        _exit(3);  // only reached when the relaunch failed
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = wait_for_file(out);
    EXPECT_EQ(text,
              "count 10\n"
              "arg --gtest_filter=RestartProcess.DISABLED_RelaunchedSide\n"
              "arg --gtest_also_run_disabled_tests\n"
              "arg a b \"c\" $HOME\n"
              "end\n");
    std::ifstream saved(marker);
    std::string line;
    std::getline(saved, line);
    EXPECT_EQ(line, "saved");
    unlink(out.c_str());
    unlink(marker.c_str());
}

}  // namespace
}  // namespace tavun
