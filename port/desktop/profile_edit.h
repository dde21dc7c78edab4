#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <toml++/toml.h>

namespace tavun::desktop {

// Values to write, by profile section; only sections with at least one key are present.
using SectionTables = std::map<std::string, toml::table>;

// One planned replacement of the bytes [begin, end) of the profile text.
struct Edit {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::string text;
};

// The whole file as bytes; empty when missing or unreadable.
std::string read_file(const std::filesystem::path& path);

// Parses TOML text; nothing when it is not valid.
std::optional<toml::table> parse_toml(std::string_view text);

// Without leading and trailing spaces, tabs, carriage returns and line feeds.
std::string_view trim(std::string_view s);

// The new profile text carrying the tables' values, every other byte kept; nothing when the
// update cannot be made (a section that is not a plain table).
std::optional<std::string> update_text(const std::string& text, const toml::table& doc,
                                       const SectionTables& tables);

// True when every key of the tables holds its value, with its type, in its own section of doc.
bool holds_values(const toml::table& doc, const SectionTables& tables);

// The locked read, plan, check, write and replace of the profile.
bool store_sections(const std::filesystem::path& profile, const SectionTables& tables);

// How long a writer waits for another process's write to finish.
inline constexpr int kProfileLockWaitMs = 5000;

}  // namespace tavun::desktop
