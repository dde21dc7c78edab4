#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavun {

// The cartridge's address space as the cartridge registers and DMA read it: a sparse image where
// unmapped bytes read as zero.
class RomImage {
public:
    virtual ~RomImage() = default;
    // The size of the address space in bytes (not the sum of what is mapped).
    virtual std::uint32_t size() const = 0;
    // The little-endian word at a byte address (need not be even); 0 where nothing is mapped.
    virtual std::uint16_t read16(std::uint32_t address) const = 0;
    // The name of the piece holding an address and the offset inside it; "" when none does.
    virtual std::string locate(std::uint32_t address, std::uint32_t* offset) const = 0;
};

// A list of named pieces at fixed addresses; the first added wins where pieces overlap.
class SegmentRomImage : public RomImage {
public:
    struct Seg {
        std::uint32_t base;
        std::uint32_t size;
        const std::uint8_t* data;  // not owned
        std::string name;
    };

    explicit SegmentRomImage(std::uint32_t size) : size_(size) {}

    // The caller keeps `data` alive as long as the image.
    void add(std::uint32_t base, const std::uint8_t* data, std::uint32_t size, std::string name);

    std::uint32_t size() const override { return size_; }
    std::uint16_t read16(std::uint32_t address) const override;
    std::string locate(std::uint32_t address, std::uint32_t* offset) const override;

    std::vector<Seg> segments;

private:
    std::uint32_t size_;
};

// A segment image that owns the file contents its segments point into.
class FileRomImage : public SegmentRomImage {
public:
    struct Mapping {
        std::vector<std::uint8_t> bytes;
    };

    using SegmentRomImage::SegmentRomImage;

    // Reads the file whole and maps it at `base`, named after its last "/" component. On failure
    // nothing changes and `error` (when given) gets the path, ": " and the reason.
    bool map_file(const std::string& path, std::uint32_t base, std::string* error);

    std::vector<Mapping> mappings;  // never shrinks while the image lives
};

}  // namespace tavun
