#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "port/desktop/dialogs.h"
#include "port/desktop/first_run.h"
#include "port/desktop/kit_folder.h"
#include "port/desktop/launcher.h"
#include "port/desktop/profile_format.h"
#include "port/cart/rom_prep.h"
#include "tests/port/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace tavun::desktop;

// What one launch did, as the child process that ran it reports.
struct Launch {
    bool ok = false;
    std::vector<std::string> args;
    std::string cwd;
    std::string env;       // NAME=value lines of the shell variables
    std::string dialogs;   // every question put to the player, separated by "|"
    std::string stderr_text;  // what reached the parent's redirection (when kept)
};

// Runs the launcher in a child process (it changes the current directory, the environment and
// the standard streams) with the program file placed at `program`. `terminal_less` sends the
// standard streams to /dev/null first, as a launch from a file manager has them.
Launch launch(const fs::path& program, std::vector<std::string> args, bool terminal_less,
              const std::vector<std::pair<std::string, std::string>>& env = {},
              DialogAnswer answer = DialogAnswer::cancel) {
    TempFolder scratch;
    const fs::path result = scratch.path() / "result";
    const fs::path errors = scratch.path() / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const char* name : {"TAVUN_DECRYPTED_DIR", "TAVUN_SAVE_DIR", "TAVUN_C_FUNCS",
                                 "TAVUN_NET", "TAVUN_NET_SESSION", "TAVUN_RESTART_COUNT",
                                 "DISPLAY", "WAYLAND_DISPLAY"})
            ::unsetenv(name);
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        const int sink = terminal_less ? ::open("/dev/null", O_WRONLY)
                                       : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (terminal_less) ::dup2(sink, 1);
        ::dup2(sink, 2);
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        set_program_file(program);
        std::string asked;
        set_dialog_handler([&](DialogKind, const std::string& text, DialogButtons, std::string*) {
            asked += text + "|";
            return answer;
        });
        const bool ok = prepare_windows_launch(args);
        std::ofstream out(result);
        out << ok << '\n' << fs::current_path().string() << '\n';
        for (const char* name : {"TAVUN_DECRYPTED_DIR", "TAVUN_SAVE_DIR", "TAVUN_C_FUNCS"})
            if (const char* v = std::getenv(name)) out << "env " << name << '=' << v << '\n';
        std::string flat = asked;
        for (char& c : flat)
            if (c == '\n') c = ' ';
        out << "dialogs " << flat << '\n';
        for (const std::string& a : args) out << "arg " << a << '\n';
        out.close();
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Launch l;
    std::ifstream in(result);
    std::string line;
    std::getline(in, line);
    l.ok = line == "1";
    std::getline(in, l.cwd);
    while (std::getline(in, line)) {
        if (line.rfind("env ", 0) == 0) l.env += line.substr(4) + "\n";
        else if (line.rfind("dialogs ", 0) == 0) l.dialogs = line.substr(8);
        else if (line.rfind("arg ", 0) == 0) l.args.push_back(line.substr(4));
    }
    l.stderr_text = TempFolder::read(errors);
    return l;
}

// Chip images and the program image of the right sizes: the preparation counts as done.
void place_prepared_images(const fs::path& kit) {
    fs::create_directories(kit / "data");
    fs::create_directories(kit / "config" / "extracted");
    for (const tavun::TavunChip& chip : tavun::kTavunChips) {
        const fs::path image = kit / "data" / (std::string(chip.file) + ".dec");
        std::ofstream(image).close();
        fs::resize_file(image, chip.size);
    }
    const fs::path payload = kit / "config" / "extracted" / "tavun_payload.bin";
    std::ofstream(payload).close();
    fs::resize_file(payload, tavun::kPayloadSize);
}

const std::vector<std::string> kRunOptions = {
    "--config", "config/tavun.toml", "--settings", "config/tavun.toml", "--bindings",
    "config/tavun.toml", "--report", "logs/last_session.log", "--rtc-seed", "1", "--window"};

std::vector<std::string> with_program(const fs::path& program, std::vector<std::string> tail) {
    tail.insert(tail.begin(), program.string());
    return tail;
}

