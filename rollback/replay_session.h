// Plays back a replay blob: feeds the recorded inputs frame by frame and compares the
// recorded checksums with the caller's own.
#pragma once

#include "rollback/event_system.h"
#include "rollback/input_buffer.h"
#include "rollback/replay_system.h"
#include "rollback/session.h"

namespace Roll {

class ReplaySession : public RollSession {
 public:
  // Largest frame (all players' inputs) and state a replay may ask this session to allocate.
  static constexpr uint64_t kMaxFrameBytes = 1u << 20;
  static constexpr uint64_t kMaxStateBytes = 256u << 20;

  void Init(RollConfig* /*config*/) override {}
  bool LoadReplay(const uint8_t* data, uint32_t length) override;
  RollGameEvent** UpdateSession(int* count) override;
  RollSessionEvent** Events(int* count) override;
  const uint8_t* ReplayUserData(uint32_t& length) override { return replay_.UserData(length); }

 private:
  bool started_ = false;
  bool finished_ = false;
  bool desynced_ = false;
  bool checksum_pending_ = false;
  uint32_t recorded_checksum_ = 0;
  StateEntry checksum_entry_;
  RollConfig config_{};
  SyncSystem sync_;
  GameEventSystem game_events_;
  SessionEventSystem session_events_;
  ReplaySystem replay_;
  std::vector<uint8_t> frame_inputs_;
  std::vector<uint8_t> start_state_;
};

}  // namespace Roll
