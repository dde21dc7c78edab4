#include "port/cart/rom_prep.h"

#include <gtest/gtest.h>

#include <array>

#include "port/cart/rom_files.h"
#include "port/cart/sha256.h"
#include "tests/port/temp_folder.h"
#include "tests/port/zip_maker.h"

namespace {

namespace fs = std::filesystem;
using tavun::TavunChip;

// A stand-in for the board's cipher: each word is XORed with a value drawn from its address.
class TestCipher : public tavun::ChipCipher {
public:
    static std::uint16_t key(std::uint32_t word_address) {
        return static_cast<std::uint16_t>(word_address * 0x9E37u + 0x1234u);
    }
    void decipher(const std::uint8_t* in, std::uint8_t* out, std::uint32_t bytes,
                  std::uint32_t word_address) override {
        for (std::uint32_t i = 0; i < bytes; i += 2) {
            std::uint16_t word = static_cast<std::uint16_t>(in[i] | in[i + 1] << 8);
            word ^= key(word_address + i / 2);
            out[i] = static_cast<std::uint8_t>(word);
            out[i + 1] = static_cast<std::uint8_t>(word >> 8);
        }
    }
};

std::string sha_of(const std::string& s) {
    return tavun::tavun_sha256_hex(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Eight small chips under the game's file names, with digests computed here.
class RomPrep : public ::testing::Test {
protected:
    static constexpr std::uint32_t kProgramSize = tavun::kPayloadOffset + tavun::kPayloadSize + 64;
    static constexpr std::uint32_t kMaskSize = 4096;

    RomPrep() {
        for (int i = 0; i < 8; ++i) {
            std::uint32_t size = i == 0 ? kProgramSize : kMaskSize;
            std::string chip(size, '\0');
            for (std::uint32_t b = 0; b < size; ++b) chip[b] = static_cast<char>(b * 31 + i * 7 + (b >> 9));
            raw[i] = chip;
            plain[i] = chip;
            TestCipher().decipher(reinterpret_cast<const std::uint8_t*>(chip.data()),
                                  reinterpret_cast<std::uint8_t*>(plain[i].data()), size,
                                  tavun::kTavunChips[i].offset / 2);
            raw_sha[i] = sha_of(raw[i]);
            dec_sha[i] = sha_of(plain[i]);
            chips[i] = {tavun::kTavunChips[i].file, size, tavun::kTavunChips[i].offset, raw_sha[i], dec_sha[i]};
        }
        kit.cipher = [this] {
            ++ciphers_built;
            return std::make_unique<TestCipher>();
        };
    }

    std::string file(int i) const { return std::string(chips[i].file); }
    fs::path root() const { return folder.path() / "game"; }
    fs::path image(int i) const { return root() / "data" / (file(i) + ".dec"); }
    fs::path payload() const { return root() / "config" / "extracted" / "tavun_payload.bin"; }

    fs::path write_loose(const fs::path& dir) const {
        for (int i = 0; i < 8; ++i) folder.write(dir / file(i), raw[i]);
        return dir;
    }
    fs::path write_zip(ZipMaker& maker, const std::string& name = "tavun.zip") const {
        fs::path path = folder.path() / "roms" / name;
        folder.write(path, maker.build());
        return path;
    }
    ZipMaker full_set() const {
        ZipMaker maker;
        for (int i = 0; i < 8; ++i) maker.add("Set/" + file(i), raw[i], i % 2 ? 8 : 0);
        return maker;
    }

    bool prepare(const fs::path& rom) {
        error.clear();
        log.clear();
        steps.clear();
        return tavun::tavun_prepare(rom, root(), error, &log,
                                    [this](std::int32_t step, std::int32_t total, const std::string& text) {
                                        steps.push_back(std::to_string(step) + "/" + std::to_string(total) + " " + text);
                                    },
                                    chips.data(), 8, kit);
    }

    void expect_prepared() const {
        for (int i = 0; i < 8; ++i) EXPECT_EQ(TempFolder::read(image(i)), plain[i]) << file(i);
        EXPECT_EQ(TempFolder::read(payload()), plain[0].substr(tavun::kPayloadOffset, tavun::kPayloadSize));
        EXPECT_EQ(TempFolder::read(root() / "data" / "prepared.flag"),
                  "TAVUN Atomiswave QV7710. Ocho chips verificados.\n");
    }

    // Every file under the root whose name ends in ".tmp".
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root(), ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() == ".tmp") found.push_back(it->path().filename().string());
        }
        return found;
    }