TEST(Launcher, FreshKitWithoutRomSetCreatesTheLayoutAndSaysWhereToPutIt) {
    TempFolder kit;
    const fs::path program = kit.path() / "tavun_boot";
    const Launch l = launch(program, {program.string()}, true);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.cwd, kit.path().string());
    EXPECT_TRUE(fs::is_directory(kit.path() / "logs"));
    EXPECT_EQ(TempFolder::read(kit.path() / "config" / "tavun.toml"), std::string(kFactoryProfile));
    EXPECT_FALSE(fs::exists(kit.path() / "config" / "tavun.toml.tmp-0"));
    const std::string log = TempFolder::read(kit.path() / "logs" / "startup.log");
    EXPECT_NE(log.find("tavun desktop: console_requested=0 console_attached=0\n"), std::string::npos);
    EXPECT_NE(log.find("config/tavun.toml no estaba: creado con los valores de fabrica\n"),
              std::string::npos);
    EXPECT_NE(log.find("preparacion: falta el set de ROM: deja tavun.zip en " +
                       (kit.path() / "roms").string() + "\n"),
              std::string::npos)
        << log;
    // The player is told where the ROM set goes; cancelling ends the launch.
    EXPECT_NE(l.dialogs.find("Primera vez"), std::string::npos);
    EXPECT_NE(l.dialogs.find((kit.path() / "roms").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(kit.path() / "saves"));
}

TEST(Launcher, PreparedKitHandsTheRunItsOptionsAndEnvironment) {
    TempFolder kit;
    place_prepared_images(kit.path());
    const fs::path program = kit.path() / "tavun_boot";
    Launch l = launch(program, {program.string(), "--no-console"}, true);
    ASSERT_TRUE(l.ok) << l.dialogs;
    std::vector<std::string> expected = with_program(program, kRunOptions);
    expected.insert(expected.end(), {"--dump-flash", "saves/console.bin"});
    EXPECT_EQ(l.args, expected);
    EXPECT_EQ(l.env, "TAVUN_DECRYPTED_DIR=data\nTAVUN_SAVE_DIR=saves\nTAVUN_C_FUNCS=none\n");
    EXPECT_TRUE(fs::is_directory(kit.path() / "saves"));
    EXPECT_EQ(l.dialogs, "");

    // Once the console flash exists it is loaded and written back.
    TempFolder::read(kit.path() / "logs" / "startup.log");
    kit.write(kit.path() / "saves" / "console.bin", "flash");
    l = launch(program, {program.string()}, true);
    expected = with_program(program, kRunOptions);
    expected.insert(expected.end(), {"--flash", "saves/console.bin", "--flash-persist"});
    EXPECT_EQ(l.args, expected);
    // The earlier startup log was kept aside.
    EXPECT_NE(TempFolder::read(kit.path() / "logs" / "startup-anterior.log").find("console_requested"),
              std::string::npos);
}

TEST(Launcher, PlayersOptionsAndEnvironmentStay) {
    TempFolder kit;
    place_prepared_images(kit.path());
    const fs::path program = kit.path() / "tavun_boot";
    const Launch l = launch(program, {program.string(), "--report", "mine.log", "--rtc-seed"}, true,
                            {{"TAVUN_C_FUNCS", ""}, {"TAVUN_SAVE_DIR", "elsewhere"}});
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.args, with_program(program, {"--report", "mine.log", "--rtc-seed", "--config",
                                              "config/tavun.toml", "--settings",
                                              "config/tavun.toml", "--bindings",
                                              "config/tavun.toml", "--window", "--dump-flash",
                                              "saves/console.bin"}));
    EXPECT_EQ(l.env, "TAVUN_DECRYPTED_DIR=data\nTAVUN_SAVE_DIR=elsewhere\nTAVUN_C_FUNCS=\n");
}

TEST(Launcher, NetplayRelaunchTakesTheFlashFromTheSessionFolder) {
    TempFolder kit;
    place_prepared_images(kit.path());
    kit.write(kit.path() / "saves_red" / "console.bin", "net flash");
    const fs::path program = kit.path() / "tavun_boot";
    const Launch l = launch(program,
                            {program.string(), "--flash", "mine.bin", "--flash-persist"}, true,
                            {{"TAVUN_NET_SESSION", "saves_red"}});
    ASSERT_TRUE(l.ok);
    std::vector<std::string> expected = with_program(program, kRunOptions);
    expected.insert(expected.end(), {"--flash", "saves_red/console.bin"});
    EXPECT_EQ(l.args, expected);
    EXPECT_NE(l.env.find("TAVUN_SAVE_DIR=saves_red\n"), std::string::npos);
}

