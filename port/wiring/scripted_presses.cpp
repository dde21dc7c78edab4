#include "port/wiring/scripted_presses.h"

#include "port/wiring/env.h"

namespace tavun {

namespace {

struct NamedBit {
    const char* name;
    std::uint16_t bit;
};

constexpr NamedBit kNames[] = {
    {"blowback", 0x0001}, {"hp", 0x0002},          {"lp", 0x0004},          {"start", 0x0008},
    {"up", 0x0010},       {"down", 0x0020},        {"left", 0x0040},        {"right", 0x0080},
    {"hk", 0x0200},       {"lk", 0x0400},          {"coin", 0x0800},        {"service", 0x1000},
    {"test", 0x2000},     {"light_punch", 0x0004}, {"heavy_punch", 0x0002}, {"light_kick", 0x0400},
    {"heavy_kick", 0x0200},
};

}  // namespace

std::uint16_t ButtonScript::bit_for(const std::string& name) {
    for (const NamedBit& row : kNames) {
        if (name == row.name) return row.bit;
    }
    return 0;
}

void ButtonScript::parse(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t at = item.find('@');
        if (item.empty() || at == std::string::npos) continue;
        const std::uint16_t bits = bit_for(item.substr(0, at));
        if (bits == 0) continue;
        presses.emplace_back(env::number(item.substr(at + 1)), bits);
    }
}

std::uint16_t ButtonScript::word_at(std::uint64_t frame) const {
    std::uint16_t held = 0;
    for (const auto& [first, bits] : presses) {
        if (frame >= first && frame - first < kHoldFrames) held |= bits;
    }
    return static_cast<std::uint16_t>(~held);
}

}  // namespace tavun
