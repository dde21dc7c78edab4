#include "rollback/input_buffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Roll {

bool GameInput::IsEqualTo(const uint8_t* bytes) const {
  return len != 0 && data && std::memcmp(data, bytes, len) == 0;
}

void InputBuffer::Init(uint8_t delay, uint8_t window, uint32_t input_size, uint32_t buffer_size) {
  incorrect_frames_.clear();
  delay_ = delay;
  input_prediction_window_ = window;
  input_size_ = input_size;
  buffer_size_ = buffer_size ? buffer_size : 1;
  runahead_mode_ = false;
  last_received_frame_ = last_predicted_frame_ = first_predicted_frame_ = -1;
  blank_input_.assign(input_size, 0);
  ring_frames_.assign(buffer_size_, -1);
  ring_bytes_.assign(size_t{buffer_size_} * input_size, 0);
}

GameInput InputBuffer::Entry(uint32_t index) const {
  return GameInput{ring_frames_[index], ring_bytes_.data() + size_t{index} * input_size_, input_size_};
}

void InputBuffer::Store(int32_t frame, const uint8_t* bytes) {
  uint32_t index = Index(frame);
  ring_frames_[index] = frame;
  if (input_size_) std::memmove(Bytes(index), bytes, input_size_);
}

uint32_t InputBuffer::Index(int64_t frame) const {
  int64_t n = buffer_size_;
  return static_cast<uint32_t>(((frame % n) + n) % n);
}

uint32_t InputBuffer::PreviousFrame(int32_t frame) const { return Index(int64_t{frame} - 1); }

void InputBuffer::AddLocalInput(int32_t frame, const uint8_t* bytes) {
  if (ring_frames_[Index(frame)] == -1) {
    for (int32_t f = 0; f < delay_; ++f) AddInput(f, blank_input_.data());
  }
  int64_t target = int64_t{frame} + delay_;
  if (target <= INT32_MAX) AddInput(static_cast<int32_t>(target), bytes);
}

void InputBuffer::AddInput(int32_t frame, const uint8_t* bytes) {
  if (int64_t{frame} != int64_t{last_received_frame_} + 1) return;
  if (frame != first_predicted_frame_) {
    Store(frame, bytes);
    ++last_received_frame_;
    return;
  }
  if (Entry(Index(frame)).IsEqualTo(bytes)) {
    if (frame == last_predicted_frame_) {
      ResetPrediction();
    } else {
      first_predicted_frame_ = frame + 1;
    }
  } else {
    incorrect_frames_.push_back(frame);
    if (last_predicted_frame_ > first_predicted_frame_) {
      // Remaining predictions now repeat the input that just arrived.
      for (int32_t f = first_predicted_frame_; f <= last_predicted_frame_; ++f) {
        Store(f, bytes);
      }
      first_predicted_frame_ = frame + 1;
    } else {
      Store(frame, bytes);
      ResetPrediction();
    }
  }
  ++last_received_frame_;
}

void InputBuffer::OverwriteInput(int32_t frame, const uint8_t* bytes) {
  if (frame < 0 || frame > last_received_frame_) return;
  GameInput entry = Entry(Index(frame));
  if (entry.frame != frame || entry.IsEqualTo(bytes)) return;
  Store(frame, bytes);
  auto at = std::lower_bound(incorrect_frames_.begin(), incorrect_frames_.end(), frame);
  if (at == incorrect_frames_.end() || *at != frame) incorrect_frames_.insert(at, frame);
}

GameInput InputBuffer::GetInput(int32_t frame, bool predict) {
  if (frame <= last_received_frame_) {
    GameInput entry = Entry(Index(frame));
    return entry.frame == frame ? entry : GameInput{};
  }
  if (!predict) return GameInput{};
  if (last_predicted_frame_ != -1 && last_predicted_frame_ >= frame) return Entry(Index(frame));
  if (!runahead_mode_) {
    bool run_active = first_predicted_frame_ != -1;
    if (!run_active && input_prediction_window_ == 0) return GameInput{};
    if (run_active &&
        last_predicted_frame_ - first_predicted_frame_ + 1 >= input_prediction_window_) {
      return GameInput{};
    }
    if (HandleInputPrediction(frame)) return Entry(Index(frame));
    return GameInput{};
  }
  // Run-ahead: repeat the newest known input without recording a prediction.
  if (last_predicted_frame_ != -1) return Entry(Index(last_predicted_frame_));
  if (last_received_frame_ != -1) return Entry(Index(last_received_frame_));
  return GameInput{};
}

bool InputBuffer::HandleInputPrediction(int32_t frame) {
  uint32_t previous = PreviousFrame(frame);
  if (first_predicted_frame_ == -1) {
    Store(frame, ring_frames_[previous] == -1 ? blank_input_.data() : Bytes(previous));
    first_predicted_frame_ = frame;
  } else {
    if (last_predicted_frame_ - first_predicted_frame_ + 1 >= input_prediction_window_) return false;
    Store(frame, Bytes(previous));
  }
  last_predicted_frame_ = frame;
  return true;
}

