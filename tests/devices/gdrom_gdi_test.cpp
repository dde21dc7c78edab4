// GDI disc images: the track list, the table of contents, sector reads and refused images.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/gdrom_disc.h"
#include "tests/devices/gdrom_temp.h"

namespace orvex::gdrom {
namespace {

using test::TempDir;

// Track file bytes: sector i of `size` bytes filled with (i + seed) and its index in bytes 0-3.
std::vector<u8> track_bytes(u32 sectors, u32 size, u8 seed, u32 extra = 0) {
    std::vector<u8> b(size_t(sectors) * size + extra);
    for (u32 i = 0; i < sectors; ++i) {
        u8* s = &b[size_t(i) * size];
        std::memset(s, u8(i + seed), size);
        for (u32 k = 0; k < size; ++k) s[k] = u8(s[k] + k);
    }
    return b;
}

std::unique_ptr<Disc> open(const std::string& path, std::string* error_out = nullptr) {
    std::string error;
    auto disc = open_disc(path, error);
    if (error_out) *error_out = error;
    return disc;
}

struct GdRom : ::testing::Test {
    TempDir tmp{"gdrom_gdi"};
    std::string gdi;
    void SetUp() override {
        tmp.write("track01.bin", track_bytes(300, 2352, 1));
        tmp.write("track02.raw", track_bytes(20, 2352, 2));
        tmp.write("track03.bin", track_bytes(40, 2352, 3));
        gdi = tmp.write("disc.gdi",
                        "3\n"
                        "1 0 4 2352 track01.bin 0\n"
                        "2 450 0 2352 track02.raw 0\n"
                        "3 45000 4 2352 track03.bin 0\n");
    }
};

TEST_F(GdRom, TrackListTypeAndBootTrack) {
    auto disc = open(gdi);
    ASSERT_TRUE(disc);
    ASSERT_EQ(disc->tracks.size(), 3u);
    EXPECT_EQ(disc->type, Disc::kGdrom);
    EXPECT_EQ(disc->path, gdi);
    const u32 lbas[] = {0, 450, 45000}, sectors[] = {300, 20, 40};
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(disc->tracks[i].number, i + 1);
        EXPECT_EQ(disc->tracks[i].lba, lbas[i]);
        EXPECT_EQ(disc->tracks[i].sectors, sectors[i]);
        EXPECT_EQ(disc->tracks[i].sector_size, 2352u);
    }
    EXPECT_TRUE(disc->tracks[0].data);
    EXPECT_FALSE(disc->tracks[1].data);
    ASSERT_NE(disc->hd_track(), nullptr);
    EXPECT_EQ(disc->hd_track()->number, 3u);
    EXPECT_EQ(disc->leadout_lba(), 45040u);
}

TEST_F(GdRom, TableOfContentsOfBothSessions) {
    auto disc = open(gdi);
    ASSERT_TRUE(disc);
    u32 toc[kTocWords];
    disc->toc(0, toc);
    EXPECT_EQ(toc[0], 0x41000000u | 150);
    EXPECT_EQ(toc[1], 0x01000000u | 600);
    EXPECT_EQ(toc[2], 0xFFFFFFFFu);
    EXPECT_EQ(toc[99], 0x41010000u);
    EXPECT_EQ(toc[100], 0x01020000u);
    EXPECT_EQ(toc[101], 0x41000000u | (450 + 20 + 150));

    disc->toc(1, toc);
    EXPECT_EQ(toc[0], 0xFFFFFFFFu);
    EXPECT_EQ(toc[1], 0xFFFFFFFFu);
    EXPECT_EQ(toc[2], 0x4100B05Eu);
    EXPECT_EQ(toc[99], 0x41030000u);
    EXPECT_EQ(toc[100], 0x41030000u);
    EXPECT_EQ(toc[101], 0x41000000u | (45040 + 150));
}

TEST_F(GdRom, UserDataOfRawSectors) {
    auto disc = open(gdi);
    ASSERT_TRUE(disc);
    const std::vector<u8> t3 = track_bytes(40, 2352, 3);
    u8 out[2048];
    ASSERT_TRUE(disc->read_user(45000 + 7, out));
    EXPECT_EQ(std::memcmp(out, &t3[7 * 2352 + 16], 2048), 0);
    EXPECT_FALSE(disc->read_user(45040, out));  // past the last track
    EXPECT_FALSE(disc->read_user(300, out));    // the gap between tracks 1 and 2
}

TEST(Gdi, CdImageHasNoHighDensitySession) {
    TempDir tmp("gdrom_gdi");
    tmp.write("a.iso", track_bytes(10, 2048, 0));
    auto disc = open(tmp.write("cd.gdi", "1\n1 0 4 2048 a.iso 0\n"));
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->type, Disc::kCdrom);
    u32 toc[kTocWords];
    disc->toc(1, toc);
    for (u32 w : toc) EXPECT_EQ(w, 0xFFFFFFFFu);
    disc->toc(0, toc);
    EXPECT_EQ(toc[0], 0x41000096u);
    EXPECT_EQ(toc[101], 0x41000000u | 160);
}

