#include "rollback/event_system.h"

#include <cstring>

namespace Roll {

void GameEventBuffer::Init(uint32_t input_size) {
  input_size_ = input_size;
  Reset();
}

RollGameEvent* GameEventBuffer::GetEvent(bool is_input) {
  auto& pool = is_input ? input_events_ : other_events_;
  uint16_t& count = is_input ? input_count_ : other_count_;
  ++count;
  if (pool.size() < count) {
    auto record = std::make_unique<RollGameEvent>();
    std::memset(record.get(), 0, sizeof(RollGameEvent));
    if (is_input) {
      record->data.advance.input_len = input_size_;
      if (input_buffers_.size() < count) {
        input_buffers_.push_back(std::make_unique<uint8_t[]>(input_size_ ? input_size_ : 1));
      }
      record->data.advance.inputs = input_buffers_.back().get();
    }
    pool.push_back(std::move(record));
  }
  return pool[count - 1].get();
}

void GameEventBuffer::Reset() {
  other_count_ = input_count_ = 0;
  for (auto* pool : {&input_events_, &other_events_}) {
    for (auto& record : *pool) {
      if (record->type == EmptyGameEvent) break;
      record->type = EmptyGameEvent;
    }
  }
}

void GameEventSystem::Init(uint32_t input_bytes) {
  buffer_.Init(input_bytes);
  events_.clear();
}

bool GameEventSystem::AddAdvanceEvent(SyncSystem& sync, bool rolling_back, bool superseded) {
  int32_t frame = 0;
  if (!sync.GetCurrentInputs(scratch_inputs_, frame)) return false;
  RollGameEvent* event = buffer_.GetEvent(true);
  events_.push_back(event);
  event->type = AdvanceEvent;
  event->data.advance.frame = frame;
  event->data.advance.rolling_back = rolling_back;
  event->data.advance.superseded = superseded;
  std::memcpy(event->data.advance.inputs, scratch_inputs_.data(), event->data.advance.input_len);
  return true;
}

void GameEventSystem::AddSaveEvent(SyncSystem& sync, StateStorage& storage, int32_t* last_saved) {
  int32_t frame = sync.GetCurrentFrame();
  AddStateSaveEvent(frame, storage.GetState(frame), false);
  if (last_saved) *last_saved = frame;
}

void GameEventSystem::AddStateSaveEvent(int32_t frame, StateEntry& entry, bool spectator_state) {
  entry.frame = frame;
  RollGameEvent* event = buffer_.GetEvent(false);
  events_.push_back(event);
  event->type = SaveEvent;
  event->data.save.frame = frame;
  event->data.save.spectator_state = spectator_state;
  event->data.save.state = entry.state.data();
  event->data.save.checksum = &entry.checksum;
  event->data.save.state_len = &entry.state_len;
}

void GameEventSystem::AddLoadEvent(SyncSystem& sync, StateStorage& storage) {
  int32_t frame = sync.GetCurrentFrame();
  StateEntry& entry = storage.GetState(frame);
  AddStateLoadEvent(frame, entry.state.data(), entry.state_len);
}

void GameEventSystem::AddStateLoadEvent(int32_t frame, uint8_t* bytes, uint32_t length) {
  RollGameEvent* event = buffer_.GetEvent(false);
  events_.push_back(event);
  event->type = LoadEvent;
  event->data.load.frame = frame;
  event->data.load.state = bytes;
  event->data.load.state_len = length;
}

void GameEventSystem::AddRunaheadSaveEvent(SyncSystem& sync, StateStorage& storage) {
  AddStateSaveEvent(sync.GetCurrentFrame(), storage.GetRunaheadState(), false);
}

void GameEventSystem::AddRunaheadLoadEvent(StateStorage& storage) {
  StateEntry& entry = storage.GetRunaheadState();
  AddStateLoadEvent(entry.frame, entry.state.data(), entry.state_len);
}

void SessionEventSystem::Reset() {
  count_ = 0;
  for (auto& record : pool_) {
    if (record->type == EmptySessionEvent) break;
    record->type = EmptySessionEvent;
  }
  events_.clear();
}

RollSessionEvent* SessionEventSystem::Next(int32_t type) {
  ++count_;
  if (pool_.size() < count_) {
    auto record = std::make_unique<RollSessionEvent>();
    std::memset(record.get(), 0, sizeof(RollSessionEvent));
    pool_.push_back(std::move(record));
  }
  RollSessionEvent* record = pool_[count_ - 1].get();
  record->type = type;
  events_.push_back(record);
  return record;
}

void SessionEventSystem::AddPlayerSyncingEvent(int32_t handle, uint8_t current, uint8_t max) {
  auto* e = Next(PlayerSyncing);
  e->data.syncing.handle = handle;
  e->data.syncing.current = current;
  e->data.syncing.max = max;
}

void SessionEventSystem::AddPlayerConnectedEvent(int32_t handle) {
  Next(PlayerConnected)->data.connected.handle = handle;
}

void SessionEventSystem::AddPlayerDisconnectedEvent(int32_t handle) {
  Next(PlayerDisconnected)->data.disconnected.handle = handle;
}

void SessionEventSystem::AddSessionStartedEvent() { Next(SessionStarted); }
void SessionEventSystem::AddSpectatorPausedEvent() { Next(SpectatorPaused); }
void SessionEventSystem::AddSpectatorUnpausedEvent() { Next(SpectatorUnpaused); }
void SessionEventSystem::AddReplayFinishedEvent() { Next(ReplayFinished); }

void SessionEventSystem::AddDesyncDetectedEvent(int32_t frame, int32_t remote_handle,
                                                uint32_t local_checksum, uint32_t remote_checksum) {
  auto* e = Next(DesyncDetected);
  e->data.desync.frame = frame;
  e->data.desync.local_checksum = local_checksum;
  e->data.desync.remote_checksum = remote_checksum;
  e->data.desync.remote_handle = remote_handle;
}

void SessionEventSystem::AddReplayDesyncEvent(int32_t frame, uint32_t checksum,
                                              uint32_t recorded_checksum) {
  auto* e = Next(ReplayDesync);
  e->data.replay_desync.frame = frame;
  e->data.replay_desync.checksum = checksum;
  e->data.replay_desync.recorded_checksum = recorded_checksum;
}

}  // namespace Roll
