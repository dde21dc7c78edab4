// Save buffers handed to the caller through save events, indexed by frame, plus one
// buffer kept apart for run-ahead.
#pragma once

#include <cstdint>
#include <vector>

namespace Roll {

struct StateEntry {
  int32_t frame = -1;
  std::vector<uint8_t> state;
  uint32_t state_len = 0;
  uint32_t checksum = 0;

  void Allocate(uint32_t size);  // zeroed buffer, state_len = size, frame -1
  // True when the entry holds the state of `f` (tagged f with a length the caller wrote).
  bool Holds(int32_t f) const { return frame == f && state_len != 0; }
};

class StateStorage {
 public:
  void Init(uint32_t window, uint32_t state_size, bool limited_saving);
  StateEntry& GetState(int32_t frame);
  StateEntry& GetRunaheadState() { return runahead_state_; }
  uint32_t num_states() const { return num_states_; }

 private:
  uint32_t num_states_ = 0;
  std::vector<StateEntry> states_;
  StateEntry runahead_state_;
};

}  // namespace Roll
