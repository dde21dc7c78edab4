// Message system: set-up, handshake, input queues, sending inputs, acknowledgements and the
// receive path. Health, disconnects, claims and spectator states live in message_health.cpp.
#include "rollback/message_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rollback/clock.h"
#include "rollback/compression.h"

namespace Roll {

const std::vector<uint8_t>* NetInputQueue::Find(int64_t frame) const {
  int64_t oldest = int64_t{last_frame} - int64_t(blocks.size()) + 1;
  if (frame < oldest || frame > last_frame) return nullptr;
  return &blocks[static_cast<size_t>(frame - oldest)];
}

size_t NetInputQueue::TrimToAck(int32_t acked_frame, uint32_t limit) {
  int64_t n = static_cast<int64_t>(blocks.size());
  int64_t keep;
  if (acked_frame == INT32_MAX) {
    keep = std::min<int64_t>(limit, n);
  } else {
    int64_t acked = std::max<int64_t>(0, int64_t{acked_frame} - (int64_t{last_frame} - n));
    int64_t unacked = acked > n ? 0 : n - acked;
    keep = std::min<int64_t>(limit, unacked);
  }
  while (static_cast<int64_t>(blocks.size()) > keep) blocks.pop_front();
  return blocks.size();
}

void LogLimiter::Print(const char* line) {
  uint64_t now = TimeSinceEpoch();
  if (ever && now - last < 1000) return;
  ever = true;
  last = now;
  std::printf("%s\n", line);
  std::fflush(stdout);
}

MessageSystem::MessageSystem() : magic(DrawSessionMagic()) {}

void MessageSystem::Init(uint8_t players, uint32_t bytes_per_input, uint32_t state_limit, bool spectator_side) {
  num_players = players;
  input_size = bytes_per_input;
  max_state_size = state_limit;
  is_spectator_session = spectator_side;
  player_queues.resize(players);
}

size_t MessageSystem::AddInput(int32_t frame, int handle, const uint8_t* input, bool is_remote) {
  if (handle < 0 || handle >= static_cast<int>(player_queues.size())) return 0;
  NetInputQueue& queue = player_queues[handle];
  if (int64_t{frame} == int64_t{queue.last_frame} + 1) {
    queue.blocks.emplace_back(input, input + input_size);
    queue.last_frame = frame;
  }
  int32_t acked = INT32_MAX;
  if (!is_remote) {
    for (const auto& remote : remotes) {
      if (remote->status == PlayerStatus::Connected) acked = std::min(acked, remote->stats.last_acked_frame);
    }
  }
  return queue.TrimToAck(acked, queue_limits[is_spectator_session ? 1 : 0]);
}

void MessageSystem::SetInputLimit(int handle, int64_t newest_allowed) {
  if (handle >= 0 && handle < static_cast<int>(player_queues.size())) {
    player_queues[handle].newest_allowed = newest_allowed;
  }
}

void MessageSystem::AddSpectatorInput(int32_t frame, const uint8_t* inputs) {
  if (int64_t{frame} != int64_t{spectator_last_frame} + 1) return;
  size_t block = size_t{input_size} * num_players;
  spectator_queue.blocks.emplace_back(inputs, inputs + block);
  spectator_last_frame = spectator_queue.last_frame = frame;
  spectator_queue.TrimToAck(GetMinLastAckedFrame(true), queue_limits[1]);
}

int32_t MessageSystem::GetMinLastAckedFrame(bool of_spectators) const {
  int32_t result = INT32_MAX;
  for (const auto& actor : of_spectators ? spectators : remotes) {
    if (actor->status == PlayerStatus::Connected) result = std::min(result, actor->stats.last_acked_frame);
  }
  return result;
}

int32_t MessageSystem::GetLastAddedInput(bool spectator) const {
  if (spectator) return spectator_last_frame;
  int32_t result = INT32_MAX;
  for (const auto& local : locals) {
    if (local->handle >= 0 && local->handle < int(player_queues.size())) {
      result = std::min(result, player_queues[local->handle].last_frame);
    }
  }
  return result;
}

int32_t MessageSystem::GetLastAddedInputFrom(int handle) const {
  if (handle < 0 || handle >= int(player_queues.size())) return -1;
  return player_queues[handle].last_frame;
}

const NetInputQueue* MessageSystem::GetNetPlayerQueue(int handle) const {
  if (handle < 0 || handle >= int(player_queues.size())) return nullptr;
  return &player_queues[handle];
}

Player* MessageSystem::GetPlayerByHandle(int handle) {
  for (auto& p : locals) if (p->handle == handle) return p.get();
  for (auto& p : remotes) if (p->handle == handle) return p.get();
  return nullptr;
}

std::vector<int> MessageSystem::GetRemoteHandlesForAddress(const NetAddress& address) const {
  std::vector<int> handles;
  for (const auto& p : remotes) if (p->address.Equals(address)) handles.push_back(p->handle);
  return handles;
}

void MessageSystem::Queue(const NetAddress& to, PacketType type, uint16_t header_magic, MsgBody body) {
  NetData data;
  data.address = to;
  data.packet.type = static_cast<uint8_t>(type);
  data.packet.magic = header_magic;
  data.packet.body = std::move(body);
  output.push_back(std::move(data));
}

void MessageSystem::SendInputAck(int handle, int32_t frame, int8_t frame_advantage) {
  Player* player = GetPlayerByHandle(handle);
  if (!player) return;
  Queue(player->address, PacketType::InputAck, player->magic, InputAckMsg{frame, frame_advantage});
}

void MessageSystem::SendSyncRequest(const NetAddress& address) {
  Queue(address, PacketType::SyncRequest, 0, SyncMsg{magic});
}

void MessageSystem::SendSyncResponse(const NetAddress& address, uint16_t peer_magic) {
  if (address.Empty() || peer_magic == 0) return;
  Queue(address, PacketType::SyncResponse, peer_magic, SyncMsg{magic});
}

bool MessageSystem::CheckStatusActors() {
  uint64_t now = TimeSinceEpoch();
  bool syncing = false;
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) {
      if (actor->status != PlayerStatus::Syncing) continue;
      if (actor->stats.last_sync_time + 200 < now) {
        if (actor->sync_count == 0) {
          SendSyncRequest(actor->address);
          actor->stats.last_sync_time = now;
        } else if (actor->sync_count < sync_count_needed) {
          SendSyncResponse(actor->address, actor->magic);
          actor->stats.last_sync_time = now;
        } else {
          actor->status = PlayerStatus::Connected;
          session_events.AddPlayerConnectedEvent(actor->handle);
        }
      }
      if (actor->status == PlayerStatus::Syncing) syncing = true;
    }
  }
  return !syncing;
}

