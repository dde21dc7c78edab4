// Datagram records exchanged between two instances of the library, and their byte layout:
// type u8, header magic u16, body kind u8, then the body fields little-endian, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace Roll {

enum class PacketType : uint8_t {
  Inputs = 1,
  SpectatorInputs = 2,
  InputAck = 3,
  SyncRequest = 4,
  SyncResponse = 5,
  SessionHealth = 6,
  NetworkHealth = 7,
  Disconnect = 8,
  DisconnectClaim = 9,
  SpectatorState = 10,
  SpectatorStateAck = 11,
};

struct InputMsg {
  int32_t start_frame = 0;
  uint16_t input_count = 0;
  uint16_t data_size = 0;
  uint8_t compressed = 0;
  std::vector<uint8_t> data;
};
struct InputAckMsg {
  int32_t ack_frame = 0;
  int8_t frame_advantage = 0;
};
struct SyncMsg {
  uint16_t magic = 0;
};
struct SessionHealthMsg {
  int32_t frame = 0;
  uint32_t checksum = 0;
};
struct NetworkHealthMsg {
  uint64_t send_time = 0;
  uint8_t is_reply = 0;
};
struct DisconnectMsg {};
struct DisconnectClaimMsg {
  int32_t handle = 0;
  int32_t start_frame = 0;
  int32_t last_frame = 0;
  std::vector<uint8_t> inputs;
};
struct SpectatorStateMsg {
  int32_t frame = 0;
  uint32_t total_size = 0;
  uint32_t offset = 0;
  std::vector<uint8_t> chunk;
};
struct SpectatorStateAckMsg {
  int32_t frame = 0;
};

// The position of a record in this list is the body-kind byte on the wire.
using MsgBody = std::variant<InputMsg, InputAckMsg, SyncMsg, SessionHealthMsg, NetworkHealthMsg,
                             DisconnectMsg, DisconnectClaimMsg, SpectatorStateMsg,
                             SpectatorStateAckMsg>;

struct NetPacket {
  uint8_t type = 0;
  uint16_t magic = 0;
  MsgBody body;
};

constexpr uint32_t kMaxWireArray = 0x10000;  // longest byte array a decoder accepts

// Appends the encoded packet to `out` (which is cleared first).
void EncodePacket(const NetPacket& packet, std::vector<uint8_t>& out);

// Decodes one datagram; false when it is too short, names an unknown body kind, runs past
// its end or announces an array longer than kMaxWireArray.
bool DecodePacket(const uint8_t* bytes, size_t length, NetPacket& packet);

}  // namespace Roll
