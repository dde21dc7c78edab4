#pragma once

#include <string>
#include <vector>

#include "runtime/memory.h"

namespace orvex::gdrom {

inline constexpr u32 kUserBytes = 2048;
inline constexpr u32 kHighDensityLba = 45000;  // first sector of a GD-ROM's high-density area

struct Track {
    u32 number = 0;       // as the image gives it
    u32 lba = 0;          // first sector
    u32 sectors = 0;
    u32 sector_size = 0;  // bytes per stored sector: 2048, 2336 or 2352
    bool data = false;    // data track, else audio
};

// A disc image as the BIOS and the drive see it: the track list and the sectors' user data. The
// image formats derive from it and read whole stored sectors.
class Disc {
public:
    static constexpr u32 kGdrom = 0x80;
    static constexpr u32 kCdrom = 0x20;
    static constexpr u32 kUnfinished = 0x10;

    std::vector<Track> tracks;  // sorted by number once the list is finished
    u32 type = kUnfinished;
    std::string path;

    virtual ~Disc() = default;
    // Reads one whole stored sector (the sector size of the track that holds lba).
    virtual bool read_raw(u32 lba, u8* out) = 0;

    const Track* track_for(u32 lba) const;
    // The boot track: the first data track in the high-density area, else the first data track.
    const Track* hd_track() const;
    u32 leadout_lba() const;
    // Sorts the tracks by number and sets the disc type.
    void finish_tracks();
    // The 2048 bytes of user data of a sector.
    bool read_user(u32 lba, u8* out);
};

}  // namespace orvex::gdrom