void MessageSystem::AddBytesSent(const NetAddress& to, uint32_t length) {
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) if (actor->address.Equals(to)) actor->stats.bytes_sent += length;
  }
}

void MessageSystem::SendDataTo(const NetData& data, RollNetAdapter* adapter) {
  if (!adapter || !adapter->send_data || data.address.Empty()) return;
  EncodePacket(data.packet, scratch);
  RollNetAddress to{reinterpret_cast<char*>(const_cast<uint8_t*>(data.address.GetAddress())),
                    data.address.GetSize()};
  adapter->send_data(&to, reinterpret_cast<const char*>(scratch.data()), static_cast<int>(scratch.size()));
  AddBytesSent(data.address, static_cast<uint32_t>(scratch.size()));
}

void MessageSystem::SendDataToAll(NetData& data, RollNetAdapter* adapter, bool of_spectators) {
  if (!adapter || !adapter->send_data) return;
  for (auto& actor : of_spectators ? spectators : remotes) {
    if (actor->address.Empty() || actor->status == PlayerStatus::Disconnected) continue;
    data.packet.magic = actor->magic;
    if (const auto* ping = std::get_if<NetworkHealthMsg>(&data.packet.body); ping && !ping->is_reply) {
      actor->stats.NotePingSent(ping->send_time);
    }
    EncodePacket(data.packet, scratch);
    RollNetAddress to{reinterpret_cast<char*>(const_cast<uint8_t*>(actor->address.GetAddress())),
                      actor->address.GetSize()};
    adapter->send_data(&to, reinterpret_cast<const char*>(scratch.data()), static_cast<int>(scratch.size()));
    actor->stats.bytes_sent += static_cast<uint32_t>(scratch.size());
  }
}

