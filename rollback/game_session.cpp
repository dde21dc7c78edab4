// Game session: set-up, actors, the order of an update, rollback, confirmed saves, run-ahead,
// statistics and recording. The network-facing steps are in game_session_net.cpp.
#include "rollback/game_session.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "rollback/clock.h"

namespace Roll {

void GameSession::Init(RollConfig* config) {
  adapter_ = nullptr;
  started_ = false;
  rollback_count_ = last_rollback_frames_ = max_rollback_frames_ = stalled_frames_ = 0;
  rollback_frames_total_ = 0;
  config_ = config ? *config : RollConfig{};
  config_.input_prediction_window = std::min<uint8_t>(config_.input_prediction_window, 64);
  prediction_window_ = config_.input_prediction_window;
  sync_.Init(config_.num_players, config_.input_size, 128);
  messages_.Init(config_.num_players, config_.input_size, config_.state_size, false);
  game_events_.Init(uint32_t{config_.num_players} * config_.input_size);
  storage_.Init(config_.input_prediction_window, config_.state_size, config_.limited_saving);
  spectator_entry_.Allocate(config_.state_size);
  health_entry_.Allocate(config_.state_size);
  blank_input_.assign(config_.input_size, 0);
}

bool GameSession::IsLocalHandle(int handle) const {
  for (const auto& local : messages_.locals) if (local->handle == handle) return true;
  return false;
}

void GameSession::SetLocalDelay(int handle, uint8_t delay) {
  if (IsLocalHandle(handle)) sync_.SetLocalDelay(handle, delay);
}

void GameSession::SetInputPredictionWindow(uint8_t frames) {
  if (config_.input_prediction_window == 0) return;
  prediction_window_ = std::min(config_.input_prediction_window, frames);
  for (const auto& remote : messages_.remotes) sync_.SetInputPredictionWindow(remote->handle, prediction_window_);
}

int GameSession::AddActor(RollPlayerType type, RollNetAddress* address) {
  NetAddress copy;
  if (address && address->data && address->size) copy = NetAddress(address->data, address->size);
  if (type == Spectator) {
    if (started_ && config_.state_size == 0) return -1;
    if (copy.Empty()) return -1;
    messages_.ReclaimDisconnectedSpectators();
    if (messages_.spectators.size() >= config_.max_spectators) return -1;
    int handle = config_.num_players;
    for (;;) {
      bool used = false;
      for (const auto& s : messages_.spectators) used |= s->handle == handle;
      if (!used) break;
      ++handle;
    }
    auto spectator = std::make_unique<Player>(handle, Spectator, &copy, 0);
    spectator->wants_state = started_;
    spectator->state_acked = !started_;
    messages_.spectators.push_back(std::move(spectator));
    return handle;
  }
  size_t players = messages_.locals.size() + messages_.remotes.size();
  if (started_ || players >= config_.num_players) return -1;
  int handle = static_cast<int>(players);
  if (type == LocalPlayer) {
    messages_.locals.push_back(std::make_unique<Player>(handle, LocalPlayer, nullptr, 0));
    return handle;
  }
  if (copy.Empty()) return -1;
  messages_.remotes.push_back(std::make_unique<Player>(handle, RemotePlayer, &copy, 0));
  sync_.SetInputPredictionWindow(handle, prediction_window_);
  return handle;
}

bool GameSession::DisconnectActor(int handle) {
  bool dropped = messages_.DisconnectActor(handle);
  if (dropped && adapter_) messages_.SendPendingOutput(adapter_);
  return dropped;
}

void GameSession::AddLocalInput(int handle, void* input) {
  if (input && IsLocalHandle(handle)) sync_.AddLocalInput(handle, static_cast<const uint8_t*>(input));
}

RollSessionEvent** GameSession::Events(int* count) {
  if (count) *count = messages_.session_events.Count();
  return messages_.session_events.Data();
}

float GameSession::FramesAhead() {
  if (!started_) return 0.0f;
  bool any = false;
  float best = 0.0f;
  for (const auto& remote : messages_.remotes) {
    if (remote->status != PlayerStatus::Connected) continue;
    float advantage = remote->advantage.GetAverageAdvantage();
    best = any ? std::max(best, advantage) : advantage;
    any = true;
  }
  return best;
}

void GameSession::NetworkStats(int handle, RollNetworkStats* stats) {
  if (!stats) return;
  Player* actor = nullptr;
  for (auto& r : messages_.remotes) if (!actor && r->handle == handle) actor = r.get();
  for (auto& s : messages_.spectators) if (!actor && s->handle == handle) actor = s.get();
  if (!actor) return;
  actor->stats.UpdateBandwidth();
  stats->kb_sent = actor->stats.kb_sent;
  stats->kb_received = actor->stats.kb_received;
  stats->last_ping = actor->stats.LastRTT();
  stats->jitter = actor->stats.CalculateJitter();
  stats->avg_ping = actor->stats.CalculateAvgRTT();
}

void GameSession::RollbackStats(RollRollbackStats* stats) {
  if (!stats) return;
  stats->rollbacks = rollback_count_;
  stats->last_rollback_frames = last_rollback_frames_;
  stats->avg_rollback_frames =
      rollback_count_ ? static_cast<float>(rollback_frames_total_) / static_cast<float>(rollback_count_) : 0.0f;
  stats->max_rollback_frames = max_rollback_frames_;
  stats->stalled_frames = stalled_frames_;
}

int32_t GameSession::GetConfirmedFrame() const {
  return std::min(messages_.GetDisconnectHoldFrame(), sync_.GetMinReceivedFrame());
}

uint8_t GameSession::GetMinLocalDelay() const {
  uint8_t delay = 255;
  for (const auto& local : messages_.locals) delay = std::min(delay, sync_.GetLocalDelay(local->handle));
  return delay;
}

bool GameSession::RollbackPending() const {
  // An incorrect frame not yet simulated needs no rollback until the session reaches it.
  int32_t m = sync_.GetMinIncorrectFrame();
  return m != -1 && m <= sync_.GetCurrentFrame();
}

bool GameSession::ConfirmedSaveDue() const {
  return RollbackMode() && config_.limited_saving &&
         int64_t{config_.input_prediction_window} < int64_t{sync_.GetCurrentFrame()} - last_saved_frame_ - 1;
}

bool GameSession::ShouldStallAdvance() const {
  int32_t hold = messages_.GetDisconnectHoldFrame();
  return hold != INT32_MAX && int64_t{sync_.GetCurrentFrame()} - hold > prediction_window_;
}

RollGameEvent** GameSession::UpdateSession(int* count) {
  messages_.session_events.Reset();
  Poll();
  game_events_.Clear();
  if (!started_) {
    if (!messages_.CheckStatusActors()) {
      if (count) *count = 0;
      return game_events_.Data();
    }
    messages_.session_events.AddSessionStartedEvent();
    started_ = true;
  }
  game_events_.Reset();
  SendSessionHealthCheck();
  AddDisconnectedPlayerInputs();
  RewindRunahead();
  UpdateRecording();
  HandleRollback();
  HandleSavingConfirmedFrame();
  SessionIntegrityCheck();
  CaptureSpectatorState();

  int32_t frame = sync_.GetCurrentFrame();
  bool advanced = !ShouldStallAdvance() && game_events_.AddAdvanceEvent(sync_, false, runahead_ != 0);
  WatchStall(advanced);
  if (!advanced) {
    ++stalled_frames_;
  } else {
    if (!config_.limited_saving) game_events_.AddSaveEvent(sync_, storage_, &last_saved_frame_);
    CaptureHealthState(frame);
    CaptureChecksumState(frame);
    sync_.IncrementFrame();
  }
  HandleRunahead();
  if (count) *count = game_events_.Count();
  return game_events_.Data();
}

// Should the inputs of a peer ever hold a gap this session cannot fill (newer frames queued,
// the next one gone), it would wait for good while the peer stays "connected". Once that has
// lasted the disconnect time-out with this side unable to advance, the peer is dropped as a
// silent one would be.
void GameSession::WatchStall(bool advanced) {
  uint64_t now = TimeSinceEpoch();
  int32_t frame = sync_.GetCurrentFrame();
  stuck_since_.resize(config_.num_players);
  for (auto& remote : messages_.remotes) {
    int handle = remote->handle;
    if (remote->status != PlayerStatus::Connected || handle < 0 || handle >= config_.num_players) continue;
    const NetInputQueue* queue = messages_.GetNetPlayerQueue(handle);
    int64_t received = sync_.GetLastReceivedFrom(handle);
    bool gap = queue && !queue->blocks.empty() && queue->OldestFrame() > received + 1;
    if (advanced || !gap || received >= frame || messages_.disconnect_timeout == 0) {
      stuck_since_[handle] = 0;
      continue;
    }
    if (stuck_since_[handle] == 0) stuck_since_[handle] = now;
    if (now - stuck_since_[handle] <= messages_.disconnect_timeout) continue;
    std::printf("inputs of player %d from frame %lld are lost: disconnecting it\n", handle,
                static_cast<long long>(received + 1));
    std::fflush(stdout);
    messages_.MarkActorDisconnected(*remote);
    remote->disconnect_notices = messages_.disconnect_notice_count;
  }
}

void GameSession::Resimulate(int32_t from, int32_t to, const SaveRule& save) {
  sync_.SetCurrentFrame(from);
  game_events_.AddLoadEvent(sync_, storage_);
  sync_.IncrementFrame();
  for (int32_t i = from + 1; i < to; ++i) {
    // Every frame re-run here was advanced before, so its inputs exist; should one be missing
    // the session simply stays at that frame, which matches the state the caller holds.
    if (!game_events_.AddAdvanceEvent(sync_, true, false)) return;
    save(i);
    CaptureHealthState(i);
    CaptureChecksumState(i);
    sync_.IncrementFrame();
  }
}

void GameSession::HandleRollback() {
  int32_t current = sync_.GetCurrentFrame();
  if (last_saved_frame_ == -2) {
    sync_.SetCurrentFrame(current - 1);
    game_events_.AddSaveEvent(sync_, storage_, &last_saved_frame_);
    sync_.SetCurrentFrame(current);
  }
  if (!RollbackMode() || !RollbackPending()) return;
  int32_t incorrect = sync_.GetMinIncorrectFrame();
  int32_t from = config_.limited_saving ? last_saved_frame_ : incorrect - 1;
  int32_t keep = std::min({GetConfirmedFrame(), incorrect, current - 1});
  Resimulate(from, current, [&](int32_t i) {
    if (!config_.limited_saving || i == keep) game_events_.AddSaveEvent(sync_, storage_, &last_saved_frame_);
  });
  uint32_t frames = static_cast<uint32_t>(std::max(0, current - from - 1));
  ++rollback_count_;
  last_rollback_frames_ = frames;
  max_rollback_frames_ = std::max(max_rollback_frames_, frames);
  rollback_frames_total_ += frames;
  sync_.ClearIncorrectFramesUpTo(current);
}

void GameSession::HandleSavingConfirmedFrame() {
  if (!ConfirmedSaveDue()) return;
  int32_t current = sync_.GetCurrentFrame();
  int32_t keep = std::min(GetConfirmedFrame(), current - 1);
  Resimulate(last_saved_frame_, current, [&](int32_t i) {
    if (i == keep) game_events_.AddSaveEvent(sync_, storage_, &last_saved_frame_);
  });
}

void GameSession::RewindRunahead() {
  if (runahead_base_frame_ == -1) return;
  runahead_base_frame_ = -1;
  if (RollbackMode() && RollbackPending()) return;  // the rollback's load replaces the rewind
  if (config_.limited_saving && ConfirmedSaveDue()) return;
  game_events_.AddRunaheadLoadEvent(storage_);
}

void GameSession::HandleRunahead() {
  if (runahead_ == 0 || (IsLockstepActive() && !IsPlayingLocally())) return;
  runahead_base_frame_ = sync_.GetCurrentFrame();
  game_events_.AddRunaheadSaveEvent(sync_, storage_);
  sync_.SetRunaheadMode(true);
  for (int i = 0; i < runahead_; ++i) {
    if (!game_events_.AddAdvanceEvent(sync_, false, i + 1 != runahead_)) break;
    sync_.IncrementFrame();
  }
  sync_.SetRunaheadMode(false);
  sync_.SetCurrentFrame(runahead_base_frame_);
}

void GameSession::CaptureHealthState(int32_t frame) {
  if (!config_.desync_detection || !config_.limited_saving || health_captured_) return;
  if (frame != next_health_frame_ || frame > GetConfirmedFrame()) return;
  game_events_.AddStateSaveEvent(frame, health_entry_, false);
  health_captured_ = true;
}

void GameSession::CaptureChecksumState(int32_t frame) {
  if (!config_.limited_saving) return;
  if (frame <= last_checksum_frame_ || frame > GetConfirmedFrame() || !replay_.WantsChecksum(frame)) return;
  if (checksum_entries_.size() <= pending_checksums_) {
    checksum_entries_.emplace_back();
    checksum_entries_.back().Allocate(config_.state_size);
  }
  game_events_.AddStateSaveEvent(frame, checksum_entries_[pending_checksums_], false);
  ++pending_checksums_;
  last_checksum_frame_ = frame;
}

bool GameSession::StartRecording(bool with_state, bool raw_inputs) {
  pending_checksums_ = 0;
  last_checksum_frame_ = -1;
  return replay_.StartRecording(config_, sync_.GetCurrentFrame(), with_state, raw_inputs);
}

void GameSession::FlushRecording() {
  if (!replay_.IsRecording() || replay_.NeedsState()) return;
  replay_.RecordInputs(sync_);
  RecordConfirmedChecksums();
}

const uint8_t* GameSession::StopRecording(uint32_t& length) {
  FlushRecording();
  return replay_.StopRecording(length);
}

const uint8_t* GameSession::PeekRecording(uint32_t& length) {
  FlushRecording();
  return replay_.PeekRecording(length);
}

void GameSession::UpdateRecording() {
  if (!replay_.IsRecording()) return;
  if (replay_.NeedsState()) RecordInitialState();
  replay_.RecordInputs(sync_);
  RecordConfirmedChecksums();
}

void GameSession::RecordInitialState() {
  int32_t confirmed = GetConfirmedFrame();
  int32_t incorrect = sync_.GetMinIncorrectFrame();
  int32_t newest = incorrect == -1 ? confirmed : std::min(confirmed, incorrect - 1);
  if (config_.limited_saving) newest = std::min(newest, last_saved_frame_);
  if (newest >= 0 && storage_.GetState(newest).Holds(newest)) {
    StateEntry& entry = storage_.GetState(newest);
    replay_.RecordState(entry.state.data(), entry.state_len, newest);
    return;
  }
  int32_t previous = sync_.GetCurrentFrame() - 1;
  if (incorrect == -1 && previous <= confirmed) {
    game_events_.AddStateSaveEvent(previous, replay_.PendingState(), false);
  }
}

void GameSession::RecordConfirmedChecksums() {
  if (config_.limited_saving) {
    for (uint32_t k = 0; k < pending_checksums_; ++k) {
      replay_.RecordChecksum(checksum_entries_[k].frame, checksum_entries_[k].checksum);
    }
    pending_checksums_ = 0;
    return;
  }
  int32_t upto = std::min(GetConfirmedFrame(), sync_.GetCurrentFrame() - 1);
  int32_t incorrect = sync_.GetMinIncorrectFrame();
  if (incorrect != -1) upto = std::min(upto, incorrect - 1);
  replay_.RecordChecksums(storage_, upto);
}

}  // namespace Roll
