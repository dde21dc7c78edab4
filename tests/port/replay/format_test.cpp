// Replay files: the writer and reader round trip, damaged files from a table, the metadata-only
// window, the sampled RAM hash and the deflate helpers.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "port/replay/format.h"
#include "tests/port/temp_folder.h"

namespace {

TavunReplayFile sample_file() {
    TavunReplayFile f;
    f.net = false;
    f.meta = {{"kind", "cpu"}, {"date", "2024-05-06 07:08:09"}, {"p1", "P1"}, {"p2", "CPU"}, {"version", "1.2"}};
    f.state.resize(50000);
    for (std::size_t i = 0; i < f.state.size(); ++i) f.state[i] = std::uint8_t((i * 7) ^ (i >> 5));
    f.input_snap = std::vector<std::uint8_t>(12, 0x11);
    f.cheat_state = std::vector<std::uint8_t>(80, 0x22);
    f.first_vblank = 0x123456789ull;
    f.begin_frame = 0;
    for (std::uint32_t i = 0; i < 200; ++i) f.inputs.push_back(0xFFFF0000u | i);
    for (std::uint32_t i = 0; i < 150; ++i) f.hashes.push_back(i * 2654435761u + 1);
    return f;
}

std::vector<std::uint8_t> image_of(const TavunReplayFile& f) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(tavun_replay_serialise(f, bytes, error)) << error;
    return bytes;
}

