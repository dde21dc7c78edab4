#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "port/net/state_file.h"
#include "port/state/agree.h"
#include "tests/port/temp_folder.h"

using namespace tavun::net;

namespace {

std::string path_in(const TempFolder& dir) { return (dir.path() / "sub" / "netplay.state").string(); }

void patch(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(NetStateFile, HashBytes) {
    EXPECT_EQ(hash_bytes(0xCBF29CE484222325ull, nullptr, 0), 0xCBF29CE484222325ull);
    const std::uint8_t one[1] = {0x61};
    EXPECT_EQ(hash_bytes(0xCBF29CE484222325ull, one, 1), 0xaf63dc4c8601ec8cull);  // FNV-1a of "a"
    std::uint8_t word[9] = {1, 0, 0, 0, 0, 0, 0, 0, 2};
    std::uint64_t h = (5ull ^ 1) * 0x100000001b3ull;
    h ^= h >> 29;
    h = (h ^ 2) * 0x100000001b3ull;
    EXPECT_EQ(hash_bytes(5, word, 9), h);
}

TEST(NetStateFile, WriteThenReadBack) {
    TempFolder dir;
    std::vector<std::uint8_t> data(1000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    std::uint64_t agree = tavun_state_agree_hash(data), content = 0;
    ASSERT_TRUE(tavun_state_file_write(path_in(dir), 42, 7200, data, agree, content));
    EXPECT_NE(content, 0u);
    EXPECT_EQ(std::filesystem::file_size(path_in(dir)), 48u + 1000);
    TavunStateInfo info;
    std::vector<std::uint8_t> back;
    std::string reason;
    ASSERT_TRUE(tavun_state_file_read(path_in(dir), 42, info, &back, reason)) << reason;
    EXPECT_EQ(back, data);
    EXPECT_EQ(info.format, 9u);
    EXPECT_EQ(info.frame, 7200u);
    EXPECT_EQ(info.agree_hash, agree);
    EXPECT_EQ(info.content_hash, content);
    // Replacing keeps the old file until the new one is complete; no temporary remains.
    ASSERT_TRUE(tavun_state_file_write(path_in(dir), 43, 1, data, agree, content));
    EXPECT_FALSE(std::filesystem::exists(path_in(dir) + ".tmp"));
    EXPECT_TRUE(tavun_state_file_read(path_in(dir), 43, info, nullptr, reason));
}

TEST(NetStateFile, EveryRefusalHasItsReason) {
    TempFolder dir;
    std::vector<std::uint8_t> data(64, 3);
    std::uint64_t content;
    struct Case {
        const char* what;
        std::size_t offset;
        std::string bytes;
        std::uint64_t key;
        const char* reason;
        std::size_t cut = 0;
    } cases[] = {
        {"magic", 0, "XUST", 1, "archivo no valido"},
        {"format", 4, std::string("\x08\0\0\0", 4), 1, "formato 8 (se usa el 9)"},
        {"key", 0, "", 2, "de otra version o de otras partidas guardadas"},
        {"zero length", 16, std::string(8, '\0'), 1, "tamano no valido"},
        {"huge length", 16, std::string("\x01\0\0\x10\0\0\0\0", 8), 1, "tamano no valido"},
        {"cut", 0, "", 1, "archivo incompleto", 48 + 30},
        {"changed byte", 60, "x", 1, "contenido danado (la huella no coincide)"},
        {"no agreement hash", 40, std::string(8, '\0'), 1, "sin huella comparable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = path_in(dir);
        ASSERT_TRUE(tavun_state_file_write(path, 1, 0, data, 77, content));
        if (!c.bytes.empty()) patch(path, c.offset, c.bytes);
        if (c.cut) std::filesystem::resize_file(path, c.cut);
        TavunStateInfo info;
        std::string reason;
        EXPECT_FALSE(tavun_state_file_read(path, c.key, info, nullptr, reason));
        EXPECT_EQ(reason, c.reason);
    }
    TavunStateInfo info;
    std::string reason;
    EXPECT_FALSE(tavun_state_file_read((dir.path() / "absent").string(), 1, info, nullptr, reason));
    EXPECT_EQ(reason, "no existe");
}

}  // namespace