    TempFolder folder;
    std::array<std::string, 8> raw, plain, raw_sha, dec_sha;
    std::array<TavunChip, 8> chips;
    tavun::PrepareKit kit;
    int ciphers_built = 0;
    std::string error;
    std::vector<std::string> log;
    std::vector<std::string> steps;
};

TEST_F(RomPrep, ZippedSetWithFoldersAndUpperCaseNames) {
    ZipMaker maker;
    for (int i = 0; i < 8; ++i) {
        std::string name = file(i);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        maker.add("Sub/" + name, raw[i], 8);
    }
    ASSERT_TRUE(prepare(write_zip(maker))) << error;
    expect_prepared();
    EXPECT_EQ(ciphers_built, 1);
    EXPECT_TRUE(leftovers().empty());
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0], "0/9 Verificando qv7710p01.fmem1");
    EXPECT_EQ(steps[7], "7/9 Verificando qv7770m01.mrom7");
    EXPECT_EQ(steps[8], "8/9 Guardando");
    EXPECT_EQ(steps[9], "9/9 Listo");
    EXPECT_EQ(log.back(), "ocho chips verificados y preparados");
}

TEST_F(RomPrep, LooseSetFromItsFolderOrFromOneOfItsFiles) {
    fs::path dir = write_loose(folder.path() / "loose");
    ASSERT_TRUE(prepare(dir)) << error;
    expect_prepared();

    fs::remove_all(root());
    ASSERT_TRUE(prepare(dir / file(3))) << error;
    expect_prepared();
}

TEST_F(RomPrep, ArchiveContentErrors) {
    struct Case {
        const char* what;
        std::vector<int> chips;       // chips stored, in this order
        std::string extra_name;       // one more entry
        std::uint32_t extra_size;
        const char* error;            // "" = succeeds
    } cases[] = {
        {"no program chip", {1, 2, 3, 4, 5, 6, 7}, "", 0,
         "tavun.zip no es la ROM de TAVUN (no tiene qv7710p01.fmem1)."},
        {"later chip missing", {0, 1, 2, 3, 5, 6, 7}, "", 0,
         "tavun.zip está incompleto: le falta qv7740m01.mrom4."},
        {"chip twice", {0, 1, 2, 3, 4, 5, 6, 7}, "copy/QV7730M01.mrom3", kMaskSize,
         "tavun.zip trae qv7730m01.mrom3 repetido."},
        {"second copy of another size", {0, 1, 2, 3, 4, 5, 6, 7}, "copy/qv7730m01.mrom3", 100, ""},
        {"only a copy of another size", {0, 1, 2, 4, 5, 6, 7}, "qv7730m01.mrom3", 100,
         "tavun.zip está incompleto: le falta qv7730m01.mrom3."},
    };
    for (const Case& c : cases) {
        ZipMaker maker;
        for (int i : c.chips) maker.add(file(i), raw[i], 8);
        if (!c.extra_name.empty()) maker.add(c.extra_name, raw[3].substr(0, c.extra_size), 0);
        bool ok = prepare(write_zip(maker));
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
    }
}

