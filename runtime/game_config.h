#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::translator {

// Image bytes that the guest copies into RAM at start-up, with entry points inside the copy.
struct Relocation {
    std::uint32_t source = 0;
    std::uint32_t size = 0;
    std::uint32_t dest = 0;
    std::vector<std::uint32_t> entries;
    bool no_fold = false;
    bool overlay = false;
};

// The title configuration: identity, disc image, program binary, relocated code and translation
// hints. Moving takes over every string, path, optional, list and map and leaves them empty in
// the source; numbers and switches are copied.
struct GameConfig {
    std::filesystem::path base_dir;
    std::string id;
    std::string title;
    std::string region;
    std::string product;
    std::string sha1_1st_read;
    std::string chd_sha1;
    std::optional<std::filesystem::path> disc_image;
    std::filesystem::path binary;
    std::uint32_t load_address = 0;
    std::uint32_t link_address = 0;
    std::uint32_t entry = 0;
    std::vector<Relocation> relocations;
    std::vector<std::uint32_t> extra;
    std::vector<std::uint32_t> exclude;
    std::optional<std::filesystem::path> symbols;
    bool pointers = true;
    bool sweep = true;
    std::map<std::uint32_t, std::string> hle;
    std::map<std::uint32_t, std::string> hooks;

    GameConfig() = default;
    GameConfig(const GameConfig&) = default;
    GameConfig& operator=(const GameConfig&) = default;
    GameConfig(GameConfig&& other) noexcept;
    GameConfig& operator=(GameConfig&& other) noexcept;
};

// Reads the file and parses it with its folder as the base folder. On failure the error holds
// one message, prefixed with the path.
bool load_game_config(const std::filesystem::path& path, GameConfig& out, std::string& error);

// Parses and validates the text. On failure returns false with one message in `error`; the
// fields read before the failing key stay filled in.
bool parse_game_config(std::string_view text, const std::filesystem::path& base_dir, GameConfig& out,
                       std::string& error);

// The key conversion of the address maps: the C library's unsigned conversion in base 0 with the
// results of a 32-bit unsigned long (a value beyond 32 bits gives 0xFFFFFFFF, a negated one wraps
// in 32 bits). False unless the whole non-empty key converts.
bool parse_address_key(const std::string& key, std::uint32_t& out);

}  // namespace orvex::translator
