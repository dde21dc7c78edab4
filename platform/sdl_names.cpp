#include <SDL.h>

#include "platform/sdl_platform.h"

// Key and gamepad input names come from the library's own tables, which need no initialisation.

namespace orvex::platform {

std::string scancode_name(int scancode) {
  if (scancode <= 0 || scancode >= kNumScancodes) return {};
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  return name != nullptr ? name : "";
}

int scancode_from_name(const std::string& name) {
  if (name.empty()) return 0;
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  SDL_ClearError();
  return code;
}

std::string gamepad_string_for_button(int button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name != nullptr ? name : "";
}

std::string gamepad_string_for_axis(int axis) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
  return name != nullptr ? name : "";
}

int gamepad_button_from_string(const std::string& name) {
  if (name.empty()) return -1;
  return SDL_GameControllerGetButtonFromString(name.c_str());
}

int gamepad_axis_from_string(const std::string& name) {
  if (name.empty()) return -1;
  return SDL_GameControllerGetAxisFromString(name.c_str());
}

}  // namespace orvex::platform
