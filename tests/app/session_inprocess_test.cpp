// A run inside the test process: what it leaves behind for the rest of the process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "port/desktop/restart.h"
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

TEST(SessionInProcess, AFinishedReplayVerificationWinsOverARestart) {
    // The title asks for a restart at frame 30; the verification result is already there.
    const std::string title =
        ::testing::TempDir() + "/inprocess_reset_" + std::to_string(getpid()) + ".toml";
    std::ofstream(title) << "[game]\nid = \"demo\"\ntitle = \"Demo\"\n[binary]\npath = \""
                         << DEMO_TITLE_DIR << "/demo.bin\"\nload_address = 0x8cf00000\n"
                         << "entry = 0x8cf00020\n";
    std::vector<std::string> args = {"tavun_boot", "--config", title, "--max-frames", "100"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    g_verify_exit = 1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = session_main(static_cast<int>(args.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    g_verify_exit = -1;
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(out.find("stop: game restart requested\n"), std::string::npos) << out << err;
    EXPECT_EQ(out.find("launch: original arcade game", out.find("launch:") + 1), std::string::npos);
    EXPECT_EQ(err.find("reiniciando el juego dentro del mismo proceso"), std::string::npos);
    EXPECT_TRUE(tavun::take_restart_request());  // requested, but not taken
    tavun::set_before_restart(nullptr);
}

}  // namespace
}  // namespace orvex::test
