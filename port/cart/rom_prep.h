#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/cart/crypto.h"

namespace tavun {

// One chip of the cartridge's ROM set.
struct TavunChip {
    std::string_view file;        // file name in the ROM set
    std::uint32_t size;           // exact size in bytes
    std::uint32_t offset;         // byte offset in the cartridge's address space
    std::string_view raw_sha256;  // digest of the chip as supplied (lower-case hex)
    std::string_view dec_sha256;  // digest of the deciphered chip
};

// The game's eight chips in checking order. The reference digests belong with the board's cipher,
// which this build does not carry, so they are empty here.
inline constexpr int kTavunChipCount = 8;
extern const TavunChip kTavunChips[kTavunChipCount];

// The guest program image inside the deciphered program chip.
inline constexpr std::uint32_t kPayloadOffset = 256;
inline constexpr std::uint32_t kPayloadSize = 1189920;

// What preparation needs beyond the chip table: the cipher and the CRC-32 of the board BIOS dump
// that the flash-save import accepts. The board's own kit has neither in this build.
struct PrepareKit {
    CipherFactory cipher;
    std::optional<std::uint32_t> bios_crc32;

    static PrepareKit board();
};

// Called before each step: (step, total, text).
using PrepareProgress = std::function<void(std::int32_t step, std::int32_t total, const std::string& text)>;

// True when the prepared chip images or the program image under `root` are missing or of the
// wrong size. Opens no file and checks no digest.
bool tavun_prepare_needed(const std::filesystem::path& root);

// The ROM set under `root`: the archive's path or the folder of loose chips; empty when none.
std::filesystem::path tavun_prepare_find_rom(const std::filesystem::path& root);

// Checks, deciphers and stores every chip of `rom` (archive, folder, or a file inside the folder)
// under `root`, extracts the program image and imports saves found beside the ROM set. On false,
// `error` holds a Spanish sentence for the player and no temporary file of this call is left.
bool tavun_prepare(const std::filesystem::path& rom, const std::filesystem::path& root,
                   std::string& error, std::vector<std::string>* log,
                   const PrepareProgress& progress, const TavunChip* chips, int count,
                   const PrepareKit& kit = PrepareKit::board());

// Imports the cartridge saves that another program keeps beside the ROM set into root/saves,
// never replacing one that exists. Outcomes are only logged.
void tavun_import_saves(const std::filesystem::path& rom_folder, const std::filesystem::path& root,
                        std::vector<std::string>* log, std::optional<std::uint32_t> bios_crc32);

}  // namespace tavun