void InputBuffer::SetDelay(uint8_t delay) {
  uint8_t old = delay_;
  delay_ = delay;
  if (last_received_frame_ == -1 || delay <= old) return;
  // Fill the frames the larger delay skips over, so no press already given is lost.
  const uint8_t* newest = Bytes(Index(last_received_frame_));
  std::vector<uint8_t> last(newest, newest + input_size_);
  for (int k = 0; k < delay - old; ++k) {
    if (last_received_frame_ == INT32_MAX) break;
    AddInput(last_received_frame_ + 1, last.data());
  }
}

int32_t InputBuffer::GetIncorrectPredictionFrame() const {
  return incorrect_frames_.empty() ? -1 : incorrect_frames_.front();
}

void InputBuffer::SetLastReceivedFrame(int32_t frame) {
  last_received_frame_ = frame;
  ResetPrediction();
  incorrect_frames_.clear();
}

void InputBuffer::ClearIncorrectFrames(int32_t frame) {
  while (!incorrect_frames_.empty() && incorrect_frames_.front() <= frame) incorrect_frames_.pop_front();
}

void InputBuffer::ResetPrediction() { first_predicted_frame_ = last_predicted_frame_ = -1; }

bool InputBuffer::CanPredictInput() const {
  if (first_predicted_frame_ == -1) return input_prediction_window_ != 0;
  return last_predicted_frame_ - first_predicted_frame_ + 1 < input_prediction_window_;
}

void SyncSystem::Init(uint8_t num_players, uint32_t input_size, uint32_t buffer_size) {
  num_players_ = num_players;
  input_size_ = input_size;
  buffers_.assign(num_players, InputBuffer{});
  for (auto& buffer : buffers_) buffer.Init(0, 0, input_size, buffer_size);
  current_frame_ = 0;
}

void SyncSystem::AddLocalInput(int handle, const uint8_t* bytes) {
  if (ValidHandle(handle)) buffers_[handle].AddLocalInput(current_frame_, bytes);
}

void SyncSystem::AddRemoteInput(int handle, const uint8_t* bytes, int32_t frame) {
  if (ValidHandle(handle)) buffers_[handle].AddInput(frame, bytes);
}

void SyncSystem::OverwriteInput(int handle, const uint8_t* bytes, int32_t frame) {
  if (ValidHandle(handle)) buffers_[handle].OverwriteInput(frame, bytes);
}

bool SyncSystem::GetCurrentInputs(std::vector<uint8_t>& out, int32_t& frame) {
  std::vector<uint8_t> combined(size_t{num_players_} * input_size_);
  for (int h = 0; h < num_players_; ++h) {
    GameInput input = buffers_[h].GetInput(current_frame_, true);
    if (input.frame == -1) return false;
    std::memcpy(combined.data() + size_t(h) * input_size_, input.data, input_size_);
  }
  out = std::move(combined);
  frame = current_frame_;
  return true;
}

bool SyncSystem::GetSpectatorInputs(std::vector<uint8_t>& out, int32_t frame) {
  std::vector<uint8_t> combined(size_t{num_players_} * input_size_);
  for (int h = 0; h < num_players_; ++h) {
    GameInput input = buffers_[h].GetInput(frame, false);
    if (input.frame == -1) return false;
    std::memcpy(combined.data() + size_t(h) * input_size_, input.data, input_size_);
  }
  out = std::move(combined);
  return true;
}

bool SyncSystem::GetLocalInput(int handle, uint8_t* out, int32_t frame) {
  if (!ValidHandle(handle)) return false;
  GameInput input = buffers_[handle].GetInput(frame, false);
  if (input.frame == -1) return false;
  std::memcpy(out, input.data, input_size_);
  return true;
}

void SyncSystem::SetLocalDelay(int handle, uint8_t delay) {
  if (ValidHandle(handle)) buffers_[handle].SetDelay(delay);
}

uint8_t SyncSystem::GetLocalDelay(int handle) const {
  return ValidHandle(handle) ? buffers_[handle].GetDelay() : 0;
}

void SyncSystem::SetInputPredictionWindow(int handle, uint8_t window) {
  if (ValidHandle(handle)) buffers_[handle].SetInputPredictionWindow(window);
}

void SyncSystem::SetRunaheadMode(bool on) {
  for (auto& buffer : buffers_) buffer.SetRunaheadMode(on);
}

void SyncSystem::SetLastReceivedFrame(int32_t frame) {
  for (auto& buffer : buffers_) buffer.SetLastReceivedFrame(frame);
}

void SyncSystem::ClearIncorrectFramesUpTo(int32_t frame) {
  for (auto& buffer : buffers_) buffer.ClearIncorrectFrames(frame);
}

int32_t SyncSystem::GetMinIncorrectFrame() const {
  int32_t result = -1;
  for (const auto& buffer : buffers_) {
    int32_t f = buffer.GetIncorrectPredictionFrame();
    if (f != -1 && (result == -1 || f < result)) result = f;
  }
  return result;
}

int32_t SyncSystem::GetMinReceivedFrame() const {
  if (buffers_.empty()) return -1;
  int32_t result = INT32_MAX;
  for (const auto& buffer : buffers_) result = std::min(result, buffer.GetLastReceivedFrame());
  return result;
}

int32_t SyncSystem::GetLastReceivedFrom(int handle) const {
  return ValidHandle(handle) ? buffers_[handle].GetLastReceivedFrame() : -1;
}

}  // namespace Roll
