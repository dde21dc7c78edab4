#pragma once

#include <filesystem>

namespace tavun::desktop {

// Defined with the launcher. The running program's file (resolved through /proc/self/exe);
// empty when it cannot be read.
// set_program_file replaces it for the whole process (tests and embedders); an empty path puts
// the real one back.
std::filesystem::path program_file();
void set_program_file(const std::filesystem::path& file);

// The portable kit's root for a program file: its folder, or that folder's parent when the
// folder is named bin (in any letter case), holds no "config/tavun.toml" and the parent does.
// Empty when the program file is empty.
std::filesystem::path kit_folder_of(const std::filesystem::path& program);

}  // namespace tavun::desktop
