#include "platform/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_vulkan.h>
#include <X11/Xlib.h>

#include "platform/sdl_audio_stream.h"

namespace orvex::platform {

namespace {

Platform* g_platform = nullptr;

SDL_Window* sdl(PlatformWindow* window) { return reinterpret_cast<SDL_Window*>(window); }
SDL_GameController* sdl(PlatformGamepad* pad) {
  return reinterpret_cast<SDL_GameController*>(pad);
}
SdlAudioStream* sdl(AudioStream* stream) { return reinterpret_cast<SdlAudioStream*>(stream); }

uint32_t sdl_init_flags(uint32_t flags) {
  uint32_t out = 0;
  if (flags & kInitAudio) out |= SDL_INIT_AUDIO;
  if (flags & kInitVideo) out |= SDL_INIT_VIDEO;
  if (flags & kInitGamepad) out |= SDL_INIT_GAMECONTROLLER;
  return out;
}

// The size the window system really gave the window. The library's own figure is what it asked
// for, which a fullscreen switch reports before (or without) the window system applying it.
void real_window_size(SDL_Window* w, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
    ::Window root;
    int x = 0, y = 0;
    unsigned cw = 0, ch = 0, border = 0, depth = 0;
    if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &cw, &ch, &border,
                     &depth)) {
      width = static_cast<int>(cw);
      height = static_cast<int>(ch);
      return;
    }
  }
  SDL_GetWindowSize(w, &width, &height);
}

int device_index_of(GamepadId id) {
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (static_cast<GamepadId>(SDL_JoystickGetDeviceInstanceID(i)) == id) return i;
  }
  return -1;
}

}  // namespace

Platform& current() {
  static SdlPlatform sdl_platform;
  return g_platform != nullptr ? *g_platform : sdl_platform;
}

void set_current(Platform* platform) { g_platform = platform; }

SdlPlatform::SdlPlatform() {
  counter_start_ = SDL_GetPerformanceCounter();
  counter_freq_ = SDL_GetPerformanceFrequency();
  if (counter_freq_ == 0) counter_freq_ = 1;
}

bool SdlPlatform::init_subsystem(uint32_t flags) {
  if (flags & kInitGamepad) {
    // Buttons are named by their position, not by the label printed on them.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  }
  return SDL_InitSubSystem(sdl_init_flags(flags)) == 0;
}

void SdlPlatform::quit_subsystem(uint32_t flags) { SDL_QuitSubSystem(sdl_init_flags(flags)); }

const char* SdlPlatform::get_error() { return SDL_GetError(); }

void SdlPlatform::clear_error() { SDL_ClearError(); }

PlatformWindow* SdlPlatform::create_window(const char* title, int width, int height,
                                           uint64_t flags) {
  uint32_t sdl_flags = 0;
  if (flags & kWindowVulkan) sdl_flags |= SDL_WINDOW_VULKAN;
  if (flags & kWindowResizable) sdl_flags |= SDL_WINDOW_RESIZABLE;
  if (flags & kWindowFullscreen) sdl_flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        width, height, sdl_flags);
  if (window == nullptr) return nullptr;
  fullscreen_seen_[SDL_GetWindowID(window)] = (flags & kWindowFullscreen) != 0;
  return reinterpret_cast<PlatformWindow*>(window);
}

void SdlPlatform::destroy_window(PlatformWindow* window) {
  if (window == nullptr) return;
  fullscreen_seen_.erase(SDL_GetWindowID(sdl(window)));
  SDL_DestroyWindow(sdl(window));
}

uint64_t SdlPlatform::get_window_flags(PlatformWindow* window) {
  const uint32_t f = SDL_GetWindowFlags(sdl(window));
  uint64_t out = 0;
  if (f & SDL_WINDOW_FULLSCREEN) out |= kWindowFullscreen;
  if (f & SDL_WINDOW_RESIZABLE) out |= kWindowResizable;
  if (f & SDL_WINDOW_MINIMIZED) out |= kWindowMinimized;
  if (f & SDL_WINDOW_VULKAN) out |= kWindowVulkan;
  return out;
}

bool SdlPlatform::get_window_size_in_pixels(PlatformWindow* window, int* width, int* height) {
  if (window == nullptr) return false;
  SDL_Vulkan_GetDrawableSize(sdl(window), width, height);
  return true;
}

bool SdlPlatform::set_window_size(PlatformWindow* window, int width, int height) {
  if (window == nullptr) return false;
  SDL_SetWindowSize(sdl(window), width, height);
  return true;
}

