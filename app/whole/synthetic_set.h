#pragma once

// A stand-in for the game's prepared ROM set, for headless runs of the whole translated program
// where no real set exists.

#include <filesystem>
#include <string>

namespace tavun::whole {

// Writes under `root`: config/extracted/tavun_payload.bin (the program image), the eight chip
// files in data/ at their exact sizes, an empty saves/ folder (so the BIOS flash starts erased)
// and config/synthetic.toml, the title configuration naming the image. On false `error` says why.
bool write_synthetic_set(const std::filesystem::path& root, std::string& error);

}  // namespace tavun::whole
