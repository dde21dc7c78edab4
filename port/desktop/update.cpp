// Release descriptions of the release interface, and the least of the updater: installing is
// left to the desktop shell's own installer, which replaces the weak definitions below.

#include "port/desktop/update.h"

#include <cstdio>

#ifndef ORVEX_RELEASE_REPOSITORY
#define ORVEX_RELEASE_REPOSITORY "orvex-recomp/orvex-recomp"
#endif

namespace {

constexpr const char* kRepository = ORVEX_RELEASE_REPOSITORY;

// The string value of the first "key": "value" pair at or after from; empty when none.
std::string json_string(const std::string& body, const std::string& key, size_t from,
                        size_t* at = nullptr) {
    const std::string quoted = "\"" + key + "\"";
    size_t k = body.find(quoted, from);
    while (k != std::string::npos) {
        size_t i = k + quoted.size();
        while (i < body.size() && (body[i] == ' ' || body[i] == '\n' || body[i] == '\r' ||
                                   body[i] == '\t'))
            ++i;
        if (i < body.size() && body[i] == ':') {
            ++i;
            while (i < body.size() && (body[i] == ' ' || body[i] == '\n' || body[i] == '\t')) ++i;
            if (i < body.size() && body[i] == '"') {
                std::string value;
                for (++i; i < body.size() && body[i] != '"'; ++i) {
                    if (body[i] == '\\' && i + 1 < body.size()) ++i;
                    value += body[i];
                }
                if (at) *at = k;
                return value;
            }
        }
        k = body.find(quoted, k + 1);
    }
    return {};
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string tavun_update_latest_query() {
    return std::string("https://api.github.com/repos/") + kRepository + "/releases/latest";
}

std::string tavun_update_list_query() {
    return std::string("https://api.github.com/repos/") + kRepository + "/releases?per_page=1";
}

bool tavun_update_parse_release(const std::string& body, TavunUpdateInfo& info) {
    info = TavunUpdateInfo{};
    info.tag = json_string(body, "tag_name", 0);
    if (info.tag.empty()) return false;
    size_t at = 0;
    size_t from = 0;
    for (;;) {
        const std::string url = json_string(body, "browser_download_url", from, &at);
        if (url.empty()) break;
        if (info.zip_url.empty() && ends_with(url, "_windows_x64.zip")) info.zip_url = url;
        if (info.sha256_url.empty() && ends_with(url, "/SHA256.txt")) info.sha256_url = url;
        from = at + 1;
    }
    const std::string own = std::string("https://github.com/") + kRepository + "/releases/";
    info.page_url = json_string(body, "html_url", 0);
    // Only the program's own release pages are kept; anything else becomes the latest page.
    if (info.page_url.rfind(own, 0) != 0) info.page_url = own + "latest";
    return true;
}

[[gnu::weak]] bool tavun_update_install(const TavunUpdateInfo& info, const std::filesystem::path&,
                                        const TavunUpdateProgress&, std::string& error) {
    if (info.zip_url.empty() || info.sha256_url.empty()) {
        error = "THE RELEASE HAS NO PACKAGE";
        return false;
    }
    error = "THIS BUILD CANNOT INSTALL UPDATES";
    return false;
}

// Nothing is left behind while this build installs nothing.
[[gnu::weak]] void tavun_update_cleanup(const std::filesystem::path&) {}

[[gnu::weak]] void tavun_update_open_page(const std::string& page) {
    const std::string own = std::string("https://github.com/") + kRepository + "/releases/";
    if (page.rfind(own, 0) != 0) return;
    std::printf("version: pagina de descarga %s\n", page.c_str());
}
