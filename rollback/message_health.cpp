// Message system: health exchanges, time-outs, disconnect notices, disconnect claims, the
// hold frame and the chunked transfer of a saved state to a late-joining spectator.
#include "rollback/message_system.h"

#include <algorithm>
#include <cstring>

#include "rollback/clock.h"

namespace Roll {

void MessageSystem::SendSessionHealth(int32_t frame, uint32_t checksum) {
  Queue(NetAddress{}, PacketType::SessionHealth, 0, SessionHealthMsg{frame, checksum});
}

void MessageSystem::SendNetworkHealth() {
  uint64_t now = TimeSinceEpoch();
  if (now - last_network_health_time < 500) return;
  Queue(NetAddress{}, PacketType::NetworkHealth, 0, NetworkHealthMsg{now, 0});
  last_network_health_time = now;
}

void MessageSystem::MarkActorDisconnected(Player& actor) {
  session_events.AddPlayerDisconnectedEvent(actor.handle);
  actor.status = PlayerStatus::Disconnected;
  actor.sync_count = 0;
  if (actor.handle >= 0 && actor.handle < num_players) {
    actor.disconnect_frame = GetLastAddedInputFrom(actor.handle);
    actor.disconnect_time = TimeSinceEpoch();
  }
}

void MessageSystem::OnSessionHealth(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<SessionHealthMsg>(&packet.body);
  if (!msg) return;
  for (auto& remote : remotes) {
    if (!remote->address.Equals(from)) continue;
    int64_t newest = GetLastAddedInputFrom(remote->handle);
    // Keep only checksums near the inputs we hold of this peer, and only so many of them.
    if (msg->frame < 0 || int64_t{msg->frame} > newest + 128) return;
    remote->SetChecksum(msg->frame, msg->checksum);
    int64_t floor = newest - 128;
    auto& map = remote->checksums;
    while (!map.empty() && (map.begin()->first < floor || map.size() > kMaxPeerChecksums)) map.erase(map.begin());
    return;
  }
}

void MessageSystem::OnNetworkHealth(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<NetworkHealthMsg>(&packet.body);
  if (!msg) return;
  if (msg->is_reply) {
    uint32_t now32 = static_cast<uint32_t>(TimeSinceEpoch());
    auto rtt = static_cast<uint16_t>(now32 - static_cast<uint32_t>(msg->send_time));
    for (auto* list : {&remotes, &spectators}) {
      for (auto& actor : *list) {
        if (actor->address.Equals(from) && actor->stats.TakePingReply(msg->send_time)) actor->stats.AddRTT(rtt);
      }
    }
    return;
  }
  const Player* responder = nullptr;
  for (const auto& remote : remotes) {
    if (remote->address.Equals(from)) {
      responder = remote.get();
      break;
    }
  }
  if (!responder) {
    for (const auto& spectator : spectators) {
      if (spectator->address.Equals(from)) {
        responder = spectator.get();
        break;
      }
    }
  }
  if (!responder) return;
  Queue(from, PacketType::NetworkHealth, responder->magic, NetworkHealthMsg{msg->send_time, 1});
}

void MessageSystem::HandleTooFarBehindActors(bool of_spectators) {
  if (disconnect_timeout == 0) return;
  uint64_t now = TimeSinceEpoch();
  for (auto& actor : of_spectators ? spectators : remotes) {
    if (actor->status != PlayerStatus::Connected) continue;
    if (actor->stats.last_received_time == 0) {
      actor->stats.last_received_time = now;
    } else if (now - actor->stats.last_received_time > disconnect_timeout) {
      MarkActorDisconnected(*actor);
      actor->disconnect_notices = disconnect_notice_count;
    }
  }
}

void MessageSystem::SendPendingDisconnects() {
  uint64_t now = TimeSinceEpoch();
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) {
      if (actor->disconnect_notices == 0 || actor->status != PlayerStatus::Disconnected) continue;
      if (actor->address.Empty() || actor->magic == 0) {
        actor->disconnect_notices = 0;
      } else if (now >= actor->last_disconnect_time + 200) {
        Queue(actor->address, PacketType::Disconnect, actor->magic, DisconnectMsg{});
        actor->last_disconnect_time = now;
        --actor->disconnect_notices;
      }
    }
  }
  for (auto it = pending_disconnects.begin(); it != pending_disconnects.end();) {
    if (it->remaining == 0 || it->address.Empty() || it->magic == 0) {
      it = pending_disconnects.erase(it);
      continue;
    }
    if (now >= it->last_sent + 200) {
      Queue(it->address, PacketType::Disconnect, it->magic, DisconnectMsg{});
      it->last_sent = now;
      if (--it->remaining == 0) {
        it = pending_disconnects.erase(it);
        continue;
      }
    }
    ++it;
  }
}

