#pragma once

#include <string>
#include <string_view>

namespace orvex::platform {

// Replaces the contents of path in one step: data goes to temp_path (created exclusively, so
// nothing already there is written through), is flushed to disk, takes the permission bits of
// the file it replaces, and is renamed over path. On failure the temporary file is deleted and
// path is left as it was. False on any failure.
bool replace_file_contents(const std::string& path, const std::string& temp_path,
                           std::string_view data);

}  // namespace orvex::platform