TEST(Gdi, FileNamesQuotesOffsetsAndSkippedLines) {
    TempDir tmp("gdrom_gdi");
    tmp.write("track one.bin", track_bytes(4, 2336, 5));
    tmp.write("two.bin", track_bytes(100, 2352, 6, 10));
    tmp.write("three.iso", track_bytes(6, 2048, 7));
    auto disc = open(tmp.write("x.GDI",
                               "3\r\n"
                               "not a number\r\n"
                               "1 0 4 2336 \"track one.bin\" 0\r\n"
                               "2 600 4 2352 two.bin\r\n"
                               "3 800 4 2048 three.iso 4096\r\n"));
    ASSERT_TRUE(disc);
    ASSERT_EQ(disc->tracks.size(), 3u);
    EXPECT_EQ(disc->tracks[0].sectors, 4u);
    EXPECT_EQ(disc->tracks[1].sectors, 100u);  // the 10 trailing bytes are no sector
    EXPECT_EQ(disc->tracks[2].sectors, 4u);    // 6 sectors less an offset of 2

    u8 out[2048];
    const std::vector<u8> t1 = track_bytes(4, 2336, 5), t3 = track_bytes(6, 2048, 7);
    ASSERT_TRUE(disc->read_user(2, out));
    EXPECT_EQ(std::memcmp(out, &t1[2 * 2336 + 8], 2048), 0);
    ASSERT_TRUE(disc->read_user(801, out));
    EXPECT_EQ(std::memcmp(out, &t3[3 * 2048], 2048), 0);
}

TEST(Gdi, TrackFileOffsetsBeyondFourGigabytes) {
    TempDir tmp("gdrom_gdi");
    const std::string file = tmp.path("big.bin");
    const u64 offset = 5ull << 30;
    const std::vector<u8> sector = track_bytes(2, 2048, 9);
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, sector.data(), sector.size(), off_t(offset)), ssize_t(sector.size()));
    ::close(fd);
    auto disc =
        open(tmp.write("big.gdi", "1\n1 0 4 2048 big.bin " + std::to_string(offset) + "\n"));
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->tracks[0].sectors, 2u);
    u8 out[2048];
    ASSERT_TRUE(disc->read_user(1, out));
    EXPECT_EQ(std::memcmp(out, &sector[2048], 2048), 0);
}

TEST(Gdi, OffsetPastTheEndGivesAnEmptyTrack) {
    TempDir tmp("gdrom_gdi");
    tmp.write("a.bin", track_bytes(2, 2048, 0));
    auto disc = open(tmp.write("a.gdi", "1\n1 0 4 2048 a.bin 99999\n"));
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->tracks[0].sectors, 0u);
    u8 out[2048];
    EXPECT_FALSE(disc->read_user(0, out));
}

TEST(Gdi, RefusedImages) {
    TempDir tmp("gdrom_gdi");
    tmp.write("a.bin", track_bytes(2, 2352, 0));
    std::filesystem::create_directory(tmp.dir / "folder.bin");
    const std::string dir = tmp.dir.string();
    struct Case {
        std::string name, text, error;
    } cases[] = {
        {"empty.gdi", "", "empty GDI"},
        {"count.gdi", "1\n", "GDI lists no tracks"},
        {"words.gdi", "1\nthree odd words\n", "GDI lists no tracks"},
        {"missing.gdi", "1\n1 0 4 2352 nothere.bin 0\n",
         "GDI track file missing: " + dir + "/nothere.bin"},
        {"size0.gdi", "1\n1 0 4 0 a.bin 0\n", "GDI track 1 has an unsupported sector size 0"},
        {"size1000.gdi", "1\n1 0 4 1000 a.bin 0\n",
         "GDI track 1 has an unsupported sector size 1000"},
        {"size4096.gdi", "1\n1 0 4 4096 a.bin 0\n",
         "GDI track 1 has an unsupported sector size 4096"},
        {"up.gdi", "1\n1 0 4 2352 ../a.bin 0\n", "GDI track file name not allowed: ../a.bin"},
        {"dotdot.gdi", "1\n1 0 4 2352 .. 0\n", "GDI track file name not allowed: .."},
        {"abs.gdi", "1\n1 0 4 2352 " + dir + "/a.bin 0\n",
         "GDI track file name not allowed: " + dir + "/a.bin"},
        {"sub.gdi", "1\n1 0 4 2352 \"x/a.bin\" 0\n", "GDI track file name not allowed: x/a.bin"},
        {"back.gdi", "1\n1 0 4 2352 x\\a.bin 0\n", "GDI track file name not allowed: x\\a.bin"},
        {"noname.gdi", "1\n1 0 4 2352 \"\" 0\n", "GDI track file name not allowed: "},
        {"dir.gdi", "1\n1 0 4 2352 folder.bin 0\n",
         "GDI track file is not a regular file: " + dir + "/folder.bin"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(open(tmp.write(c.name, c.text), &error), nullptr) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    std::string error;
    EXPECT_EQ(open(tmp.path("none.gdi"), &error), nullptr);
    EXPECT_EQ(error, "cannot open " + tmp.path("none.gdi"));
}

TEST(DiscImage, TypeComesFromTheExtension) {
    struct Case {
        std::string path, error;
    } cases[] = {
        {"/x/disc.iso", "unsupported disc image type: .iso"},
        {"/x/disc.ISO", "unsupported disc image type: .iso"},
        {"/x.y/disc", "unsupported disc image type: "},
        {"/x/disc.GDI", "cannot open /x/disc.GDI"},
        {"/x/disc.Chd", "chd_open: cannot open /x/disc.Chd"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(open_disc(c.path, error), nullptr) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

}  // namespace
}  // namespace orvex::gdrom