std::string parse_error(const std::vector<std::uint8_t>& bytes, bool meta_only = false) {
    TavunReplayFile f;
    f.meta = {{"untouched", "yes"}};
    std::string error;
    if (tavun_replay_parse(bytes.data(), bytes.size(), f, meta_only, error)) return "ok";
    EXPECT_EQ(meta_of(f, "untouched"), "yes") << "a failed read changed the record";
    return error;
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

// Offsets of the fields after the metadata, in a file of sample_file's shape.
struct Layout {
    std::size_t net, state_sizes, packed, inputs, hashes, end;
};
Layout layout_of(const std::vector<std::uint8_t>& b) {
    auto rd = [&](std::size_t at) { return std::uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    Layout l{};
    l.net = 12 + rd(8);
    std::size_t at = l.net + 17;
    at += 4 + rd(at);  // input_snap
    at += 4 + rd(at);  // cheat_state
    l.state_sizes = at;
    l.packed = at + 8;
    l.inputs = l.packed + rd(at + 4);
    l.hashes = l.inputs + 4 + 4 * std::size_t(rd(l.inputs));
    l.end = l.hashes + 4 + 4 * std::size_t(rd(l.hashes));
    return l;
}

TEST(ReplayFormat, RoundTripThroughAFile) {
    TempFolder dir;
    const TavunReplayFile f = sample_file();
    const std::string path = (dir.path() / "new" / "folder" / "a.tur").string();
    std::string error;
    ASSERT_TRUE(tavun_replay_write_file(path, f, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    TavunReplayFile g;
    ASSERT_TRUE(tavun_replay_read_file(path, g, false, error)) << error;
    EXPECT_EQ(g.net, f.net);
    EXPECT_EQ(g.meta, f.meta);
    EXPECT_EQ(g.state, f.state);
    EXPECT_EQ(g.input_snap, f.input_snap);
    EXPECT_EQ(g.cheat_state, f.cheat_state);
    EXPECT_EQ(g.first_vblank, f.first_vblank);
    EXPECT_EQ(g.inputs, f.inputs);
    EXPECT_EQ(g.hashes, f.hashes);

    // The layout's fixed words, and a second write replacing the first.
    const std::string raw = TempFolder::read(path);
    EXPECT_EQ(raw.substr(0, 4), "TURP");
    EXPECT_EQ(raw[4], 1);
    TavunReplayFile net = f;
    net.net = true;
    net.begin_frame = 77;
    ASSERT_TRUE(tavun_replay_write_file(path, net, error)) << error;
    ASSERT_TRUE(tavun_replay_read_file(path, g, false, error)) << error;
    EXPECT_TRUE(g.net);
    EXPECT_EQ(g.begin_frame, 77u);
}

TEST(ReplayFormat, EmptyStateAndExtraBytes) {
    TavunReplayFile f = sample_file();
    f.state.clear();
    std::vector<std::uint8_t> b = image_of(f);
    const Layout l = layout_of(b);
    EXPECT_EQ(b[l.state_sizes], 0);
    EXPECT_EQ(b[l.state_sizes + 4], 0);
    b.insert(b.end(), {1, 2, 3, 4, 5});
    TavunReplayFile g;
    std::string error;
    ASSERT_TRUE(tavun_replay_parse(b.data(), b.size(), g, false, error)) << error;
    EXPECT_TRUE(g.state.empty());
    EXPECT_EQ(g.hashes, f.hashes);
}

TEST(ReplayFormat, DamagedFilesGiveTheirMessagesAndChangeNothing) {
    const std::vector<std::uint8_t> good = image_of(sample_file());
    const Layout l = layout_of(good);
    using Edit = void (*)(std::vector<std::uint8_t>&, const Layout&);
    struct Case {
        const char* what;
        Edit edit;
        const char* error;
    };
    const Case cases[] = {
        {"empty", [](auto& b, auto&) { b.clear(); }, "no es una repeticion"},
        {"three bytes", [](auto& b, auto&) { b.resize(3); }, "no es una repeticion"},
        {"other magic", [](auto& b, auto&) { b[0] = 'X'; }, "no es una repeticion"},
        {"version 2", [](auto& b, auto&) { put32(b, 4, 2); }, "formato de otra version"},
        {"no version word", [](auto& b, auto&) { b.resize(6); }, "formato de otra version"},
        {"no metadata length", [](auto& b, auto&) { b.resize(10); }, "archivo incompleto"},
        {"metadata past the end", [](auto& b, auto&) { put32(b, 8, std::uint32_t(b.size())); }, "archivo incompleto"},
        {"metadata length all ones", [](auto& b, auto&) { put32(b, 8, 0xFFFFFFFFu); }, "archivo incompleto"},
        {"cut after the metadata", [](auto& b, auto& l) { b.resize(l.net + 3); }, "archivo incompleto"},
        {"net byte 2", [](auto& b, auto& l) { b[l.net] = 2; }, "archivo incompleto"},
        {"packed size past the end", [](auto& b, auto& l) { put32(b, l.state_sizes + 4, 0x7FFFFFFFu); }, "archivo incompleto"},
        {"cut inside the inputs", [](auto& b, auto& l) { b.resize(l.inputs + 4 + 10); }, "archivo incompleto"},
        {"input count all ones", [](auto& b, auto& l) { put32(b, l.inputs, 0xFFFFFFFFu); }, "archivo incompleto"},
        {"hash count all ones", [](auto& b, auto& l) { put32(b, l.hashes, 0xFFFFFFFFu); }, "archivo incompleto"},
        {"cut inside the hashes", [](auto& b, auto& l) { b.resize(l.end - 1); }, "archivo incompleto"},
        {"state one byte larger", [](auto& b, auto& l) { put32(b, l.state_sizes, 50001); }, "estado danado"},
        {"state one byte smaller", [](auto& b, auto& l) { put32(b, l.state_sizes, 49999); }, "estado danado"},
        {"huge declared state", [](auto& b, auto& l) { put32(b, l.state_sizes, 0xFFFFFFFFu); }, "estado danado"},
        {"declared state beyond deflate's reach", [](auto& b, auto& l) { put32(b, l.state_sizes, 100u << 20); }, "estado danado"},
        {"packed bytes scrambled", [](auto& b, auto& l) { for (std::size_t i = 0; i < 64; ++i) b[l.packed + i] ^= 0xA5; }, "estado danado"},
        {"packed data without a state", [](auto& b, auto& l) { put32(b, l.state_sizes, 0); }, "estado danado"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = good;
        c.edit(b, l);
        EXPECT_EQ(parse_error(b), c.error) << c.what;
    }
    EXPECT_EQ(parse_error(good), "ok");
}

TEST(ReplayFormat, MissingAndOversizedFiles) {
    TempFolder dir;
    TavunReplayFile f;
    std::string error;
    EXPECT_FALSE(tavun_replay_read_file((dir.path() / "none.tur").string(), f, false, error));
    EXPECT_EQ(error, "no se pudo abrir");

    // A file past the size cap is refused before it is loaded; its first bytes still tell a
    // foreign file apart.
    const auto big = dir.path() / "big.tur";
    { std::ofstream(big, std::ios::binary) << std::string("TURP\1\0\0\0\0\0\0\0", 12); }
    std::filesystem::resize_file(big, kTavunReplayMaxFile + 1);
    EXPECT_FALSE(tavun_replay_read_file(big.string(), f, false, error));
    EXPECT_EQ(error, "archivo incompleto");
    EXPECT_TRUE(tavun_replay_read_file(big.string(), f, true, error)) << "the metadata window is still read";
    const auto other = dir.path() / "other.tur";
    { std::ofstream(other, std::ios::binary) << "PK.."; }
    std::filesystem::resize_file(other, kTavunReplayMaxFile + 1);
    EXPECT_FALSE(tavun_replay_read_file(other.string(), f, false, error));
    EXPECT_EQ(error, "no es una repeticion");
}

TEST(ReplayFormat, MetadataParsingAndItsWindow) {
    TavunReplayFile f = sample_file();
    std::vector<std::uint8_t> b = image_of(f);
    // Replace the metadata text by hand: two "=", a line without one, a trailing newline.
    const std::string text = "a=b=c\nnoequals\n=empty key\nx=\n";
    const std::uint32_t old_size = b[8] | b[9] << 8;
    b.erase(b.begin() + 12, b.begin() + 12 + old_size);
    b.insert(b.begin() + 12, text.begin(), text.end());
    put32(b, 8, std::uint32_t(text.size()));
    TavunReplayFile g;
    std::string error;
    ASSERT_TRUE(tavun_replay_parse(b.data(), b.size(), g, true, error)) << error;
    const std::vector<std::pair<std::string, std::string>> want = {{"a", "b=c"}, {"", "empty key"}, {"x", ""}};
    EXPECT_EQ(g.meta, want);
    EXPECT_EQ(meta_of(g, "a"), "b=c");
    EXPECT_EQ(meta_of(g, "missing"), "");
    EXPECT_TRUE(g.inputs.empty()) << "metadata-only leaves the rest alone";

    // Metadata longer than the 4096-byte window: only the full read succeeds.
    TempFolder dir;
    f.meta = {{"long", std::string(4090, 'x')}};
    const std::string path = (dir.path() / "long.tur").string();
    ASSERT_TRUE(tavun_replay_write_file(path, f, error));
    EXPECT_FALSE(tavun_replay_read_file(path, g, true, error));
    EXPECT_EQ(error, "archivo incompleto");
    EXPECT_TRUE(tavun_replay_read_file(path, g, false, error)) << error;
}

TEST(ReplayFormat, WriteFailureKeepsTheOldFile) {
    TempFolder dir;
    const std::string path = (dir.path() / "a.tur").string();
    std::string error;
    ASSERT_TRUE(tavun_replay_write_file(path, sample_file(), error));
    const std::string before = TempFolder::read(path);
    // The temporary name is taken by a folder: the write fails and says so.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(tavun_replay_write_file(path, TavunReplayFile{}, error));
    EXPECT_EQ(error, "no se pudo escribir " + path + ".tmp");
    EXPECT_EQ(TempFolder::read(path), before);
}

TEST(ReplayRamHash, SamplesEverySixteenthPageAndIsNeverZero) {
    auto ram = std::make_unique<std::uint8_t[]>(16u << 20);
    std::memset(ram.get(), 0, 16u << 20);
    const std::uint32_t base = tavun_replay_ram_hash(ram.get(), 3, 3);
    EXPECT_NE(base, 0u);
    ram[5 * 4096 + 100] = 1;  // page 5: not read from first page 3
    EXPECT_EQ(tavun_replay_ram_hash(ram.get(), 3, 3), base);
    ram[19 * 4096 + 100] = 1;  // page 19 = 3 + 16
    EXPECT_NE(tavun_replay_ram_hash(ram.get(), 3, 3), base);
    EXPECT_NE(tavun_replay_ram_hash(ram.get(), 4, 3), tavun_replay_ram_hash(ram.get(), 3, 3));

    // From page 4096 on no page is read: the fold of the seeded start value.
    const std::uint64_t h = 7ull ^ 0x9e3779b97f4a7c15ull;
    const std::uint32_t fold = std::uint32_t(h >> 32) ^ std::uint32_t(h);
    EXPECT_EQ(tavun_replay_ram_hash(ram.get(), 7, 4096), fold ? fold : 1u);
    // A seed whose start value folds to 0 gives 1.
    const std::int64_t zero_seed = std::int64_t(0x9e3779b97f4a7c15ull ^ 0x0000000100000001ull);
    EXPECT_EQ(tavun_replay_ram_hash(ram.get(), zero_seed, 5000), 1u);
}

TEST(ReplayDeflate, BoundsAndRoundTrip) {
    EXPECT_EQ(tavun_deflate_bound(0), 4096u);
    EXPECT_EQ(tavun_deflate_bound(1000), 5097u);
    std::vector<std::uint8_t> src(100000);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint8_t(i % 251 ^ i / 300);
    std::vector<std::uint8_t> packed(tavun_deflate_bound(src.size()));
    const std::size_t n = tavun_deflate(src.data(), src.size(), packed.data(), packed.size());
    ASSERT_GT(n, 0u);
    EXPECT_EQ(tavun_deflate(src.data(), src.size(), nullptr, 10), 0u);
    EXPECT_EQ(tavun_deflate(src.data(), src.size(), packed.data(), 16), 0u) << "output larger than the capacity";
    std::vector<std::uint8_t> back(src.size());
    EXPECT_EQ(tavun_inflate(packed.data(), n, back.data(), back.size()), src.size());
    EXPECT_EQ(back, src);
    EXPECT_EQ(tavun_inflate(packed.data(), n, back.data(), back.size() - 1), 0u) << "stream longer than the buffer";
    EXPECT_EQ(tavun_inflate(packed.data(), n / 2, back.data(), back.size()), 0u) << "stream cut short";
}

}  // namespace
