#include "port/cart/rom_image.h"

#include <fstream>
#include <utility>

namespace tavun {

void SegmentRomImage::add(std::uint32_t base, const std::uint8_t* data, std::uint32_t size, std::string name) {
    segments.push_back({base, size, data, std::move(name)});
}

std::uint16_t SegmentRomImage::read16(std::uint32_t address) const {
    for (const Seg& seg : segments) {
        // Both bytes of the word must lie inside the segment (32-bit arithmetic).
        if (seg.base <= address && address - seg.base + 1 < seg.size) {
            const std::uint8_t* p = seg.data + (address - seg.base);
            return static_cast<std::uint16_t>(p[0] | p[1] << 8);
        }
    }
    return 0;
}

std::string SegmentRomImage::locate(std::uint32_t address, std::uint32_t* offset) const {
    for (const Seg& seg : segments) {
        if (seg.base <= address && address - seg.base < seg.size) {
            if (offset) *offset = address - seg.base;
            return seg.name;
        }
    }
    return {};
}

bool FileRomImage::map_file(const std::string& path, std::uint32_t base, std::string* error) {
    auto fail = [&](const char* message) {
        if (error) *error = path + ": " + message;
        return false;
    };
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("no se puede abrir");
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length > 0) {
        bytes.resize(static_cast<std::size_t>(length));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), length);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (bytes.empty()) return fail("vacio o ilegible");

    mappings.push_back({std::move(bytes)});
    const std::vector<std::uint8_t>& owned = mappings.back().bytes;
    add(base, owned.data(), static_cast<std::uint32_t>(owned.size()), std::move(name));
    return true;
}

}  // namespace tavun