namespace {

// Builds one input message from the plain bytes: delta by one frame group, run-length coded,
// and sent compressed only when that is strictly shorter.
InputMsg BuildInputMsg(int32_t start, uint16_t count, const std::vector<uint8_t>& plain, size_t group) {
  InputMsg msg;
  msg.start_frame = start;
  msg.input_count = count;
  auto delta = Compression::DeltaEncode(plain.data(), plain.size(), group);
  auto rle = Compression::RLEEncode(delta.data(), delta.size());
  if (rle.size() < plain.size()) {
    msg.compressed = 1;
    msg.data = std::move(rle);
  } else {
    msg.compressed = 0;
    msg.data = plain;
  }
  msg.data_size = static_cast<uint16_t>(msg.data.size());
  return msg;
}

}  // namespace

void MessageSystem::SendInputsToPeer(Player& actor, RollNetAdapter* adapter, bool to_spectator) {
  if (actor.address.Empty() || actor.status == PlayerStatus::Disconnected) return;
  if (to_spectator && actor.wants_state && !actor.state_acked) return;

  std::vector<const NetInputQueue*> sources;
  if (to_spectator) {
    sources.push_back(&spectator_queue);
  } else {
    for (const auto& local : locals) {
      const NetInputQueue* q = GetNetPlayerQueue(local->handle);
      if (q) sources.push_back(q);
    }
  }
  if (sources.empty()) return;
  size_t group_count = to_spectator ? num_players : sources.size();
  size_t frame_bytes = size_t{input_size} * group_count;
  if (frame_bytes == 0) return;
  // A frame wider than 1024 bytes still goes out, one frame per message.
  int64_t frames_per_message = std::max<int64_t>(1, int64_t(1024 / frame_bytes));

  const NetInputQueue& first = *sources.front();
  if (first.blocks.empty()) return;
  int32_t newest = to_spectator ? spectator_last_frame : GetLastAddedInput(false);
  if (actor.stats.last_acked_frame >= newest) return;

  uint64_t now = TimeSinceEpoch();
  NetData data;
  data.address = actor.address;
  data.packet.type = static_cast<uint8_t>(to_spectator ? PacketType::SpectatorInputs : PacketType::Inputs);
  data.packet.magic = actor.magic;

  if (actor.input_cache.IsValid(actor.stats.last_acked_frame, newest)) {
    if (now < actor.last_input_send_time + 200) return;
    for (const auto& msg : actor.input_cache.messages) {
      data.packet.body = msg;
      SendDataTo(data, adapter);
    }
    actor.last_input_send_time = now;
    return;
  }

  int64_t oldest = first.OldestFrame();
  for (const auto* q : sources) oldest = std::max<int64_t>(oldest, q->OldestFrame());
  int64_t start = std::max<int64_t>(oldest, int64_t{actor.stats.last_acked_frame} + 1);
  int64_t last = newest;
  if (start > last) return;
  actor.input_cache.Clear();
  for (int64_t from = start; from <= last; from += frames_per_message) {
    int64_t count = std::min<int64_t>(frames_per_message, last - from + 1);
    std::vector<uint8_t> plain;
    plain.reserve(static_cast<size_t>(count) * frame_bytes);
    // Inputs: player-major (all frames of one local player, then the next);
    // spectator inputs: frame-major blocks that already hold every player.
    for (const auto* q : sources) {
      for (int64_t f = from; f < from + count; ++f) {
        const auto* block = q->Find(f);
        plain.insert(plain.end(), block->begin(), block->end());
      }
    }
    InputMsg msg = BuildInputMsg(static_cast<int32_t>(from), static_cast<uint16_t>(count), plain, frame_bytes);
    data.packet.body = msg;
    SendDataTo(data, adapter);
    actor.input_cache.messages.push_back(std::move(msg));
  }
  actor.last_input_send_time = now;
  actor.input_cache.acked_frame = actor.stats.last_acked_frame;
  actor.input_cache.newest_frame = newest;
}

void MessageSystem::SendPendingOutput(RollNetAdapter* adapter) {
  SendPendingSpectatorStates(adapter);
  if (!remotes.empty()) {
    if (!locals.empty()) {
      for (auto& remote : remotes) SendInputsToPeer(*remote, adapter, false);
    }
    HandleTooFarBehindActors(false);
  }
  if (!spectators.empty()) {
    if (!locals.empty()) {
      for (auto& spectator : spectators) SendInputsToPeer(*spectator, adapter, true);
    }
    HandleTooFarBehindActors(true);
  }
  SendPendingDisconnects();
  SendPendingClaims();
  while (!output.empty()) {
    NetData& data = output.front();
    auto type = static_cast<PacketType>(data.packet.type);
    if ((type == PacketType::SessionHealth || type == PacketType::NetworkHealth) && data.address.Empty()) {
      SendDataToAll(data, adapter, false);
      SendDataToAll(data, adapter, true);
    } else {
      SendDataTo(data, adapter);
    }
    output.pop_front();
  }
}

