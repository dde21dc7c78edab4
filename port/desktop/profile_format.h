#pragma once

#include <array>
#include <string_view>

namespace tavun::desktop {

// The profile "config/tavun.toml" exactly as the launcher writes it when it is missing.
extern const std::string_view kFactoryProfile;

// Which internal text a profile read or write is about.
enum class ProfilePart { settings = 0, bindings = 1 };

// A bindings-text section and the profile section that stores it.
struct PadSection {
    std::string_view text_section;
    std::string_view profile_section;
};

// In the order the bindings text lists them.
inline constexpr std::array<PadSection, 4> kPads{{
    {"keyboard", "teclado_p1"},
    {"gamepad", "mando_p1"},
    {"keyboard2", "teclado_p2"},
    {"gamepad2", "mando_p2"},
}};

inline constexpr std::string_view kSettingsSection = "jugador";
inline constexpr std::string_view kBindingsHeaderSection = "mandos";
inline constexpr std::string_view kDesktopSection = "escritorio";

}  // namespace tavun::desktop