TEST(Launcher, FailedLobbyEndsTheLaunch) {
    TempFolder kit;
    place_prepared_images(kit.path());
    const fs::path program = kit.path() / "tavun_boot";
    const Launch l = launch(program, {program.string()}, true, {{"TAVUN_NET", "join=code:AB"}});
    EXPECT_FALSE(l.ok);
    EXPECT_NE(TempFolder::read(kit.path() / "logs" / "startup.log").find("tavun sala: ERROR el codigo"),
              std::string::npos);
}

TEST(Launcher, ExplicitLaunchOnlySetsUpTheStreams) {
    TempFolder kit;
    TempFolder elsewhere;
    elsewhere.write(elsewhere.path() / "mine.toml", "[escritorio]\nmostrar_consola = false\n");
    const fs::path program = kit.path() / "tavun_boot";
    const std::string profile = (elsewhere.path() / "mine.toml").string();
    const Launch l = launch(program,
                            {program.string(), "--console", "--config", profile, "--no-console"},
                            false);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.args, with_program(program, {"--config", profile}));
    EXPECT_NE(l.cwd, kit.path().string());
    EXPECT_FALSE(fs::exists(kit.path() / "logs"));
    EXPECT_FALSE(fs::exists(kit.path() / "config"));
    EXPECT_EQ(l.env, "");
    // The parent's redirection keeps the diagnostic line.
    EXPECT_NE(l.stderr_text.find("tavun desktop: console_requested=0 console_attached=0"),
              std::string::npos);

    const Launch help = launch(program, {program.string(), "--help"}, false);
    EXPECT_TRUE(help.ok);
    EXPECT_EQ(help.args, with_program(program, {"--help"}));
    EXPECT_NE(help.stderr_text.find("console_requested=1"), std::string::npos);
}

TEST(Launcher, RedirectedStreamsStayWithTheParent) {
    TempFolder kit;
    place_prepared_images(kit.path());
    const fs::path program = kit.path() / "tavun_boot";
    const Launch l = launch(program, {program.string(), "--console"}, false);
    ASSERT_TRUE(l.ok);
    EXPECT_NE(l.stderr_text.find("config/tavun.toml no estaba"), std::string::npos);
}

TEST(Launcher, RelaunchedProcessKeepsAppendingToTheStartupLog) {
    TempFolder kit;
    place_prepared_images(kit.path());
    kit.write(kit.path() / "logs" / "startup.log", "earlier process\n");
    const fs::path program = kit.path() / "tavun_boot";
    launch(program, {program.string()}, true, {{"TAVUN_RESTART_COUNT", "1"}});
    const std::string log = TempFolder::read(kit.path() / "logs" / "startup.log");
    EXPECT_EQ(log.rfind("earlier process\n", 0), 0u);
    EXPECT_NE(log.find("console_requested=0"), std::string::npos);
    EXPECT_FALSE(fs::exists(kit.path() / "logs" / "startup-anterior.log"));
}

TEST(Launcher, KitWhereTheProfileCannotBeWrittenEndsTheLaunch) {
    TempFolder kit;
    // A file where the config folder should be: nothing can go under it, whoever runs the test.
    kit.write(kit.path() / "config", "not a folder");
    const fs::path program = kit.path() / "tavun_boot";
    const Launch l = launch(program, {program.string()}, true);
    EXPECT_FALSE(l.ok);
    EXPECT_NE(TempFolder::read(kit.path() / "logs" / "startup.log")
                  .find("No se pudo crear config/tavun.toml.\n"),
              std::string::npos);
    EXPECT_NE(l.dialogs.find("solo lectura"), std::string::npos);
    EXPECT_EQ(TempFolder::read(kit.path() / "config"), "not a folder");
}

