#include "platform/sdl_fake.h"

#include <algorithm>

namespace orvex::platform {

FakePlatform::FakePlatform() = default;

FakePlatform::~FakePlatform() {
  for (Stream* s : streams) delete s;
}

void FakePlatform::key(int scancode, int32_t keycode, bool down, uint16_t mod, bool repeat) {
  if (scancode > 0 && scancode < kNumScancodes) keys[scancode] = down ? 1 : 0;
  Event e;
  e.type = down ? EventType::key_down : EventType::key_up;
  e.scancode = scancode;
  e.key = keycode;
  e.mod = mod;
  e.repeat = repeat;
  events.push_back(e);
}

void FakePlatform::text_input(const std::string& text) {
  Event e;
  e.type = EventType::text_input;
  e.text = text;
  events.push_back(e);
}

GamepadId FakePlatform::add_pad(const std::string& name) {
  auto pad = std::make_unique<Pad>();
  pad->id = next_pad_id_++;
  pad->name = name;
  Event e;
  e.type = EventType::gamepad_added;
  e.which = pad->id;
  pads.push_back(std::move(pad));
  events.push_back(e);
  return e.which;
}

void FakePlatform::remove_pad(GamepadId id) {
  Pad* pad = find_pad(id);
  if (pad == nullptr || !pad->connected) return;
  pad->connected = false;
  Event e;
  e.type = EventType::gamepad_removed;
  e.which = id;
  events.push_back(e);
}

void FakePlatform::pad_button(GamepadId id, int button, bool down) {
  Pad* pad = find_pad(id);
  if (pad == nullptr || button < 0 || button >= kButtonCount) return;
  pad->buttons[button] = down;
  Event e;
  e.type = down ? EventType::gamepad_button_down : EventType::gamepad_button_up;
  e.which = id;
  e.button = button;
  events.push_back(e);
}

void FakePlatform::pad_axis(GamepadId id, int axis, int16_t value) {
  Pad* pad = find_pad(id);
  if (pad == nullptr || axis < 0 || axis >= kAxisCount) return;
  pad->axes[axis] = value;
  Event e;
  e.type = EventType::gamepad_axis_motion;
  e.which = id;
  e.axis = axis;
  e.value = value;
  events.push_back(e);
}

void FakePlatform::advance_ns(uint64_t ns) {
  now_ns += ns;
  for (Stream* s : streams) {
    if (s->paused) continue;
    const double want = s->rate * s->clock_scale * static_cast<double>(s->ratio) *
                        static_cast<double>(ns) / 1e9;
    const double played = std::min(want, s->queued_frames);
    s->queued_frames -= played;
    s->played_frames += static_cast<uint64_t>(played);
  }
}

FakePlatform::Pad* FakePlatform::find_pad(GamepadId id) {
  for (auto& p : pads) {
    if (p->id == id) return p.get();
  }
  return nullptr;
}

bool FakePlatform::init_subsystem(uint32_t flags) {
  if (flags & failing_init) {
    error = "fake subsystem refused";
    return false;
  }
  init_flags |= flags;
  return true;
}

void FakePlatform::quit_subsystem(uint32_t flags) { init_flags &= ~flags; }

PlatformWindow* FakePlatform::create_window(const char* title, int width, int height,
                                            uint64_t flags) {
  if (!(init_flags & kInitVideo)) {
    error = "video subsystem not initialised";
    return nullptr;
  }
  auto w = std::make_unique<Window>();
  w->title = title;
  w->width = width;
  w->height = height;
  w->flags = flags;
  windows.push_back(std::move(w));
  return reinterpret_cast<PlatformWindow*>(windows.back().get());
}

void FakePlatform::destroy_window(PlatformWindow* window) {
  auto* w = reinterpret_cast<Window*>(window);
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [w](const std::unique_ptr<Window>& p) { return p.get() == w; }),
                windows.end());
}

uint64_t FakePlatform::get_window_flags(PlatformWindow* window) {
  return window != nullptr ? reinterpret_cast<Window*>(window)->flags : 0;
}

bool FakePlatform::get_window_size_in_pixels(PlatformWindow* window, int* width, int* height) {
  if (window == nullptr) return false;
  *width = reinterpret_cast<Window*>(window)->width;
  *height = reinterpret_cast<Window*>(window)->height;
  return true;
}

bool FakePlatform::set_window_size(PlatformWindow* window, int width, int height) {
  if (window == nullptr) return false;
  reinterpret_cast<Window*>(window)->width = width;
  reinterpret_cast<Window*>(window)->height = height;
  return true;
}

