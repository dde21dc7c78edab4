// The record kept for every actor of a session (local player, remote player, spectator):
// its address, handshake and health bookkeeping, statistics and frame advantage.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "rollback/rollnet.h"
#include "rollback/wire.h"

namespace Roll {

class NetAddress {
 public:
  NetAddress() = default;
  NetAddress(const void* data, uint32_t size);
  void Copy(const NetAddress* other);
  const uint8_t* GetAddress() const { return data_.data(); }
  uint32_t GetSize() const { return static_cast<uint32_t>(data_.size()); }
  bool Empty() const { return data_.empty(); }
  bool Equals(const NetAddress& other) const { return data_ == other.data_; }

 private:
  std::vector<uint8_t> data_;
};

struct NetStats {
  int32_t last_acked_frame = -1;
  uint64_t last_sync_time = 0;
  uint64_t last_received_time = 0;
  uint64_t last_input_time = 0;
  float kb_sent = 0;
  float kb_received = 0;
  uint32_t bytes_sent = 0;
  uint32_t bytes_received = 0;
  uint64_t last_rate_time = 0;
  std::vector<uint16_t> rtt_samples;
  // Send times of our health requests not answered yet. Only the answer to one of them is a
  // round trip, so replayed or forged replies cannot move the ping.
  std::deque<uint64_t> pings_outstanding;
  static constexpr size_t kMaxPingsOutstanding = 8;

  void AddRTT(uint16_t rtt);
  void NotePingSent(uint64_t send_time);
  // True (and the request is settled) when send_time is a request still outstanding.
  bool TakePingReply(uint64_t send_time);
  uint16_t LastRTT() const { return rtt_samples.empty() ? 0 : rtt_samples.back(); }
  float CalculateAvgRTT() const;
  float CalculateJitter() const;
  void UpdateBandwidth();
};

class AdvantageHistory {
 public:
  static constexpr int kSlots = 26;
  void Init();
  void SetLocalAdvantage(int8_t value) { local_advantage_ = value; }
  void SetRemoteAdvantage(int8_t value) { remote_advantage_ = value; }
  void Update(int32_t frame);
  float GetAverageAdvantage() const;

 private:
  int8_t local_advantage_ = 0;
  int8_t remote_advantage_ = 0;
  int8_t local_history_[kSlots] = {};
  int8_t remote_history_[kSlots] = {};
};

struct InputCache {
  int32_t acked_frame = -1;
  int32_t newest_frame = -1;
  std::vector<InputMsg> messages;

  bool IsValid(int32_t acked, int32_t newest) const {
    return !messages.empty() && acked == acked_frame && newest == newest_frame;
  }
  void Clear() {
    messages.clear();
    acked_frame = newest_frame = -1;
  }
};

enum class PlayerStatus : int32_t { Syncing = 0, Connected = 1, Disconnected = 2 };

struct Player {
  Player(int32_t handle, RollPlayerType type, const NetAddress* address, uint16_t magic);

  RollPlayerType GetType() const { return type; }
  PlayerStatus GetStatus() const { return status; }
  void SetStatus(PlayerStatus s) { status = s; }
  void SetChecksum(int32_t frame, uint32_t checksum) { checksums[frame] = checksum; }

  int32_t handle;
  uint8_t sync_count = 0;
  uint16_t magic;
  NetStats stats;
  NetAddress address;
  std::map<int32_t, uint32_t> checksums;
  InputCache input_cache;
  uint64_t last_input_send_time = 0;
  uint8_t disconnect_notices = 0;
  uint64_t last_disconnect_time = 0;
  bool wants_state = false;
  bool state_pending = false;
  bool state_acked = true;
  int32_t state_frame = -1;
  std::vector<uint8_t> state;
  uint64_t last_state_time = 0;
  std::map<int32_t, int32_t> claims_received;
  std::map<int32_t, int32_t> claims_sent;
  int32_t disconnect_frame = INT32_MAX;
  int32_t fill_frame = INT32_MAX;
  uint64_t last_claim_time = 0;
  uint64_t disconnect_time = 0;
  AdvantageHistory advantage;
  RollPlayerType type;
  PlayerStatus status;
};

}  // namespace Roll