void MessageSystem::OnDisconnect(const NetAddress& from, const NetPacket& packet) {
  if (!std::holds_alternative<DisconnectMsg>(packet.body)) return;
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) {
      if (actor->address.Equals(from) && actor->status != PlayerStatus::Disconnected) MarkActorDisconnected(*actor);
    }
  }
}

bool MessageSystem::DisconnectActor(int handle) {
  auto drop = [this](Player& actor) {
    if (actor.status != PlayerStatus::Disconnected) MarkActorDisconnected(actor);
    actor.disconnect_notices = disconnect_notice_count;
  };
  for (auto& local : locals) {
    if (local->handle != handle) continue;
    if (local->status == PlayerStatus::Disconnected) return false;
    local->status = PlayerStatus::Disconnected;
    for (auto* list : {&remotes, &spectators}) {
      for (auto& actor : *list) drop(*actor);
    }
    return true;
  }
  Player* target = nullptr;
  for (auto& spectator : spectators) {
    if (spectator->handle == handle) {
      target = spectator.get();
      break;
    }
  }
  if (!target) {
    for (auto& remote : remotes) {
      if (remote->handle == handle) {
        target = remote.get();
        break;
      }
    }
  }
  if (!target || target->status == PlayerStatus::Disconnected) return false;
  NetAddress address = target->address;
  for (auto* list : {&remotes, &spectators}) {
    for (auto& actor : *list) {
      if (actor.get() == target || (!actor->address.Empty() && actor->address.Equals(address))) drop(*actor);
    }
  }
  return true;
}

void MessageSystem::ReclaimDisconnectedSpectators() {
  for (auto it = spectators.begin(); it != spectators.end();) {
    Player& s = **it;
    if (s.status != PlayerStatus::Disconnected) {
      ++it;
      continue;
    }
    if (s.disconnect_notices > 0 && !s.address.Empty() && s.magic != 0) {
      pending_disconnects.push_back({s.address, s.magic, s.disconnect_notices, s.last_disconnect_time});
    }
    it = spectators.erase(it);
  }
}

void MessageSystem::SendPendingClaims() {
  uint64_t now = TimeSinceEpoch();
  for (auto& lost : remotes) {
    if (lost->status != PlayerStatus::Disconnected || lost->handle < 0 || lost->handle >= num_players) continue;
    if (now - lost->disconnect_time > 5000 || now < lost->last_claim_time + 200) continue;
    std::vector<Player*> witnesses;
    for (auto& w : remotes) {
      if (w->status != PlayerStatus::Connected || w->address.Empty() || w->magic == 0) continue;
      auto received = w->claims_received.find(lost->handle);
      auto sent = w->claims_sent.find(lost->handle);
      if (received != w->claims_received.end() && sent != w->claims_sent.end() &&
          received->second == lost->disconnect_frame && sent->second == lost->disconnect_frame) {
        continue;
      }
      witnesses.push_back(w.get());
    }
    if (witnesses.empty()) continue;
    const NetInputQueue& queue = player_queues[lost->handle];
    DisconnectClaimMsg claim;
    claim.handle = lost->handle;
    claim.last_frame = queue.last_frame;
    claim.start_frame = queue.OldestFrame();
    for (const auto& block : queue.blocks) claim.inputs.insert(claim.inputs.end(), block.begin(), block.end());
    for (Player* w : witnesses) {
      Queue(w->address, PacketType::DisconnectClaim, w->magic, claim);
      w->claims_sent[lost->handle] = claim.last_frame;
    }
    lost->last_claim_time = now;
  }
}

