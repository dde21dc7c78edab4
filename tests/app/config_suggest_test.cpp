#include "app/config_suggest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/app/capture.h"

namespace {

using orvex::test::StreamCapture;

constexpr const char* kEntriesHeader =
    "# Call targets this run reached that the translator had not found. Paste into the game's\n"
    "# TOML, rebuild, and run again: each one seeds discovery, which usually finds more than\n"
    "# the one function. Addresses are in link space, which is what [functions] expects.\n"
    "[functions]\n";

orvex::mem::FaultLog targets(std::initializer_list<std::pair<std::uint32_t, int>> calls) {
    orvex::mem::FaultLog log;
    for (auto [address, count] : calls)
        for (int i = 0; i < count; ++i) log.record(address, 0, false);
    return log;
}

TEST(SuggestEntries, TargetsInsideTheImageNotYetListed) {
    const std::uint32_t link = 0x0c010000, size = 0x10000;
    EXPECT_EQ(suggest_entries(targets({{0x0c012340, 1}}), link, size, {}),
              std::string(kEntriesHeader) + "extra = [0x0C012340]  # called 1 time\n");
    // Sorted by address, whatever the region prefix; "times" from 2 on.
    EXPECT_EQ(suggest_entries(targets({{0x8c018000, 2}, {0xac012340, 1}}), link, size, {}),
              std::string(kEntriesHeader) +
                  "extra = [0x0C012340,  # called 1 time\n"
                  "         0x0C018000]  # called 2 times\n");
}

TEST(SuggestEntries, NothingToSuggest) {
    const std::uint32_t link = 0x0c010000, size = 0x10000;
    struct Case {
        const char* why;
        orvex::mem::FaultLog log;
        std::uint32_t link;
        std::vector<std::uint32_t> extra;
    };
    const Case cases[] = {
        {"empty log", {}, link, {}},
        {"already listed under another prefix", targets({{0x8c012340, 1}}), link, {0xac012340}},
        {"below the image", targets({{0x0c00fffe, 1}}), link, {}},
        {"past the image's end", targets({{0x0c020000, 1}}), link, {}},
        {"link address in another region", targets({{0x8c012340, 1}}), 0x8c010000, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suggest_entries(c.log, c.link, size, c.extra), "") << c.why;
}

// An image of distinct words, a RAM with a copy of part of it placed below the load address.
struct CopyFixture {
    static constexpr std::uint32_t kLink = 0x8c010000, kLoad = 0x8c010000;
    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(0x2000);
    std::vector<std::uint8_t> ram = std::vector<std::uint8_t>(0x20000);
    std::vector<std::uint8_t> boot = std::vector<std::uint8_t>(0x8000);

    CopyFixture() {
        std::uint32_t x = 0x12345678;  // xorshift: no 16-byte window repeats
        for (auto& byte : image) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            byte = static_cast<std::uint8_t>(x >> 24);
        }
    }
    void copy(std::uint32_t ram_offset, std::uint32_t image_offset, std::uint32_t length) {
        std::copy_n(image.begin() + image_offset, length, ram.begin() + ram_offset);
    }
    std::string suggest(const std::vector<orvex::translator::Relocation>& relocations = {}) {
        return suggest_relocations(ram.data(), image, kLink, kLoad, boot, relocations);
    }
};

TEST(SuggestRelocations, CopiesOfAtLeast48BytesBecomeRelocations) {
    CopyFixture f;
    f.copy(0x1000, 0x200, 47);
    EXPECT_EQ(f.suggest(), "");

    CopyFixture g;
    g.copy(0x1000, 0x200, 48);
    EXPECT_EQ(g.suggest(),
              "  [[relocations]]  # RAM 0x8c001000 reproduces image 0x8c010200 for 48 bytes\n"
              "  source = 0x8C010200\n  size = 0x30\n  dest = 0x8C001000\n");

    // 50 bytes round the size up to 0x34; the scan resumes 48 bytes on and finds the next copy.
    CopyFixture h;
    h.copy(0x1000, 0x200, 50);
    h.copy(0x1034, 0x800, 64);
    EXPECT_EQ(h.suggest(),
              "  [[relocations]]  # RAM 0x8c001000 reproduces image 0x8c010200 for 50 bytes\n"
              "  source = 0x8C010200\n  size = 0x34\n  dest = 0x8C001000\n"
              "  [[relocations]]  # RAM 0x8c001034 reproduces image 0x8c010800 for 64 bytes\n"
              "  source = 0x8C010800\n  size = 0x40\n  dest = 0x8C001034\n");
}

TEST(SuggestRelocations, KnownOrBootTimeRegionsAndUniformBytesAreNotSuggested) {
    CopyFixture configured;
    configured.copy(0xf400, 0x100, 0x100);
    EXPECT_EQ(configured.suggest({{0x8c010100, 0x100, 0x8c00f400, {}, false, false}}), "");

    CopyFixture at_boot;
    at_boot.copy(0x9000, 0x100, 0x80);
    std::copy_n(at_boot.ram.begin() + 0x8000, 0x8000, at_boot.boot.begin());
    EXPECT_EQ(at_boot.suggest(), "");

    CopyFixture zeros;  // RAM and image share long runs of zeros, which are never indexed
    std::fill(zeros.image.begin() + 0x400, zeros.image.begin() + 0x600, 0);
    EXPECT_EQ(zeros.suggest(), "");
}

TEST(SuggestRelocations, TheScanStopsAtTheLoadAddressAndAt64KiB) {
    CopyFixture f;
    f.copy(0x1000, 0x200, 64);
    // A load address 16 bytes into RAM leaves nothing to scan; below 16 too.
    EXPECT_EQ(suggest_relocations(f.ram.data(), f.image, f.kLink, 0x8c000010, f.boot, {}), "");
    EXPECT_EQ(suggest_relocations(f.ram.data(), f.image, f.kLink, 0x8c00100c, f.boot, {}), "");
    // A copy that runs up to the load address is measured only up to it.
    EXPECT_EQ(suggest_relocations(f.ram.data(), f.image, f.kLink, 0x8c001038, f.boot, {}),
              "  [[relocations]]  # RAM 0x8c001000 reproduces image 0x8c010200 for 56 bytes\n"
              "  source = 0x8C010200\n  size = 0x38\n  dest = 0x8C001000\n");
    CopyFixture high;
    high.copy(0x10000, 0x200, 64);  // at 64 KiB: past the scan
    EXPECT_EQ(
        suggest_relocations(high.ram.data(), high.image, high.kLink, 0x8c018000, high.boot, {}),
        "");
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EmitConfigSuggestions, FileAndConsoleOutput) {
    const std::string path = ::testing::TempDir() + "/suggest.toml";
    const std::string entries = "[functions]\nextra = [0x0C012340]  # called 1 time\n";
    const std::string relocs = "  [[relocations]]  # r\n";
    {
        StreamCapture out, err;
        emit_config_suggestions("", "", path, "tavun_boot", "frame limit", out.stream(),
                                err.stream());
        EXPECT_EQ(file_text(path),
                  "# Suggested by tavun_boot from a run that stopped: frame limit.\n"
                  "# Nothing to add: every call target this run reached was already translated.\n");
        EXPECT_EQ(out.text(), "wrote " + path + ": nothing to add\n");
        EXPECT_EQ(err.text(), "");
    }
    {
        StreamCapture out, err;
        emit_config_suggestions(entries, relocs, path, "tavun_boot", "fault", out.stream(),
                                err.stream());
        EXPECT_EQ(
            file_text(path),
            "# Suggested by tavun_boot from a run that stopped: fault.\n" + entries +
                "\n# Regions the program copied out of the image and ran from somewhere else.\n" +
                relocs);
        EXPECT_EQ(
            out.text(),
            "run-time copies of image code below the load address (candidate relocations):\n" +
                relocs + "wrote " + path +
                ": config to paste into the game's TOML, then rebuild\n");
    }
    {
        StreamCapture out, err;
        emit_config_suggestions(entries, "", "", "tavun_boot", "fault", out.stream(), err.stream());
        EXPECT_EQ(
            out.text(),
            "call targets discovery never reached (--suggest-config FILE writes this as TOML):\n" +
                entries);
    }
    {
        StreamCapture out, err;
        const std::string bad = ::testing::TempDir() + "/no_such_folder/s.toml";
        emit_config_suggestions(entries, "", bad, "tavun_boot", "fault", out.stream(),
                                err.stream());
        EXPECT_EQ(err.text(), "cannot write " + bad + "\n");
        EXPECT_EQ(out.text(), "");
    }
}

}  // namespace
