// Pooled lists of game events (advance, save, load) and session events. Records are reused
// from update to update, so steady-state updates allocate nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "rollback/input_buffer.h"
#include "rollback/rollnet.h"
#include "rollback/state_storage.h"

namespace Roll {

class GameEventBuffer {
 public:
  void Init(uint32_t input_size);
  RollGameEvent* GetEvent(bool is_input);
  void Reset();

 private:
  uint32_t input_size_ = 0;
  uint16_t other_count_ = 0;
  uint16_t input_count_ = 0;
  // Records and buffers are individually allocated so pointers stay valid as pools grow.
  std::vector<std::unique_ptr<RollGameEvent>> input_events_;
  std::vector<std::unique_ptr<RollGameEvent>> other_events_;
  std::vector<std::unique_ptr<uint8_t[]>> input_buffers_;
};

class GameEventSystem {
 public:
  void Init(uint32_t input_bytes);
  void Clear() { events_.clear(); }
  void Reset() { buffer_.Reset(); }
  int Count() const { return static_cast<int>(events_.size()); }
  RollGameEvent** Data() { return events_.empty() ? nullptr : events_.data(); }

  bool AddAdvanceEvent(SyncSystem& sync, bool rolling_back, bool superseded);
  void AddSaveEvent(SyncSystem& sync, StateStorage& storage, int32_t* last_saved);
  void AddStateSaveEvent(int32_t frame, StateEntry& entry, bool spectator_state);
  void AddLoadEvent(SyncSystem& sync, StateStorage& storage);
  void AddStateLoadEvent(int32_t frame, uint8_t* bytes, uint32_t length);
  void AddRunaheadSaveEvent(SyncSystem& sync, StateStorage& storage);
  void AddRunaheadLoadEvent(StateStorage& storage);

 private:
  std::vector<RollGameEvent*> events_;
  GameEventBuffer buffer_;
  std::vector<uint8_t> scratch_inputs_;
};

class SessionEventSystem {
 public:
  void Reset();
  int Count() const { return static_cast<int>(events_.size()); }
  RollSessionEvent** Data() { return events_.empty() ? nullptr : events_.data(); }
  void AddEvent(RollSessionEvent* record) { events_.push_back(record); }

  void AddPlayerSyncingEvent(int32_t handle, uint8_t current, uint8_t max);
  void AddPlayerConnectedEvent(int32_t handle);
  void AddPlayerDisconnectedEvent(int32_t handle);
  void AddSessionStartedEvent();
  void AddSpectatorPausedEvent();
  void AddSpectatorUnpausedEvent();
  void AddDesyncDetectedEvent(int32_t frame, int32_t remote_handle, uint32_t local_checksum,
                              uint32_t remote_checksum);
  void AddReplayFinishedEvent();
  void AddReplayDesyncEvent(int32_t frame, uint32_t checksum, uint32_t recorded_checksum);

 private:
  RollSessionEvent* Next(int32_t type);

  std::vector<RollSessionEvent*> events_;
  uint16_t count_ = 0;
  std::vector<std::unique_ptr<RollSessionEvent>> pool_;
};

}  // namespace Roll
