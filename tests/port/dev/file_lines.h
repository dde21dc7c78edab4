#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/port/temp_folder.h"

// The lines of a trace file, after flushing every open stream so that buffered lines count.
inline std::vector<std::string> file_lines(const std::filesystem::path& path) {
    std::fflush(nullptr);
    std::istringstream in(TempFolder::read(path));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}
