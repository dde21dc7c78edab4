#include "rollback/state_storage.h"

#include <cstddef>

namespace Roll {

void StateEntry::Allocate(uint32_t size) {
  frame = -1;
  state.assign(size, 0);
  state_len = size;
  checksum = 0;
}

void StateStorage::Init(uint32_t window, uint32_t state_size, bool limited_saving) {
  num_states_ = limited_saving ? 2 : window + 2;
  states_.resize(num_states_);
  for (auto& entry : states_) entry.Allocate(state_size);
  runahead_state_.Allocate(state_size);
}

StateEntry& StateStorage::GetState(int32_t frame) {
  int64_t n = num_states_;
  return states_[static_cast<size_t>(((int64_t{frame} % n) + n) % n)];
}

}  // namespace Roll