void MessageSystem::HandleData(RollNetAdapter* adapter, RollNetResult** results, int count) {
  if (!results) return;
  for (int i = 0; i < count; ++i) {
    RollNetResult* result = results[i];
    if (!result) continue;
    NetAddress from(result->addr.data, result->addr.data ? result->addr.size : 0);
    uint32_t length = result->data ? result->data_len : 0;
    scratch.assign(reinterpret_cast<uint8_t*>(result->data), reinterpret_cast<uint8_t*>(result->data) + length);
    NetPacket packet;
    if (DecodePacket(scratch.data(), scratch.size(), packet)) {
      ParsePacket(from, packet, length);
    } else {
      deserialize_log_.Print("failed to deserialize packet");
    }
    if (adapter && adapter->free_data) {
      adapter->free_data(result->addr.data);
      adapter->free_data(result->data);
      adapter->free_data(result);
    }
  }
}

void MessageSystem::ParsePacket(const NetAddress& from, const NetPacket& packet, uint32_t length) {
  uint64_t now = TimeSinceEpoch();
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) {
      if (!actor->address.Equals(from)) continue;
      actor->stats.last_received_time = now;
      actor->stats.bytes_received += length;
    }
  }
  auto type = static_cast<PacketType>(packet.type);
  if (packet.magic != magic) {
    if (type == PacketType::SyncRequest) {
      OnSyncRequest(from, packet);
    } else {
      dropped_log_.Print("dropped packet!");
    }
    return;
  }
  switch (type) {
    case PacketType::Inputs:
    case PacketType::SpectatorInputs: OnInputs(from, packet); break;
    case PacketType::InputAck: OnInputAck(from, packet); break;
    case PacketType::SyncResponse: OnSyncResponse(from, packet); break;
    case PacketType::SessionHealth: OnSessionHealth(from, packet); break;
    case PacketType::NetworkHealth: OnNetworkHealth(from, packet); break;
    case PacketType::Disconnect: OnDisconnect(from, packet); break;
    case PacketType::DisconnectClaim: OnDisconnectClaim(from, packet); break;
    case PacketType::SpectatorState: OnSpectatorState(from, packet); break;
    case PacketType::SpectatorStateAck: OnSpectatorStateAck(from, packet); break;
    default: break;
  }
}

void MessageSystem::OnSyncRequest(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<SyncMsg>(&packet.body);
  if (!msg) return;
  uint64_t now = TimeSinceEpoch();
  int counted = 0;
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) {
      // Only an actor still in its handshake may learn a (new) magic.
      if (!actor->address.Equals(from) || actor->status != PlayerStatus::Syncing) continue;
      actor->magic = msg->magic;
      if (actor->sync_count == 0) {
        actor->stats.last_sync_time = now;
        ++counted;
      }
    }
  }
  if (counted > 0) SendSyncResponse(from, msg->magic);
}

void MessageSystem::OnSyncResponse(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<SyncMsg>(&packet.body);
  if (!msg) return;
  uint64_t now = TimeSinceEpoch();
  int counter = 0;
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) {
      if (!actor->address.Equals(from)) continue;
      if (actor->status == PlayerStatus::Connected) {
        ++counter;
      } else if (actor->status == PlayerStatus::Syncing) {
        actor->magic = msg->magic;
        if (actor->sync_count < sync_count_needed) {
          ++actor->sync_count;
          actor->stats.last_sync_time = now;
          ++counter;
          session_events.AddPlayerSyncingEvent(actor->handle, actor->sync_count,
                                               static_cast<uint8_t>(sync_count_needed));
        } else {
          actor->status = PlayerStatus::Connected;
          session_events.AddPlayerConnectedEvent(actor->handle);
        }
      }
    }
  }
  if (counter > 0) SendSyncResponse(from, msg->magic);
}

