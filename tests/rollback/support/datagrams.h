// Crafting datagrams and handing them straight to a message system, as an adapter would.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "rollback/message_system.h"
#include "rollback/wire.h"

namespace rolltest {

inline std::vector<uint8_t> Packet(Roll::PacketType type, uint16_t magic, Roll::MsgBody body) {
  std::vector<uint8_t> out;
  Roll::EncodePacket(Roll::NetPacket{static_cast<uint8_t>(type), magic, std::move(body)}, out);
  return out;
}

inline void Deliver(Roll::MessageSystem& ms, const std::string& from, const std::vector<uint8_t>& bytes) {
  auto* r = static_cast<RollNetResult*>(std::malloc(sizeof(RollNetResult)));
  r->addr.size = static_cast<uint32_t>(from.size());
  r->addr.data = static_cast<char*>(std::malloc(from.size() + 1));
  std::memcpy(r->addr.data, from.data(), from.size());
  r->data_len = static_cast<uint32_t>(bytes.size());
  r->data = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (!bytes.empty()) std::memcpy(r->data, bytes.data(), bytes.size());
  static RollNetAdapter freeing{nullptr, nullptr, std::free};
  RollNetResult* list[1] = {r};
  ms.HandleData(&freeing, list, 1);
}

// A message system with one local player (handle 0) and remote players at the given addresses,
// all connected with known magics, as after a finished handshake.
inline void ConnectedPeers(Roll::MessageSystem& ms, const std::vector<std::string>& remotes, bool spectator_side = false) {
  ms.Init(static_cast<uint8_t>(remotes.size() + (spectator_side ? 0 : 1)), 2, 64, spectator_side);
  int handle = 0;
  if (!spectator_side) ms.locals.push_back(std::make_unique<Roll::Player>(handle++, LocalPlayer, nullptr, 0));
  for (const auto& text : remotes) {
    Roll::NetAddress address(text.data(), static_cast<uint32_t>(text.size()));
    auto p = std::make_unique<Roll::Player>(handle, RemotePlayer, &address, static_cast<uint16_t>(0x1001 + handle));
    ++handle;
    p->status = Roll::PlayerStatus::Connected;
    ms.remotes.push_back(std::move(p));
  }
}

}  // namespace rolltest
