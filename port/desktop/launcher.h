#pragma once

#include <string>
#include <vector>

namespace tavun::desktop {

// The portable-kit launcher, run once per process before the first run of the game. A launch
// without "--config", "--help" or "-h" is a portable one: the kit's folder becomes the current
// directory, the profile is created from its factory text when missing, the ROM set is prepared
// on first use, environment defaults are filled in and the run's options appended. Every launch
// gets its standard streams set up (a parent's redirection, the terminal when a console is asked
// for, else logs/startup.log in a portable launch) and loses "--console" and "--no-console".
// False ends the process (exit status 2).
bool prepare_windows_launch(std::vector<std::string>& args);

// Appends the option and its value unless the option is among args[1..].
void ensure_option(std::vector<std::string>& args, const char* option, const char* value);

// Removes "--flash-persist", and "--flash" or "--dump-flash" with the element after them.
void drop_flash_options(std::vector<std::string>& args);

}  // namespace tavun::desktop