bool MessageSystem::IsHostAddress(const NetAddress& from) const {
  for (const auto& remote : remotes) if (remote->address.Equals(from)) return true;
  return false;
}

// A message must continue every queue it feeds without a gap and stay within the frames the
// peer can have produced by now. Anything else is refused whole: a queue pushed far ahead would
// drop inputs the session has not taken yet and then refuse the real ones that follow.
bool MessageSystem::InputsFitQueues(const InputMsg& msg, const std::vector<int>& handles) const {
  int64_t first = msg.start_frame;
  int64_t last = first + int64_t{msg.input_count} - 1;
  for (int h : handles) {
    if (h < 0 || h >= static_cast<int>(player_queues.size())) continue;
    const NetInputQueue& queue = player_queues[h];
    if (first > int64_t{queue.last_frame} + 1 || last > queue.newest_allowed) return false;
  }
  return true;
}

void MessageSystem::OnInputs(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<InputMsg>(&packet.body);
  if (!msg) return;
  bool for_spectator = static_cast<PacketType>(packet.type) == PacketType::SpectatorInputs;
  // Spectator inputs mean something only to a spectator, and only from its host.
  if (for_spectator && (!is_spectator_session || !IsHostAddress(from))) return;

  std::vector<int> handles;
  if (!for_spectator) {
    handles = GetRemoteHandlesForAddress(from);
    if (handles.empty()) return;
  }
  size_t group = size_t{input_size} * (for_spectator ? num_players : 1);
  size_t expected = size_t{msg->input_count} * group * (for_spectator ? 1 : handles.size());
  if (msg->input_count == 0 || expected == 0) return;
  std::vector<int> fed = handles;
  if (for_spectator) {
    for (int h = 0; h < num_players; ++h) {
      Player* target = GetPlayerByHandle(h);
      if (!target || target->type != LocalPlayer) fed.push_back(h);
    }
  }
  if (!InputsFitQueues(*msg, fed)) return;

  std::vector<uint8_t> decoded;
  const std::vector<uint8_t>* data = &msg->data;
  if (msg->compressed == 1) {
    if (msg->data.size() % 2 != 0) return;
    auto rle = Compression::RLEDecode(msg->data.data(), msg->data.size(), expected);
    decoded = Compression::DeltaDecode(rle.data(), rle.size(), group);
    data = &decoded;
  }
  if (data->size() < expected) return;

  if (for_spectator) {
    for (size_t f = 0; f < msg->input_count; ++f) {
      int64_t frame = int64_t{msg->start_frame} + int64_t(f);
      if (frame > INT32_MAX) break;
      for (int h = 0; h < num_players; ++h) {
        Player* target = GetPlayerByHandle(h);
        if (target && target->type == LocalPlayer) continue;  // never overwrite our own players
        AddInput(static_cast<int32_t>(frame), h, data->data() + (f * num_players + h) * input_size, true);
      }
    }
    return;
  }
  uint64_t now = TimeSinceEpoch();
  for (size_t i = 0; i < handles.size(); ++i) {
    for (size_t j = 0; j < msg->input_count; ++j) {
      int64_t frame = int64_t{msg->start_frame} + int64_t(j);
      if (frame > INT32_MAX) break;
      AddInput(static_cast<int32_t>(frame), handles[i],
               data->data() + (size_t{msg->input_count} * i + j) * input_size, true);
    }
    if (Player* player = GetPlayerByHandle(handles[i])) player->stats.last_input_time = now;
  }
}

void MessageSystem::OnInputAck(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<InputAckMsg>(&packet.body);
  if (!msg) return;
  // An acknowledgement of frames never sent would make us drop inputs the peer still needs.
  int32_t newest_local = locals.empty() ? -1 : GetLastAddedInput(false);
  for (auto& remote : remotes) {
    if (!remote->address.Equals(from)) continue;
    if (msg->ack_frame > remote->stats.last_acked_frame && msg->ack_frame <= newest_local) {
      remote->stats.last_acked_frame = msg->ack_frame;
      remote->advantage.SetRemoteAdvantage(msg->frame_advantage);
    }
  }
  for (auto& spectator : spectators) {
    if (!spectator->address.Equals(from)) continue;
    if (msg->ack_frame > spectator->stats.last_acked_frame && msg->ack_frame <= spectator_last_frame) {
      spectator->stats.last_acked_frame = msg->ack_frame;
    }
  }
}

}  // namespace Roll
