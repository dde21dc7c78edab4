#include "devices/gdrom_disc.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "devices/gdrom_images.h"

namespace orvex::gdrom {

const Track* Disc::track_for(u32 lba) const {
    for (const Track& t : tracks) {
        if (lba >= t.lba && lba - t.lba < t.sectors) return &t;
    }
    return nullptr;
}

const Track* Disc::hd_track() const {
    for (const Track& t : tracks) {
        if (t.data && t.lba >= kHighDensityLba) return &t;
    }
    for (const Track& t : tracks) {
        if (t.data) return &t;
    }
    return nullptr;
}

u32 Disc::leadout_lba() const {
    return tracks.empty() ? 0 : tracks.back().lba + tracks.back().sectors;
}

void Disc::finish_tracks() {
    std::sort(tracks.begin(), tracks.end(),
              [](const Track& a, const Track& b) { return a.number < b.number; });
    type = kCdrom;
    for (const Track& t : tracks) {
        if (t.lba >= kHighDensityLba) type = kGdrom;
    }
}

bool Disc::read_user(u32 lba, u8* out) {
    const Track* track = track_for(lba);
    if (!track) return false;
    u32 start;
    switch (track->sector_size) {
    case 2048: start = 0; break;
    case 2336: start = 8; break;
    case 2352: start = 16; break;
    default: return false;
    }
    u8 raw[2352];
    if (!read_raw(lba, raw)) return false;
    std::memcpy(out, raw + start, kUserBytes);
    return true;
}

}  // namespace orvex::gdrom

namespace orvex::gdrom {

void Disc::toc(u32 session, u32* out) const {
    std::fill(out, out + kTocWords, 0xFFFFFFFFu);
    const bool gdrom = type == kGdrom;
    if (tracks.empty() || (session == 1 && !gdrom)) return;
    const u32 count = u32(tracks.size());
    const u32 first = session == 1 ? 3 : 1;
    const u32 last = session == 1 || !gdrom ? count : 2;
    if (first > count || last > count) return;
    auto control = [&](u32 number) { return tracks[number - 1].data ? 0x41000000u : 0x01000000u; };
    for (u32 t = first; t <= last; ++t) {
        out[t - 1] = control(t) | ((tracks[t - 1].lba + kFadOffset) & 0xFFFFFF);
    }
    out[99] = control(first) | first << 16;
    out[100] = control(last) | last << 16;
    const u32 end = session == 0 && gdrom ? tracks[1].lba + tracks[1].sectors : leadout_lba();
    out[101] = 0x41000000u | ((end + kFadOffset) & 0xFFFFFF);
}

std::unique_ptr<Disc> open_disc(const std::string& path, std::string& error) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    std::string extension;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        extension = path.substr(dot);
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == ".gdi") return open_gdi(path, error);
    if (extension == ".chd") return open_chd(path, error);
    error = "unsupported disc image type: " + extension;
    return nullptr;
}

}  // namespace orvex::gdrom
