#pragma once

// A scripted desktop for tests: events are queued by the test, keys and gamepads are set by
// hand, time moves only when the test advances it, and audio streams drain at their rate times
// their frequency ratio as the clock advances. No window system, no sound card.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_platform.h"

namespace orvex::platform {

class FakePlatform final : public Platform {
 public:
  struct Window {
    std::string title;
    int width = 0;
    int height = 0;
    uint64_t flags = 0;
  };
  struct Pad {
    GamepadId id = 0;
    std::string name;
    bool connected = true;
    std::array<bool, kButtonCount> buttons{};
    std::array<int16_t, kAxisCount> axes{};
  };
  struct Stream {
    int rate = 0;
    int channels = 0;
    bool paused = true;
    float ratio = 1.0f;
    double clock_scale = 1.0;    // the sound card's clock against ours (1.003 runs 0.3 % fast)
    double queued_frames = 0.0;  // input not yet played (fractional while draining)
    std::vector<int16_t> data;   // everything put, in order
    uint64_t played_frames = 0;
    int pauses = 0;
    int resumes = 0;
    std::vector<float> ratios;   // every ratio set, in order
  };

  FakePlatform();
  ~FakePlatform() override;

  // --- scripting ---
  void push_event(const Event& event) { events.push_back(event); }
  // Key down or up: sets the keyboard state and queues the event.
  void key(int scancode, int32_t keycode, bool down, uint16_t mod = 0, bool repeat = false);
  void text_input(const std::string& text);
  // Connects a pad (queues its added event) and returns its id.
  GamepadId add_pad(const std::string& name);
  void remove_pad(GamepadId id);
  void pad_button(GamepadId id, int button, bool down);
  void pad_axis(GamepadId id, int axis, int16_t value);
  // Moves the clock and drains every playing audio stream.
  void advance_ns(uint64_t ns);
  void advance_ms(uint64_t ms) { advance_ns(ms * 1000000); }
  Stream* stream(AudioStream* s) { return reinterpret_cast<Stream*>(s); }

  // --- state the test may read or set ---
  std::deque<Event> events;
  std::array<uint8_t, kNumScancodes> keys{};
  std::vector<std::unique_ptr<Pad>> pads;
  std::vector<std::unique_ptr<Window>> windows;
  std::vector<Stream*> streams;
  std::string clipboard;
  std::string pref_path = "/tmp/fake-pref/";
  uint64_t now_ns = 0;
  uint32_t init_flags = 0;
  uint32_t failing_init = 0;     // subsystems whose init fails
  bool fail_audio_open = false;
  bool fail_fullscreen = false;
  bool keyboard_missing = false;
  std::string error;

  // --- Platform ---
  bool init_subsystem(uint32_t flags) override;
  void quit_subsystem(uint32_t flags) override;
  const char* get_error() override { return error.c_str(); }
  void clear_error() override { error.clear(); }

  PlatformWindow* create_window(const char* title, int width, int height,
                                uint64_t flags) override;
  void destroy_window(PlatformWindow* window) override;
  uint64_t get_window_flags(PlatformWindow* window) override;
  bool get_window_size_in_pixels(PlatformWindow* window, int* width, int* height) override;
  bool set_window_size(PlatformWindow* window, int width, int height) override;
  bool set_window_fullscreen(PlatformWindow* window, bool on) override;
  bool sync_window(PlatformWindow* window) override;
  bool start_text_input(PlatformWindow* window) override;

  std::vector<const char*> vulkan_instance_extensions() override { return {}; }
  bool vulkan_create_surface(PlatformWindow*, VkInstance, VkSurfaceKHR*) override;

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
  std::string get_clipboard_text() override { return clipboard; }
  std::string get_pref_path(const char*, const char*) override { return pref_path; }
  uint64_t get_ticks() override { return now_ns / 1000000; }
  uint64_t get_ticks_ns() override { return now_ns; }
  void delay_ms(uint32_t ms) override { advance_ms(ms); }

  AudioStream* open_audio_device_stream(int rate, int channels) override;
  void destroy_audio_stream(AudioStream* stream) override;
  bool put_audio_stream_data(AudioStream* stream, const void* data, int bytes) override;
  int get_audio_stream_queued(AudioStream* stream) override;
  bool pause_audio_stream_device(AudioStream* stream) override;
  bool resume_audio_stream_device(AudioStream* stream) override;
  bool set_audio_stream_frequency_ratio(AudioStream* stream, float ratio) override;

 private:
  Pad* find_pad(GamepadId id);
  GamepadId next_pad_id_ = 1;
};

// Installs a FakePlatform as the current back end for its lifetime.
class FakePlatformScope {
 public:
  FakePlatformScope() { set_current(&fake); }
  ~FakePlatformScope() { set_current(nullptr); }
  FakePlatform fake;
};

}  // namespace orvex::platform
