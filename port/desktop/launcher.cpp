#include "port/desktop/launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/process_relaunch.h"
#include "port/desktop/dialogs.h"
#include "port/desktop/first_run.h"
#include "port/desktop/kit_folder.h"
#include "port/desktop/profile.h"
#include "port/desktop/profile_format.h"
#include "port/net/lobby.h"
#include "port/cart/rom_prep.h"

namespace tavun::desktop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProfile = "config/tavun.toml";
constexpr const char* kStartupLog = "logs/startup.log";

bool has_option(const std::vector<std::string>& args, const std::string& option) {
    return std::find(args.begin() + std::min<size_t>(1, args.size()), args.end(), option) !=
           args.end();
}

bool is_regular_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The parent sent this descriptor to a file, a pipe or a socket.
bool redirected(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

// The process can reach a terminal: a standard stream is one, or it has a controlling terminal.
bool terminal_reachable() {
    if (::isatty(STDOUT_FILENO) || ::isatty(STDERR_FILENO)) return true;
    const int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Binds one standard stream: a redirection made by the parent stays; else the terminal when a
// console is wanted and there; else the startup log when given. Always unbuffered, so every line
// is out even when the process dies.
void connect_stream(FILE* stream, int fd, bool console, const char* log_path) {
    if (redirected(fd)) {
        // The descriptor already is the parent's redirection.
    } else if (console) {
        if (!::isatty(fd)) std::freopen("/dev/tty", "w", stream);
    } else if (log_path) {
        std::freopen(log_path, "a", stream);
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);
}

bool env_set(const char* name) { return std::getenv(name) != nullptr; }

void set_default(const char* name, const char* value) {
    if (!env_set(name)) ::setenv(name, value, 0);
}

bool restarted() {
    const char* count = std::getenv("TAVUN_RESTART_COUNT");
    return count && std::atoi(count) > 0;
}

// The factory profile, written whole under a temporary name and moved into place.
bool write_factory_profile() {
    std::error_code ec;
    fs::create_directories("config", ec);
    const std::string temp = std::string(kProfile) + ".tmp-" + std::to_string(::getpid());
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return false;
    const bool written =
        std::fwrite(kFactoryProfile.data(), 1, kFactoryProfile.size(), out) == kFactoryProfile.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed || std::rename(temp.c_str(), kProfile) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// The program file and the kit folder live with the launcher, whose first step they are; the
// updater reaches them through kit_folder.h.
std::mutex g_program_mutex;
fs::path g_program_override;

bool equals_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool has_profile(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "config" / "tavun.toml", ec);
}

}  // namespace

fs::path program_file() {
    {
        std::lock_guard lock(g_program_mutex);
        if (!g_program_override.empty()) return g_program_override;
    }
    return orvex::platform::running_executable();
}

void set_program_file(const fs::path& file) {
    std::lock_guard lock(g_program_mutex);
    g_program_override = file;
}

fs::path kit_folder_of(const fs::path& program) {
    if (program.empty()) return {};
    const fs::path candidate = program.parent_path();
    if (!equals_ignoring_case(candidate.filename().string(), "bin")) return candidate;
    if (has_profile(candidate)) return candidate;
    if (has_profile(candidate.parent_path())) return candidate.parent_path();
    return candidate;
}

void ensure_option(std::vector<std::string>& args, const char* option, const char* value) {
    if (has_option(args, option)) return;
    args.emplace_back(option);
    args.emplace_back(value);
}

void drop_flash_options(std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size();) {
        if (args[i] == "--flash-persist") {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else if ((args[i] == "--flash" || args[i] == "--dump-flash") && i + 1 < args.size()) {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else {
            ++i;
        }
    }
}

bool prepare_windows_launch(std::vector<std::string>& args) {
    // 1. Launch mode.
    const bool help = has_option(args, "--help") || has_option(args, "-h");
    const auto config_at = std::find(args.begin() + std::min<size_t>(1, args.size()), args.end(),
                                     std::string("--config"));
    const bool explicit_launch = help || config_at != args.end();
    bool console_requested = false;
    if (help) {
        console_requested = true;
    } else if (explicit_launch) {
        if (config_at + 1 != args.end()) console_requested = read_display(*(config_at + 1)).show_console;
    } else {
        // 2. Game folder.
        const fs::path kit = kit_folder_of(program_file());
        std::error_code ec;
        if (kit.empty()) return false;
        fs::current_path(kit, ec);
        if (ec) return false;
        fs::create_directories("logs", ec);
        if (ec || !fs::is_directory("logs", ec)) return false;
        // 3. The profile's console wish (defaults when it is missing).
        console_requested = read_display(kProfile).show_console;
    }

    // 4. Console options; the last one wins.
    for (const std::string& a : args) {
        if (a == "--console") console_requested = true;
        if (a == "--no-console") console_requested = false;
    }

    // 5. Console: a terminal cannot be created here, only used when it is there.
    const bool console_attached = console_requested && terminal_reachable();

    // 6. Startup log rotation.
    const bool portable = !explicit_launch;
    if (portable && !restarted() && !console_attached &&
        !(redirected(STDOUT_FILENO) && redirected(STDERR_FILENO))) {
        std::rename(kStartupLog, "logs/startup-anterior.log");
        if (FILE* log = std::fopen(kStartupLog, "w")) std::fclose(log);
    }

    // 7. Streams.
    const char* log_path = portable ? kStartupLog : nullptr;
    std::fflush(stdout);
    std::fflush(stderr);
    connect_stream(stdout, STDOUT_FILENO, console_attached && console_requested, log_path);
    connect_stream(stderr, STDERR_FILENO, console_attached && console_requested, log_path);

    // 8.
    std::fprintf(stderr, "tavun desktop: console_requested=%u console_attached=%u\n",
                 console_requested ? 1u : 0u, console_attached ? 1u : 0u);

    // 9.
    std::erase_if(args, [](const std::string& a) { return a == "--console" || a == "--no-console"; });

    // 10.
    if (explicit_launch) return true;

    // 11. Profile.
    if (!is_regular_file(kProfile)) {
        if (!write_factory_profile()) {
            std::fputs("No se pudo crear config/tavun.toml.\n", stderr);
            ask_player(DialogKind::error,
                       "No se pudo crear config/tavun.toml. Revisa que la carpeta del juego no "
                       "sea de solo lectura.",
                       DialogButtons::ok);
            return false;
        }
        std::fputs("config/tavun.toml no estaba: creado con los valores de fabrica\n", stderr);
    }

    // 12. ROM preparation.
    if (tavun_prepare_needed(fs::current_path()) && !first_time_preparation(args)) return false;

    // 13.
    std::error_code ec;
    fs::create_directories("saves", ec);

    // 14. Environment defaults (a variable set to the empty value counts as set).
    set_default("TAVUN_DECRYPTED_DIR", "data");
    set_default("TAVUN_SAVE_DIR", "saves");
    set_default("TAVUN_C_FUNCS", "none");

    // 15. The run's options.
    ensure_option(args, "--config", kProfile);
    ensure_option(args, "--settings", kProfile);
    ensure_option(args, "--bindings", kProfile);
    ensure_option(args, "--report", "logs/last_session.log");
    ensure_option(args, "--rtc-seed", "1");
    if (!has_option(args, "--window")) args.emplace_back("--window");

    // 16. Netplay and the console flash.
    if (tavun_net_lobby_wanted()) {
        std::string error;
        if (!tavun_net_lobby("saves", "saves_red", error)) {
            std::fprintf(stderr, "tavun sala: ERROR %s\n", error.c_str());
            std::fflush(stderr);
            return false;
        }
        ::setenv("TAVUN_SAVE_DIR", "saves_red", 1);
        drop_flash_options(args);
        if (is_regular_file("saves_red/console.bin")) ensure_option(args, "--flash", "saves_red/console.bin");
    } else if (const char* session = std::getenv("TAVUN_NET_SESSION"); session && *session) {
        const std::string folder = session;
        ::setenv("TAVUN_SAVE_DIR", folder.c_str(), 1);
        drop_flash_options(args);
        const std::string flash = folder + "/console.bin";
        if (is_regular_file(flash)) ensure_option(args, "--flash", flash.c_str());
    } else if (!has_option(args, "--flash") && !has_option(args, "--dump-flash")) {
        if (is_regular_file("saves/console.bin")) {
            ensure_option(args, "--flash", "saves/console.bin");
            if (!has_option(args, "--flash-persist")) args.emplace_back("--flash-persist");
        } else {
            ensure_option(args, "--dump-flash", "saves/console.bin");
        }
    }
    return true;
}

}  // namespace tavun::desktop
