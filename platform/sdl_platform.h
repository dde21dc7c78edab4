#pragma once

// The desktop layer: windows, Vulkan surfaces, events, keyboard, gamepads, clipboard, preference
// path, tick counters and audio streams, as one interface with two back ends: the real one over
// the SDL library (sdl_backend.h) and a scripted one for tests (sdl_fake.h). Code that needs the
// desktop calls platform::current(); tests install the fake with set_current().
//
// Operations keep the shape the window and the audio sink expect: a fullscreen window is desktop
// fullscreen, gamepads are opened by id and their buttons named by position, an audio stream is
// opened on the default playback device and has a frequency ratio, and its queued byte count is
// the input not yet consumed by the device.

#include <cstdint>
#include <string>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "platform/sdl_types.h"

namespace orvex::platform {

class Platform {
 public:
  virtual ~Platform() = default;

  // Subsystems and errors.
  virtual bool init_subsystem(uint32_t flags) = 0;
  virtual void quit_subsystem(uint32_t flags) = 0;
  virtual const char* get_error() = 0;
  virtual void clear_error() = 0;

  // Windows.
  virtual PlatformWindow* create_window(const char* title, int width, int height,
                                        uint64_t flags) = 0;
  virtual void destroy_window(PlatformWindow* window) = 0;
  virtual uint64_t get_window_flags(PlatformWindow* window) = 0;
  virtual bool get_window_size_in_pixels(PlatformWindow* window, int* width, int* height) = 0;
  virtual bool set_window_size(PlatformWindow* window, int width, int height) = 0;
  virtual bool set_window_fullscreen(PlatformWindow* window, bool on) = 0;
  // Waits until the window system has applied pending changes. False on time-out.
  virtual bool sync_window(PlatformWindow* window) = 0;
  virtual bool start_text_input(PlatformWindow* window) = 0;

  // Vulkan.
  virtual std::vector<const char*> vulkan_instance_extensions() = 0;
  virtual bool vulkan_create_surface(PlatformWindow* window, VkInstance instance,
                                     VkSurfaceKHR* surface) = 0;

  // Events and keyboard. keyboard_state() has kNumScancodes entries, non-zero when down.
  virtual bool poll_event(Event& event) = 0;
  virtual const uint8_t* keyboard_state() = 0;

  // Gamepads.
  virtual std::vector<GamepadId> get_gamepads() = 0;
  virtual PlatformGamepad* open_gamepad(GamepadId id) = 0;
  virtual void close_gamepad(PlatformGamepad* pad) = 0;
  virtual GamepadId gamepad_id(PlatformGamepad* pad) = 0;
  virtual std::string gamepad_name(PlatformGamepad* pad) = 0;
  // Empty when the id is unknown.
  virtual std::string gamepad_name_for_id(GamepadId id) = 0;
  virtual bool gamepad_button(PlatformGamepad* pad, int button) = 0;
  virtual int16_t gamepad_axis(PlatformGamepad* pad, int axis) = 0;

  // Clipboard, preference folder, time.
  virtual bool set_clipboard_text(const std::string& text) = 0;
  virtual std::string get_clipboard_text() = 0;
  // The per-user folder with a trailing separator; empty when there is none.
  virtual std::string get_pref_path(const char* org, const char* app) = 0;
  virtual uint64_t get_ticks() = 0;     // ms
  virtual uint64_t get_ticks_ns() = 0;  // ns
  virtual void delay_ms(uint32_t ms) = 0;

  // Audio: a stream of signed 16-bit native-endian samples on the default playback device.
  // The device starts paused. Queued counts input bytes not yet consumed.
  virtual AudioStream* open_audio_device_stream(int rate, int channels) = 0;
  virtual void destroy_audio_stream(AudioStream* stream) = 0;
  virtual bool put_audio_stream_data(AudioStream* stream, const void* data, int bytes) = 0;
  virtual int get_audio_stream_queued(AudioStream* stream) = 0;
  virtual bool pause_audio_stream_device(AudioStream* stream) = 0;
  virtual bool resume_audio_stream_device(AudioStream* stream) = 0;
  virtual bool set_audio_stream_frequency_ratio(AudioStream* stream, float ratio) = 0;
};

// The back end in use: the SDL one unless a test installed another.
Platform& current();
// Installs a back end (null restores the SDL one). The caller keeps ownership.
void set_current(Platform* platform);

// Names of keys and gamepad inputs. They do not depend on the back end.
std::string scancode_name(int scancode);           // empty when the key has no name
int scancode_from_name(const std::string& name);   // 0 when unknown
std::string gamepad_string_for_button(int button); // empty when invalid
std::string gamepad_string_for_axis(int axis);
int gamepad_button_from_string(const std::string& name);  // -1 when unknown
int gamepad_axis_from_string(const std::string& name);    // -1 when unknown

}  // namespace orvex::platform
