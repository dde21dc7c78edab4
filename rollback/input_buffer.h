// Per-player input rings with local delay and prediction, and the sync system that owns one
// ring per player together with the session's current frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Roll {

// One ring entry as handed out by GetInput: frame -1 when no input can be given. The bytes
// point into the ring and stay valid until the buffer next changes.
struct GameInput {
  int32_t frame = -1;
  const uint8_t* data = nullptr;
  uint32_t len = 0;

  bool IsEqualTo(const uint8_t* bytes) const;
  std::vector<uint8_t> Bytes() const { return data ? std::vector<uint8_t>(data, data + len) : std::vector<uint8_t>{}; }
};

class InputBuffer {
 public:
  void Init(uint8_t delay, uint8_t window, uint32_t input_size, uint32_t buffer_size);
  void AddLocalInput(int32_t frame, const uint8_t* bytes);
  void AddInput(int32_t frame, const uint8_t* bytes);
  void OverwriteInput(int32_t frame, const uint8_t* bytes);
  GameInput GetInput(int32_t frame, bool predict);
  bool HandleInputPrediction(int32_t frame);

  void SetDelay(uint8_t delay);
  uint8_t GetDelay() const { return delay_; }
  void SetInputPredictionWindow(uint8_t window) { input_prediction_window_ = window; }
  void SetRunaheadMode(bool on) { runahead_mode_ = on; }

  int32_t GetIncorrectPredictionFrame() const;
  int32_t GetLastReceivedFrame() const { return last_received_frame_; }
  void SetLastReceivedFrame(int32_t frame);
  void ClearIncorrectFrames(int32_t frame);
  void ResetPrediction();
  bool CanPredictInput() const;
  uint32_t PreviousFrame(int32_t frame) const;

  int32_t first_predicted_frame() const { return first_predicted_frame_; }
  int32_t last_predicted_frame() const { return last_predicted_frame_; }

 private:
  uint32_t Index(int64_t frame) const;
  GameInput Entry(uint32_t index) const;
  uint8_t* Bytes(uint32_t index) { return ring_bytes_.data() + size_t{index} * input_size_; }
  void Store(int32_t frame, const uint8_t* bytes);  // memmove: bytes may lie in the ring

  bool runahead_mode_ = false;
  uint8_t delay_ = 0;
  uint8_t input_prediction_window_ = 0;
  uint32_t input_size_ = 0;
  uint32_t buffer_size_ = 128;
  std::vector<uint8_t> blank_input_;
  int32_t last_received_frame_ = -1;
  int32_t last_predicted_frame_ = -1;
  int32_t first_predicted_frame_ = -1;
  std::deque<int32_t> incorrect_frames_;
  // The ring: frame f lives in entry f mod buffer_size (its frame number and input bytes).
  std::vector<int32_t> ring_frames_;
  std::vector<uint8_t> ring_bytes_;
};

class SyncSystem {
 public:
  void Init(uint8_t num_players, uint32_t input_size, uint32_t buffer_size);
  void AddLocalInput(int handle, const uint8_t* bytes);
  void AddRemoteInput(int handle, const uint8_t* bytes, int32_t frame);
  void OverwriteInput(int handle, const uint8_t* bytes, int32_t frame);
  void IncrementFrame() { ++current_frame_; }
  int32_t GetCurrentFrame() const { return current_frame_; }
  void SetCurrentFrame(int32_t frame) { current_frame_ = frame; }
  bool GetCurrentInputs(std::vector<uint8_t>& out, int32_t& frame);
  bool GetSpectatorInputs(std::vector<uint8_t>& out, int32_t frame);
  bool GetLocalInput(int handle, uint8_t* out, int32_t frame);
  void SetLocalDelay(int handle, uint8_t delay);
  uint8_t GetLocalDelay(int handle) const;
  void SetInputPredictionWindow(int handle, uint8_t window);
  void SetRunaheadMode(bool on);
  void SetLastReceivedFrame(int32_t frame);
  void ClearIncorrectFramesUpTo(int32_t frame);
  int32_t GetMinIncorrectFrame() const;
  int32_t GetMinReceivedFrame() const;
  int32_t GetLastReceivedFrom(int handle) const;
  uint8_t num_players() const { return num_players_; }
  uint32_t input_size() const { return input_size_; }

 private:
  bool ValidHandle(int handle) const { return handle >= 0 && handle < num_players_; }

  uint8_t num_players_ = 0;
  uint32_t input_size_ = 0;
  int32_t current_frame_ = -1;
  std::vector<InputBuffer> buffers_;
};

}  // namespace Roll
