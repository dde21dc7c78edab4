#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <utility>

#include "devices/chd_file.h"
#include "devices/gdrom_images.h"

namespace orvex::gdrom {

namespace {

using chd::kCdFrameBytes;

// A CHD image: every sector sits in a 2448-byte frame (sector data, then subcode), frames are
// packed into hunks, and the most recent hunk is kept decompressed.
class ChdDisc final : public Disc {
public:
    struct ChdTrack {
        Track track;
        u32 chd_frame = 0;  // frame that holds the track's first sector
    };

    std::unique_ptr<chd::ChdFile> file;
    u32 hunk_bytes = 0;
    u32 frames_per_hunk = 0;
    s32 cached_hunk = -1;
    std::vector<u8> hunk;
    std::vector<ChdTrack> chd_tracks;  // in track-number order
    std::string last_error;            // why the last hunk could not be read

    bool read_raw(u32 lba, u8* out) override {
        const ChdTrack* found = nullptr;
        for (const ChdTrack& t : chd_tracks) {
            if (lba >= t.track.lba && lba - t.track.lba < t.track.sectors) {
                found = &t;
                break;
            }
        }
        if (!found || !valid_sector_size(found->track.sector_size)) return false;
        const u64 frame = u64(lba - found->track.lba) + found->chd_frame;
        const u64 index = frame / frames_per_hunk;
        if (index >= file->hunk_count()) return false;
        if (s64(index) != cached_hunk) {
            // A failed read may leave the buffer half written, so nothing stays cached then.
            cached_hunk = -1;
            if (!file->read_hunk(u32(index), hunk.data(), last_error)) return false;
            cached_hunk = s32(index);
        }
        const u8* sector = hunk.data() + (frame % frames_per_hunk) * kCdFrameBytes;
        std::memcpy(out, sector, found->track.sector_size);
        if (!found->track.data) {
            // CD audio is stored big-endian; the drive hands out little-endian samples.
            for (u32 i = 0; i + 1 < found->track.sector_size; i += 2) std::swap(out[i], out[i + 1]);
        }
        return true;
    }
};

// One track's metadata text.
struct Meta {
    u32 track = 0;
    std::string type, subtype, pgtype;
    u32 frames = 0, pad = 0, pregap = 0, postgap = 0;
    bool gd = false;
};

bool parse_u32(const std::string& text, u32& out) {
    if (text.empty() || text.size() > 10) return false;
    u64 v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + u32(c - '0');
    }
    if (v > std::numeric_limits<u32>::max()) return false;
    out = u32(v);
    return true;
}

bool parse_meta(const std::string& text, bool gd, Meta& m, std::string& error) {
    m = Meta{};
    m.gd = gd;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        const size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        const std::string word = text.substr(start, at - start);
        const size_t colon = word.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = word.substr(0, colon), value = word.substr(colon + 1);
        u32* number = key == "TRACK"     ? &m.track
                      : key == "FRAMES"  ? &m.frames
                      : key == "PAD"     ? &m.pad
                      : key == "PREGAP"  ? &m.pregap
                      : key == "POSTGAP" ? &m.postgap
                                         : nullptr;
        if (number) {
            if (!parse_u32(value, *number)) {
                error = "CHD track metadata has a bad number: " + word;
                return false;
            }
        } else if (key == "TYPE") {
            m.type = value;
        } else if (key == "SUBTYPE") {
            m.subtype = value;
        } else if (key == "PGTYPE") {
            m.pgtype = value;
        }
    }
    return true;
}

u32 sector_size_of(const std::string& type) {
    if (type == "AUDIO") return 2352;
    if (type.find("RAW") != std::string::npos) return 2352;
    if (type.find("2352") != std::string::npos) return 2352;
    if (type.find("2336") != std::string::npos) return 2336;
    return 2048;
}

}  // namespace

std::unique_ptr<Disc> open_chd(const std::string& path, std::string& error) {
    auto disc = std::make_unique<ChdDisc>();
    disc->path = path;
    std::string reason;
    disc->file = chd::ChdFile::open(path, reason);
    if (!disc->file) {
        error = "chd_open: " + reason;
        return nullptr;
    }
    disc->hunk_bytes = disc->file->hunk_bytes();
    disc->frames_per_hunk = disc->hunk_bytes / kCdFrameBytes;
    if (disc->hunk_bytes < kCdFrameBytes) {
        error = "CHD hunk smaller than one CD frame";
        return nullptr;
    }
    disc->hunk.assign(disc->hunk_bytes, 0);

    std::vector<Meta> rows;
    const u32 tags[] = {chd::kTagCdTrack, chd::kTagCdTrack2, chd::kTagGdTrackOld,
                        chd::kTagGdTrack};
    std::vector<u8> payload;
    for (u32 tag : tags) {
        const bool gd = tag == chd::kTagGdTrackOld || tag == chd::kTagGdTrack;
        for (u32 index = 0; disc->file->metadata(tag, index, payload); ++index) {
            size_t length = std::min<size_t>(payload.size(), 511);
            length = std::find(payload.begin(), payload.begin() + length, 0) - payload.begin();
            Meta m;
            if (!parse_meta(std::string(payload.begin(), payload.begin() + length), gd, m, error))
                return nullptr;
            if (m.track != 0) rows.push_back(m);
        }
    }
    if (rows.empty()) {
        error = "CHD has no CD track metadata";
        return nullptr;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Meta& a, const Meta& b) { return a.track < b.track; });

    u64 lba = 0, chd_frame = 0;
    for (const Meta& m : rows) {
        const bool stored_pregap = !m.pgtype.empty() && m.pgtype[0] == 'V';
        if (!stored_pregap) lba += m.pregap;
        ChdDisc::ChdTrack t;
        t.track.number = m.track;
        t.track.lba = u32(lba);
        t.track.sectors = m.pad > m.frames ? 0 : m.frames - m.pad;
        t.track.sector_size = sector_size_of(m.type);
        t.track.data = m.type != "AUDIO";
        const u64 first_frame = chd_frame + (stored_pregap ? m.pregap : 0);
        constexpr u64 kMax = std::numeric_limits<u32>::max();
        if (lba > kMax || first_frame > kMax) {
            error = "CHD track layout out of range";
            return nullptr;
        }
        t.chd_frame = u32(first_frame);
        disc->chd_tracks.push_back(t);
        disc->tracks.push_back(t.track);
        chd_frame += (u64(m.frames) + 3) / 4 * 4;
        lba += u64(m.frames) + m.postgap;
    }
    disc->finish_tracks();
    return disc;
}

}  // namespace orvex::gdrom
