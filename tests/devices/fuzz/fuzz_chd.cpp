// libFuzzer target: CHD disc images. Half the inputs are whole files; the other half are edits
// (offset, value pairs) to a valid image made at start-up with each codec, so the fuzzer reaches
// the map, the metadata and the hunk codecs. Opening must fail with a reason or give a disc whose
// sectors read or fail cleanly.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/chd_format.h"
#include "devices/gdrom_disc.h"
#include "tests/devices/chd_writer.h"

namespace {

using namespace orvex;
using namespace orvex::gdrom;

// The file each input is written to, removed at exit.
struct Scratch {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("orvex-chd-fuzz-" + std::to_string(::getpid()) + ".chd"))
                           .string();
    ~Scratch() { std::remove(path.c_str()); }
};

const std::string& scratch() {
    static const Scratch file;
    return file.path;
}

std::vector<std::vector<u8>> make_bases() {
    std::vector<u8> frames;
    for (u32 f = 0; f < 14; ++f) {
        std::vector<u8> s = test::mode1_sector(f, 3);
        frames.insert(frames.end(), s.begin(), s.end());
        frames.resize(frames.size() + chd::kCdSubcodeBytes, u8(f));
    }
    for (u32 f = 0; f < 10; ++f) {
        for (u32 i = 0; i < chd::kCdFrameBytes; ++i)
            frames.push_back(u8(int(100 * std::sin(0.02 * (f * 2448 + i)))));
    }
    const std::vector<std::pair<u32, std::string>> meta = {
        {chd::kTagGdTrack,
         "TRACK:1 TYPE:MODE1_RAW SUBTYPE:NONE FRAMES:14 PAD:0 PREGAP:0 PGTYPE:MODE1 PGSUB:RW "
         "POSTGAP:0"},
        {chd::kTagGdTrack,
         "TRACK:2 TYPE:AUDIO SUBTYPE:NONE FRAMES:8 PAD:0 PREGAP:0 PGTYPE:MODE1 PGSUB:RW POSTGAP:0"},
    };
    const std::vector<std::vector<u32>> codecs = {
        {},
        {chd::kCodecCdLzma, chd::kCodecCdZlib, chd::kCodecCdFlac},
        {chd::kCodecCdZstd},
        {chd::kCodecZlib, chd::kCodecLzma, chd::kCodecZstd},
    };
    std::vector<std::vector<u8>> bases;
    for (const auto& c : codecs) {
        test::ChdSpec image_spec;
        image_spec.frames = frames;
        image_spec.hunk_frames = 4;
        image_spec.codecs = c;
        image_spec.metadata = meta;
        bases.push_back(test::write_chd(image_spec).bytes);
    }
    return bases;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::vector<u8>> bases = make_bases();
    std::vector<u8> file;
    if (size > 0 && (data[0] & 1)) {
        file = bases[(data[0] >> 1) % bases.size()];
        for (size_t i = 1; i + 3 <= size; i += 3) {
            const size_t at = (size_t(data[i]) << 8 | data[i + 1]) % (file.size() + 1);
            if (at == file.size()) {
                file.resize(at / 2 + data[i + 2]);  // cut short or pad
            } else {
                file[at] = data[i + 2];
            }
        }
    } else if (size > 0) {
        file.assign(data + 1, data + size);
    }
    test::write_file(scratch(), file);

    std::string error;
    std::unique_ptr<Disc> disc = open_disc(scratch(), error);
    if (!disc) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    u8 user[2048];
    u8 raw[2352];
    u32 toc[kTocWords];
    disc->toc(0, toc);
    disc->toc(1, toc);
    size_t tracks = 0;
    for (const Track& t : disc->tracks) {
        if (++tracks > 8) break;
        for (u32 k = 0; k < 6 && k < t.sectors; ++k) {
            const u32 lba = t.lba + (k < 3 ? k : t.sectors - 1 - (k - 3));
            disc->read_user(lba, user);
            disc->read_raw(lba, raw);
        }
    }
    return 0;
}
