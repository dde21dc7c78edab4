// Records a match (confirmed inputs, an optional start state, checksums at an interval and
// caller data) into one self-contained blob, and plays such a blob back frame by frame.
#pragma once

#include <cstdint>
#include <vector>

#include "rollback/input_buffer.h"
#include "rollback/rollnet.h"
#include "rollback/state_storage.h"

namespace Roll {

struct ReplayChecksum {
  int32_t frame;  // relative to the recording's first frame
  uint32_t checksum;
};

class ReplaySystem {
 public:
  static constexpr uint32_t kMagic = 0x474B5250;
  static constexpr uint32_t kVersion = 2;

  ReplaySystem() { Reset(); }
  bool StartRecording(const RollConfig& config, int32_t current_frame, bool with_state, bool raw_inputs);
  void Reset();
  uint32_t InputSize() const { return uint32_t{config_.num_players} * config_.input_size; }
  StateEntry& PendingState();
  void RecordPendingState();
  bool NeedsState();
  void RecordState(const uint8_t* bytes, uint32_t length, int32_t frame);
  void RecordInputs(SyncSystem& sync);
  void RecordInput(int32_t frame, const uint8_t* bytes);
  bool SetChecksumInterval(uint32_t interval);
  bool SetUserData(const uint8_t* bytes, uint32_t length);
  bool WantsChecksum(int32_t frame) const;
  void RecordChecksum(int32_t frame, uint32_t checksum);
  void RecordChecksums(StateStorage& storage, int32_t up_to_frame);
  const uint8_t* StopRecording(uint32_t& length);
  const uint8_t* PeekRecording(uint32_t& length);
  const uint8_t* Serialize(uint32_t& length);
  bool LoadReplay(const uint8_t* bytes, uint32_t length);

  bool IsReplaying() const { return mode_ == 2; }
  bool IsRecording() const { return mode_ == 1; }
  bool AwaitingState() const { return awaiting_state_; }
  const RollConfig& Config() const { return config_; }
  const uint8_t* ReplayState() const { return state_.empty() ? nullptr : state_.data(); }
  bool NextReplayInput(uint8_t* destination);
  bool RecordedChecksum(int32_t frame, uint32_t& checksum);
  bool ValidChecksums() const;
  const uint8_t* UserData(uint32_t& length) const;
  const std::vector<ReplayChecksum>& checksums() const { return checksums_; }

 private:
  bool ParseBlob();

  int32_t mode_ = 0;
  bool awaiting_state_ = false;
  bool state_pending_ = false;
  bool raw_inputs_ = false;
  int32_t start_frame_ = 0;
  int32_t last_input_frame_ = -1;
  int32_t last_checksum_frame_ = -1;
  uint32_t checksum_cursor_ = 0;
  std::vector<uint8_t> blob_;
  StateEntry pending_state_;
  uint32_t magic_ = kMagic;
  uint32_t version_ = kVersion;
  uint8_t inputs_compressed_ = 0;
  RollConfig config_{};
  std::vector<uint8_t> inputs_;
  std::vector<uint8_t> state_;
  uint32_t checksum_interval_ = 0;
  uint32_t replay_cursor_ = 0;
  std::vector<ReplayChecksum> checksums_;
  std::vector<uint8_t> user_data_;
};

}  // namespace Roll
