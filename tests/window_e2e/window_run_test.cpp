// The program in a window: the launch menu changes a setting and a screenshot is taken, F2
// opens the menu during the game and a second setting is saved, and closing the window ends
// the run with its report.

// Google Test first: the X11 headers define macros (None, Bool) that its headers use as names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Pixels of one colour in a binary PPM with the 15-byte header of a 3-digit size.
size_t count_colour(const std::string& ppm, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    size_t n = 0;
    for (size_t i = 15; i + 2 < ppm.size(); i += 3)
        if (std::uint8_t(ppm[i]) == r && std::uint8_t(ppm[i + 1]) == g &&
            std::uint8_t(ppm[i + 2]) == b)
            ++n;
    return n;
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts a program with the given environment additions; its output goes to files.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& dir, const fs::path& out, const fs::path& err) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    for (const std::string& kv : env) putenv(const_cast<char*>(kv.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

bool wait_exit(pid_t pid, int seconds, int& status) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        sleep_ms(50);
    }
    return false;
}

Window find_window(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strstr(name, title) != nullptr;
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find_window(d, children[i], title);
    if (children) XFree(children);
    return found;
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
        dir = fs::temp_directory_path() / ("window-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Xvfb picks a free display itself and writes its number into the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                      "1024x768x24", "-nolisten", "tcp"},
                     {}, dir, dir / "xvfb.out", dir / "xvfb.err");
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << read_file(dir / "xvfb.err");
        display_name = ":" + number;
        display = XOpenDisplay(display_name.c_str());
        ASSERT_NE(display, nullptr) << "Xvfb did not start on " << display_name;
    }
    void TearDown() override {
        if (program > 0) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
        if (display) XCloseDisplay(display);
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        if (!HasFailure()) fs::remove_all(dir);
    }

    void key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(display, sym);
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XTestFakeKeyEvent(display, code, True, 0);
        XFlush(display);
        sleep_ms(80);
        XTestFakeKeyEvent(display, code, False, 0);
        XFlush(display);
        sleep_ms(150);
    }
    void keys(KeySym sym, int times) {
        for (int i = 0; i < times; ++i) key(sym);
    }
    void close_window() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

    // Starts the program on the demo title in the launch menu and finds its window.
    void start_program(const std::vector<std::string>& extra,
                       const std::vector<std::string>& extra_env = {},
                       const char* entry = "0x8cf00000", bool launch_menu = true) {
        const fs::path title = dir / "demo.toml";
        std::ofstream(title) << "[game]\nid = \"demo\"\ntitle = \"Demo\"\n[binary]\npath = \""
                             << DEMO_TITLE_DIR << "/demo.bin\"\nload_address = 0x8cf00000\n"
                             << "entry = " << entry << "\n";
        std::vector<std::string> args = {
            TAVUN_BOOT_PATH, "--config", title.string(), "--window",
            "--settings", (dir / "settings.txt").string(), "--bindings",
            (dir / "bindings.txt").string(), "--no-audio", "--max-frames", "36000"};
        if (launch_menu) args.push_back("--launch-menu");
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string> env = {
            "DISPLAY=" + display_name, "SDL_VIDEODRIVER=x11", "TAVUN_UPDATE_CHECK=0",
            "VK_ICD_FILENAMES=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json"};
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        program = spawn(args, env, dir, dir / "out.txt", dir / "err.txt");
        for (int i = 0; i < 400 && !window; ++i) {
            sleep_ms(50);
            window = find_window(display, DefaultRootWindow(display), "Orvex Recomp");
        }
        ASSERT_NE(window, 0u) << read_file(dir / "err.txt");
    }
    // F12 until the first screenshot exists (the window may still be starting).
    void first_screenshot() {
        for (int i = 0; i < 40 && !fs::exists(dir / "screenshot-000.ppm"); ++i) {
            key(XK_F12);
            sleep_ms(250);
        }
    }
    int finish() {
        int status = -1;
        EXPECT_TRUE(wait_exit(program, 30, status)) << read_file(dir / "out.txt");
        program = -1;
        return status;
    }

    fs::path dir;
    std::string display_name;
    pid_t xvfb = -1;
    pid_t program = -1;
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(WindowRunTest, MenusSettingsScreenshotAndClosing) {
    start_program({});

    // Launch menu: a screenshot of it, then SYSTEM, FPS COUNTER on, START GAME.
    first_screenshot();
    key(XK_Down);     // SYSTEM
    key(XK_Return);
    keys(XK_Down, 10);  // FPS COUNTER (after START GAME and nine rows)
    key(XK_Right);
    keys(XK_Up, 10);  // START GAME
    key(XK_Return);
    sleep_ms(500);

    // In the game: F2, SYSTEM, MASTER VOLUME down one step, back (saves), close.
    key(XK_F2);
    key(XK_Down);
    key(XK_Return);
    keys(XK_Down, 10);
    key(XK_Left);
    key(XK_Escape);
    key(XK_Escape);
    sleep_ms(300);
    close_window();

    const int status = finish();
    const std::string out = read_file(dir / "out.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out << read_file(dir / "err.txt");
    EXPECT_NE(out.find("wrote screenshot-000.ppm"), std::string::npos) << out;
    EXPECT_NE(out.find("settings saved to"), std::string::npos) << out;
    EXPECT_NE(out.find("stop: the window was closed"), std::string::npos) << out;
    const std::string settings = read_file(dir / "settings.txt");
    EXPECT_NE(settings.find("\nfps=on\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\nvolume=9\n"), std::string::npos) << settings;
    const std::string picture = read_file(dir / "screenshot-000.ppm");
    ASSERT_GE(picture.size(), 15u);
    EXPECT_EQ(picture.substr(0, 15), "P6\n640 480\n255\n");
    EXPECT_EQ(picture.size(), 15u + 640 * 480 * 3);
}

TEST_F(WindowRunTest, PresentedScreenshotShowsTheMenuInTheWindow) {
    // With --screenshot-presented the picture is what the window shows: its size, with the
    // menu drawn over the grey launch image by the text layer.
    start_program({"--screenshot-presented"});
    first_screenshot();
    close_window();
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string picture = read_file(dir / "screenshot-000.ppm");
    ASSERT_GE(picture.size(), 15u);
    EXPECT_EQ(picture.substr(0, 15), "P6\n960 720\n255\n");
    ASSERT_EQ(picture.size(), 15u + 960 * 720 * 3);
    const size_t accent = count_colour(picture, 0xee, 0x8b, 0x2d);
    const size_t panel = count_colour(picture, 0xff, 0xff, 0xff);
    EXPECT_GT(accent, 1000u);  // title bar and the selected row
    EXPECT_GT(panel, 50000u);  // the white panel
}

TEST_F(WindowRunTest, DemoSceneIsDrawnInTheWindow) {
    // The demo title as README runs it: the presented frame shows its textured square (orange
    // and cream RGB565 texels 0xfd20 and 0xffd9), the white frame counter and its backdrop.
    start_program({"--screenshot-presented", "--screenshot-at", "90"}, {}, "0x8cf000c0", false);
    for (int i = 0; i < 200 && !fs::exists(dir / "screenshot-000.ppm"); ++i) sleep_ms(50);
    sleep_ms(200);
    close_window();
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string out = read_file(dir / "out.txt");
    EXPECT_NE(out.find("demo: frame 60\n"), std::string::npos) << out;  // its serial line
    const std::string picture = read_file(dir / "screenshot-000.ppm");
    ASSERT_EQ(picture.size(), 15u + 960 * 720 * 3) << out << read_file(dir / "err.txt");
    EXPECT_GT(count_colour(picture, 0xff, 0xa6, 0x00), 10000u);
    EXPECT_GT(count_colour(picture, 0xff, 0xfb, 0xce), 10000u);
    EXPECT_GT(count_colour(picture, 0xff, 0xff, 0xff), 1000u);
    EXPECT_EQ(count_colour(picture, 0, 0, 0), 0u);  // the backdrop covers the whole frame
}

TEST_F(WindowRunTest, MenuOpenedBeforeTheDisplayIsOnIsShown) {
    // The demo entry that renders once but never turns its display on: F2 still shows the menu,
    // over a blank frame.
    start_program({"--screenshot-presented"}, {}, "0x8cf00040", false);
    sleep_ms(1000);
    key(XK_F2);
    first_screenshot();
    key(XK_Escape);
    close_window();
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string picture = read_file(dir / "screenshot-000.ppm");
    ASSERT_EQ(picture.size(), 15u + 960 * 720 * 3) << read_file(dir / "out.txt");
    const size_t accent = count_colour(picture, 0xee, 0x8b, 0x2d);
    const size_t panel = count_colour(picture, 0xff, 0xff, 0xff);
    EXPECT_GT(accent, 1000u);
    EXPECT_GT(panel, 50000u);
}

TEST_F(WindowRunTest, ScriptedLaunchMenuQuitsBeforeTheGame) {
    // Up wraps to EXIT GAME; two Enters confirm it: status 0, the guest never starts.
    start_program({}, {"TAVUN_MENU_SCRIPT=up@3,enter@4,junk,enter@5"});
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string out = read_file(dir / "out.txt");
    EXPECT_NE(out.find("drawing at 640x480"), std::string::npos) << out;  // the window opened
    EXPECT_EQ(out.find("launch: original arcade game"), std::string::npos) << out;
    EXPECT_EQ(out.find("stop:"), std::string::npos) << out;
}

TEST_F(WindowRunTest, GameRestartKeepsTheWindow) {
    // The demo entry that resets the game at frame 30: each restart rebinds the same window.
    start_program({}, {}, "0x8cf00020", false);
    sleep_ms(2500);
    close_window();
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string out = read_file(dir / "out.txt");
    EXPECT_NE(out.find("window: reiniciando el juego en la misma ventana"), std::string::npos)
        << out;
    EXPECT_EQ(count_of(out, "drawing at 640x480"), 1u);  // one window for every run
    EXPECT_NE(out.find("stop: the window was closed"), std::string::npos) << out;
}

}  // namespace
