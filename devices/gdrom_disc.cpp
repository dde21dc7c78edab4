#include "devices/gdrom_disc.h"

#include <algorithm>
#include <cstring>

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
