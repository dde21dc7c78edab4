// libFuzzer target: GDI text files, with a few track files beside them. Opening must fail with a
// reason or give tracks whose sectors read or fail cleanly; no name may reach outside the folder.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/gdrom_disc.h"

namespace {

using namespace orvex;
using namespace orvex::gdrom;
namespace fs = std::filesystem;

// The folder of the GDI and its track files, removed at exit.
struct Folder {
    fs::path dir;
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& folder() {
    static const Folder made{[] {
        fs::path d = fs::temp_directory_path() / ("orvex-gdi-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d / "sub");
        const std::pair<const char*, size_t> files[] = {
            {"1", 2352 * 3},
            {"a.bin", 2048 * 5 + 7},
            {"t 2.raw", 2336 * 4},
            {"track03.bin", 2352 * 2},
            {"0", 0},
        };
        for (const auto& [name, bytes] : files) {
            std::ofstream out(d / name, std::ios::binary);
            for (size_t i = 0; i < bytes; ++i) out.put(char(i * 7));
        }
        return d;
    }()};
    return made.dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string gdi = (folder() / "disc.gdi").string();
    {
        std::ofstream out(gdi, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::string error;
    std::unique_ptr<Disc> disc = open_disc(gdi, error);
    if (!disc) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    u8 user[2048];
    u32 toc[kTocWords];
    disc->toc(0, toc);
    disc->toc(1, toc);
    size_t tracks = 0;
    for (const Track& t : disc->tracks) {
        if (++tracks > 16) break;
        for (u32 k = 0; k < 4 && k < t.sectors; ++k) disc->read_user(t.lba + k, user);
        disc->read_user(t.lba + t.sectors, user);
    }
    return 0;
}
