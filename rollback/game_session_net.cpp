// Game session: the steps that face the peers — polling, moving received inputs into the
// input buffers, sending local and spectator inputs, lost players, desync checks and the
// states handed to late-joining spectators.
#include <algorithm>
#include <climits>

#include "rollback/game_session.h"

namespace Roll {

void GameSession::Poll() {
  if (!adapter_) return;
  int received = 0;
  RollNetResult** results = adapter_->receive_data ? adapter_->receive_data(&received) : nullptr;
  LimitRemoteInputs();
  messages_.HandleData(adapter_, results, received);
  messages_.CheckStatusActors();
  HandleReceivedInputs();
  SendLocalInputs();
  SendSpectatorInputs();
  PrepareSpectatorStates();
  messages_.SendNetworkHealth();
  messages_.SendPendingOutput(adapter_);
}

// A peer runs at most the prediction window (plus the frame it is on) past the newest input we
// sent it, and queues its own inputs its delay further. Its queue here must also keep every
// frame this session has not taken yet. Messages reaching beyond either are refused.
void GameSession::LimitRemoteInputs() {
  int64_t newest_local = messages_.locals.empty() ? INT32_MAX : messages_.GetLastAddedInput(false);
  int64_t reach = newest_local + config_.input_prediction_window + 1 + kMaxPeerDelay;
  for (const auto& remote : messages_.remotes) {
    int64_t taken = sync_.GetLastReceivedFrom(remote->handle);
    messages_.SetInputLimit(remote->handle, std::min(reach, taken + messages_.queue_limits[0]));
  }
}

void GameSession::HandleReceivedInputs() {
  int64_t min_delay = GetMinLocalDelay();
  for (const auto& remote : messages_.remotes) {
    if (remote->status != PlayerStatus::Connected) continue;
    int handle = remote->handle;
    const NetInputQueue* queue = messages_.GetNetPlayerQueue(handle);
    if (!queue || queue->blocks.empty()) continue;
    int64_t first = std::max<int64_t>(int64_t{sync_.GetLastReceivedFrom(handle)} + 1, queue->OldestFrame());
    for (int64_t j = first; j <= queue->last_frame; ++j) {
      const auto* block = queue->Find(j);
      auto frame = static_cast<int32_t>(j);
      sync_.AddRemoteInput(handle, block->data(), frame);
      auto advantage = static_cast<int8_t>(int64_t{sync_.GetCurrentFrame()} + min_delay - j);
      messages_.SendInputAck(handle, frame, advantage);
    }
  }
}

void GameSession::SendLocalInputs() {
  if (messages_.locals.empty() || !started_) return;
  int64_t first = int64_t{messages_.GetLastAddedInput(false)} + 1;
  int64_t delay = GetMinLocalDelay();
  std::vector<uint8_t> input(config_.input_size);
  for (int64_t i = first; i <= first + delay && i <= INT32_MAX; ++i) {
    auto frame = static_cast<int32_t>(i);
    for (const auto& local : messages_.locals) {
      if (!sync_.GetLocalInput(local->handle, input.data(), frame)) return;
      messages_.AddInput(frame, local->handle, input.data(), false);
    }
    if (i != first) continue;
    for (const auto& remote : messages_.remotes) {
      if (remote->status != PlayerStatus::Connected) continue;
      int64_t advantage = int64_t{sync_.GetCurrentFrame()} - sync_.GetLastReceivedFrom(remote->handle) + delay;
      remote->advantage.SetLocalAdvantage(static_cast<int8_t>(advantage));
      remote->advantage.Update(frame);
    }
  }
}

void GameSession::SendSpectatorInputs() {
  int32_t newest = messages_.GetLastAddedInput(true);
  int32_t confirmed = GetConfirmedFrame();
  std::vector<uint8_t> inputs;
  for (int64_t i = int64_t{newest} + 1; i <= std::max(newest, confirmed); ++i) {
    if (!sync_.GetSpectatorInputs(inputs, static_cast<int32_t>(i))) break;
    messages_.AddSpectatorInput(static_cast<int32_t>(i), inputs.data());
  }
}

void GameSession::AddDisconnectedPlayerInputs() {
  for (auto& remote : messages_.remotes) {
    if (remote->status != PlayerStatus::Disconnected) continue;
    int handle = remote->handle;
    const NetInputQueue* queue = messages_.GetNetPlayerQueue(handle);
    if (!queue) continue;
    int32_t held = remote->disconnect_frame;
    if (remote->fill_frame != INT32_MAX && remote->fill_frame < held) {
      // Claims brought more of its inputs: correct what was already filled in.
      int64_t upto = std::min(held, sync_.GetLastReceivedFrom(handle));
      for (int64_t j = int64_t{remote->fill_frame} + 1; j <= upto; ++j) {
        if (const auto* block = queue->Find(j)) sync_.OverwriteInput(handle, block->data(), static_cast<int32_t>(j));
      }
    }
    remote->fill_frame = held;
    for (int64_t j = int64_t{sync_.GetLastReceivedFrom(handle)} + 1; j <= sync_.GetCurrentFrame(); ++j) {
      const auto* block = j <= held ? queue->Find(j) : nullptr;
      sync_.AddRemoteInput(handle, block ? block->data() : blank_input_.data(), static_cast<int32_t>(j));
    }
  }
}

void GameSession::SendSessionHealthCheck() {
  if (!config_.desync_detection) return;
  int32_t frame = 0;
  uint32_t checksum = 0;
  bool send = false;
  if (!config_.limited_saving) {
    int64_t g = int64_t{sync_.GetCurrentFrame()} - config_.input_prediction_window - 1;
    if (g >= 0 && g > last_health_frame_) {
      frame = static_cast<int32_t>(g);
      checksum = storage_.GetState(frame).checksum;
      last_health_frame_ = frame;
      send = true;
    }
  } else {
    if (health_captured_) {
      frame = health_entry_.frame;
      checksum = health_entry_.checksum;
      health_captured_ = false;
      next_health_frame_ = frame + 16;
      send = true;
    }
    SkipUnreachableHealthFrame();
  }
  if (!send) return;
  messages_.local_checksums[frame] = checksum;
  messages_.SendSessionHealth(frame, checksum);
  auto& local = messages_.local_checksums;
  while (!local.empty() && int64_t{local.begin()->first} < int64_t{frame} - 100) local.erase(local.begin());
}

void GameSession::SkipUnreachableHealthFrame() {
  int32_t current = sync_.GetCurrentFrame();
  if (next_health_frame_ >= current) return;
  if (RollbackMode() && last_saved_frame_ < next_health_frame_) return;  // a re-simulation can still reach it
  next_health_frame_ = static_cast<int32_t>((int64_t{current} + 15) / 16 * 16);
}

void GameSession::SessionIntegrityCheck() {
  auto& local = messages_.local_checksums;
  if (local.empty() || messages_.remotes.empty()) return;
  for (const auto& [frame, checksum] : local) {
    for (auto& remote : messages_.remotes) {
      auto it = remote->checksums.find(frame);
      if (it == remote->checksums.end()) continue;
      if (it->second != checksum) {
        messages_.session_events.AddDesyncDetectedEvent(frame, remote->handle, checksum, it->second);
      }
      remote->checksums.erase(it);
    }
  }
}

bool GameSession::SpectatorNeedsState(const Player& s, int32_t oldest_input) const {
  return s.status == PlayerStatus::Connected && s.wants_state && !s.state_acked &&
         (!s.state_pending || int64_t{s.state_frame} + 1 < oldest_input);
}

void GameSession::CaptureSpectatorState() {
  if (config_.state_size == 0) return;
  int32_t oldest = messages_.GetOldestSpectatorInput();
  bool needed = false;
  for (const auto& s : messages_.spectators) needed |= SpectatorNeedsState(*s, oldest);
  if (!needed) return;
  int32_t current = sync_.GetCurrentFrame();
  int32_t x = std::min(GetConfirmedFrame(), current - 1);
  if (int64_t{oldest} > int64_t{x} + 1 || spectator_entry_.frame >= x) return;
  if (x == current - 1) {
    game_events_.AddStateSaveEvent(x, spectator_entry_, true);
  } else if (last_saved_frame_ < x && storage_.GetState(last_saved_frame_).Holds(last_saved_frame_)) {
    Resimulate(last_saved_frame_, current, [&](int32_t i) {
      if (i == x) game_events_.AddStateSaveEvent(x, spectator_entry_, true);
    });
  }
}

void GameSession::PrepareSpectatorStates() {
  if (!started_ || config_.state_size == 0) return;
  int32_t oldest = messages_.GetOldestSpectatorInput();
  for (const auto& s : messages_.spectators) {
    if (!SpectatorNeedsState(*s, oldest)) continue;
    int32_t confirmed = GetConfirmedFrame();
    int32_t g = confirmed;
    int32_t incorrect = sync_.GetMinIncorrectFrame();
    if (incorrect != -1) g = std::min(g, incorrect - 1);
    int64_t high, low;
    if (config_.limited_saving) {
      high = low = last_saved_frame_;
    } else {
      high = g;
      low = std::max<int64_t>(int64_t{g} - config_.input_prediction_window - 1, -1);
    }
    auto usable = [&](const StateEntry& e, int64_t f) {
      return e.frame == f && e.state_len >= 1 && e.state_len <= config_.state_size;
    };
    const StateEntry* stored = nullptr;
    // Only the ring's own entries can hold a frame, so the search is bounded by its size.
    int64_t floor = std::max<int64_t>(low, high - int64_t{storage_.num_states()});
    for (int64_t f = high; f >= floor; --f) {
      const StateEntry& e = storage_.GetState(static_cast<int32_t>(f));
      if (usable(e, f)) {
        stored = &e;
        break;
      }
    }
    const StateEntry* extra = nullptr;
    int32_t e = spectator_entry_.frame;
    if (e >= 0 && e >= low && e <= confirmed && usable(spectator_entry_, e)) extra = &spectator_entry_;
    const StateEntry* chosen = stored;
    if (stored && extra) {
      chosen = stored->frame >= extra->frame ? stored : extra;
    } else if (extra) {
      chosen = extra;
    }
    if (!chosen) continue;
    if (int64_t{chosen->frame} + 1 >= oldest && (!s->state_pending || s->state_frame < chosen->frame)) {
      messages_.SetSpectatorState(s->handle, chosen->frame, chosen->state.data(), chosen->state_len);
    }
  }
}

}  // namespace Roll