TEST(Launcher, KitFolderOfAProgramInBin) {
    TempFolder root;
    const fs::path kit = root.path();
    struct Case {
        const char* bin;
        bool profile_in_kit;
        bool profile_in_bin;
        bool expect_kit;
    };
    const Case cases[] = {
        {"bin", true, false, true},  {"BIN", true, false, true},   {"Bin", true, false, true},
        {"bin", false, false, false}, {"bin", true, true, false},  {"tools", true, false, false},
    };
    for (const Case& c : cases) {
        TempFolder t;
        const fs::path bin = t.path() / c.bin;
        fs::create_directories(bin);
        if (c.profile_in_kit) t.write(t.path() / "config" / "tavun.toml", "");
        if (c.profile_in_bin) t.write(bin / "config" / "tavun.toml", "");
        EXPECT_EQ(kit_folder_of(bin / "tavun_boot"), c.expect_kit ? t.path() : bin) << c.bin;
    }
    EXPECT_EQ(kit_folder_of({}), fs::path());
}

TEST(Launcher, OptionHelpers) {
    std::vector<std::string> args{"prog", "--report"};
    ensure_option(args, "--report", "x");
    ensure_option(args, "--window", "y");
    EXPECT_EQ(args, (std::vector<std::string>{"prog", "--report", "--window", "y"}));
    ensure_option(args, "prog", "z");  // element 0 is not an option
    EXPECT_EQ(args.size(), 6u);

    std::vector<std::string> flash{"--flash", "a", "b", "--flash-persist", "--dump-flash", "c",
                                   "--flash-persist", "d", "--flash"};
    drop_flash_options(flash);
    EXPECT_EQ(flash, (std::vector<std::string>{"b", "d", "--flash"}));
}

// First-run preparation, run directly in a kit folder that the test makes current.
class FirstRun : public testing::Test {
protected:
    void SetUp() override {
        saved_ = fs::current_path();
        fs::current_path(kit_.path());
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        set_dialog_handler([this](DialogKind, const std::string& text, DialogButtons buttons,
                                  std::string*) {
            asked_.push_back(text);
            return buttons == DialogButtons::yes_no ? DialogAnswer::no : DialogAnswer::cancel;
        });
    }
    void TearDown() override {
        set_dialog_handler({});
        fs::current_path(saved_);
    }
    TempFolder kit_;
    fs::path saved_;
    std::vector<std::string> asked_;
};

TEST_F(FirstRun, RomSetOnTheCommandLineIsTakenOutAndUsedWithoutAsking) {
    kit_.write(kit_.path() / "TAVUN.ZIP", "not an archive");
    std::vector<std::string> args{"prog", "missing.zip", "TAVUN.ZIP", "--window"};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(first_time_preparation(args));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(args, (std::vector<std::string>{"prog", "missing.zip", "--window"}));
    EXPECT_NE(err.find("preparacion: desde TAVUN.ZIP\n"), std::string::npos);
    EXPECT_NE(err.find("preparacion: Preparando desde TAVUN.ZIP...\n"), std::string::npos);
    EXPECT_NE(err.find("preparacion: ERROR "), std::string::npos);
    // No introduction: only the failure question, answered No.
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].rfind("No se pudo preparar el juego.\n\n", 0), 0u);
}

TEST_F(FirstRun, RomSetInTheRomsFolderNeedsNoQuestionAndRetryAsksWhere) {
    kit_.write(kit_.path() / "roms" / "tavun.zip", "not an archive");
    int round = 0;
    set_dialog_handler([&](DialogKind, const std::string& text, DialogButtons buttons, std::string*) {
        asked_.push_back(text);
        if (buttons == DialogButtons::yes_no) return round++ == 0 ? DialogAnswer::yes : DialogAnswer::no;
        return DialogAnswer::cancel;
    });
    std::vector<std::string> args{"prog"};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(first_time_preparation(args));
    testing::internal::GetCapturedStderr();
    // Failure, Yes: asked where the ROM set is (cancelled).
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_NE(asked_[1].find("roms"), std::string::npos);
}

TEST(PrepareProgress, LabelThenStepOfTotal) {
    EXPECT_EQ(progress_text(1, 8, "Comprobando chip"), "Comprobando chip\n\n1 de 8");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    PrepareWindow window;
    testing::internal::CaptureStderr();
    window.set(progress_text(3, 9, "Descifrando"), 3.0 / 9);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "preparacion: Descifrando - 3 de 9\n");
    EXPECT_EQ(window.text(), "Descifrando\n\n3 de 9");
}

}  // namespace