bool SdlPlatform::set_window_fullscreen(PlatformWindow* window, bool on) {
  if (window == nullptr) return false;
  return SDL_SetWindowFullscreen(sdl(window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool SdlPlatform::sync_window(PlatformWindow* window) {
  // Pump the window system's events (they stay queued for the next poll) until the window's
  // real size is the one asked for (the display's in fullscreen) and has not changed for three
  // looks in a row.
  SDL_Window* w = sdl(window);
  if (w == nullptr) return false;
  const bool fullscreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_Rect bounds{};
  const bool have_bounds = SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &bounds) == 0;
  const uint64_t deadline = get_ticks() + 1000;
  int last_w = -1, last_h = -1, stable = 0;
  while (get_ticks() < deadline) {
    SDL_PumpEvents();
    int want_w = 0, want_h = 0, cur_w = 0, cur_h = 0;
    SDL_GetWindowSize(w, &want_w, &want_h);
    if (fullscreen && have_bounds) {
      want_w = bounds.w;
      want_h = bounds.h;
    }
    real_window_size(w, cur_w, cur_h);
    stable = (cur_w == last_w && cur_h == last_h) ? stable + 1 : 0;
    last_w = cur_w;
    last_h = cur_h;
    if (cur_w == want_w && cur_h == want_h && stable >= 3) return true;
    SDL_Delay(5);
  }
  SDL_SetError("the window system did not settle within 1000 ms");
  return false;
}

bool SdlPlatform::start_text_input(PlatformWindow*) {
  SDL_StartTextInput();
  return true;
}

std::vector<const char*> SdlPlatform::vulkan_instance_extensions() {
  unsigned count = 0;
  if (!SDL_Vulkan_GetInstanceExtensions(nullptr, &count, nullptr)) return {};
  std::vector<const char*> names(count);
  if (!SDL_Vulkan_GetInstanceExtensions(nullptr, &count, names.data())) return {};
  names.resize(count);
  return names;
}

bool SdlPlatform::vulkan_create_surface(PlatformWindow* window, VkInstance instance,
                                        VkSurfaceKHR* surface) {
  return SDL_Vulkan_CreateSurface(sdl(window), instance, surface) == SDL_TRUE;
}

// Derives fullscreen enter and leave events from the windows' state: true with the event filled
// when a window's fullscreen flag differs from what was last reported.
bool SdlPlatform::fullscreen_change(Event& event) {
  for (auto it = fullscreen_seen_.begin(); it != fullscreen_seen_.end(); ++it) {
    SDL_Window* w = SDL_GetWindowFromID(it->first);
    if (w == nullptr) continue;
    const bool now = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    if (now != it->second) {
      it->second = now;
      event = Event{};
      event.type = now ? EventType::window_enter_fullscreen : EventType::window_leave_fullscreen;
      return true;
    }
  }
  return false;
}

bool SdlPlatform::poll_event(Event& event) {
  if (fullscreen_change(event)) return true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    event = Event{};
    switch (e.type) {
      case SDL_QUIT:
        event.type = EventType::quit;
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: event.type = EventType::window_close_requested; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = EventType::window_focus_gained; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: event.type = EventType::window_focus_lost; break;
          case SDL_WINDOWEVENT_MINIMIZED: event.type = EventType::window_minimized; break;
          case SDL_WINDOWEVENT_RESTORED: event.type = EventType::window_restored; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            event.type = EventType::window_resized;
            event.width = e.window.data1;
            event.height = e.window.data2;
            break;
          default: continue;
        }
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        event.type = e.type == SDL_KEYDOWN ? EventType::key_down : EventType::key_up;
        event.scancode = e.key.keysym.scancode;
        event.key = e.key.keysym.sym;
        event.mod = e.key.keysym.mod;
        event.repeat = e.key.repeat != 0;
        return true;
      case SDL_TEXTINPUT:
        event.type = EventType::text_input;
        event.text = e.text.text;
        return true;
      case SDL_CONTROLLERDEVICEADDED: {
        // The library reports a device index here; callers work with ids.
        const int index = e.cdevice.which;
        event.type = EventType::gamepad_added;
        event.which = static_cast<GamepadId>(SDL_JoystickGetDeviceInstanceID(index));
        const char* name = SDL_GameControllerNameForIndex(index);
        pad_names_[event.which] = name != nullptr ? name : "";
        return true;
      }
      case SDL_CONTROLLERDEVICEREMOVED:
        event.type = EventType::gamepad_removed;
        event.which = static_cast<GamepadId>(e.cdevice.which);
        return true;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        event.type = e.type == SDL_CONTROLLERBUTTONDOWN ? EventType::gamepad_button_down
                                                        : EventType::gamepad_button_up;
        event.which = static_cast<GamepadId>(e.cbutton.which);
        event.button = e.cbutton.button;
        return true;
      case SDL_CONTROLLERAXISMOTION:
        event.type = EventType::gamepad_axis_motion;
        event.which = static_cast<GamepadId>(e.caxis.which);
        event.axis = e.caxis.axis;
        event.value = e.caxis.value;
        return true;
      default:
        continue;
    }
  }
  return fullscreen_change(event);
}

