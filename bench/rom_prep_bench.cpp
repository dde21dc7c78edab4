// Throughput of ROM set preparation on synthetic chips of the real sizes (232 MiB in all), from
// loose files and from a deflated ZIP archive, with a stand-in cipher of similar per-word work.
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "port/cart/rom_files.h"
#include "port/cart/rom_prep.h"
#include "port/cart/sha256.h"
#include "tests/port/zip_maker.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchCipher : public tavun::ChipCipher {
public:
    void decipher(const std::uint8_t* in, std::uint8_t* out, std::uint32_t bytes, std::uint32_t word_address) override {
        for (std::uint32_t i = 0; i < bytes; i += 2) {
            std::uint16_t key = static_cast<std::uint16_t>((word_address + i / 2) * 0x9E37u + 0x1234u);
            out[i] = static_cast<std::uint8_t>(in[i] ^ key);
            out[i + 1] = static_cast<std::uint8_t>(in[i + 1] ^ (key >> 8));
        }
    }
};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / "tavun-prep-bench";
    fs::remove_all(work);
    fs::create_directories(work / "loose");

    std::vector<std::string> raw(tavun::kTavunChipCount), raw_sha(8), dec_sha(8);
    std::vector<tavun::TavunChip> chips;
    double total_mb = 0;
    std::uint32_t seed = 12345;
    for (int i = 0; i < tavun::kTavunChipCount; ++i) {
        const tavun::TavunChip& real = tavun::kTavunChips[i];
        std::string& chip = raw[i];
        chip.resize(real.size);
        for (std::uint32_t b = 0; b < real.size; b += 4) {
            seed = seed * 1664525u + 1013904223u;
            // Half the words repeat a short pattern, half are noise: compressible like real data.
            std::uint32_t word = (b & 0x40) ? seed : (b >> 6) * 0x01010101u;
            std::memcpy(&chip[b], &word, 4);
        }
        std::string plain = chip;
        BenchCipher().decipher(reinterpret_cast<const std::uint8_t*>(chip.data()),
                               reinterpret_cast<std::uint8_t*>(plain.data()), real.size, real.offset / 2);
        raw_sha[i] = tavun::tavun_sha256_hex(reinterpret_cast<const std::uint8_t*>(chip.data()), chip.size());
        dec_sha[i] = tavun::tavun_sha256_hex(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
        chips.push_back({real.file, real.size, real.offset, raw_sha[i], dec_sha[i]});
        tavun::write_file(work / "loose" / std::string(real.file), reinterpret_cast<const std::uint8_t*>(chip.data()),
                          chip.size());
        total_mb += real.size / 1048576.0;
    }

    auto start = Clock::now();
    std::string one = tavun::tavun_sha256_hex(reinterpret_cast<const std::uint8_t*>(raw[1].data()), raw[1].size());
    double sha_seconds = seconds_since(start);
    std::printf("sha256: %.0f MB/s (%s...)\n", 32.0 / sha_seconds, one.substr(0, 8).c_str());

    tavun::PrepareKit kit{[] { return std::make_unique<BenchCipher>(); }, std::nullopt};
    auto run = [&](const char* label, const fs::path& rom) {
        fs::remove_all(work / "game");
        std::string error;
        auto begin = Clock::now();
        bool ok = tavun::tavun_prepare(rom, work / "game", error, nullptr, {}, chips.data(), 8, kit);
        double s = seconds_since(begin);
        if (!ok) {
            std::printf("%s: failed: %s\n", label, error.c_str());
            return false;
        }
        std::printf("%s: %.1f MiB in %.2f s = %.0f MB/s\n", label, total_mb, s, total_mb / s);
        return true;
    };
    bool ok = run("prepare loose set", work / "loose");

    ZipMaker maker;
    for (int i = 0; i < 8; ++i) maker.add(std::string(chips[i].file), raw[i], 8);
    std::string archive = maker.build();
    tavun::write_file(work / "tavun.zip", reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size());
    std::printf("archive: %.1f MiB deflated\n", archive.size() / 1048576.0);
    archive.clear();
    archive.shrink_to_fit();
    ok = run("prepare zipped set", work / "tavun.zip") && ok;

    fs::remove_all(work);
    return ok ? 0 : 1;
}