bool FakePlatform::set_window_fullscreen(PlatformWindow* window, bool on) {
  if (window == nullptr || fail_fullscreen) {
    error = "fake fullscreen refused";
    return false;
  }
  auto* w = reinterpret_cast<Window*>(window);
  const bool was = (w->flags & kWindowFullscreen) != 0;
  w->flags = on ? (w->flags | kWindowFullscreen) : (w->flags & ~kWindowFullscreen);
  if (was != on) {
    Event e;
    e.type = on ? EventType::window_enter_fullscreen : EventType::window_leave_fullscreen;
    events.push_back(e);
  }
  return true;
}

bool FakePlatform::sync_window(PlatformWindow* window) { return window != nullptr; }

bool FakePlatform::start_text_input(PlatformWindow*) { return true; }

bool FakePlatform::vulkan_create_surface(PlatformWindow*, VkInstance, VkSurfaceKHR*) {
  error = "the fake desktop has no Vulkan surfaces";
  return false;
}

bool FakePlatform::poll_event(Event& event) {
  if (events.empty()) return false;
  event = events.front();
  events.pop_front();
  return true;
}

const uint8_t* FakePlatform::keyboard_state() {
  return keyboard_missing ? nullptr : keys.data();
}

std::vector<GamepadId> FakePlatform::get_gamepads() {
  std::vector<GamepadId> ids;
  for (auto& p : pads) {
    if (p->connected) ids.push_back(p->id);
  }
  return ids;
}

PlatformGamepad* FakePlatform::open_gamepad(GamepadId id) {
  Pad* pad = find_pad(id);
  if (pad == nullptr || !pad->connected) {
    error = "no such gamepad";
    return nullptr;
  }
  return reinterpret_cast<PlatformGamepad*>(pad);
}

void FakePlatform::close_gamepad(PlatformGamepad*) {}

GamepadId FakePlatform::gamepad_id(PlatformGamepad* pad) {
  return reinterpret_cast<Pad*>(pad)->id;
}

std::string FakePlatform::gamepad_name(PlatformGamepad* pad) {
  return reinterpret_cast<Pad*>(pad)->name;
}

std::string FakePlatform::gamepad_name_for_id(GamepadId id) {
  Pad* pad = find_pad(id);
  return pad != nullptr ? pad->name : std::string();
}

bool FakePlatform::gamepad_button(PlatformGamepad* pad, int button) {
  auto* p = reinterpret_cast<Pad*>(pad);
  return p->connected && button >= 0 && button < kButtonCount && p->buttons[button];
}

int16_t FakePlatform::gamepad_axis(PlatformGamepad* pad, int axis) {
  auto* p = reinterpret_cast<Pad*>(pad);
  return (p->connected && axis >= 0 && axis < kAxisCount) ? p->axes[axis] : 0;
}

bool FakePlatform::set_clipboard_text(const std::string& text) {
  clipboard = text;
  return true;
}

AudioStream* FakePlatform::open_audio_device_stream(int rate, int channels) {
  if (fail_audio_open || !(init_flags & kInitAudio)) {
    error = "fake audio device refused";
    return nullptr;
  }
  auto* s = new Stream();
  s->rate = rate;
  s->channels = channels;
  streams.push_back(s);
  return reinterpret_cast<AudioStream*>(s);
}

void FakePlatform::destroy_audio_stream(AudioStream* stream) {
  auto* s = reinterpret_cast<Stream*>(stream);
  streams.erase(std::remove(streams.begin(), streams.end(), s), streams.end());
  delete s;
}

bool FakePlatform::put_audio_stream_data(AudioStream* stream, const void* data, int bytes) {
  auto* s = reinterpret_cast<Stream*>(stream);
  if (s == nullptr || bytes < 0) return false;
  const auto* samples = static_cast<const int16_t*>(data);
  const int frame_bytes = 2 * s->channels;
  const int frames = bytes / frame_bytes;
  s->data.insert(s->data.end(), samples, samples + frames * s->channels);
  s->queued_frames += frames;
  return true;
}

int FakePlatform::get_audio_stream_queued(AudioStream* stream) {
  auto* s = reinterpret_cast<Stream*>(stream);
  if (s == nullptr) return -1;
  return static_cast<int>(s->queued_frames) * 2 * s->channels;
}

bool FakePlatform::pause_audio_stream_device(AudioStream* stream) {
  auto* s = reinterpret_cast<Stream*>(stream);
  if (s == nullptr) return false;
  s->paused = true;
  ++s->pauses;
  return true;
}

bool FakePlatform::resume_audio_stream_device(AudioStream* stream) {
  auto* s = reinterpret_cast<Stream*>(stream);
  if (s == nullptr) return false;
  s->paused = false;
  ++s->resumes;
  return true;
}

bool FakePlatform::set_audio_stream_frequency_ratio(AudioStream* stream, float ratio) {
  auto* s = reinterpret_cast<Stream*>(stream);
  if (s == nullptr || !(ratio > 0.0f)) return false;
  s->ratio = ratio;
  s->ratios.push_back(ratio);
  return true;
}

}  // namespace orvex::platform
