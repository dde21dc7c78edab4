#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tavun::desktop {

// Largest overlay file and image accepted.
inline constexpr std::uint64_t kOverlayMaxFileBytes = 134217728;  // 128 MiB
inline constexpr std::uint64_t kOverlayMaxPixels = 33554432;      // 32 Mi

// Loads the overlay PNG as premultiplied RGBA pixels (bytes R, G, B, A in memory), row by row
// from the top. Each side must be 1..max_dimension. Prints a line naming the fault and returns
// false when the file cannot be used.
bool read_overlay(const std::filesystem::path& file, std::uint32_t max_dimension,
                  std::uint32_t& width, std::uint32_t& height, std::vector<std::uint32_t>& pixels);

}  // namespace tavun::desktop