void MessageSystem::OnDisconnectClaim(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<DisconnectClaimMsg>(&packet.body);
  if (!msg) return;
  if (msg->handle < 0 || msg->handle >= num_players) return;
  // Only a connected survivor may speak about a lost player, and never about itself.
  bool witness = false;
  for (const auto& remote : remotes) {
    if (remote->address.Equals(from) && remote->status == PlayerStatus::Connected && remote->handle != msg->handle) {
      witness = true;
    }
  }
  if (!witness) return;
  int64_t start = msg->start_frame;
  int64_t last = msg->last_frame;
  if (start < 0 || start > last) return;
  int64_t frames = last - start + 1;
  if (frames > queue_limits[is_spectator_session ? 1 : 0]) return;
  if (int64_t(msg->inputs.size()) < frames * int64_t{input_size}) return;
  Player* lost = GetPlayerByHandle(msg->handle);
  if (!lost || lost->type != RemotePlayer) return;

  if (lost->status != PlayerStatus::Disconnected) MarkActorDisconnected(*lost);
  for (auto& remote : remotes) {
    if (remote->address.Equals(from)) remote->claims_received[msg->handle] = msg->last_frame;
  }
  if (lost->disconnect_frame >= msg->last_frame) return;
  uint64_t now = TimeSinceEpoch();
  NetInputQueue& queue = player_queues[msg->handle];
  if (now - lost->disconnect_time < 2000 && int64_t{queue.last_frame} + 1 >= start) {
    for (int64_t f = int64_t{queue.last_frame} + 1; f <= last; ++f) {
      AddInput(static_cast<int32_t>(f), msg->handle, msg->inputs.data() + (f - start) * input_size, true);
    }
    lost->disconnect_frame = queue.last_frame;
    lost->disconnect_time = now;
    lost->last_claim_time = 0;
  } else {
    HandleUnrecoverableGap();
  }
}

void MessageSystem::HandleUnrecoverableGap() {
  for (auto& remote : remotes) {
    if (remote->status != PlayerStatus::Disconnected) MarkActorDisconnected(*remote);
  }
}

int32_t MessageSystem::GetDisconnectHoldFrame() const {
  int32_t result = INT32_MAX;
  uint64_t now = TimeSinceEpoch();
  for (const auto& lost : remotes) {
    if (lost->status != PlayerStatus::Disconnected || lost->handle < 0 || lost->handle >= num_players) continue;
    if (now - lost->disconnect_time > 1999) continue;
    bool agreed = true;
    for (const auto& w : remotes) {
      if (w->status != PlayerStatus::Connected) continue;
      auto it = w->claims_received.find(lost->handle);
      if (it == w->claims_received.end() || it->second != lost->disconnect_frame) agreed = false;
    }
    if (!agreed) result = std::min(result, lost->disconnect_frame);
  }
  return result;
}

int32_t MessageSystem::GetOldestSpectatorInput() const {
  return static_cast<int32_t>(int64_t{spectator_last_frame} - int64_t(spectator_queue.blocks.size()) + 1);
}

void MessageSystem::SetSpectatorState(int handle, int32_t frame, const uint8_t* bytes, uint32_t length) {
  if (!bytes || length == 0 || length > max_state_size) return;
  for (auto& s : spectators) {
    if (s->handle != handle || s->status == PlayerStatus::Disconnected) continue;
    s->state.assign(bytes, bytes + length);
    s->state_frame = frame;
    s->state_pending = true;
    s->state_acked = false;
    s->last_state_time = 0;
    s->stats.last_acked_frame = frame;
    s->input_cache.Clear();
    return;
  }
}

