// libFuzzer target: hostile bytes against the datagram decoder, the message handlers of a
// running game session and of a spectator session, and the replay blob loader.
// Input layout: byte 0 picks the target; the rest is a sequence of datagrams, each
// [flags][length][bytes...]. Flag bit 0 patches the receiver's magic into the header so the
// datagram reaches the handlers; bits 1-2 pick the sender address. In a game session, flag bit 3
// turns the datagram into an inputs message placed relative to the newest input held of its
// sender (far in the future, overlapping, or leaving a gap); after every update no queue of a
// connected peer may then hold a gap or reach past what the peer can have sent.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "rollback/game_session.h"
#include "rollback/replay_session.h"
#include "rollback/spectator_session.h"
#include "rollback/wire.h"
#include "tests/rollback/support/toy_game.h"

namespace {

uint64_t g_now = 1000;
uint64_t Clock(void*) { return g_now; }

struct Datagram {
  std::string from;
  std::vector<uint8_t> bytes;
  uint8_t flags = 0;
};

std::vector<Datagram> g_inbox;
std::vector<RollNetResult*> g_results;

void Send(RollNetAddress*, const char*, int) {}

RollNetResult** Receive(int* count) {
  g_results.clear();
  for (const auto& d : g_inbox) {
    auto* r = static_cast<RollNetResult*>(std::malloc(sizeof(RollNetResult)));
    r->addr.size = static_cast<uint32_t>(d.from.size());
    r->addr.data = static_cast<char*>(std::malloc(d.from.size()));
    std::memcpy(r->addr.data, d.from.data(), d.from.size());
    r->data_len = static_cast<uint32_t>(d.bytes.size());
    r->data = static_cast<char*>(std::malloc(d.bytes.size() + 1));
    if (!d.bytes.empty()) std::memcpy(r->data, d.bytes.data(), d.bytes.size());
    g_results.push_back(r);
  }
  g_inbox.clear();
  *count = static_cast<int>(g_results.size());
  return g_results.data();
}

RollNetAdapter g_adapter{Send, Receive, std::free};
const char* kAddresses[] = {"10.0.0.2:1", "10.0.0.3:1", "10.0.0.4:1", "10.9.9.9:1"};

std::vector<Datagram> Split(const uint8_t* data, size_t size, uint16_t magic) {
  std::vector<Datagram> out;
  size_t i = 0;
  while (i + 2 <= size) {
    uint8_t flags = data[i];
    size_t n = std::min<size_t>(data[i + 1], size - i - 2);
    Datagram d{kAddresses[(flags >> 1) & 3], std::vector<uint8_t>(data + i + 2, data + i + 2 + n), flags};
    if ((flags & 1) && d.bytes.size() >= 3) {
      d.bytes[1] = static_cast<uint8_t>(magic);
      d.bytes[2] = static_cast<uint8_t>(magic >> 8);
    }
    out.push_back(std::move(d));
    i += 2 + n;
  }
  return out;
}

// Carries out game events on the toy game as a program would.
void Apply(rolltest::ToyGame& game, RollGameEvent** list, int count) {
  for (int i = 0; i < count; ++i) {
    RollGameEvent* e = list[i];
    if (e->type == AdvanceEvent) {
      game.Advance(e->data.advance.inputs);
    } else if (e->type == SaveEvent) {
      std::memcpy(e->data.save.state, &game.state, sizeof game.state);
      *e->data.save.state_len = sizeof game.state;
      *e->data.save.checksum = game.Checksum();
    } else if (e->type == LoadEvent && e->data.load.state_len == sizeof game.state) {
      std::memcpy(&game.state, e->data.load.state, sizeof game.state);
    }
  }
}

// An inputs message from the datagram's sender: its first two bytes give the start frame's
// offset from the newest input held of the sender (-128 .. +127, times 1 .. 4) and the count.
Datagram ForgeInputs(const Datagram& d, Roll::GameSession& s) {
  if (d.bytes.size() < 2) return d;
  Roll::NetAddress from(d.from.data(), static_cast<uint32_t>(d.from.size()));
  std::vector<int> handles = s.messages().GetRemoteHandlesForAddress(from);
  if (handles.empty()) return d;
  int64_t newest = s.messages().GetLastAddedInputFrom(handles[0]);
  int64_t offset = int64_t{static_cast<int8_t>(d.bytes[0])} * (1 + (d.flags >> 4 & 3));
  uint16_t count = static_cast<uint16_t>(1 + d.bytes[1] * 2);
  Roll::InputMsg msg{static_cast<int32_t>(std::max<int64_t>(0, newest + offset)), count, 0, 0,
                     std::vector<uint8_t>(size_t{count} * rolltest::kToyInputSize * handles.size(), d.bytes[1])};
  Datagram out{d.from, {}, d.flags};
  Roll::EncodePacket(Roll::NetPacket{static_cast<uint8_t>(Roll::PacketType::Inputs), s.messages().Magic(), msg},
                     out.bytes);
  return out;
}

// What the session's limits promise about every connected peer's input queue.
void CheckQueues(Roll::GameSession& s, int64_t window) {
  int64_t newest_local = s.messages().GetLastAddedInput(false);
  for (const auto& remote : s.messages().remotes) {
    if (remote->status != Roll::PlayerStatus::Connected) continue;
    const Roll::NetInputQueue* queue = s.messages().GetNetPlayerQueue(remote->handle);
    if (queue->blocks.empty()) continue;
    int64_t received = s.sync().GetLastReceivedFrom(remote->handle);
    if (queue->OldestFrame() > received + 1) __builtin_trap();
    if (queue->last_frame > newest_local + window + 1 + Roll::GameSession::kMaxPeerDelay) __builtin_trap();
  }
}

RollConfig Config() {
  RollConfig c{};
  c.num_players = 3;
  c.max_spectators = 2;
  c.input_prediction_window = 8;
  c.input_size = rolltest::kToyInputSize;
  c.state_size = sizeof(rolltest::ToyState);
  c.desync_detection = true;
  return c;
}

void RunGameSession(const uint8_t* data, size_t size) {
  Roll::GameSession s;
  RollConfig config = Config();
  s.Init(&config);
  s.SetNetAdapter(&g_adapter);
  s.SetDisconnectTimeout(300);
  RollNetAddress b{const_cast<char*>(kAddresses[0]), 10}, c{const_cast<char*>(kAddresses[1]), 10},
      spectator{const_cast<char*>(kAddresses[2]), 10};
  s.AddActor(LocalPlayer, nullptr);
  s.AddActor(RemotePlayer, &b);
  s.AddActor(RemotePlayer, &c);
  s.AddActor(Spectator, &spectator);
  // As after a finished handshake.
  uint16_t magic = 0x4000;
  for (auto* list : {&s.messages().remotes, &s.messages().spectators}) {
    for (auto& actor : *list) {
      actor->status = Roll::PlayerStatus::Connected;
      actor->magic = magic++;
    }
  }
  rolltest::ToyGame game;
  auto datagrams = Split(data, size, s.messages().Magic());
  uint8_t input[2] = {1, 0};
  for (size_t i = 0; i < datagrams.size(); i += 3) {
    for (size_t k = i; k < i + 3 && k < datagrams.size(); ++k) {
      g_inbox.push_back(datagrams[k].flags & 8 ? ForgeInputs(datagrams[k], s) : datagrams[k]);
    }
    s.AddLocalInput(0, input);
    int count = 0;
    RollGameEvent** list = s.UpdateSession(&count);
    Apply(game, list, count);
    CheckQueues(s, config.input_prediction_window);
    input[0] ^= static_cast<uint8_t>(i);
    g_now += 16 + (datagrams[i].bytes.empty() ? 0 : datagrams[i].bytes[0] % 200);
  }
  uint32_t length = 0;
  s.PeekRecording(length);
}

void RunSpectatorSession(const uint8_t* data, size_t size) {
  Roll::SpectatorSession s;
  RollConfig config = Config();
  config.spectator_delay = 2;
  s.Init(&config);
  s.SetNetAdapter(&g_adapter);
  RollNetAddress host{const_cast<char*>(kAddresses[0]), 10};
  s.AddActor(RemotePlayer, &host);
  s.messages().remotes[0]->status = Roll::PlayerStatus::Connected;
  s.messages().remotes[0]->magic = 0x4000;
  s.StartRecording(true, false);
  s.RecordChecksums(4);
  rolltest::ToyGame game;
  auto datagrams = Split(data, size, s.messages().Magic());
  for (size_t i = 0; i < datagrams.size(); i += 2) {
    for (size_t k = i; k < i + 2 && k < datagrams.size(); ++k) g_inbox.push_back(datagrams[k]);
    int count = 0;
    RollGameEvent** list = s.UpdateSession(&count);
    Apply(game, list, count);
    g_now += 16;
  }
  uint32_t length = 0;
  s.StopRecording(length);
}

void RunReplay(const uint8_t* data, size_t size) {
  Roll::ReplaySession s;
  if (!s.LoadReplay(data, static_cast<uint32_t>(size))) return;
  rolltest::ToyGame game;
  for (int i = 0; i < 2000; ++i) {
    int count = 0;
    RollGameEvent** list = s.UpdateSession(&count);
    if (count == 0) break;
    Apply(game, list, count);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  roll_set_clock(Clock, nullptr);
  g_inbox.clear();
  Roll::NetPacket packet;
  Roll::DecodePacket(data + 1, size - 1, packet);
  switch (data[0] % 3) {
    case 0: RunGameSession(data + 1, size - 1); break;
    case 1: RunSpectatorSession(data + 1, size - 1); break;
    default: RunReplay(data + 1, size - 1); break;
  }
  return 0;
}
