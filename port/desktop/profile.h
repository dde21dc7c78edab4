#pragma once

#include <filesystem>
#include <string>

#include "port/desktop/profile_format.h"

namespace tavun::desktop {

// The desktop options of the profile's [escritorio] section.
struct DisplayOptions {
    bool show_console = false;
    bool fullscreen = false;
    bool show_overlay = true;
    std::filesystem::path overlay_file;  // empty: no overlay
};

// Reads [escritorio]; a missing, unreadable or invalid profile gives the defaults.
DisplayOptions read_display(const std::filesystem::path& profile);

// The settings text ([jugador]) or the bindings text ([mandos] and the pad sections) held by
// the profile; the empty string when the profile cannot be read or parsed.
std::string profile_text(const std::filesystem::path& profile, ProfilePart part);

// Writes the values of an internal text into the profile, in place. True when the profile now
// holds them (also when nothing had to change); false when nothing was written.
bool store_profile(const std::filesystem::path& profile, ProfilePart part, const std::string& text);

// Stores pantalla_completa in [escritorio]; same result rule as store_profile.
bool store_fullscreen(const std::filesystem::path& profile, bool fullscreen);

}  // namespace tavun::desktop
