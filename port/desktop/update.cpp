// Release descriptions of the release interface, the update settings and the release page.

#include "port/desktop/update.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#ifndef TAVUN_RELEASE_API
#define TAVUN_RELEASE_API "https://api.github.com/repos/orvex-recomp/orvex-recomp"
#endif
#ifndef TAVUN_RELEASE_ROOT
#define TAVUN_RELEASE_ROOT "https://github.com/orvex-recomp/orvex-recomp"
#endif
#ifndef TAVUN_UPDATE_PUBLIC_KEY
#define TAVUN_UPDATE_PUBLIC_KEY ""
#endif

extern char** environ;

namespace {

std::mutex g_settings_mutex;
TavunUpdateSettings g_settings{TAVUN_RELEASE_API, TAVUN_RELEASE_ROOT, TAVUN_UPDATE_PUBLIC_KEY};

bool starts_with(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// An address the program may fetch or open: https under the release root, printable, no spaces.
bool under_root(const std::string& url, const std::string& area) {
    const std::string root = tavun_update_settings().release_root;
    if (!starts_with(root, "https://") || !starts_with(url, root + area)) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

// The text between the quotes of the first "key" value at or after from, found before limit;
// end receives the closing quote's index. No unescaping.
std::string json_str(const std::string& text, const std::string& key, size_t from, size_t limit,
                     size_t& end) {
    const size_t k = text.find("\"" + key + "\"", from);
    if (k == std::string::npos || k >= limit) return {};
    const size_t colon = text.find(':', k + key.size() + 2);
    if (colon == std::string::npos) return {};
    const size_t open = text.find('"', colon);
    if (open == std::string::npos) return {};
    const size_t close = text.find('"', open + 1);
    if (close == std::string::npos || close >= limit) return {};
    end = close;
    return text.substr(open + 1, close - open - 1);
}

}  // namespace

TavunUpdateSettings tavun_update_settings() {
    std::lock_guard lock(g_settings_mutex);
    return g_settings;
}

void tavun_update_configure(const TavunUpdateSettings& settings) {
    std::lock_guard lock(g_settings_mutex);
    g_settings = settings;
}

std::string tavun_update_latest_query() { return tavun_update_settings().api_base + "/releases/latest"; }

std::string tavun_update_list_query() {
    return tavun_update_settings().api_base + "/releases?per_page=1";
}

bool tavun_update_parse_release(const std::string& body, TavunUpdateInfo& info) {
    info = TavunUpdateInfo{};
    size_t end = 0;
    const std::string tag = json_str(body, "tag_name", 0, body.size(), end);
    if (tag.empty()) return false;
    // Only the first release of a list counts.
    size_t limit = body.find("\"tag_name\"", end + 1);
    if (limit == std::string::npos) limit = body.size();
    info.tag = tag[0] == 'v' || tag[0] == 'V' ? tag.substr(1) : tag;

    const std::string root = tavun_update_settings().release_root;
    for (size_t at = 0;;) {
        const std::string url = json_str(body, "browser_download_url", at, limit, at);
        if (url.empty()) break;
        if (!under_root(url, "/releases/download/")) continue;
        const std::string name = lower(url.substr(url.rfind('/') + 1));
        if (name.size() > 14 && ends_with(name, "_linux_x64.zip")) info.zip_url = url;
        else if (name == "sha256.txt") info.sha256_url = url;
        else if (name == "sha256.txt.sig") info.signature_url = url;
    }
    for (size_t at = 0;;) {
        const std::string url = json_str(body, "html_url", at, limit, at);
        if (url.empty()) break;
        if (under_root(url, "/releases/") && url.find("/releases/tag/") != std::string::npos) {
            info.page_url = url;
            break;
        }
    }
    if (info.page_url.empty()) info.page_url = root + "/releases/latest";
    return true;
}

void tavun_update_open_page(const std::string& page) {
    if (!under_root(page, "/releases/")) return;
    // The browser is started without a shell, the address as a single argument.
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(page.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return;
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
}
