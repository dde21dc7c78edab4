// Import of the cartridge saves another program keeps beside the ROM set.
#include <system_error>

#include "port/cart/rom_files.h"
#include "port/cart/rom_prep.h"
#include "port/cart/zip_reader.h"

namespace tavun {

namespace fs = std::filesystem;

namespace {

struct SaveRow {
    const char* source;
    const char* destination;
    std::uint32_t size;
};

constexpr SaveRow kSaveRows[] = {
    {"tavun.zip.nvmem", "console.bin", 0x20000},
    {"tavun.zip.nvmem2", "aw_bios_flash.bin", 0x10000},
};
constexpr const char* kBiosNames[] = {"bios0.ic23", "awbios.zip", "tavun.zip"};
constexpr std::uint32_t kBiosSize = 0x20000;
constexpr std::uint32_t kFlashSaveSize = 0x10000;

fs::path folder_name_of(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();
    return normal;
}

std::vector<fs::path> candidate_folders(const fs::path& rom_folder, const fs::path& root) {
    const fs::path rom = folder_name_of(rom_folder);
    std::vector<fs::path> folders = {rom, root / "roms", root, rom / "nvram"};
    if (ascii_lower(utf8(rom.filename())) == "roms") folders.push_back(rom.parent_path() / "nvram");
    folders.push_back(root / "nvram");
    return folders;
}

// The first BIOS dump of the known CRC-32 in the candidate folders, loose or in an archive.
bool find_bios(const std::vector<fs::path>& folders, std::uint32_t crc, std::vector<std::uint8_t>& bios) {
    for (const fs::path& folder : folders) {
        for (const char* name : kBiosNames) {
            fs::path found = find_in(folder, name);
            if (found.empty()) continue;
            if (ascii_lower(utf8(found.extension())) == ".zip") {
                Zip zip;
                std::string error;
                if (!zip.open(found, error)) continue;
                for (const ZipEntry& entry : zip.entries) {
                    if (entry.size != kBiosSize || entry.crc32 != crc) continue;
                    if (zip.read(entry, bios, error) && zip_crc32(bios.data(), bios.size()) == crc) {
                        return true;
                    }
                }
            } else if (read_file(found, bios) && bios.size() == kBiosSize &&
                       zip_crc32(bios.data(), bios.size()) == crc) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void tavun_import_saves(const fs::path& rom_folder, const fs::path& root,
                        std::vector<std::string>* log, std::optional<std::uint32_t> bios_crc32) {
    auto note = [&](std::string line) {
        if (log) log->push_back(std::move(line));
    };
    const std::vector<fs::path> folders = candidate_folders(rom_folder, root);
    const fs::path saves = root / "saves";
    std::error_code ec;
    fs::create_directories(saves, ec);

    for (const SaveRow& row : kSaveRows) {
        const fs::path destination = saves / row.destination;
        if (fs::exists(fs::symlink_status(destination, ec))) {
            note(std::string("guardado existente: se conserva ") + row.destination);
            continue;
        }
        fs::path source;
        for (const fs::path& folder : folders) {
            source = find_in(folder, row.source);
            if (!source.empty()) break;
        }
        if (source.empty()) continue;

        std::vector<std::uint8_t> save;
        if (!read_file(source, save) || save.size() != row.size) {
            note(std::string("se ignora ") + row.source + ": tamano inesperado");
            continue;
        }
        if (row.size == kFlashSaveSize) {
            std::vector<std::uint8_t> bios;
            if (!bios_crc32 || !find_bios(folders, *bios_crc32, bios)) {
                note("se ignora tavun.zip.nvmem2: falta awbios.zip (bios0.ic23) junto a la ROM");
                continue;
            }
            save.insert(save.begin(), bios.begin(), bios.begin() + kFlashSaveSize);
        }
        if (write_file_atomic(destination, save.data(), save.size())) {
            note(std::string("guardado importado: ") + row.destination);
        }
    }
}

}  // namespace tavun
