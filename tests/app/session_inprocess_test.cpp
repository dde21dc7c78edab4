// A run inside the test process: what it leaves behind for the rest of the process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "port/restart.h"
#include "runtime/hooks.h"

namespace orvex::test {
namespace {

int run(std::vector<std::string> args) {
    args.insert(args.begin(), "tavun_boot");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    SessionKeep keep;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run_session(static_cast<int>(args.size()), argv.data(), keep);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return status;
}

TEST(SessionInProcess, AFinishedRunLeavesNothingDangling) {
    const std::string flash = ::testing::TempDir() + "/inprocess_flash_" + std::to_string(getpid());
    std::ofstream(flash, std::ios::binary) << std::string(131072, '\x22');
    EXPECT_EQ(run({"--config", std::string(DEMO_TITLE_DIR) + "/demo.toml", "--max-frames", "2",
                   "--flash", flash, "--flash-persist"}),
              0);
    EXPECT_EQ(sh4::hooks(), nullptr);  // the machine served as the runtime's hooks

    // The run's flash save stays registered as the before-restart callable, but its machine
    // is gone: a restart requested now saves nothing.
    unlink(flash.c_str());
    unsetenv("TAVUN_RESTART_EXEC");
    testing::internal::CaptureStderr();
    try {
        tavun::restart_game(1000);
    } catch (const tavun::RestartRequested&) {
        tavun::take_restart_request();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::ifstream(flash).good());
    tavun::set_before_restart(nullptr);
}

}  // namespace
}  // namespace orvex::test
