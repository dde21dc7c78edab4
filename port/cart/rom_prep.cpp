#include "port/cart/rom_prep.h"

#include <algorithm>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "port/cart/rom_files.h"
#include "port/cart/sha256.h"
#include "port/cart/zip_reader.h"

namespace tavun {

namespace fs = std::filesystem;

const TavunChip kTavunChips[kTavunChipCount] = {
    {"qv7710p01.fmem1", 0x00800000, 0x00000000, "", ""},
    {"qv7710m01.mrom1", 0x02000000, 0x02000000, "", ""},
    {"qv7720m01.mrom2", 0x02000000, 0x04000000, "", ""},
    {"qv7730m01.mrom3", 0x02000000, 0x06000000, "", ""},
    {"qv7740m01.mrom4", 0x02000000, 0x0A000000, "", ""},
    {"qv7750m01.mrom5", 0x02000000, 0x0C000000, "", ""},
    {"qv7760m01.mrom6", 0x02000000, 0x0E000000, "", ""},
    {"qv7770m01.mrom7", 0x02000000, 0x12000000, "", ""},
};

PrepareKit PrepareKit::board() { return PrepareKit{aw_crypto_factory(), std::nullopt}; }

namespace {

const char kNoCipher[] =
    "Esta versión del programa no puede descifrar los chips del cartucho. Copia los chips ya "
    "preparados (archivos .dec) en la carpeta data y tavun_payload.bin en config/extracted.";
const char kFlagText[] = "TAVUN Atomiswave QV7710. Ocho chips verificados.\n";

fs::path payload_path(const fs::path& root) { return root / "config" / "extracted" / "tavun_payload.bin"; }

fs::path image_path(const fs::path& root, std::string_view chip_file) {
    return root / "data" / (std::string(chip_file) + ".dec");
}

fs::path with_tmp(fs::path path) {
    path += ".tmp";
    return path;
}

// The temporary files of one call; whatever was not moved into place is removed when it ends.
class TempFiles {
public:
    ~TempFiles() {
        std::error_code ec;
        for (const auto& [temporary, final_path] : pairs_) fs::remove(temporary, ec);
    }
    // Remembers a file before it is written, so a partly written one is removed too.
    void add(const fs::path& temporary, const fs::path& final_path) {
        pairs_.emplace_back(temporary, final_path);
    }
    // Moves every file into place in the order added; false with the name that failed.
    bool commit(std::string& failed) {
        std::error_code ec;
        for (const auto& [temporary, final_path] : pairs_) {
            fs::remove(final_path, ec);
            fs::rename(temporary, final_path, ec);
            if (ec) {
                failed = utf8(final_path.filename());
                return false;
            }
        }
        return true;
    }

private:
    std::vector<std::pair<fs::path, fs::path>> pairs_;
};

// Where the chips come from: one archive or a folder of loose files.
class ChipSource {
public:
    bool open(fs::path rom, std::string& error) {
        std::error_code ec;
        if (fs::is_regular_file(rom, ec) && ascii_lower(utf8(rom.extension())) != ".zip") {
            rom = fs::absolute(rom, ec).parent_path();
        }
        if (fs::is_regular_file(rom, ec)) {
            zip_ = std::make_unique<Zip>();
            if (!zip_->open(rom, error)) return false;
            label_ = utf8(rom.filename());
            folder_ = fs::absolute(rom, ec).parent_path();
            return true;
        }
        if (fs::is_directory(rom, ec)) {
            folder_ = fs::absolute(rom, ec);
            return true;
        }
        error = "No se encontró " + utf8(rom) + ".";
        return false;
    }

    const fs::path& folder() const { return folder_; }

    bool read(const TavunChip& chip, bool first, std::vector<std::uint8_t>& bytes, std::string& error) {
        const std::string file(chip.file);
        if (!zip_) {
            fs::path found = find_in(folder_, file);
            if (found.empty() || !read_file(found, bytes) || bytes.size() != chip.size) {
                error = "En la carpeta " + utf8(folder_) + " falta " + file + " (" +
                        std::to_string(chip.size) + " bytes).";
                return false;
            }
            return true;
        }
        const std::string wanted = ascii_lower(file);
        const ZipEntry* match = nullptr;
        int matches = 0;
        for (const ZipEntry& entry : zip_->entries) {
            if (entry.name == wanted && entry.size == chip.size) {
                match = &entry;
                ++matches;
            }
        }
        if (matches == 0) {
            error = first ? label_ + " no es la ROM de TAVUN (no tiene " + file + ")."
                          : label_ + " está incompleto: le falta " + file + ".";
            return false;
        }
        if (matches > 1) {
            error = label_ + " trae " + file + " repetido.";
            return false;
        }
        return zip_->read(*match, bytes, error);
    }

private:
    std::unique_ptr<Zip> zip_;
    std::string label_;
    fs::path folder_;
};

// Checks, deciphers and writes one chip after another; the buffers and the cipher serve them all.
struct ChipWork {
    const fs::path& root;
    ChipSource& source;
    const PrepareKit& kit;
    TempFiles& temps;
    std::unique_ptr<ChipCipher> cipher;
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> plain;

