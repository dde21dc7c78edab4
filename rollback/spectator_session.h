// Watches a match: connects to one host, receives every player's confirmed inputs, never
// predicts, can keep frames in hand and pause, and can start from a state the host sends.
#pragma once

#include "rollback/event_system.h"
#include "rollback/input_buffer.h"
#include "rollback/message_system.h"
#include "rollback/replay_system.h"
#include "rollback/session.h"

namespace Roll {

class SpectatorSession : public RollSession {
 public:
  void Init(RollConfig* config) override;
  void SetNetAdapter(RollNetAdapter* adapter) override { adapter_ = adapter; }
  int AddActor(RollPlayerType type, RollNetAddress* address) override;
  bool DisconnectActor(int handle) override;
  void SetDisconnectTimeout(uint32_t ms) override { messages_.SetDisconnectTimeout(ms); }
  RollGameEvent** UpdateSession(int* count) override;
  RollSessionEvent** Events(int* count) override;
  int SpectatorBufferedFrames() override;
  void NetworkStats(int handle, RollNetworkStats* stats) override;
  void NetworkPoll() override { Poll(); }
  bool StartRecording(bool with_state, bool raw_inputs) override;
  const uint8_t* StopRecording(uint32_t& length) override;
  const uint8_t* PeekRecording(uint32_t& length) override;
  bool RecordChecksums(uint32_t interval) override { return replay_.SetChecksumInterval(interval); }
  bool SetReplayUserData(const uint8_t* data, uint32_t length) override { return replay_.SetUserData(data, length); }

  MessageSystem& messages() { return messages_; }
  int32_t CurrentFrame() const { return sync_.GetCurrentFrame(); }
  uint32_t InputBufferSize() const { return config_.spectator_delay + 3728; }

 private:
  void Poll();
  void HandleReceivedInputs();
  bool ShouldDelaySpectator();
  void FlushRecording();
  void RecordPendingChecksum();

  bool started_ = false;
  bool paused_ = false;
  RollConfig config_{};
  SyncSystem sync_;
  RollNetAdapter* adapter_ = nullptr;
  MessageSystem messages_;
  GameEventSystem game_events_;
  ReplaySystem replay_;
  bool received_state_pending_ = false;
  int32_t received_state_frame_ = -1;
  std::vector<uint8_t> received_state_;
  StateEntry checksum_entry_;
  bool checksum_pending_ = false;
};

}  // namespace Roll
