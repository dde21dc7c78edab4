#include <gtest/gtest.h>

#include "port/cart/rom_prep.h"
#include "port/cart/zip_reader.h"
#include "tests/port/temp_folder.h"
#include "tests/port/zip_maker.h"

namespace {

namespace fs = std::filesystem;

class SaveImport : public ::testing::Test {
protected:
    SaveImport() {
        bios.resize(0x20000);
        for (std::size_t i = 0; i < bios.size(); ++i) bios[i] = static_cast<char>(i * 13 + (i >> 8));
        bios_crc = tavun::zip_crc32(reinterpret_cast<const std::uint8_t*>(bios.data()), bios.size());
    }

    fs::path root() const { return folder.path() / "game"; }
    fs::path roms() const { return root() / "roms"; }
    fs::path saved(const char* name) const { return root() / "saves" / name; }

    void import(const fs::path& rom_folder, std::optional<std::uint32_t> crc) {
        log.clear();
        tavun::tavun_import_saves(rom_folder, root(), &log, crc);
    }
    void import(const fs::path& rom_folder) { import(rom_folder, bios_crc); }

    TempFolder folder;
    std::string bios;
    std::uint32_t bios_crc = 0;
    std::vector<std::string> log;
    const std::string console = std::string(0x20000, 'c');
    const std::string flash_save = std::string(0x10000, 'f');
};

TEST_F(SaveImport, ConsoleSaveIsCopiedAndAnExistingOneKept) {
    folder.write(roms() / "TAVUN.ZIP.NVMEM", console);
    folder.write(saved("console.bin.tmp"), "left over from an earlier crash");
    import(roms());
    EXPECT_EQ(log, std::vector<std::string>{"guardado importado: console.bin"});
    EXPECT_EQ(TempFolder::read(saved("console.bin")), console);

    folder.write(saved("console.bin"), "mine");
    import(roms());
    EXPECT_EQ(log, std::vector<std::string>{"guardado existente: se conserva console.bin"});
    EXPECT_EQ(TempFolder::read(saved("console.bin")), "mine");
}

TEST_F(SaveImport, WrongSizeIsIgnored) {
    folder.write(roms() / "tavun.zip.nvmem", console.substr(1));
    folder.write(roms() / "tavun.zip.nvmem2", flash_save + "x");
    import(roms());
    EXPECT_EQ(log, (std::vector<std::string>{"se ignora tavun.zip.nvmem: tamano inesperado",
                                             "se ignora tavun.zip.nvmem2: tamano inesperado"}));
    EXPECT_FALSE(fs::exists(root() / "saves" / "console.bin"));
}

TEST_F(SaveImport, FlashSaveNeedsTheBiosInFrontOfIt) {
    folder.write(roms() / "tavun.zip.nvmem2", flash_save);
    import(roms());
    EXPECT_EQ(log, std::vector<std::string>{"se ignora tavun.zip.nvmem2: falta awbios.zip (bios0.ic23) junto a la ROM"});
    EXPECT_FALSE(fs::exists(saved("aw_bios_flash.bin")));

    // A BIOS of another dump does not qualify either, nor does a build without the known CRC.
    std::string other = bios;
    other[5] ^= 1;
    folder.write(roms() / "bios0.ic23", other);
    import(roms());
    EXPECT_FALSE(fs::exists(saved("aw_bios_flash.bin")));
    folder.write(roms() / "bios0.ic23", bios);
    import(roms(), std::nullopt);
    EXPECT_FALSE(fs::exists(saved("aw_bios_flash.bin")));

    import(roms());
    EXPECT_EQ(log, std::vector<std::string>{"guardado importado: aw_bios_flash.bin"});
    EXPECT_EQ(TempFolder::read(saved("aw_bios_flash.bin")), bios.substr(0, 0x10000) + flash_save);
}

TEST_F(SaveImport, BiosInsideAnArchiveQualifiesByCrcAndSize) {
    folder.write(roms() / "tavun.zip.nvmem2", flash_save);
    ZipMaker maker;
    maker.add("readme.txt", "not it");
    maker.add("whatever.bin", bios, 8);
    folder.write(root() / "awbios.zip", maker.build());
    import(roms());
    EXPECT_EQ(TempFolder::read(saved("aw_bios_flash.bin")), bios.substr(0, 0x10000) + flash_save);
}

TEST_F(SaveImport, CandidateFolders) {
    // Set in the root's roms folder, saves in the root's nvram folder.
    folder.write(root() / "nvram" / "tavun.zip.nvmem", console);
    import(roms());
    EXPECT_EQ(TempFolder::read(saved("console.bin")), console);

    // A set in a folder named roms elsewhere finds the nvram folder beside it; the BIOS in the
    // set's own nvram folder.
    fs::path other_roms = folder.path() / "emu" / "ROMS";
    folder.write(folder.path() / "emu" / "nvram" / "tavun.zip.nvmem2", flash_save);
    folder.write(other_roms / "nvram" / "bios0.ic23", bios);
    import(other_roms);
    EXPECT_EQ(TempFolder::read(saved("aw_bios_flash.bin")), bios.substr(0, 0x10000) + flash_save);

    // The ROM folder wins over the root.
    fs::remove(saved("console.bin"));
    folder.write(other_roms / "tavun.zip.nvmem", std::string(0x20000, 'r'));
    import(other_roms);
    EXPECT_EQ(TempFolder::read(saved("console.bin")), std::string(0x20000, 'r'));
}

TEST_F(SaveImport, EveryCandidateFolderIsSearched) {
    const fs::path rom = folder.path() / "emu" / "Roms";
    const fs::path places[] = {rom, roms(), root(), rom / "nvram", folder.path() / "emu" / "nvram", root() / "nvram"};
    for (const fs::path& place : places) {
        fs::remove_all(root());
        fs::remove_all(folder.path() / "emu");
        fs::create_directories(rom);
        folder.write(place / "tavun.zip.nvmem", console);
        folder.write(place / "bios0.ic23", bios);
        folder.write(place / "tavun.zip.nvmem2", flash_save);
        import(rom);
        EXPECT_EQ(TempFolder::read(saved("console.bin")), console) << place;
        EXPECT_EQ(TempFolder::read(saved("aw_bios_flash.bin")), bios.substr(0, 0x10000) + flash_save) << place;
    }

    // The folder beside the set counts only when the set's folder is called roms.
    fs::remove_all(root());
    fs::remove_all(folder.path() / "emu");
    const fs::path other = folder.path() / "emu" / "games";
    fs::create_directories(other);
    folder.write(folder.path() / "emu" / "nvram" / "tavun.zip.nvmem", console);
    import(other);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(fs::exists(saved("console.bin")));
}

}  // namespace
