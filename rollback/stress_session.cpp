#include "rollback/stress_session.h"

#include <algorithm>

namespace Roll {

void StressSession::Init(RollConfig* config) {
  config_ = config ? *config : RollConfig{};
  // Re-simulated frames take their inputs from the 128-frame rings, so stay inside them.
  check_distance_ = std::min<uint32_t>(config_.check_distance, 100);
  sync_.Init(config_.num_players, config_.input_size, 128);
  game_events_.Init(uint32_t{config_.num_players} * config_.input_size);
  storage_.Init(check_distance_, config_.state_size, false);
  first_checksums_.clear();
}

bool StressSession::HasPlayer(int handle) const {
  for (const auto& p : players_) if (p.handle == handle) return true;
  return false;
}

void StressSession::SetLocalDelay(int handle, uint8_t delay) {
  if (HasPlayer(handle)) sync_.SetLocalDelay(handle, delay);
}

int StressSession::AddActor(RollPlayerType type, RollNetAddress* address) {
  if (type != LocalPlayer) return -1;
  NetAddress copy;
  if (address && address->data) copy = NetAddress(address->data, address->size);
  int handle = static_cast<int>(players_.size());
  players_.emplace_back(handle, LocalPlayer, &copy, 0);
  return handle;
}

void StressSession::AddLocalInput(int handle, void* input) {
  if (input && HasPlayer(handle)) sync_.AddLocalInput(handle, static_cast<const uint8_t*>(input));
}

RollSessionEvent** StressSession::Events(int* count) {
  if (count) *count = session_events_.Count();
  return session_events_.Data();
}

RollGameEvent** StressSession::UpdateSession(int* count) {
  game_events_.Clear();
  session_events_.Reset();
  game_events_.Reset();
  if (replay_.IsRecording()) {
    if (replay_.NeedsState()) {
      game_events_.AddStateSaveEvent(sync_.GetCurrentFrame() - 1, replay_.PendingState(), false);
    }
    replay_.RecordInputs(sync_);
    replay_.RecordChecksums(storage_, sync_.GetCurrentFrame() - 1);
  }
  int32_t frame = sync_.GetCurrentFrame();
  int64_t distance = check_distance_;
  if (distance != 0 && frame > distance) {
    for (int64_t k = frame - distance; k < frame; ++k) CheckForDesyncs(static_cast<int32_t>(k));
    HandleRollback();
  }
  if (game_events_.AddAdvanceEvent(sync_, false, false)) {
    game_events_.AddSaveEvent(sync_, storage_, nullptr);
    sync_.IncrementFrame();
  }
  if (count) *count = game_events_.Count();
  return game_events_.Data();
}

void StressSession::HandleRollback() {
  int32_t now = sync_.GetCurrentFrame();
  auto back = static_cast<int32_t>(check_distance_);
  sync_.SetCurrentFrame(now - back);
  game_events_.AddLoadEvent(sync_, storage_);
  sync_.IncrementFrame();
  for (int32_t i = now - back + 1; i < now; ++i) {
    if (!game_events_.AddAdvanceEvent(sync_, true, false)) break;
    game_events_.AddSaveEvent(sync_, storage_, nullptr);
    sync_.IncrementFrame();
  }
}

void StressSession::CheckForDesyncs(int32_t frame) {
  auto floor = static_cast<int32_t>(int64_t{frame} - check_distance_);
  while (!first_checksums_.empty() && first_checksums_.begin()->first < floor) {
    first_checksums_.erase(first_checksums_.begin());
  }
  StateEntry& entry = storage_.GetState(frame);
  if (entry.frame != frame) return;
  auto it = first_checksums_.find(frame);
  if (it == first_checksums_.end()) {
    first_checksums_[frame] = entry.checksum;
    return;
  }
  if (it->second != entry.checksum) {
    session_events_.AddDesyncDetectedEvent(frame, 0, entry.checksum, it->second);
  }
}

bool StressSession::StartRecording(bool with_state, bool raw_inputs) {
  return replay_.StartRecording(config_, sync_.GetCurrentFrame(), with_state, raw_inputs);
}

void StressSession::FlushRecording() {
  if (!replay_.IsRecording() || replay_.NeedsState()) return;
  replay_.RecordInputs(sync_);
  replay_.RecordChecksums(storage_, sync_.GetCurrentFrame() - 1);
}

const uint8_t* StressSession::StopRecording(uint32_t& length) {
  FlushRecording();
  return replay_.StopRecording(length);
}

const uint8_t* StressSession::PeekRecording(uint32_t& length) {
  FlushRecording();
  return replay_.PeekRecording(length);
}

}  // namespace Roll
