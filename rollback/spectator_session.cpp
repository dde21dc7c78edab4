#include "rollback/spectator_session.h"

#include <cstdlib>

namespace Roll {

void SpectatorSession::Init(RollConfig* config) {
  adapter_ = nullptr;
  started_ = false;
  config_ = config ? *config : RollConfig{};
  sync_.Init(config_.num_players, config_.input_size, InputBufferSize());
  messages_.Init(config_.num_players, config_.input_size, config_.state_size, true);
  game_events_.Init(uint32_t{config_.num_players} * config_.input_size);
  checksum_entry_.Allocate(config_.state_size);
  checksum_pending_ = false;
  paused_ = config_.spectator_delay != 0;
}

int SpectatorSession::AddActor(RollPlayerType type, RollNetAddress* address) {
  if (type != RemotePlayer || !address || !address->data || address->size == 0) return -1;
  if (!messages_.remotes.empty()) return -1;
  NetAddress host(address->data, address->size);
  messages_.remotes.push_back(std::make_unique<Player>(0, RemotePlayer, &host, 0));
  return 0;
}

bool SpectatorSession::DisconnectActor(int handle) {
  bool dropped = messages_.DisconnectActor(handle);
  if (dropped && adapter_) messages_.SendPendingOutput(adapter_);
  return dropped;
}

RollSessionEvent** SpectatorSession::Events(int* count) {
  if (count) *count = messages_.session_events.Count();
  return messages_.session_events.Data();
}

int SpectatorSession::SpectatorBufferedFrames() {
  int32_t received = sync_.GetMinReceivedFrame();
  if (received == -1 || received < sync_.GetCurrentFrame()) return 0;
  return received - sync_.GetCurrentFrame() + 1;
}

void SpectatorSession::NetworkStats(int handle, RollNetworkStats* stats) {
  if (!stats) return;
  for (auto& host : messages_.remotes) {
    if (host->handle != handle) continue;
    host->stats.UpdateBandwidth();
    stats->kb_sent = host->stats.kb_sent;
    stats->kb_received = host->stats.kb_received;
    stats->last_ping = host->stats.LastRTT();
    stats->jitter = host->stats.CalculateJitter();
    stats->avg_ping = host->stats.CalculateAvgRTT();
    return;
  }
}

void SpectatorSession::Poll() {
  if (!adapter_) return;
  int received = 0;
  RollNetResult** results = adapter_->receive_data ? adapter_->receive_data(&received) : nullptr;
  messages_.HandleData(adapter_, results, received);
  messages_.CheckStatusActors();
  int32_t frame = -1;
  std::vector<uint8_t> state;
  if (messages_.TakeSpectatorState(frame, state)) {
    // Start over from the host's state: the input rings restart at its frame.
    sync_.Init(config_.num_players, config_.input_size, InputBufferSize());
    sync_.SetCurrentFrame(frame + 1);
    sync_.SetLastReceivedFrame(frame);
    received_state_ = std::move(state);
    received_state_frame_ = frame;
    received_state_pending_ = true;
    paused_ = config_.spectator_delay != 0;
  }
  HandleReceivedInputs();
  messages_.SendNetworkHealth();
  messages_.SendPendingOutput(adapter_);
}

void SpectatorSession::HandleReceivedInputs() {
  if (messages_.remotes.empty() || messages_.remotes.front()->status != PlayerStatus::Connected) return;
  for (int h = 0; h < config_.num_players; ++h) {
    const NetInputQueue* queue = messages_.GetNetPlayerQueue(h);
    if (!queue || queue->blocks.empty()) continue;
    int64_t first = std::max<int64_t>(int64_t{sync_.GetLastReceivedFrom(h)} + 1, queue->OldestFrame());
    for (int64_t j = first; j <= queue->last_frame; ++j) {
      sync_.AddRemoteInput(h, queue->Find(j)->data(), static_cast<int32_t>(j));
      messages_.SendInputAck(h, static_cast<int32_t>(j), 0);
    }
  }
}

bool SpectatorSession::ShouldDelaySpectator() {
  uint32_t delay = config_.spectator_delay;
  if (delay == 0) return false;
  int64_t frame = sync_.GetCurrentFrame();
  int64_t received = sync_.GetMinReceivedFrame();
  if (paused_) {
    if (std::llabs(frame - received) < int64_t{delay}) return true;
    paused_ = false;
    messages_.session_events.AddSpectatorUnpausedEvent();
    return false;
  }
  if (received == frame) {
    paused_ = true;
    messages_.session_events.AddSpectatorPausedEvent();
    return true;
  }
  return false;
}

RollGameEvent** SpectatorSession::UpdateSession(int* count) {
  messages_.session_events.Reset();
  Poll();
  game_events_.Clear();
  auto result = [&]() {
    if (count) *count = game_events_.Count();
    return game_events_.Data();
  };
  if (!started_) {
    if (!messages_.CheckStatusActors()) return result();
    messages_.session_events.AddSessionStartedEvent();
    if (config_.spectator_delay != 0) messages_.session_events.AddSpectatorPausedEvent();
    started_ = true;
  }
  game_events_.Reset();
  if (received_state_pending_) {
    game_events_.AddStateLoadEvent(received_state_frame_, received_state_.data(),
                                   static_cast<uint32_t>(received_state_.size()));
    received_state_pending_ = false;
  }
  if (replay_.IsRecording()) {
    if (replay_.NeedsState()) {
      game_events_.AddStateSaveEvent(sync_.GetCurrentFrame() - 1, replay_.PendingState(), false);
    }
    replay_.RecordInputs(sync_);
    RecordPendingChecksum();
  }
  if (ShouldDelaySpectator()) return result();
  int32_t frame = sync_.GetCurrentFrame();
  if (game_events_.AddAdvanceEvent(sync_, false, false)) {
    if (replay_.WantsChecksum(frame)) {
      game_events_.AddStateSaveEvent(frame, checksum_entry_, false);
      checksum_pending_ = true;
    }
    sync_.IncrementFrame();
  }
  return result();
}

void SpectatorSession::RecordPendingChecksum() {
  if (!checksum_pending_) return;
  checksum_pending_ = false;
  replay_.RecordChecksum(checksum_entry_.frame, checksum_entry_.checksum);
}

bool SpectatorSession::StartRecording(bool with_state, bool raw_inputs) {
  return replay_.StartRecording(config_, sync_.GetCurrentFrame(), with_state, raw_inputs);
}

void SpectatorSession::FlushRecording() {
  if (!replay_.IsRecording() || replay_.NeedsState()) return;
  replay_.RecordInputs(sync_);
  RecordPendingChecksum();
}

const uint8_t* SpectatorSession::StopRecording(uint32_t& length) {
  FlushRecording();
  return replay_.StopRecording(length);
}

const uint8_t* SpectatorSession::PeekRecording(uint32_t& length) {
  FlushRecording();
  return replay_.PeekRecording(length);
}

}  // namespace Roll
