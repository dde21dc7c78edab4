#pragma once

// The release check and the self-updater as the window front end uses them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct TavunUpdateInfo {
    std::string tag;
    std::string zip_url;     // the asset whose name ends in "_windows_x64.zip"
    std::string sha256_url;  // the "SHA256.txt" asset
    std::string page_url;    // the release page, or the latest-release page
};

// Reads a release description (one release object, or a list whose first entry is used).
// True when a tag was found.
bool tavun_update_parse_release(const std::string& body, TavunUpdateInfo& info);

// The program's release interface and pages.
std::string tavun_update_latest_query();
std::string tavun_update_list_query();

using TavunUpdateProgress = std::function<void(std::int32_t percent, const std::string& step)>;

// Downloads, checks and installs a release; false with an upper-case reason in error.
bool tavun_update_install(const TavunUpdateInfo& info, const std::filesystem::path& folder,
                          const TavunUpdateProgress& progress, std::string& error);
// Deletes what an earlier update left behind and reports how many files went.
void tavun_update_cleanup(const std::filesystem::path& folder);
// Opens the page in the browser when it is the program's own release page.
void tavun_update_open_page(const std::string& page);
