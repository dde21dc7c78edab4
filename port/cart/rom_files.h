#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavun {

// A path as UTF-8, for messages and name comparisons.
std::string utf8(const std::filesystem::path& path);

// The regular file `name` in `folder`: the exact name first, else the first file of the folder
// listing whose name matches ignoring ASCII case; empty when none (or the folder cannot be listed).
std::filesystem::path find_in(const std::filesystem::path& folder, const std::string& name);

// Reads a whole file; true when the stream reported no error.
bool read_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// Creates or truncates the file and writes the bytes; true only when the write, the flush and the
// close all succeeded.
bool write_file(const std::filesystem::path& path, const std::uint8_t* bytes, std::size_t length);

// Writes under path + ".tmp" and renames it onto path, so a reader never sees a partial file.
// The temporary file is removed when anything fails.
bool write_file_atomic(const std::filesystem::path& path, const std::uint8_t* bytes,
                       std::size_t length);

// ASCII lower case; other bytes (UTF-8 included) stay as they are.
std::string ascii_lower(std::string text);

}  // namespace tavun
