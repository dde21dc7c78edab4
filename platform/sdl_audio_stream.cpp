#include "platform/sdl_audio_stream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace orvex::platform {

SdlAudioStream::~SdlAudioStream() { close(); }

bool SdlAudioStream::open(int rate, std::string& error) {
  close();
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioStream::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device may pick its own rate; the resampler converts to it.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  rate_ = rate;
  device_rate_ = have.freq;
  return true;
}

void SdlAudioStream::close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // joins the device thread
    device_ = 0;
  }
  queue_.clear();
  read_ = 0;
  resampler_.reset();
}

bool SdlAudioStream::put(const void* data, int bytes) {
  if (device_ == 0 || bytes < 0 || data == nullptr) return false;
  const size_t samples = static_cast<size_t>(bytes) / 4 * 2;  // whole frames only
  std::lock_guard<std::mutex> lock(mutex_);
  if (read_ > 0 && read_ * 2 >= queue_.size() / 2) {
    // Drop consumed frames once they are half the queue; keeps the capacity.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(read_ * 2));
    read_ = 0;
  }
  const int16_t* src = static_cast<const int16_t*>(data);
  queue_.insert(queue_.end(), src, src + samples);
  return true;
}

int SdlAudioStream::queued_bytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>((queue_.size() / 2 - read_) * 4);
}

bool SdlAudioStream::pause() {
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 1);
  return true;
}

bool SdlAudioStream::resume() {
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudioStream::set_ratio(float ratio) {
  if (device_ == 0 || !(ratio > 0.0f)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  ratio_ = std::clamp(static_cast<double>(ratio), 0.01, 100.0);
  return true;
}

void SdlAudioStream::callback(void* self, uint8_t* out, int bytes) {
  static_cast<SdlAudioStream*>(self)->fill(reinterpret_cast<int16_t*>(out),
                                           static_cast<size_t>(bytes) / 4);
}

void SdlAudioStream::fill(int16_t* out, size_t frames) {
  size_t written = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t avail = queue_.size() / 2 - read_;
    const double step = ratio_ * rate_ / device_rate_;
    size_t consumed = 0;
    written = resampler_.run(queue_.data() + read_ * 2, avail, out, frames, step, consumed);
    read_ += consumed;
  }
  // Underrun: the rest is silence.
  std::memset(out + written * 2, 0, (frames - written) * 4);
}

}  // namespace orvex::platform
