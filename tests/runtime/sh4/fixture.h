#pragma once

// SH-4 test programs built from fixtures/ at build time: the image and its symbols.

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex::test {

constexpr std::uint32_t kFixtureBase = 0x8C010000;

struct Fixture {
    std::vector<std::uint8_t> image;             // loaded at kFixtureBase
    std::map<std::string, std::uint32_t> symbols;

    std::uint32_t at(const std::string& name) const {
        auto it = symbols.find(name);
        if (it == symbols.end()) throw std::runtime_error("fixture has no symbol " + name);
        return it->second;
    }
    std::uint16_t word(std::uint32_t addr) const {
        const std::uint32_t off = addr - kFixtureBase;
        return static_cast<std::uint16_t>(image.at(off) | image.at(off + 1) << 8);
    }
};

inline Fixture load_fixture(const std::string& name) {
    const std::string base = std::string(SH4_FIXTURE_DIR) + "/" + name;
    Fixture f;
    std::ifstream bin(base + ".bin", std::ios::binary);
    if (!bin) throw std::runtime_error("missing fixture " + base + ".bin");
    f.image.assign(std::istreambuf_iterator<char>(bin), {});
    std::ifstream sym(base + ".sym");
    std::string line;
    while (std::getline(sym, line)) {
        std::istringstream in(line);
        std::string addr, kind, label;
        if (in >> addr >> kind >> label) f.symbols[label] = std::stoul(addr, nullptr, 16);
    }
    return f;
}

}  // namespace orvex::test