void MessageSystem::SendPendingSpectatorStates(RollNetAdapter* adapter) {
  uint64_t now = TimeSinceEpoch();
  for (auto& s : spectators) {
    if (s->status != PlayerStatus::Connected || !s->wants_state || !s->state_pending || s->state_acked ||
        s->state.empty() || now < s->last_state_time + 200) {
      continue;
    }
    NetData data;
    data.address = s->address;
    data.packet.type = static_cast<uint8_t>(PacketType::SpectatorState);
    data.packet.magic = s->magic;
    uint32_t total = static_cast<uint32_t>(s->state.size());
    for (uint32_t offset = 0; offset < total; offset += state_chunk_size) {
      uint32_t n = std::min(state_chunk_size, total - offset);
      SpectatorStateMsg chunk{s->state_frame, total, offset,
                              std::vector<uint8_t>(s->state.begin() + offset, s->state.begin() + offset + n)};
      data.packet.body = std::move(chunk);
      SendDataTo(data, adapter);
    }
    s->last_state_time = now;
  }
}

void MessageSystem::OnSpectatorStateAck(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<SpectatorStateAckMsg>(&packet.body);
  if (!msg) return;
  for (auto& s : spectators) {
    if (!s->address.Equals(from) || !s->state_pending || s->state_frame != msg->frame) continue;
    if (int64_t{s->state_frame} + 1 < GetOldestSpectatorInput()) return;
    s->state_acked = true;
    s->stats.last_acked_frame = s->state_frame;
    s->state.clear();
    s->input_cache.Clear();
    return;
  }
}

void MessageSystem::OnSpectatorState(const NetAddress& from, const NetPacket& packet) {
  const auto* msg = std::get_if<SpectatorStateMsg>(&packet.body);
  if (!msg || !is_spectator_session || !IsHostAddress(from)) return;
  const uint32_t chunk = state_chunk_size;
  uint32_t total = msg->total_size;
  uint32_t length = static_cast<uint32_t>(msg->chunk.size());
  if (max_state_size == 0 || total < 1 || total > max_state_size || length == 0) return;
  if (msg->offset >= total || msg->offset % chunk != 0) return;
  if (length > chunk || length > total - msg->offset) return;
  if (msg->offset / chunk > (total - 1) / chunk) return;
  if (length != std::min(total - msg->offset, chunk)) return;

  IncomingSpectatorState& in = incoming_state;
  if (in.active) {
    if (msg->frame < in.frame) return;
    if (msg->frame == in.frame && total != in.total_size) return;
  }
  if (!in.active || msg->frame > in.frame) {
    in.active = true;
    in.ready = in.taken = false;
    in.frame = msg->frame;
    in.total_size = total;
    in.received_chunks = 0;
    in.buffer.assign(total, 0);
    in.chunk_marks.assign((total - 1) / chunk + 1, false);
  }
  uint32_t index = msg->offset / chunk;
  if (!in.chunk_marks[index]) {
    std::memcpy(in.buffer.data() + msg->offset, msg->chunk.data(), length);
    in.chunk_marks[index] = true;
    ++in.received_chunks;
  }
  if (in.received_chunks != in.chunk_marks.size()) return;
  if (!in.taken) {
    in.ready = true;
    for (auto& queue : player_queues) {
      queue.blocks.clear();
      queue.last_frame = in.frame;
    }
  }
  for (const auto& remote : remotes) {
    if (!remote->address.Equals(from)) continue;
    if (remote->magic != 0) Queue(from, PacketType::SpectatorStateAck, remote->magic, SpectatorStateAckMsg{in.frame});
    break;
  }
}

bool MessageSystem::TakeSpectatorState(int32_t& frame, std::vector<uint8_t>& bytes) {
  if (!incoming_state.ready) return false;
  frame = incoming_state.frame;
  bytes = incoming_state.buffer;
  incoming_state.ready = false;
  incoming_state.taken = true;
  return true;
}

}  // namespace Roll
