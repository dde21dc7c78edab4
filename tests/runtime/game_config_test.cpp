#include "runtime/game_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace orvex::translator {
namespace {

namespace fs = std::filesystem;

const std::string kMinimal =
    "[game]\n"
    "id = \"tavun\"\n"
    "title = \"Tavun\"\n"
    "[binary]\n"
    "path = \"program.bin\"\n"
    "load_address = 0x8c010000\n"
    "entry = 0x8c010000\n";

bool parse(const std::string& text, GameConfig& cfg, std::string& error) {
    return parse_game_config(text, "/games/tavun", cfg, error);
}

TEST(GameConfig, MinimalFileTakesTheDefaults) {
    GameConfig cfg;
    std::string error = "untouched";
    ASSERT_TRUE(parse(kMinimal, cfg, error)) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(cfg.base_dir, fs::path("/games/tavun"));
    EXPECT_EQ(cfg.id, "tavun");
    EXPECT_EQ(cfg.title, "Tavun");
    EXPECT_EQ(cfg.binary, fs::path("/games/tavun/program.bin"));
    EXPECT_EQ(cfg.load_address, 0x8c010000u);
    EXPECT_EQ(cfg.link_address, 0x8c010000u);
    EXPECT_EQ(cfg.entry, 0x8c010000u);
    EXPECT_TRUE(cfg.pointers);
    EXPECT_TRUE(cfg.sweep);
    EXPECT_FALSE(cfg.disc_image);
    EXPECT_FALSE(cfg.symbols);
    EXPECT_TRUE(cfg.relocations.empty());
    EXPECT_TRUE(cfg.hle.empty());
}

TEST(GameConfig, FullFileWithPlayerSectionsAndUnknownKeys) {
    const std::string text = kMinimal +
        "link_address = 0xac010000\n"
        "[disc]\n"
        "image = \"/discs/tavun.chd\"\n"
        "chd_sha1 = \"abc\"\n"
        "[[relocations]]\n"
        "source = 0x8c0f0000\n"
        "size = 0x400\n"
        "dest = 0x8c00f400\n"
        "entry = 0x8c00f400\n"
        "entries = [0x8c00f500]\n"
        "no_fold = 1\n"
        "[[relocations]]\n"
        "source = 1\nsize = 2\ndest = 3\noverlay = true\n"
        "[functions]\n"
        "extra = [0x8c001000, 2348814340.0, true]\n"
        "exclude = []\n"
        "symbols = \"syms.txt\"\n"
        "pointers = \"no\"\n"
        "sweep = 0\n"
        "[hle]\n"
        "\"0x8c001000\" = \"first\"\n"
        "\"2348814336\" = \"second\"\n"
        "\"010\" = \"eight\"\n"
        "[hooks]\n"
        "\"0x8c002000\" = \"\"\n"
        "[video]\n"
        "escala = 2\n";
    GameConfig cfg;
    std::string error;
    ASSERT_TRUE(parse(text, cfg, error)) << error;
    EXPECT_EQ(cfg.link_address, 0xac010000u);
    EXPECT_EQ(cfg.disc_image, fs::path("/discs/tavun.chd"));
    EXPECT_EQ(cfg.chd_sha1, "abc");
    ASSERT_EQ(cfg.relocations.size(), 2u);
    EXPECT_EQ(cfg.relocations[0].source, 0x8c0f0000u);
    EXPECT_EQ(cfg.relocations[0].size, 0x400u);
    EXPECT_EQ(cfg.relocations[0].dest, 0x8c00f400u);
    EXPECT_EQ(cfg.relocations[0].entries, (std::vector<std::uint32_t>{0x8c00f400, 0x8c00f500}));
    EXPECT_TRUE(cfg.relocations[0].no_fold);
    EXPECT_FALSE(cfg.relocations[0].overlay);
    EXPECT_TRUE(cfg.relocations[1].overlay);
    EXPECT_EQ(cfg.extra, (std::vector<std::uint32_t>{0x8c001000, 0x8c001004, 1}));
    EXPECT_TRUE(cfg.exclude.empty());
    EXPECT_EQ(cfg.symbols, fs::path("/games/tavun/syms.txt"));
    EXPECT_TRUE(cfg.pointers);   // a string leaves the default
    EXPECT_FALSE(cfg.sweep);
    ASSERT_EQ(cfg.hle.size(), 2u);
    EXPECT_EQ(cfg.hle.at(0x8c001000), "second");  // later key text wins for one address
    EXPECT_EQ(cfg.hle.at(8), "eight");
    EXPECT_EQ(cfg.hooks.at(0x8c002000), "");
}

TEST(GameConfig, AcceptedAddressForms) {
    struct Case {
        const char* load;
        const char* link;
        std::uint32_t want;
    };
    const Case cases[] = {
        {"0x8c010000", "0xac010000", 0x8c010000}, {"0x8c010000", "0x0c010000", 0x8c010000},
        {"2348875776.0", "0x8c010000", 0x8c010000}, {"0o21400200000", "0x8c010000", 0x8c010000},
        {"0", "false", 0}, {"4294967294", "0xfffffffe", 0xfffffffe},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("[game]\nid = \"a\"\ntitle = \"t\"\n[binary]\npath = \"p\"\n") +
                                 "load_address = " + c.load + "\nlink_address = " + c.link +
                                 "\nentry = 0\n";
        GameConfig cfg;
        std::string error;
        EXPECT_TRUE(parse(text, cfg, error)) << c.load << ": " << error;
        EXPECT_EQ(cfg.load_address, c.want) << c.load;
    }
}

TEST(GameConfig, EveryMessageOnATableOfBadFiles) {
    const std::string head = "[game]\nid = \"a\"\ntitle = \"t\"\n";
    const std::string bin = "[binary]\npath = \"p\"\nload_address = 0x8c010000\nentry = 0x8c010000\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"[game]\ntitle = \"t\"\n" + bin, "game.id is required"},
        {"game = 1\n" + bin, "game.id is required"},
        {"[game]\nid = \"a\"\n" + bin, "game.title is required"},
        {"[game]\nid = 5\ntitle = \"t\"\n" + bin, "game.id must be a string"},
        {head + "region = 1\n" + bin, "game.region must be a string"},
        {head + "[disc]\nimage = []\n" + bin, "disc.image must be a string"},
        {"[game]\nid = \"a b\"\ntitle = \"t\"\n" + bin, "game.id must be [A-Za-z0-9_-]+"},
        {"[game]\nid = \"\"\ntitle = \"t\"\n" + bin, "game.id must be [A-Za-z0-9_-]+"},
        {head, "binary.path is required"},
        {head + "[binary]\npath = \"p\"\nentry = 0\n", "binary.load_address is required"},
        {head + "[binary]\npath = \"p\"\nload_address = 0\n", "binary.entry is required"},
        {head + "[binary]\npath = \"p\"\nload_address = \"0x8c010000\"\nentry = 0\n",
         "binary.load_address must be an unsigned 32-bit integer"},
        {head + "[binary]\npath = \"p\"\nload_address = -1\nentry = 0\n",
         "binary.load_address must be an unsigned 32-bit integer"},
        {head + "[binary]\npath = \"p\"\nload_address = 4294967296\nentry = 0\n",
         "binary.load_address must be an unsigned 32-bit integer"},
        {head + "[binary]\npath = \"p\"\nload_address = 1.5\nentry = 0\n",
         "binary.load_address must be an unsigned 32-bit integer"},
        {head + "[binary]\npath = \"p\"\nload_address = nan\nentry = 0\n",
         "binary.load_address must be an unsigned 32-bit integer"},
        {head + "[binary]\npath = \"p\"\nload_address = 0\nlink_address = {}\nentry = 0\n",
         "binary.link_address must be an unsigned 32-bit integer"},
        {head + "[binary]\npath = \"p\"\nload_address = 0x8c010000\nlink_address = 0x8c020000\nentry = 0\n",
         "binary.load_address and binary.link_address must alias the same RAM"},
        {head + "[binary]\npath = \"p\"\nload_address = 0x8c010000\nentry = 0x8c010001\n",
         "binary addresses must be even"},
        {head + "[binary]\npath = \"p\"\nload_address = 0x8c010001\nentry = 0x8c010000\n",
         "binary addresses must be even"},
        {"relocations = [1]\n" + head + bin, "relocations entries must be tables"},
        {"relocations = [{source = 1, size = 1, dest = 1}, \"x\"]\n" + head + bin,
         "relocations entries must be tables"},
        {head + bin + "[[relocations]]\nsize = 1\ndest = 2\n", "relocations.source is required"},
        {head + bin + "[[relocations]]\nsource = 1\ndest = 2\n", "relocations.size is required"},
        {head + bin + "[[relocations]]\nsource = 1\nsize = 1\n", "relocations.dest is required"},
        {head + bin + "[[relocations]]\nsource = 1\nsize = 1\ndest = 2\nentry = \"x\"\n",
         "relocations.entry must be an unsigned 32-bit integer"},
        {head + bin + "[[relocations]]\nsource = 1\nsize = 1\ndest = 2\nentries = 5\n",
         "relocations.entries must be an array of addresses"},
        {head + bin + "[[relocations]]\nsource = 1\nsize = 1\ndest = 2\nentries = [-4]\n",
         "relocations.entries entries must be unsigned 32-bit integers"},
        {head + bin + "[functions]\nextra = 0x8c001000\n", "functions.extra must be an array of addresses"},
        {head + bin + "[functions]\nexclude = [\"0x8c001000\"]\n",
         "functions.exclude entries must be unsigned 32-bit integers"},
        {head + bin + "[functions]\nsymbols = 1\n", "functions.symbols must be a string"},
        {"hle = 3\n" + head + bin, "hle must be a table of \"0xADDRESS\" = \"name\""},
        {head + bin + "[hle]\n\"8c001000\" = \"f\"\n",
         "hle: key 8c001000 must be an address and the value a name"},
        {head + bin + "[hle]\n\"0x8c001000\" = 1\n",
         "hle: key 0x8c001000 must be an address and the value a name"},
        {head + bin + "[hooks]\n\"\" = \"f\"\n", "hooks: key  must be an address and the value a name"},
        {head + bin + "[hooks]\n\"0x\" = \"f\"\n", "hooks: key 0x must be an address and the value a name"},
    };
    for (const Case& c : cases) {
        GameConfig cfg;
        std::string error;
        EXPECT_FALSE(parse(c.text, cfg, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(GameConfig, SyntaxErrorNamesTheLineAndLeavesTheRecordAlone) {
    const std::string text = "[game]\nid = \"a\"\ntitle = \"t\"\n\n\n\nbroken = = 1\n";
    GameConfig cfg;
    cfg.id = "kept";
    std::string error;
    EXPECT_FALSE(parse(text, cfg, error));
    EXPECT_EQ(error.rfind("TOML parse error: ", 0), 0u) << error;
    EXPECT_NE(error.find(" at line 7"), std::string::npos) << error;
    EXPECT_EQ(cfg.id, "kept");
}

TEST(GameConfig, FieldsReadBeforeAFailureStayFilled) {
    GameConfig cfg;
    std::string error;
    EXPECT_FALSE(parse("[game]\nid = \"abc\"\ntitle = \"T\"\n[binary]\npath = \"p\"\n", cfg, error));
    EXPECT_EQ(cfg.id, "abc");
    EXPECT_EQ(cfg.title, "T");
}

TEST(GameConfig, EmptyPathsStayAbsent) {
    GameConfig cfg;
    std::string error;
    ASSERT_TRUE(parse(kMinimal + "[disc]\nimage = \"\"\n[functions]\nsymbols = \"\"\n", cfg, error))
        << error;
    EXPECT_FALSE(cfg.disc_image);
    EXPECT_FALSE(cfg.symbols);
    ASSERT_TRUE(parse(kMinimal + "[disc]\nimage = \"discs/a.gdi\"\n", cfg, error)) << error;
    EXPECT_EQ(cfg.disc_image, fs::path("/games/tavun/discs/a.gdi"));
}

TEST(GameConfig, SingleRelocationsTableIsIgnored) {
    GameConfig cfg;
    std::string error;
    ASSERT_TRUE(parse(kMinimal + "[relocations]\nsource = 1\n", cfg, error)) << error;
    EXPECT_TRUE(cfg.relocations.empty());
}

TEST(GameConfig, AddressKeysConvertLikeA32BitUnsignedLong) {
    struct Case {
        const char* key;
        bool ok;
        std::uint32_t want;
    };
    const Case cases[] = {
        {"0x8c001000", true, 0x8c001000}, {"0X10", true, 16}, {"16", true, 16}, {"010", true, 8},
        {" 16", true, 16}, {"+16", true, 16}, {"-1", true, 0xFFFFFFFF}, {"-5", true, 0xFFFFFFFB},
        {"-4294967295", true, 1}, {"-4294967296", true, 0xFFFFFFFF}, {"4294967296", true, 0xFFFFFFFF},
        {"0x123456789", true, 0xFFFFFFFF}, {"99999999999999999999999", true, 0xFFFFFFFF},
        {"8c001000", false, 0}, {"", false, 0}, {"0x", false, 0}, {"16 ", false, 0}, {"08", false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t v = 0;
        EXPECT_EQ(parse_address_key(c.key, v), c.ok) << '"' << c.key << '"';
        if (c.ok) EXPECT_EQ(v, c.want) << '"' << c.key << '"';
    }
}

TEST(GameConfig, MoveLeavesTheSourceEmpty) {
    GameConfig a;
    std::string error;
    ASSERT_TRUE(parse(kMinimal + "[disc]\nimage = \"x\"\n[hle]\n\"1\" = \"f\"\n", a, error));
    GameConfig b = std::move(a);
    EXPECT_EQ(b.id, "tavun");
    EXPECT_TRUE(b.disc_image);
    EXPECT_EQ(b.hle.size(), 1u);
    EXPECT_TRUE(a.id.empty());
    EXPECT_FALSE(a.disc_image);
    EXPECT_TRUE(a.hle.empty());
    EXPECT_TRUE(a.binary.empty());
    EXPECT_EQ(a.load_address, 0x8c010000u);
}

TEST(GameConfig, LoadReadsTheFileAndPrefixesItsPath) {
    const fs::path dir = fs::temp_directory_path() / ("orvex_game_config_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path good = dir / "tavun.toml";
    const fs::path bad = dir / "bad.toml";
    std::ofstream(good) << kMinimal;
    std::ofstream(bad) << "[game]\nid = \"a\"\n";
    GameConfig cfg;
    std::string error;
    EXPECT_TRUE(load_game_config(good, cfg, error)) << error;
    EXPECT_EQ(cfg.binary, dir / "program.bin");
    EXPECT_FALSE(load_game_config(bad, cfg, error));
    EXPECT_EQ(error, bad.string() + ": game.title is required");
    EXPECT_FALSE(load_game_config(dir / "missing.toml", cfg, error));
    EXPECT_EQ(error, "cannot open " + (dir / "missing.toml").string());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvex::translator