TEST_F(RomPrep, LooseChipOneByteShort) {
    fs::path dir = write_loose(folder.path() / "loose");
    folder.write(dir / file(1), raw[1].substr(1));
    EXPECT_FALSE(prepare(dir));
    EXPECT_EQ(error, "En la carpeta " + dir.string() + " falta qv7710m01.mrom1 (4096 bytes).");
    ASSERT_EQ(steps.size(), 2u);  // no call after a failure
    EXPECT_EQ(steps[1], "1/9 Verificando qv7710m01.mrom1");
}

TEST_F(RomPrep, DigestMismatchKeepsEarlierImagesAndLeavesNoTemporaries) {
    fs::path dir = write_loose(folder.path() / "loose");
    ASSERT_TRUE(prepare(dir)) << error;

    // Another dump of a later chip: earlier chips pass and are written, then the call stops.
    std::string other = raw[5];
    other[100] ^= 1;
    folder.write(dir / file(5), other);
    EXPECT_FALSE(prepare(dir));
    EXPECT_EQ(error, "qv7750m01.mrom5 no coincide con la ROM de TAVUN que usa este juego (es otra versión o está dañado).");
    expect_prepared();
    EXPECT_TRUE(leftovers().empty());

    // A cipher that gives another result fails the second check.
    folder.write(dir / file(5), raw[5]);
    chips[2].dec_sha256 = raw_sha[2];
    EXPECT_FALSE(prepare(dir));
    EXPECT_EQ(error, "qv7720m01.mrom2: el resultado no coincide con la referencia.");
    expect_prepared();
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(RomPrep, CommitMovesFilesInOrderAndStopsAtTheFirstFailure) {
    fs::path dir = write_loose(folder.path() / "loose");
    // A non-empty folder where chip 2's image belongs cannot be replaced.
    folder.write(image(2) / "keep", "x");
    EXPECT_FALSE(prepare(dir));
    EXPECT_EQ(error, "No se pudo guardar qv7720m01.mrom2.dec (¿hay otra copia del juego abierta?).");
    EXPECT_EQ(TempFolder::read(image(0)), plain[0]);
    EXPECT_EQ(TempFolder::read(payload()).size(), tavun::kPayloadSize);
    EXPECT_EQ(TempFolder::read(image(1)), plain[1]);
    for (int i = 3; i < 8; ++i) EXPECT_FALSE(fs::exists(image(i))) << file(i);
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(steps.back(), "8/9 Guardando");
}

TEST_F(RomPrep, SetUpAndWriteErrors) {
    fs::path dir = write_loose(folder.path() / "loose");

    EXPECT_FALSE(prepare(folder.path() / "nowhere"));
    EXPECT_EQ(error, "No se encontró " + (folder.path() / "nowhere").string() + ".");
    EXPECT_TRUE(steps.empty());

    folder.write(root() / "config", "a file where a folder belongs");
    EXPECT_FALSE(prepare(dir));
    EXPECT_EQ(error, "No se pudo crear la carpeta data o config/extracted.");
    fs::remove(root() / "config");

    fs::create_directories(root() / "data" / (file(0) + ".dec.tmp") / "busy");
    EXPECT_FALSE(prepare(dir));
    EXPECT_EQ(error, "No se pudo escribir en la carpeta data (¿falta espacio en el disco?).");
    fs::remove_all(root());

    chips[0].size = 1000;
    chips[0].raw_sha256 = raw_sha[1];  // unused: the size check comes first
    folder.write(dir / file(0), raw[0].substr(0, 1000));
    std::string short_plain = plain[0].substr(0, 1000);
    std::string short_sha = sha_of(raw[0].substr(0, 1000));
    std::string short_dec = sha_of(short_plain);
    chips[0].raw_sha256 = short_sha;
    chips[0].dec_sha256 = short_dec;
    EXPECT_FALSE(prepare(dir));
    EXPECT_EQ(error, "El primer chip es demasiado corto.");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(RomPrep, WithoutACipherNothingIsWritten) {
    fs::path dir = write_loose(folder.path() / "loose");
    EXPECT_FALSE(tavun::tavun_prepare(dir, root(), error, &log, {}, chips.data(), 8));
    EXPECT_NE(error.find("no puede descifrar"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root()));
    EXPECT_TRUE(log.empty());
}

TEST_F(RomPrep, ImportsSavesFoundBesideTheSet) {
    ZipMaker maker = full_set();
    fs::path zip = write_zip(maker);
    folder.write(zip.parent_path() / "tavun.zip.nvmem", std::string(0x20000, 'n'));
    ASSERT_TRUE(prepare(zip)) << error;
    EXPECT_EQ(TempFolder::read(root() / "saves" / "console.bin"), std::string(0x20000, 'n'));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "guardado importado: console.bin");
}

TEST(RomPrepNeeded, LooksOnlyAtImageSizesAndTheProgramImage) {
    TempFolder folder;
    const fs::path root = folder.path();
    EXPECT_TRUE(tavun::tavun_prepare_needed(root));
    fs::create_directories(root / "data");
    fs::create_directories(root / "config" / "extracted");
    for (const TavunChip& chip : tavun::kTavunChips) {
        fs::path image = root / "data" / (std::string(chip.file) + ".dec");
        folder.write(image, "");
        fs::resize_file(image, chip.size);  // sparse: the real sizes cost no disk
    }
    EXPECT_TRUE(tavun::tavun_prepare_needed(root));
    folder.write(root / "config" / "extracted" / "tavun_payload.bin", "p");
    EXPECT_FALSE(tavun::tavun_prepare_needed(root));

    fs::path mrom4 = root / "data" / "qv7740m01.mrom4.dec";
    fs::resize_file(mrom4, 0x02000000 - 1);
    EXPECT_TRUE(tavun::tavun_prepare_needed(root));
    fs::resize_file(mrom4, 0x02000000);
    EXPECT_FALSE(tavun::tavun_prepare_needed(root));
    fs::remove(root / "config" / "extracted" / "tavun_payload.bin");
    EXPECT_TRUE(tavun::tavun_prepare_needed(root));
}

TEST(RomPrepFind, PrefersTheRomsFolderThenTheArchive) {
    TempFolder folder;
    const fs::path root = folder.path();
    EXPECT_TRUE(tavun::tavun_prepare_find_rom(root).empty());
    folder.write(root / "QV7710P01.FMEM1", "x");
    EXPECT_EQ(tavun::tavun_prepare_find_rom(root), root);
    folder.write(root / "Tavun.ZIP", "x");
    EXPECT_EQ(tavun::tavun_prepare_find_rom(root), root / "Tavun.ZIP");
    folder.write(root / "roms" / "qv7710p01.fmem1", "x");
    EXPECT_EQ(tavun::tavun_prepare_find_rom(root), root / "roms");
    folder.write(root / "roms" / "tavun.zip", "x");
    EXPECT_EQ(tavun::tavun_prepare_find_rom(root), root / "roms" / "tavun.zip");
}

TEST(FindIn, ExactNameFirstThenAnyCaseAndOnlyRegularFiles) {
    TempFolder folder;
    EXPECT_TRUE(tavun::find_in(folder.path() / "missing", "a.bin").empty());
    fs::create_directories(folder.path() / "A.BIN");
    EXPECT_TRUE(tavun::find_in(folder.path(), "a.bin").empty());
    folder.write(folder.path() / "Sub" / "b.bin", "x");
    EXPECT_TRUE(tavun::find_in(folder.path(), "b.bin").empty());
    folder.write(folder.path() / "C.Bin", "x");
    EXPECT_EQ(tavun::find_in(folder.path(), "c.BIN"), folder.path() / "C.Bin");
    folder.write(folder.path() / "c.BIN", "x");
    EXPECT_EQ(tavun::find_in(folder.path(), "c.BIN"), folder.path() / "c.BIN");
}

}  // namespace
