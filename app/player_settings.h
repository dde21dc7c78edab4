#pragma once

#include <string>
#include <string_view>

#include "app/system_settings.h"
#include "port/cheats/cheats.h"

// The match server named by the settings, kept for the whole process.
extern std::string g_net_server;

// Resets `settings` to its defaults and applies every key=value line of `text` to it.
void apply_settings_text(std::string_view text, orvex::render::SystemSettings& settings);

// Reads the player settings from `path`: the [jugador] section of a ".toml" profile, otherwise
// the key=value file itself. Never fails: what cannot be read keeps its default.
void read_player_settings(const std::string& path, orvex::render::SystemSettings& settings);

// The cheat choices of the settings as the cheat service takes them.
tavun::CheatOptions cheat_options_from(const orvex::render::SystemSettings& settings);