const uint8_t* SdlPlatform::keyboard_state() {
  int count = 0;
  const uint8_t* state = SDL_GetKeyboardState(&count);
  return count >= kNumScancodes ? state : nullptr;
}

std::vector<GamepadId> SdlPlatform::get_gamepads() {
  std::vector<GamepadId> ids;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    const GamepadId id = static_cast<GamepadId>(SDL_JoystickGetDeviceInstanceID(i));
    const char* name = SDL_GameControllerNameForIndex(i);
    pad_names_[id] = name != nullptr ? name : "";
    ids.push_back(id);
  }
  return ids;
}

PlatformGamepad* SdlPlatform::open_gamepad(GamepadId id) {
  const int index = device_index_of(id);
  if (index < 0) {
    SDL_SetError("no gamepad with id %u", id);
    return nullptr;
  }
  return reinterpret_cast<PlatformGamepad*>(SDL_GameControllerOpen(index));
}

void SdlPlatform::close_gamepad(PlatformGamepad* pad) {
  if (pad != nullptr) SDL_GameControllerClose(sdl(pad));
}

GamepadId SdlPlatform::gamepad_id(PlatformGamepad* pad) {
  return static_cast<GamepadId>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(sdl(pad))));
}

std::string SdlPlatform::gamepad_name(PlatformGamepad* pad) {
  const char* name = SDL_GameControllerName(sdl(pad));
  return name != nullptr ? name : "";
}

std::string SdlPlatform::gamepad_name_for_id(GamepadId id) {
  const int index = device_index_of(id);
  if (index >= 0) {
    const char* name = SDL_GameControllerNameForIndex(index);
    if (name != nullptr) return name;
  }
  auto it = pad_names_.find(id);  // a removed pad keeps the name it had
  return it != pad_names_.end() ? it->second : std::string();
}

bool SdlPlatform::gamepad_button(PlatformGamepad* pad, int button) {
  return SDL_GameControllerGetButton(sdl(pad), static_cast<SDL_GameControllerButton>(button)) !=
         0;
}

int16_t SdlPlatform::gamepad_axis(PlatformGamepad* pad, int axis) {
  return SDL_GameControllerGetAxis(sdl(pad), static_cast<SDL_GameControllerAxis>(axis));
}

bool SdlPlatform::set_clipboard_text(const std::string& text) {
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string SdlPlatform::get_clipboard_text() {
  char* text = SDL_GetClipboardText();
  std::string out = text != nullptr ? text : "";
  SDL_free(text);
  return out;
}

std::string SdlPlatform::get_pref_path(const char* org, const char* app) {
  char* path = SDL_GetPrefPath(org, app);
  std::string out = path != nullptr ? path : "";
  SDL_free(path);
  return out;
}

uint64_t SdlPlatform::get_ticks() { return get_ticks_ns() / 1000000; }

uint64_t SdlPlatform::get_ticks_ns() {
  const uint64_t elapsed = SDL_GetPerformanceCounter() - counter_start_;
  return static_cast<uint64_t>(static_cast<unsigned __int128>(elapsed) * 1000000000u /
                               counter_freq_);
}

void SdlPlatform::delay_ms(uint32_t ms) { SDL_Delay(ms); }

AudioStream* SdlPlatform::open_audio_device_stream(int rate, int channels) {
  if (channels != 2) {
    SDL_SetError("only stereo streams are supported");
    return nullptr;
  }
  auto* stream = new SdlAudioStream();
  std::string error;
  if (!stream->open(rate, error)) {
    delete stream;
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  return reinterpret_cast<AudioStream*>(stream);
}

void SdlPlatform::destroy_audio_stream(AudioStream* stream) { delete sdl(stream); }

bool SdlPlatform::put_audio_stream_data(AudioStream* stream, const void* data, int bytes) {
  return stream != nullptr && sdl(stream)->put(data, bytes);
}

int SdlPlatform::get_audio_stream_queued(AudioStream* stream) {
  return stream != nullptr ? sdl(stream)->queued_bytes() : -1;
}

bool SdlPlatform::pause_audio_stream_device(AudioStream* stream) {
  return stream != nullptr && sdl(stream)->pause();
}

bool SdlPlatform::resume_audio_stream_device(AudioStream* stream) {
  return stream != nullptr && sdl(stream)->resume();
}

bool SdlPlatform::set_audio_stream_frequency_ratio(AudioStream* stream, float ratio) {
  return stream != nullptr && sdl(stream)->set_ratio(ratio);
}

}  // namespace orvex::platform
