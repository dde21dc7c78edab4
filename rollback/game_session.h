// The rollback session proper: predicts missing remote inputs, advances, rolls back on a
// misprediction, keeps peers in step, runs ahead, feeds spectators, cross-checks checksums
// with peers and records replays.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "rollback/event_system.h"
#include "rollback/input_buffer.h"
#include "rollback/message_system.h"
#include "rollback/replay_system.h"
#include "rollback/session.h"
#include "rollback/state_storage.h"

namespace Roll {

class GameSession : public RollSession {
 public:
  void Init(RollConfig* config) override;
  void SetLocalDelay(int handle, uint8_t delay) override;
  void SetRunahead(uint8_t frames) override { runahead_ = frames; }
  void SetInputPredictionWindow(uint8_t frames) override;
  void SetNetAdapter(RollNetAdapter* adapter) override { adapter_ = adapter; }
  int AddActor(RollPlayerType type, RollNetAddress* address) override;
  bool DisconnectActor(int handle) override;
  void SetDisconnectTimeout(uint32_t ms) override { messages_.SetDisconnectTimeout(ms); }
  void AddLocalInput(int handle, void* input) override;
  RollGameEvent** UpdateSession(int* count) override;
  RollSessionEvent** Events(int* count) override;
  float FramesAhead() override;
  void NetworkStats(int handle, RollNetworkStats* stats) override;
  void RollbackStats(RollRollbackStats* stats) override;
  void NetworkPoll() override { Poll(); }
  bool StartRecording(bool with_state, bool raw_inputs) override;
  const uint8_t* StopRecording(uint32_t& length) override;
  const uint8_t* PeekRecording(uint32_t& length) override;
  bool RecordChecksums(uint32_t interval) override { return replay_.SetChecksumInterval(interval); }
  bool SetReplayUserData(const uint8_t* data, uint32_t length) override { return replay_.SetUserData(data, length); }

  // Largest input delay a peer may use: its inputs run at most this far past its own frame.
  static constexpr int kMaxPeerDelay = 16;

  // Exposed for tests and the fuzzing harness.
  MessageSystem& messages() { return messages_; }
  SyncSystem& sync() { return sync_; }
  int32_t CurrentFrame() const { return sync_.GetCurrentFrame(); }

 private:
  using SaveRule = std::function<void(int32_t frame)>;

  void Poll();
  void SendSessionHealthCheck();
  void AddDisconnectedPlayerInputs();
  void RewindRunahead();
  void UpdateRecording();
  void FlushRecording();
  void RecordInitialState();
  void RecordConfirmedChecksums();
  void HandleRollback();
  void HandleSavingConfirmedFrame();
  void SessionIntegrityCheck();
  void CaptureSpectatorState();
  bool ShouldStallAdvance() const;
  void CaptureHealthState(int32_t frame);
  void CaptureChecksumState(int32_t frame);
  void HandleRunahead();
  void LimitRemoteInputs();
  void WatchStall(bool advanced);
  void HandleReceivedInputs();
  void SendLocalInputs();
  void SendSpectatorInputs();
  void PrepareSpectatorStates();
  void Resimulate(int32_t from, int32_t to, const SaveRule& save);
  void SkipUnreachableHealthFrame();
  bool SpectatorNeedsState(const Player& spectator, int32_t oldest_input) const;
  bool IsLocalHandle(int handle) const;

  int32_t GetConfirmedFrame() const;
  bool ConfirmedSaveDue() const;
  bool RollbackPending() const;
  bool IsLockstepActive() const { return config_.input_prediction_window == 0; }
  bool IsPlayingLocally() const { return !messages_.locals.empty() && messages_.remotes.empty(); }
  bool RollbackMode() const { return !IsLockstepActive() && !IsPlayingLocally(); }
  uint8_t GetMinLocalDelay() const;

  bool started_ = false;
  int32_t last_saved_frame_ = -2;
  int32_t last_health_frame_ = -1;
  int32_t runahead_base_frame_ = -1;
  uint8_t runahead_ = 0;
  uint8_t prediction_window_ = 0;
  int32_t next_health_frame_ = 0;
  bool health_captured_ = false;
  std::vector<uint8_t> blank_input_;
  RollConfig config_{};
  SyncSystem sync_;
  RollNetAdapter* adapter_ = nullptr;
  MessageSystem messages_;
  StateStorage storage_;
  GameEventSystem game_events_;
  ReplaySystem replay_;
  StateEntry spectator_entry_;
  StateEntry health_entry_;
  std::deque<StateEntry> checksum_entries_;  // deque: save events keep pointers into entries
  uint32_t pending_checksums_ = 0;
  int32_t last_checksum_frame_ = -1;
  uint32_t rollback_count_ = 0;
  uint32_t last_rollback_frames_ = 0;
  uint32_t max_rollback_frames_ = 0;
  uint32_t stalled_frames_ = 0;
  // Per player handle: since when the inputs this session needs next from it are missing
  // while it holds newer ones (0: not stuck).
  std::vector<uint64_t> stuck_since_;
  uint64_t rollback_frames_total_ = 0;
};

}  // namespace Roll
