#include "rollback/replay_session.h"

#include <cstdio>
#include <new>

namespace Roll {

bool ReplaySession::LoadReplay(const uint8_t* data, uint32_t length) {
  if (!replay_.LoadReplay(data, length)) return false;
  config_ = replay_.Config();
  started_ = finished_ = desynced_ = checksum_pending_ = false;
  recorded_checksum_ = 0;
  uint64_t frame_bytes = uint64_t{config_.num_players} * config_.input_size;
  try {
    // A damaged blob can announce absurd sizes; refuse rather than try to allocate them.
    if (frame_bytes > kMaxFrameBytes || config_.state_size > kMaxStateBytes) throw std::bad_alloc();
    sync_.Init(config_.num_players, config_.input_size, 128);
    game_events_.Init(static_cast<uint32_t>(frame_bytes));
    frame_inputs_.assign(frame_bytes, 0);
    checksum_entry_.Allocate(config_.state_size);
    const uint8_t* state = replay_.ReplayState();
    if (state) {
      start_state_.assign(state, state + config_.state_size);
    } else {
      start_state_.clear();
    }
  } catch (const std::bad_alloc&) {
    std::printf("replay does not fit in memory\n");
    replay_.Reset();
    return false;
  }
  session_events_.Reset();
  return true;
}

RollSessionEvent** ReplaySession::Events(int* count) {
  if (count) *count = session_events_.Count();
  return session_events_.Data();
}

RollGameEvent** ReplaySession::UpdateSession(int* count) {
  session_events_.Reset();
  game_events_.Clear();
  auto result = [&]() {
    if (count) *count = game_events_.Count();
    return game_events_.Data();
  };
  if (!replay_.IsReplaying()) return result();
  game_events_.Reset();
  if (!started_) {
    started_ = true;
    session_events_.AddSessionStartedEvent();
    if (!start_state_.empty()) {
      game_events_.AddStateLoadEvent(sync_.GetCurrentFrame() - 1, start_state_.data(), config_.state_size);
    }
  }
  if (checksum_pending_) {
    checksum_pending_ = false;
    if (checksum_entry_.checksum != recorded_checksum_) {
      desynced_ = true;
      session_events_.AddReplayDesyncEvent(checksum_entry_.frame, checksum_entry_.checksum, recorded_checksum_);
    }
  }
  if (replay_.NextReplayInput(frame_inputs_.data())) {
    int32_t frame = sync_.GetCurrentFrame();
    for (int h = 0; h < config_.num_players; ++h) {
      sync_.AddRemoteInput(h, frame_inputs_.data() + size_t(h) * config_.input_size, frame);
    }
    if (game_events_.AddAdvanceEvent(sync_, false, false)) {
      if (!desynced_ && replay_.RecordedChecksum(frame, recorded_checksum_)) {
        game_events_.AddStateSaveEvent(frame, checksum_entry_, false);
        checksum_pending_ = true;
      }
      sync_.IncrementFrame();
    }
  } else if (!finished_) {
    finished_ = true;
    session_events_.AddReplayFinishedEvent();
  }
  return result();
}

}  // namespace Roll
