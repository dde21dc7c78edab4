// The release check and update installation from the window. Both threads are owned by one
// process-wide record and joined at exit; results pass under g_update_mutex.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/live.h"
#include "app/live_update.h"
#include "app/run_options.h"
#include "app/verify_run.h"
#include "platform/env.h"
#include "port/net/http.h"
#include "port/desktop/update.h"
#include "port/desktop/restart.h"

namespace {

struct UpdateRun {
    bool running = false;
    bool installed = false;
    bool failed = false;
    std::string text;
};

std::mutex g_update_mutex;
TavunUpdateInfo g_update_info;
std::string g_update_newer;
UpdateRun g_update_run;
std::atomic<bool> g_update_done{false};

// The threads are joined when the program ends instead of being left detached.
struct UpdateThreads {
    std::mutex lock;
    std::vector<std::thread> threads;
    ~UpdateThreads() { join_all(); }
    void add(std::thread t) {
        std::lock_guard g(lock);
        threads.push_back(std::move(t));
    }
    void join_all() {
        std::vector<std::thread> all;
        {
            std::lock_guard g(lock);
            all.swap(threads);
        }
        for (std::thread& t : all)
            if (t.joinable()) t.join();
    }
};
UpdateThreads g_update_threads;

void check_thread(bool prerelease) {
    const std::string query = prerelease ? tavun_update_list_query() : tavun_update_latest_query();
    TavunHttpResult result;
    TavunUpdateInfo info;
    std::string newer;
    if (tavun_http("GET", query, "", result, 6000) && result.status == 200) {
        if (tavun_update_parse_release(result.body, info)) {
            std::printf("version: esta %s, ultima publicada %s%s%s\n", kProgramVersion,
                        info.tag.c_str(), prerelease ? " (incluye pre-release)" : "",
                        info.zip_url.empty() || info.sha256_url.empty()
                            ? " (sin zip o SHA256.txt: solo descarga a mano)"
                            : "");
            if (version_newer(info.tag, kProgramVersion)) newer = info.tag;
        } else {
            info = TavunUpdateInfo{};
        }
    } else {
        const std::string why = !result.error.empty() ? result.error
                                                      : std::to_string(result.status);
        std::printf("version: no se pudo consultar GitHub (%s)\n", why.c_str());
        info = TavunUpdateInfo{};
    }
    {
        std::lock_guard lock(g_update_mutex);
        g_update_newer = newer;
        g_update_info = info;
    }
    g_update_done.store(true);
}

void install_thread(TavunUpdateInfo info) {
    std::string error;
    const bool ok = tavun_update_install(
        info, std::filesystem::current_path(),
        [](std::int32_t, const std::string& step) {
            std::lock_guard lock(g_update_mutex);
            g_update_run.text = step;
        },
        error);
    {
        std::lock_guard lock(g_update_mutex);
        g_update_run.running = false;
        g_update_run.installed = ok;
        g_update_run.failed = !ok;
        g_update_run.text = ok ? "UPDATED. RESTARTING..." : "UPDATE FAILED: " + error;
    }
    std::fprintf(stderr, "actualizacion: %s\n", ok ? "lista, se relanza el juego" : "fallo");
}

}  // namespace

std::vector<std::int64_t> version_numbers(const std::string& text) {
    std::vector<std::int64_t> out;
    std::int64_t current = 0;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Saturates instead of overflowing on absurdly long components.
            current = current > 99'999'999 ? 999'999'999 : current * 10 + (c - '0');
            digits = true;
        } else if (c == '.') {
            out.push_back(current);
            current = 0;
            digits = false;
        } else if (digits) {
            break;
        }
    }
    if (digits) out.push_back(current);
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        out.clear();
    return out;
}

bool version_newer(const std::string& tag, const std::string& running) {
    const auto a = version_numbers(tag), b = version_numbers(running);
    if (a.empty() || b.empty()) return false;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::int64_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

void start_update_check() {
    const auto pre = orvex::platform::env_get("TAVUN_UPDATE_PRERELEASE");
    const bool prerelease = pre && *pre == "1";
    g_update_threads.add(std::thread(check_thread, prerelease));
}

void start_update_install() {
    TavunUpdateInfo info;
    {
        std::lock_guard lock(g_update_mutex);
        if (g_update_run.running) return;
        info = g_update_info;
        g_update_run = UpdateRun{true, false, false, "STARTING THE UPDATE..."};
    }
    g_update_threads.add(std::thread(install_thread, info));
}

std::string update_page_address() {
    std::lock_guard lock(g_update_mutex);
    return g_update_info.page_url;
}

void join_update_threads() { g_update_threads.join_all(); }

void Live::update_steps() {
    if (!init_done) {
        init_done = true;
        configure_replays();
        tavun_replay_set_record(settings.save_replays);
        tavun_update_cleanup(std::filesystem::current_path());
        if (g_verify_replays) tavun_replay_verify_start(g_verify_dir);
        system_menu.set_version(kProgramVersion, "");
        const auto check = orvex::platform::env_get("TAVUN_UPDATE_CHECK");
        const auto restarts = orvex::platform::env_get("TAVUN_RESTART_COUNT");
        const bool relaunched = restarts && std::strtol(restarts->c_str(), nullptr, 10) > 0;
        if ((check && *check == "0") || relaunched) g_update_done.store(true);
        else start_update_check();
        return;
    }
    if (!update_seen && g_update_done.load()) {
        update_seen = true;
        std::lock_guard lock(g_update_mutex);
        system_menu.set_version(kProgramVersion, g_update_newer);
    }
    if (!update_seen) return;
    bool installed = false;
    {
        std::lock_guard lock(g_update_mutex);
        system_menu.update_ready = !g_update_info.zip_url.empty() &&
                                   !g_update_info.sha256_url.empty();
        system_menu.update_message = g_update_run.text;
        system_menu.update_busy = g_update_run.running || g_update_run.installed;
        system_menu.update_failed = g_update_run.failed;
        installed = g_update_run.installed;
    }
    if (installed && !update_relaunch_tried) {
        update_relaunch_tried = true;
        std::fputs("actualizacion: relanzando con la version nueva\n", stderr);
        tavun::restart_process();
        std::lock_guard lock(g_update_mutex);
        g_update_run.installed = false;
        g_update_run.failed = true;
        g_update_run.text = "UPDATED. CLOSE AND OPEN THE GAME TO FINISH";
    }
}
