#pragma once

// The desktop layer over the SDL 2 library.

#include <map>
#include <string>

#include "platform/sdl_platform.h"

namespace orvex::platform {

class SdlPlatform final : public Platform {
 public:
  SdlPlatform();

  bool init_subsystem(uint32_t flags) override;
  void quit_subsystem(uint32_t flags) override;
  const char* get_error() override;
  void clear_error() override;

  PlatformWindow* create_window(const char* title, int width, int height,
                                uint64_t flags) override;
  void destroy_window(PlatformWindow* window) override;
  uint64_t get_window_flags(PlatformWindow* window) override;
  bool get_window_size_in_pixels(PlatformWindow* window, int* width, int* height) override;
  bool set_window_size(PlatformWindow* window, int width, int height) override;
  bool set_window_fullscreen(PlatformWindow* window, bool on) override;
  bool sync_window(PlatformWindow* window) override;
  bool start_text_input(PlatformWindow* window) override;

  std::vector<const char*> vulkan_instance_extensions() override;
  bool vulkan_create_surface(PlatformWindow* window, VkInstance instance,
                             VkSurfaceKHR* surface) override;

  bool poll_event(Event& event) override;
  const uint8_t* keyboard_state() override;

  std::vector<GamepadId> get_gamepads() override;
  PlatformGamepad* open_gamepad(GamepadId id) override;
  void close_gamepad(PlatformGamepad* pad) override;
  GamepadId gamepad_id(PlatformGamepad* pad) override;
  std::string gamepad_name(PlatformGamepad* pad) override;
  std::string gamepad_name_for_id(GamepadId id) override;
  bool gamepad_button(PlatformGamepad* pad, int button) override;
  int16_t gamepad_axis(PlatformGamepad* pad, int axis) override;

  bool set_clipboard_text(const std::string& text) override;
  std::string get_clipboard_text() override;
  std::string get_pref_path(const char* org, const char* app) override;
  uint64_t get_ticks() override;
  uint64_t get_ticks_ns() override;
  void delay_ms(uint32_t ms) override;

  AudioStream* open_audio_device_stream(int rate, int channels) override;
  void destroy_audio_stream(AudioStream* stream) override;
  bool put_audio_stream_data(AudioStream* stream, const void* data, int bytes) override;
  int get_audio_stream_queued(AudioStream* stream) override;
  bool pause_audio_stream_device(AudioStream* stream) override;
  bool resume_audio_stream_device(AudioStream* stream) override;
  bool set_audio_stream_frequency_ratio(AudioStream* stream, float ratio) override;

 private:
  bool fullscreen_change(Event& event);

  uint64_t counter_start_ = 0;
  uint64_t counter_freq_ = 1;
  std::map<uint32_t, bool> fullscreen_seen_;    // window id -> last reported fullscreen state
  std::map<GamepadId, std::string> pad_names_;  // names of pads seen, for removal messages
  std::string error_;
};

}  // namespace orvex::platform
