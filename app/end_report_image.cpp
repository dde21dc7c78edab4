#include <cstring>
#include <vector>

#include "app/end_report.h"
#include "app/end_report_format.h"

namespace {

constexpr std::uint32_t kRamSize = 0x1000000;
constexpr std::size_t kJoinDistance = 8;
constexpr std::size_t kMaxRangeLines = 24;
constexpr std::size_t kMatchBytes = 32;

}  // namespace

std::string end_report_changed_image(const std::uint8_t* ram, std::span<const std::uint8_t> image,
                                     std::uint32_t link_address) {
    struct Range {
        std::size_t first, last;
    };
    std::vector<Range> ranges;
    const std::uint32_t base = link_address & 0xffffff;
    for (std::size_t i = 0; i < image.size() && base + i < kRamSize; ++i) {
        if (image[i] == ram[base + i]) continue;
        if (!ranges.empty() && i <= ranges.back().last + kJoinDistance)
            ranges.back().last = i;
        else
            ranges.push_back({i, i});
    }
    std::string out;
    report_line(out, "image bytes changed in RAM: %zu range(s)\n", ranges.size());
    for (std::size_t k = 0; k < ranges.size() && k < kMaxRangeLines; ++k) {
        const Range& r = ranges[k];
        report_line(out, "  0x%08x..0x%08x (%u bytes)\n",
                    static_cast<unsigned>(link_address + r.first),
                    static_cast<unsigned>(link_address + r.last + 1),
                    static_cast<unsigned>(r.last - r.first + 1));
    }
    return out;
}

std::string end_report_image_match(const std::uint8_t* ram, std::span<const std::uint8_t> image,
                                   std::uint32_t link_address, std::uint32_t target) {
    const std::uint32_t offset = target & 0xffffff;
    if (image.size() < kMatchBytes || offset + kMatchBytes > kRamSize) return {};
    const std::uint8_t* code = ram + offset;
    std::size_t best_length = 0, best_at = 0;
    for (std::size_t j = 0; j + kMatchBytes <= image.size(); j += 2) {
        if (std::memcmp(code, image.data() + j, kMatchBytes) != 0) continue;
        std::size_t length = kMatchBytes;
        while (j + length < image.size() && offset + length <= 0xffffff &&
               ram[offset + length] == image[j + length])
            ++length;
        if (length > best_length) {
            best_length = length;
            best_at = j;
        }
    }
    if (best_length == 0) return {};
    const auto source = static_cast<unsigned>(link_address + best_at);
    std::string out;
    if (source != target)
        report_line(out,
                    "  0x%08x: bytes match the image at 0x%08x for %zu bytes (relocation source = "
                    "0x%08x, dest = 0x%08x)\n",
                    target, source, best_length, source, target);
    else
        report_line(out,
                    "  0x%08x: in the image, %zu bytes of it, but discovery never reached it (add "
                    "to [functions] extra)\n",
                    target, best_length);
    return out;
}
