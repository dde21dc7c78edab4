#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "port/dev/probe/probe.h"
#include "port/dev/versus.h"

namespace tavun::probe {

namespace {

constexpr std::size_t kNeedleBytes = 16;
constexpr std::size_t kAnchorSearchBytes = 4096;
constexpr std::size_t kMaxSectionBytes = 0x1000000;

bool decimal(const std::string& word, std::uint64_t& value) {
    if (word.empty() || word.size() > 19 || word.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoull(word);
    return true;
}

void read_window(Probe& probe) {
    std::ifstream in(probe.out_dir + "/window.txt");
    std::string first, last;
    if (!in || !(in >> first >> last) || !decimal(first, probe.first_frame) || !decimal(last, probe.last_frame) ||
        probe.last_frame <= probe.first_frame) {
        throw std::runtime_error("UNI probe: invalid window.txt");
    }
}

Section read_section(const std::string& out_dir, std::uint32_t number) {
    std::ifstream in(out_dir + "/sec" + std::to_string(number) + ".bin", std::ios::binary);
    if (!in) throw std::runtime_error("UNI probe: missing section file");
    Section section;
    section.number = number;
    section.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (section.bytes.size() < kNeedleBytes || section.bytes.size() > kMaxSectionBytes) {
        throw std::runtime_error("UNI probe: invalid section length");
    }
    section.anchor = section_anchor(section.bytes);
    return section;
}

}  // namespace

bool in_window(const Probe& probe, std::uint64_t frame, std::uint64_t& window_frame) {
    window_frame = frame;
    if (!probe.observing) return false;
    if (probe.relative) {
        if (!tavun_versus_ready()) return false;
        window_frame = frame - tavun_versus_origin();
    }
    return window_frame >= probe.first_frame && window_frame <= probe.last_frame;
}

std::uint64_t section_anchor(const std::vector<std::uint8_t>& bytes) {
    const std::size_t searched = std::min(bytes.size(), kAnchorSearchBytes);
    std::uint64_t best = 0;
    int best_distinct = -1;
    for (std::size_t at = 0; at + kNeedleBytes <= searched; at += kNeedleBytes) {
        bool seen[256] = {};
        int distinct = 0;
        for (std::size_t i = at; i < at + kNeedleBytes; ++i) distinct += !std::exchange(seen[bytes[i]], true);
        if (distinct > best_distinct) {
            best_distinct = distinct;
            best = at;
        }
    }
    return best;
}

void read_window_and_sections(Probe& probe) {
    read_window(probe);
    for (std::uint32_t number : kSectionNumbers) probe.sections.push_back(read_section(probe.out_dir, number));
}

}  // namespace tavun::probe
