#pragma once

#include <memory>
#include <string>

#include "devices/gdrom_disc.h"

// The two disc image formats behind open_disc.
namespace orvex::gdrom {

// A text file listing one binary file per track, beside it in the same folder.
std::unique_ptr<Disc> open_gdi(const std::string& path, std::string& error);
// A CHD file whose metadata describes CD or GD-ROM tracks.
std::unique_ptr<Disc> open_chd(const std::string& path, std::string& error);

// True for the stored sector sizes a track may have.
inline bool valid_sector_size(u32 size) { return size == 2048 || size == 2336 || size == 2352; }

}  // namespace orvex::gdrom
