// CHD disc images: hunks written by the test writer with every codec come back unchanged, the
// track layout follows the metadata, and damaged files fail with a reason.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "devices/chd_ecc.h"
#include "devices/chd_file.h"
#include "devices/chd_format.h"
#include "devices/gdrom_disc.h"
#include "tests/devices/chd_writer.h"
#include "tests/devices/gdrom_temp.h"

namespace orvex::gdrom {
namespace {

using namespace chd;
using test::ChdSpec;
using test::TempDir;

constexpr u32 kDataFrames = 37;  // not a whole number of hunks
constexpr u32 kAudioFrames = 21;

// Subcode bytes of a frame: a pattern that compresses but is not all zeros.
void fill_subcode(u8* sub, u32 frame) {
    for (u32 i = 0; i < kCdSubcodeBytes; ++i) sub[i] = u8(i % 12 == 0 ? frame : i / 12);
}

// A data track of mode 1 sectors (every fifth without ECC, so both kinds are stored), padded to
// whole groups of 4 frames, then an audio track of a smooth wave.
std::vector<u8> disc_frames() {
    std::vector<u8> frames;
    auto add = [&](const std::vector<u8>& sector, u32 frame) {
        frames.insert(frames.end(), sector.begin(), sector.end());
        frames.resize(frames.size() + kCdSubcodeBytes);
        fill_subcode(&frames[frames.size() - kCdSubcodeBytes], frame);
    };
    u32 frame = 0;
    for (; frame < kDataFrames; ++frame) {
        std::vector<u8> s = test::mode1_sector(frame, 1);
        if (frame % 5 == 4) s[0x81C] ^= 0xFF;  // damaged ECC: must be stored as it is
        add(s, frame);
    }
    for (; frame % 4; ++frame) add(std::vector<u8>(kCdSectorBytes, 0), frame);
    for (u32 a = 0; a < kAudioFrames; ++a, ++frame) {
        std::vector<u8> s(kCdSectorBytes);
        for (u32 i = 0; i < kCdSectorBytes / 2; ++i) {
            const s16 v = s16(8000 * std::sin(0.01 * (a * 1176 + i)) + (i & 3));
            s[2 * i] = u8(u16(v) >> 8);  // stored big-endian
            s[2 * i + 1] = u8(v);
        }
        add(s, frame);
    }
    return frames;
}

const std::vector<std::pair<u32, std::string>> kTwoTracks = {
    {kTagCdTrack2,
     "TRACK:2 TYPE:AUDIO SUBTYPE:NONE FRAMES:21 PREGAP:0 PGTYPE:MODE1 PGSUB:RW POSTGAP:0"},
    {kTagCdTrack2,
     "TRACK:1 TYPE:MODE1_RAW SUBTYPE:NONE FRAMES:37 PREGAP:0 PGTYPE:MODE1 PGSUB:RW POSTGAP:0"},
};

struct Codecs {
    const char* name;
    std::vector<u32> tags;
};

void PrintTo(const Codecs& c, std::ostream* os) { *os << c.name; }

class ChdRoundTrip : public ::testing::TestWithParam<Codecs> {};

TEST_P(ChdRoundTrip, SectorsAndFramesComeBack) {
    TempDir tmp("gdrom_chd");
    ChdSpec image_spec;
    image_spec.frames = disc_frames();
    image_spec.codecs = GetParam().tags;
    image_spec.metadata = kTwoTracks;
    const test::ChdImage image = test::write_chd(image_spec);
    const std::string path = tmp.write("disc.chd", image.bytes);

    std::string error;
    auto file = ChdFile::open(path, error);
    ASSERT_TRUE(file) << error;
    std::vector<u8> hunk(file->hunk_bytes());
    for (u32 h = 0; h < file->hunk_count(); ++h) {
        ASSERT_TRUE(file->read_hunk(h, hunk.data(), error)) << "hunk " << h << ": " << error;
        const size_t at = size_t(h) * hunk.size();
        const size_t n = std::min(hunk.size(), image_spec.frames.size() - at);
        EXPECT_EQ(std::memcmp(hunk.data(), &image_spec.frames[at], n), 0) << "hunk " << h;
    }

    auto disc = open_disc(path, error);
    ASSERT_TRUE(disc) << error;
    ASSERT_EQ(disc->tracks.size(), 2u);
    EXPECT_EQ(disc->type, Disc::kCdrom);
    u8 raw[kCdSectorBytes], user[2048];
    for (u32 lba = 0; lba < kDataFrames; ++lba) {
        ASSERT_TRUE(disc->read_raw(lba, raw)) << lba;
        EXPECT_EQ(std::memcmp(raw, &image_spec.frames[size_t(lba) * kCdFrameBytes], kCdSectorBytes), 0)
            << lba;
        ASSERT_TRUE(disc->read_user(lba, user));
        EXPECT_EQ(std::memcmp(user, &image_spec.frames[size_t(lba) * kCdFrameBytes + 16], 2048), 0);
    }
    // The audio track starts at frame 40 in the file (37 rounded up) but at LBA 37 on the disc,
    // and its samples come back little-endian.
    for (u32 a = 0; a < kAudioFrames; ++a) {
        ASSERT_TRUE(disc->read_raw(kDataFrames + a, raw)) << a;
        const u8* stored = &image_spec.frames[size_t(40 + a) * kCdFrameBytes];
        for (u32 i = 0; i < kCdSectorBytes; i += 2) {
            ASSERT_EQ(raw[i], stored[i + 1]) << a << " " << i;
            ASSERT_EQ(raw[i + 1], stored[i]) << a << " " << i;
        }
    }
    EXPECT_FALSE(disc->read_raw(kDataFrames + kAudioFrames, raw));
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, ChdRoundTrip,
    ::testing::Values(Codecs{"uncompressed", {}}, Codecs{"cdzl", {kCodecCdZlib}},
                      Codecs{"cdlz", {kCodecCdLzma}}, Codecs{"cdzs", {kCodecCdZstd}},
                      Codecs{"cdfl", {kCodecCdFlac}},
                      Codecs{"mixed", {kCodecCdLzma, kCodecCdZlib, kCodecCdFlac}},
                      Codecs{"plain", {kCodecZlib, kCodecLzma, kCodecZstd}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Chd, StoredHunksCopiesAndRuns) {
    // Random hunks do not compress and are stored; repeated hunks become copies of the first;
    // runs of one type are coded as runs.
    TempDir tmp("gdrom_chd");
    std::mt19937 rng(7);
    std::vector<u8> noise(4 * kCdFrameBytes), zeros(4 * kCdFrameBytes, 0);
    for (u8& b : noise) b = u8(rng());
    ChdSpec image_spec;
    image_spec.hunk_frames = 4;
    image_spec.codecs = {kCodecCdZlib};
    image_spec.metadata = {{kTagCdTrack, "TRACK:1 TYPE:MODE1_RAW SUBTYPE:NONE FRAMES:48"}};
    for (int h = 0; h < 12; ++h) {
        const std::vector<u8>& src = h == 1 || h == 9 ? noise : zeros;
        image_spec.frames.insert(image_spec.frames.end(), src.begin(), src.end());
    }
    const test::ChdImage image = test::write_chd(image_spec);
    EXPECT_EQ(image.hunk_types[0], kCodec0);
    EXPECT_EQ(image.hunk_types[1], kUncompressed);
    EXPECT_EQ(image.hunk_types[2], kSelf);
    EXPECT_EQ(image.hunk_types[9], kSelf);
    std::string error;
    auto file = ChdFile::open(tmp.write("c.chd", image.bytes), error);
    ASSERT_TRUE(file) << error;
    std::vector<u8> hunk(file->hunk_bytes());
    for (u32 h = 0; h < 12; ++h) {
        ASSERT_TRUE(file->read_hunk(h, hunk.data(), error)) << h << ": " << error;
        EXPECT_EQ(hunk, h == 1 || h == 9 ? noise : zeros) << h;
    }
}

TEST(Chd, TrackLayoutFromMetadata) {
    TempDir tmp("gdrom_chd");
    ChdSpec image_spec;
    image_spec.frames.resize(size_t(1200) * kCdFrameBytes);
    for (u32 f = 0; f < 1200; ++f) image_spec.frames[size_t(f) * kCdFrameBytes + 16] = u8(f);
    image_spec.metadata = {
        {kTagGdTrack,
         "TRACK:3 TYPE:MODE1 SUBTYPE:NONE FRAMES:100 PAD:0 PREGAP:150 PGTYPE:AUDIO PGSUB:RW "
         "POSTGAP:0"},
        {kTagGdTrack,
         "TRACK:1 TYPE:MODE1_RAW SUBTYPE:NONE FRAMES:301 PAD:1 PREGAP:0 PGTYPE:MODE1 PGSUB:RW "
         "POSTGAP:0"},
        {kTagGdTrack,
         "TRACK:2 TYPE:AUDIO SUBTYPE:NONE FRAMES:200 PAD:0 PREGAP:150 PGTYPE:VAUDIO PGSUB:RW "
         "POSTGAP:2"},
        {kTagCdTrack, "TRACK:0 TYPE:MODE1 FRAMES:5"},  // no track number: dropped
        {kTagGdTrack, "TRACK:4 TYPE:MODE2_FORM_MIX SUBTYPE:NONE FRAMES:10 PAD:20"},
        {kTagGdTrack, "TRACK:5 TYPE:MODE2_RAW FRAMES:4"},
        {kTagGdTrack, "TRACK:6 TYPE:MODE2_2336 FRAMES:4"},
        {kTagGdTrack, "TRACK:7 TYPE:MODE2 FRAMES:4"},
    };
    std::string error;
    auto disc = open_disc(tmp.write("layout.chd", test::write_chd(image_spec).bytes), error);
    ASSERT_TRUE(disc) << error;
    struct Want {
        u32 number, lba, sectors, size;
        bool data;
    } want[] = {
        {1, 0, 300, 2352, true},
        {2, 301, 200, 2352, false},             // stored pregap: the lba stays, the frames move on
        {3, 301 + 202 + 150, 100, 2048, true},  // pregap not stored: the lba moves on
        {4, 753, 0, 2048, true},                // pad larger than the frames
        {5, 763, 4, 2352, true},
        {6, 767, 4, 2336, true},
        {7, 771, 4, 2048, true},  // only the size in the name counts
    };
    ASSERT_EQ(disc->tracks.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const Track& t = disc->tracks[i];
        EXPECT_EQ(t.number, want[i].number);
        EXPECT_EQ(t.lba, want[i].lba) << t.number;
        EXPECT_EQ(t.sectors, want[i].sectors) << t.number;
        EXPECT_EQ(t.sector_size, want[i].size) << t.number;
        EXPECT_EQ(t.data, want[i].data) << t.number;
    }
    // Frames: track 1 at 0 (301 rounded up to 304), track 2 at 304 + 150, track 3 at 304 + 200.
    u8 raw[kCdSectorBytes];
    ASSERT_TRUE(disc->read_raw(0, raw));
    EXPECT_EQ(raw[16], 0);
    ASSERT_TRUE(disc->read_raw(301, raw));
    EXPECT_EQ(raw[17], u8(454));  // audio: swapped pairs
    ASSERT_TRUE(disc->read_raw(653 + 5, raw));
    EXPECT_EQ(raw[16], u8(504 + 5));
    u8 user[2048];
    ASSERT_TRUE(disc->read_user(767, user));  // a 2336-byte sector: user data from byte 8
    EXPECT_EQ(user[8], u8(620));              // frame 504 + 100 + 12 (track 4's 10 rounded up) + 4
}

TEST(Chd, DamagedFilesFailWithAReason) {
    TempDir tmp("gdrom_chd");
    ChdSpec image_spec;
    image_spec.frames = disc_frames();
    image_spec.codecs = {kCodecCdLzma, kCodecCdZlib};
    image_spec.metadata = kTwoTracks;
    const test::ChdImage good = test::write_chd(image_spec);
    const u64 map_offset = be64(&good.bytes[40]);

    struct Case {
        const char* name;
        std::function<void(std::vector<u8>&)> damage;
        std::string error;
    } cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "chd_open: not a CHD file"},
        {"short", [](auto& b) { b.resize(100); }, "chd_open: not a CHD file"},
        {"version", [](auto& b) { b[15] = 4; }, "chd_open: unsupported CHD version 4"},
        {"length", [](auto& b) { b[11] = 120; }, "chd_open: bad CHD header length"},
        {"codec", [](auto& b) { std::memcpy(&b[16], "huff", 4); },
         "chd_open: unsupported CHD codec huff"},
        {"hunk0", [](auto& b) { std::memset(&b[56], 0, 4); }, "chd_open: bad CHD hunk size"},
        {"hunkhuge", [](auto& b) { b[56] = 0x7F; }, "chd_open: bad CHD hunk size"},
        {"size", [](auto& b) { b[32] = 0x7F; }, "chd_open: bad CHD size"},
        {"parent", [](auto& b) { b[110] = 1; },
         "chd_open: CHD needs a parent file, which is not supported"},
        {"mapoff", [](auto& b) { b[40] = 0x40; }, "chd_open: CHD map: truncated"},
        {"mapbytes", [=](auto& b) { b[map_offset] = 0x40; }, "chd_open: CHD map: truncated"},
        {"mapcut", [](auto& b) { b.resize(b.size() - 3); }, "chd_open: CHD map: truncated"},
        {"mapcrc", [=](auto& b) { b[map_offset + 10] ^= 1; },
         "chd_open: CHD map: checksum mismatch"},
        {"maptree", [=](auto& b) { b[map_offset + 16] = 0x11; },
         "chd_open: CHD map: bad code table"},
        {"meta", [](auto& b) { b[50] = 0x7F; }, "chd_open: CHD metadata: damaged chain"},
        {"metalen", [](auto& b) { b[124 + 5] = 0x7F; }, "chd_open: CHD metadata: truncated"},
        {"metaloop", [](auto& b) { b[124 + 15] = 124; }, "chd_open: CHD metadata: damaged chain"},
    };
    for (const Case& c : cases) {
        std::vector<u8> bytes = good.bytes;
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(open_disc(tmp.write(std::string(c.name) + ".chd", bytes), error), nullptr)
            << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(Chd, HunksSmallerThanAFrameAreRefused) {
    TempDir tmp("gdrom_chd");
    ChdSpec image_spec;
    image_spec.frames.resize(8 * kCdFrameBytes);
    image_spec.metadata = kTwoTracks;
    std::vector<u8> bytes = test::write_chd(image_spec).bytes;
    std::memcpy(&bytes[56], "\0\0\x08\0\0\0\x08\0", 8);  // hunks and units of 2048 bytes
    std::string error;
    EXPECT_EQ(open_disc(tmp.write("small.chd", bytes), error), nullptr);
    EXPECT_EQ(error, "CHD hunk smaller than one CD frame");
}

TEST(Chd, BadMetadataIsRefused) {
    TempDir tmp("gdrom_chd");
    struct Case {
        std::vector<std::pair<u32, std::string>> metadata;
        std::string error;
    } cases[] = {
        {{}, "CHD has no CD track metadata"},
        {{{fourcc("GDDD"), "CYLS:1"}}, "CHD has no CD track metadata"},
        {{{kTagCdTrack, "TRACK:1 TYPE:MODE1 FRAMES:lots"}},
         "CHD track metadata has a bad number: FRAMES:lots"},
        {{{kTagCdTrack, "TRACK:-1 TYPE:MODE1 FRAMES:4"}},
         "CHD track metadata has a bad number: TRACK:-1"},
        {{{kTagCdTrack, "TRACK:1 FRAMES:99999999999"}},
         "CHD track metadata has a bad number: FRAMES:99999999999"},
    };
    for (const Case& c : cases) {
        ChdSpec image_spec;
        image_spec.frames.resize(8 * kCdFrameBytes);
        image_spec.metadata = c.metadata;
        std::string error;
        EXPECT_EQ(open_disc(tmp.write("m.chd", test::write_chd(image_spec).bytes), error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST(Chd, DamagedHunkFailsAndLeavesTheCacheSound) {
    TempDir tmp("gdrom_chd");
    std::mt19937 rng(3);
    ChdSpec image_spec;
    image_spec.hunk_frames = 4;
    image_spec.codecs = {kCodecCdZlib};
    image_spec.metadata = {{kTagCdTrack, "TRACK:1 TYPE:MODE1_RAW SUBTYPE:NONE FRAMES:16"}};
    image_spec.frames.resize(16 * kCdFrameBytes);
    for (u8& b : image_spec.frames) b = u8(rng() & 3);  // compresses, but not to nothing
    std::vector<u8> noise(4 * kCdFrameBytes);
    for (u8& b : noise) b = u8(rng());
    std::copy(noise.begin(), noise.end(), image_spec.frames.begin() + 4 * kCdFrameBytes);
    test::ChdImage image = test::write_chd(image_spec);
    ASSERT_EQ(image.hunk_types[1], kUncompressed);
    ASSERT_EQ(image.hunk_types[2], kCodec0);
    image.bytes[image.hunk_offsets[1] + 100] ^= 0x55;  // stored hunk: its checksum fails
    image.bytes[image.hunk_offsets[2] + 5] ^= 0x55;    // deflated hunk: damaged stream

    std::string error;
    auto disc = open_disc(tmp.write("d.chd", image.bytes), error);
    ASSERT_TRUE(disc) << error;
    u8 raw[kCdSectorBytes];
    for (u32 lba : {0u, 4u, 0u, 8u, 0u, 4u, 12u}) {
        const bool good = lba < 4 || lba >= 12;
        EXPECT_EQ(disc->read_raw(lba, raw), good) << lba;
        if (good) {
            EXPECT_EQ(std::memcmp(raw, &image_spec.frames[size_t(lba) * kCdFrameBytes], sizeof raw), 0)
                << lba;
        }
    }
    auto file = ChdFile::open(tmp.path("d.chd"), error);
    ASSERT_TRUE(file);
    std::vector<u8> hunk(file->hunk_bytes());
    EXPECT_FALSE(file->read_hunk(1, hunk.data(), error));
    EXPECT_EQ(error, "CHD hunk 1: checksum mismatch");
    EXPECT_FALSE(file->read_hunk(2, hunk.data(), error));
    EXPECT_EQ(error.rfind("CHD hunk 2: ", 0), 0u) << error;
    EXPECT_FALSE(file->read_hunk(4, hunk.data(), error));
    EXPECT_EQ(error, "CHD hunk 4 out of range");
}

// The parity bytes make every P and Q code word a Reed-Solomon code word: both syndromes vanish.
TEST(CdEcc, ParityBytesGiveZeroSyndromes) {
    std::vector<u8> s = test::mode1_sector(1234, 9);
    auto times2 = [](u8 x) { return u8((x << 1) ^ (x & 0x80 ? 0x1D : 0)); };
    auto check = [&](u32 majors, u32 minors, u32 major_mult, u32 minor_inc, u32 parity) {
        const u32 size = majors * minors;
        for (u32 major = 0; major < majors; ++major) {
            std::vector<u8> word;
            u32 index = (major >> 1) * major_mult + (major & 1);
            for (u32 minor = 0; minor < minors; ++minor) {
                word.push_back(s[12 + index]);
                index = (index + minor_inc) % size;
            }
            word.push_back(s[parity + major]);
            word.push_back(s[parity + majors + major]);
            u8 s0 = 0, s1 = 0;
            for (u8 b : word) {  // Horner: s1 = sum of b_i * alpha^(n-1-i)
                s0 ^= b;
                s1 = times2(s1) ^ b;
            }
            EXPECT_EQ(s0, 0) << major;
            EXPECT_EQ(s1, 0) << major;
        }
    };
    check(86, 24, 2, 86, 0x81C);
    check(52, 43, 86, 88, 0x8C8);
}

}  // namespace
}  // namespace orvex::gdrom
