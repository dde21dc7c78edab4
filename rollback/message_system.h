// The network half of a game or spectator session: actors, per-player input queues waiting
// for acknowledgement, the handshake, health checks, disconnects and claims, spectator state
// transfer, and the encode/send and receive/dispatch paths. Peers are untrusted: every
// received field is checked before it changes anything.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "rollback/event_system.h"
#include "rollback/player.h"
#include "rollback/rollnet.h"
#include "rollback/wire.h"

namespace Roll {

struct NetInputQueue {
  int32_t last_frame = -1;
  std::deque<std::vector<uint8_t>> blocks;  // block k holds frame last_frame - size + 1 + k
  // Newest frame a received message may carry for this player (set by the game session).
  int64_t newest_allowed = INT64_MAX;

  int32_t OldestFrame() const { return static_cast<int32_t>(int64_t{last_frame} - int64_t(blocks.size()) + 1); }
  // The block of `frame`, or null when the queue no longer (or not yet) holds it.
  const std::vector<uint8_t>* Find(int64_t frame) const;
  size_t TrimToAck(int32_t acked_frame, uint32_t limit);
};

struct NetData {
  NetAddress address;
  NetPacket packet;
};

struct PendingDisconnect {
  NetAddress address;
  uint16_t magic = 0;
  uint8_t remaining = 0;
  uint64_t last_sent = 0;
};

struct IncomingSpectatorState {
  bool active = false;
  bool ready = false;
  bool taken = false;
  int32_t frame = -1;
  uint32_t total_size = 0;
  uint32_t received_chunks = 0;
  std::vector<uint8_t> buffer;
  std::vector<bool> chunk_marks;
};

// Prints a fixed line at most once a second, so a flood of bad datagrams cannot flood the log.
struct LogLimiter {
  uint64_t last = 0;
  bool ever = false;
  void Print(const char* line);
};

class MessageSystem {
 public:
  MessageSystem();
  void Init(uint8_t num_players, uint32_t input_size, uint32_t max_state_size, bool is_spectator_session);

  // Inputs and acknowledgements.
  size_t AddInput(int32_t frame, int handle, const uint8_t* input, bool is_remote);
  void AddSpectatorInput(int32_t frame, const uint8_t* inputs);
  int32_t GetMinLastAckedFrame(bool spectators) const;
  int32_t GetLastAddedInput(bool spectator) const;
  int32_t GetLastAddedInputFrom(int handle) const;
  const NetInputQueue* GetNetPlayerQueue(int handle) const;
  Player* GetPlayerByHandle(int handle);
  std::vector<int> GetRemoteHandlesForAddress(const NetAddress& address) const;
  void SendInputAck(int handle, int32_t frame, int8_t frame_advantage);
  void SetInputLimit(int handle, int64_t newest_allowed);

  // Send and receive.
  void SendPendingOutput(RollNetAdapter* adapter);
  void HandleData(RollNetAdapter* adapter, RollNetResult** results, int count);
  void SendSyncRequest(const NetAddress& address);
  void SendSyncResponse(const NetAddress& address, uint16_t magic);
  void SendDataTo(const NetData& data, RollNetAdapter* adapter);
  void SendDataToAll(NetData& data, RollNetAdapter* adapter, bool spectators);
  void SetDisconnectTimeout(uint32_t ms) { disconnect_timeout = ms; }
  bool CheckStatusActors();

  // Health, disconnects, claims and spectator states.
  void SendSessionHealth(int32_t frame, uint32_t checksum);
  void SendNetworkHealth();
  bool DisconnectActor(int handle);
  void MarkActorDisconnected(Player& actor);
  int32_t GetDisconnectHoldFrame() const;
  void HandleUnrecoverableGap();
  void ReclaimDisconnectedSpectators();
  void SetSpectatorState(int handle, int32_t frame, const uint8_t* bytes, uint32_t length);
  bool TakeSpectatorState(int32_t& frame, std::vector<uint8_t>& bytes);
  int32_t GetOldestSpectatorInput() const;

  uint16_t Magic() const { return magic; }

  std::vector<std::unique_ptr<Player>> locals;
  std::vector<std::unique_ptr<Player>> remotes;
  std::vector<std::unique_ptr<Player>> spectators;
  SessionEventSystem session_events;
  std::map<int32_t, uint32_t> local_checksums;
  uint32_t queue_limits[2] = {128, 600};
  uint32_t sync_count_needed = 4;
  uint8_t disconnect_notice_count = 5;
  uint32_t state_chunk_size = 900;
  uint32_t input_size = 0;
  uint32_t max_state_size = 0;
  bool is_spectator_session = false;
  uint16_t magic = 0;
  uint64_t disconnect_timeout = 5000;
  uint8_t num_players = 0;
  std::vector<NetInputQueue> player_queues;
  int32_t spectator_last_frame = -1;
  NetInputQueue spectator_queue;
  IncomingSpectatorState incoming_state;
  std::vector<PendingDisconnect> pending_disconnects;
  std::deque<NetData> output;
  std::vector<uint8_t> scratch;
  uint64_t last_network_health_time = 0;

  // Most peer checksums kept per remote player.
  static constexpr size_t kMaxPeerChecksums = 256;

 private:
  void ParsePacket(const NetAddress& from, const NetPacket& packet, uint32_t length);
  void OnSyncRequest(const NetAddress& from, const NetPacket& packet);
  void OnSyncResponse(const NetAddress& from, const NetPacket& packet);
  void OnInputs(const NetAddress& from, const NetPacket& packet);
  void OnInputAck(const NetAddress& from, const NetPacket& packet);
  void OnSessionHealth(const NetAddress& from, const NetPacket& packet);
  void OnNetworkHealth(const NetAddress& from, const NetPacket& packet);
  void OnDisconnect(const NetAddress& from, const NetPacket& packet);
  void OnDisconnectClaim(const NetAddress& from, const NetPacket& packet);
  void OnSpectatorState(const NetAddress& from, const NetPacket& packet);
  void OnSpectatorStateAck(const NetAddress& from, const NetPacket& packet);

  void SendInputsToPeer(Player& actor, RollNetAdapter* adapter, bool to_spectator);
  void HandleTooFarBehindActors(bool spectators);
  void SendPendingDisconnects();
  void SendPendingClaims();
  void SendPendingSpectatorStates(RollNetAdapter* adapter);
  void Queue(const NetAddress& to, PacketType type, uint16_t header_magic, MsgBody body);
  void AddBytesSent(const NetAddress& to, uint32_t length);
  bool IsHostAddress(const NetAddress& from) const;
  bool InputsFitQueues(const InputMsg& msg, const std::vector<int>& handles) const;

  LogLimiter deserialize_log_;
  LogLimiter dropped_log_;
};

}  // namespace Roll