    bool prepare(const TavunChip& chip, bool first, std::string& error) {
        const std::string file(chip.file);
        if (!source.read(chip, first, raw, error)) return false;
        if (tavun_sha256_hex(raw.data(), raw.size()) != chip.raw_sha256) {
            error = file + " no coincide con la ROM de TAVUN que usa este juego (es otra versión o está dañado).";
            return false;
        }
        if (!cipher) cipher = kit.cipher();
        if (!cipher) {
            error = kNoCipher;
            return false;
        }
        plain.resize(raw.size());
        cipher->decipher(raw.data(), plain.data(), static_cast<std::uint32_t>(raw.size() & ~std::size_t{1}),
                         chip.offset / 2);
        if (raw.size() & 1) plain.back() = raw.back();
        if (tavun_sha256_hex(plain.data(), plain.size()) != chip.dec_sha256) {
            error = file + ": el resultado no coincide con la referencia.";
            return false;
        }

        const fs::path image = image_path(root, chip.file);
        temps.add(with_tmp(image), image);
        if (!write_file(with_tmp(image), plain.data(), plain.size())) {
            error = "No se pudo escribir en la carpeta data (¿falta espacio en el disco?).";
            return false;
        }
        if (!first) return true;
        if (plain.size() < kPayloadOffset + kPayloadSize) {
            error = "El primer chip es demasiado corto.";
            return false;
        }
        const fs::path payload = payload_path(root);
        temps.add(with_tmp(payload), payload);
        if (!write_file(with_tmp(payload), plain.data() + kPayloadOffset, kPayloadSize)) {
            error = "No se pudo escribir en config/extracted.";
            return false;
        }
        return true;
    }
};

}  // namespace

bool tavun_prepare_needed(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_regular_file(payload_path(root), ec)) return true;
    for (const TavunChip& chip : kTavunChips) {
        std::uintmax_t size = fs::file_size(image_path(root, chip.file), ec);
        if (ec || size != chip.size) return true;
    }
    return false;
}

fs::path tavun_prepare_find_rom(const fs::path& root) {
    const std::string archive = "tavun.zip";
    const std::string program_chip(kTavunChips[0].file);
    for (const fs::path& folder : {root / "roms", root}) {
        fs::path found = find_in(folder, archive);
        if (!found.empty()) return found;
        if (!find_in(folder, program_chip).empty()) return folder;
    }
    return {};
}

bool tavun_prepare(const fs::path& rom, const fs::path& root, std::string& error,
                   std::vector<std::string>* log, const PrepareProgress& progress,
                   const TavunChip* chips, int count, const PrepareKit& kit) {
    auto report = [&](int step, const std::string& text) {
        if (progress) progress(step, count + 1, text);
    };
    ChipSource source;
    if (!source.open(rom, error)) return false;
    if (!kit.cipher) {
        error = kNoCipher;
        return false;
    }

    std::error_code ec;
    const fs::path data = root / "data";
    const fs::path extracted = root / "config" / "extracted";
    fs::create_directories(data, ec);
    bool folders = fs::is_directory(data, ec);
    fs::create_directories(extracted, ec);
    folders = folders && fs::is_directory(extracted, ec);
    if (!folders) {
        error = "No se pudo crear la carpeta data o config/extracted.";
        return false;
    }

    TempFiles temps;
    // A chip is held twice in memory (up to 64 MiB); running out of it is an error, not a crash.
    ChipWork work{root, source, kit, temps, {}, {}, {}};
    try {
        for (int i = 0; i < count; ++i) {
            report(i, "Verificando " + std::string(chips[i].file));
            if (!work.prepare(chips[i], i == 0, error)) return false;
        }
    } catch (const std::bad_alloc&) {
        error = "No hay memoria suficiente para preparar los chips.";
        return false;
    }

    report(count, "Guardando");
    std::string failed;
    if (!temps.commit(failed)) {
        error = "No se pudo guardar " + failed + " (¿hay otra copia del juego abierta?).";
        return false;
    }

    tavun_import_saves(source.folder(), root, log, kit.bios_crc32);
    const std::string flag = kFlagText;
    write_file(data / "prepared.flag", reinterpret_cast<const std::uint8_t*>(flag.data()), flag.size());
    if (log) log->push_back("ocho chips verificados y preparados");
    report(count + 1, "Listo");
    return true;
}

}  // namespace tavun
