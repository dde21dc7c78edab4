#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/memory.h"

namespace orvex::gdrom {

inline constexpr u32 kUserBytes = 2048;
inline constexpr u32 kHighDensityLba = 45000;  // first sector of a GD-ROM's high-density area
inline constexpr u32 kFadOffset = 150;         // frame address = sector address + 150
inline constexpr u32 kTocWords = 102;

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
    // The drive's table of contents of a session (0: the low-density area, 1: the high-density
    // area of a GD-ROM) as 102 words: one per track, then first track, last track, lead-out.
    void toc(u32 session, u32* out) const;
};

// Opens a GDI or CHD disc image by its extension; null with the reason in `error` on failure.
std::unique_ptr<Disc> open_disc(const std::string& path, std::string& error);

}  // namespace orvex::gdrom
