// A local determinism test: every update loads the state of a fixed number of frames back,
// re-simulates to the present and compares each frame's checksum with its first run.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "rollback/event_system.h"
#include "rollback/input_buffer.h"
#include "rollback/player.h"
#include "rollback/replay_system.h"
#include "rollback/session.h"
#include "rollback/state_storage.h"

namespace Roll {

class StressSession : public RollSession {
 public:
  void Init(RollConfig* config) override;
  void SetLocalDelay(int handle, uint8_t delay) override;
  int AddActor(RollPlayerType type, RollNetAddress* address) override;
  void AddLocalInput(int handle, void* input) override;
  RollGameEvent** UpdateSession(int* count) override;
  RollSessionEvent** Events(int* count) override;
  bool StartRecording(bool with_state, bool raw_inputs) override;
  const uint8_t* StopRecording(uint32_t& length) override;
  const uint8_t* PeekRecording(uint32_t& length) override;
  bool RecordChecksums(uint32_t interval) override { return replay_.SetChecksumInterval(interval); }
  bool SetReplayUserData(const uint8_t* data, uint32_t length) override { return replay_.SetUserData(data, length); }

 private:
  bool HasPlayer(int handle) const;
  void HandleRollback();
  void CheckForDesyncs(int32_t frame);
  void FlushRecording();

  RollConfig config_{};
  SyncSystem sync_;
  StateStorage storage_;
  SessionEventSystem session_events_;
  GameEventSystem game_events_;
  ReplaySystem replay_;
  std::vector<Player> players_;
  uint32_t check_distance_ = 0;
  std::map<int32_t, uint32_t> first_checksums_;
};

}  // namespace Roll
