#pragma once

// The release check and the self-updater as the window front end uses them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct TavunUpdateInfo {
    std::string tag;            // the release's version: its tag without one leading "v" or "V"
    std::string zip_url;        // the asset whose name ends in "_linux_x64.zip"
    std::string sha256_url;     // the "SHA256.txt" asset
    std::string signature_url;  // the "SHA256.txt.sig" asset: Ed25519 signature of SHA256.txt
    std::string page_url;       // the release page, or the latest-release page
};

// Where releases come from and who signs them. Build settings fill it; a private release server
// (or a test) may replace it for the whole process.
struct TavunUpdateSettings {
    std::string api_base;      // release interface of the repository, e.g. https://host/repos/o/r
    std::string release_root;  // web address of the repository (https, no trailing slash)
    std::string public_key;    // 64 hex digits of the Ed25519 key; empty: no update is trusted
};
TavunUpdateSettings tavun_update_settings();
void tavun_update_configure(const TavunUpdateSettings& settings);

// Reads a release description (one release object, or a list whose first entry is used).
// True when a tag was found. Addresses outside the configured release root are ignored.
bool tavun_update_parse_release(const std::string& body, TavunUpdateInfo& info);

// The program's release interface: the newest full release, or the newest of any kind.
std::string tavun_update_latest_query();
std::string tavun_update_list_query();

using TavunUpdateProgress = std::function<void(std::int32_t percent, const std::string& step)>;

// Downloads, checks and installs a release into the running program's kit folder; false with an
// upper-case reason in error.
bool tavun_update_install(const TavunUpdateInfo& info, const std::filesystem::path& folder,
                          const TavunUpdateProgress& progress, std::string& error);
// Checks an archive against its SHA-256 (64 hex digits) and installs its files into folder.
bool tavun_update_apply_zip(const std::vector<std::uint8_t>& archive, const std::string& sha256_hex,
                            const std::filesystem::path& folder, std::string& error);
// Deletes the ".old" and ".new" files that an earlier update of the kit left behind.
void tavun_update_cleanup(const std::filesystem::path& folder);
// Opens the page in the browser when it is the program's own release page.
void tavun_update_open_page(const std::string& page);

namespace tavun::desktop {

// What an update may do with a file of the kit, by its relative name ("/" separators).
enum class UpdatePolicy { replace = 0, only_new = 1, never = 2 };
UpdatePolicy policy_for(const std::string& relative_name);

// The program's own file name inside the kit and the release archive.
inline constexpr const char* kProgramName = "tavun_boot";

// True when the Ed25519 signature over message checks out with the hex public key.
bool verify_signature(const std::string& message, const std::string& signature,
                      const std::string& public_key_hex);

}  // namespace tavun::desktop
