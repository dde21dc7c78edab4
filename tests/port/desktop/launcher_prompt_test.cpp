#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "port/desktop/dialogs.h"
#include "tests/port/temp_folder.h"

namespace {

using namespace tavun::desktop;

struct PromptRun {
    int answer = -1;
    std::string typed;
    std::string screen;  // what the terminal showed
};

// Asks one question in a child process on a pseudo-terminal, without a display, and types
// `keys` at the prompt.
PromptRun ask_on_terminal(DialogButtons buttons, const std::string& keys) {
    TempFolder scratch;
    const std::string typed_file = (scratch.path() / "typed").string();
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        set_dialog_handler({});
        std::string typed;
        const DialogAnswer a = ask_player(DialogKind::warning, "Pregunta de prueba", buttons, &typed);
        std::ofstream(typed_file) << typed;
        std::_Exit(static_cast<int>(a));
    }
    PromptRun run;
    std::string screen;
    char buffer[512];
    // Wait for the prompt before typing.
    while (screen.find("] ") == std::string::npos) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        screen.append(buffer, static_cast<size_t>(n));
    }
    const ssize_t written = ::write(master, keys.data(), keys.size());
    EXPECT_EQ(written, static_cast<ssize_t>(keys.size()));
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    run.answer = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.typed = TempFolder::read(typed_file);
    run.screen = screen;
    return run;
}

TEST(LauncherPrompt, TerminalAnswersWithoutADisplay) {
    PromptRun run = ask_on_terminal(DialogButtons::yes_no, "s\n");
    EXPECT_EQ(run.answer, static_cast<int>(DialogAnswer::yes));
    EXPECT_NE(run.screen.find("Pregunta de prueba"), std::string::npos);
    EXPECT_NE(run.screen.find("[s/n]"), std::string::npos);

    run = ask_on_terminal(DialogButtons::yes_no, "n\n");
    EXPECT_EQ(run.answer, static_cast<int>(DialogAnswer::no));

    // A path typed at the prompt comes back to the caller.
    run = ask_on_terminal(DialogButtons::ok_cancel, "/roms/tavun.zip\n");
    EXPECT_EQ(run.answer, static_cast<int>(DialogAnswer::ok));
    EXPECT_EQ(run.typed, "/roms/tavun.zip");

    run = ask_on_terminal(DialogButtons::ok_cancel, "c\n");
    EXPECT_EQ(run.answer, static_cast<int>(DialogAnswer::cancel));
}

TEST(LauncherPrompt, NoDisplayAndNoTerminalGivesTheNegativeAnswer) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        set_dialog_handler({});
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        const DialogAnswer a = ask_player(DialogKind::information, "x", DialogButtons::ok_cancel);
        std::_Exit(static_cast<int>(a));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(DialogAnswer::cancel));
}

}  // namespace
