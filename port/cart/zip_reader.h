#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavun {

// One file of a ZIP archive, as its central directory lists it.
struct ZipEntry {
    std::string name;  // stored name after its last '/' or '\', lower-cased in ASCII
    std::uint16_t method = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t comp_size = 0;
    std::uint32_t size = 0;  // uncompressed
    std::uint32_t local_offset = 0;
    std::uint16_t flags = 0;  // general-purpose flags; bit 0 marks an encrypted entry
};

// A plain ZIP archive (no ZIP64, one volume, stored or deflated entries) read one entry at a time
// into memory. Failures are false results with one Spanish sentence for the player; nothing is
// thrown for a malformed archive.
class Zip {
public:
    // Opens the archive and lists its entries; the error names the archive by its file name.
    bool open(const std::filesystem::path& path, std::string& error);
    // Extracts one listed entry; `bytes` ends up exactly entry.size long and matching entry.crc32.
    // Memory grows with the data actually inflated, never ahead of it to a recorded size. The
    // error names the entry.
    bool read(const ZipEntry& entry, std::vector<std::uint8_t>& bytes, std::string& error);

    std::vector<ZipEntry> entries;  // central-directory order

private:
    std::ifstream file_;
    std::uint64_t length_ = 0;
};

// The CRC-32 that ZIP archives record.
std::uint32_t zip_crc32(const std::uint8_t* data, std::size_t length);

}  // namespace tavun
