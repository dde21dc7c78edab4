// libFuzzer target: any bytes opened as a ZIP archive and every listed entry read must give a
// clean result or a clean error, within bounded memory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "port/cart/zip_reader.h"

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tavun-zip-fuzz-" + std::to_string(::getpid()) + ".zip");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(scratch().c_str(), "wb");
    if (!file) return 0;
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);

    tavun::Zip zip;
    std::string error;
    if (!zip.open(scratch(), error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    for (const tavun::ZipEntry& entry : zip.entries) {
        error.clear();
        if (zip.read(entry, bytes, error)) {
            if (bytes.size() != entry.size) __builtin_trap();
        } else if (error.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
