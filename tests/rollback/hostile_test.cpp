// Untrusted peers: every crafted or random datagram must leave the session as it was.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

#include "rollback/game_session.h"
#include "rollback/spectator_session.h"
#include "tests/rollback/support/datagrams.h"
#include "tests/rollback/support/match.h"

using namespace rolltest;
using Roll::PacketType;
using Roll::PlayerStatus;
using Bytes = std::vector<uint8_t>;

namespace {

const std::string kB = "10.0.0.2:1", kC = "10.0.0.3:1", kStranger = "10.6.6.6:1";

TEST(Hostile, SpectatorInputsOnlyReachASpectatorFromItsHost) {
  Roll::MessageSystem game;
  ConnectedPeers(game, {kB});
  Roll::InputMsg msg{0, 2, 8, 0, Bytes(8, 7)};
  Deliver(game, kB, Packet(PacketType::SpectatorInputs, game.Magic(), msg));
  EXPECT_EQ(game.GetLastAddedInputFrom(0), -1);
  EXPECT_EQ(game.GetLastAddedInputFrom(1), -1);

  Roll::MessageSystem spectator;
  ConnectedPeers(spectator, {kB}, true);
  spectator.Init(2, 2, 64, true);
  Deliver(spectator, kStranger, Packet(PacketType::SpectatorInputs, spectator.Magic(), msg));
  EXPECT_EQ(spectator.GetLastAddedInputFrom(0), -1);
  Deliver(spectator, kB, Packet(PacketType::SpectatorInputs, spectator.Magic(), msg));
  EXPECT_EQ(spectator.GetLastAddedInputFrom(0), 1);
  EXPECT_EQ(spectator.GetLastAddedInputFrom(1), 1);
}

TEST(Hostile, DisconnectClaimsNeedAConnectedWitnessAndASaneSpan) {
  auto claim = [](int32_t handle, int32_t start, int32_t last, size_t bytes) {
    return Roll::DisconnectClaimMsg{handle, start, last, Bytes(bytes, 1)};
  };
  struct Case {
    const char* what;
    std::string from;
    Roll::DisconnectClaimMsg msg;
    bool witness_syncing;
    bool drops_b;
  };
  const Case cases[] = {
      {"valid claim from C about B", kC, claim(1, 0, 3, 8), false, true},
      {"from a stranger", kStranger, claim(1, 0, 3, 8), false, false},
      {"from the subject itself", kB, claim(1, 0, 3, 8), false, false},
      {"from a witness still syncing", kC, claim(1, 0, 3, 8), true, false},
      {"about the local player", kC, claim(0, 0, 3, 8), false, false},
      {"handle out of range", kC, claim(7, 0, 3, 8), false, false},
      {"start after last", kC, claim(1, 5, 3, 8), false, false},
      {"negative start", kC, claim(1, -4, 3, 16), false, false},
      {"span wraps 32 bits", kC, claim(1, INT32_MIN, INT32_MAX, 8), false, false},
      {"span beyond the queue cap", kC, claim(1, 0, 200, 402), false, false},
      {"inputs shorter than the span", kC, claim(1, 0, 3, 7), false, false},
  };
  for (const auto& c : cases) {
    Roll::MessageSystem ms;
    ConnectedPeers(ms, {kB, kC});
    if (c.witness_syncing) ms.remotes[1]->status = PlayerStatus::Syncing;
    Deliver(ms, c.from, Packet(PacketType::DisconnectClaim, ms.Magic(), c.msg));
    EXPECT_EQ(ms.remotes[0]->status == PlayerStatus::Disconnected, c.drops_b) << c.what;
    EXPECT_EQ(ms.remotes[1]->status == PlayerStatus::Disconnected, false) << c.what;
    EXPECT_EQ(ms.session_events.Count(), c.drops_b ? 1 : 0) << c.what;
    if (c.drops_b) {
      EXPECT_EQ(ms.GetLastAddedInputFrom(1), 3) << c.what;  // its inputs were taken over
    }
  }
}

TEST(Hostile, HandshakeMessagesCannotHijackAPeer) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB, kC});
  uint16_t b_magic = ms.remotes[0]->magic;
  // A sync request may not change the magic of a connected peer.
  Deliver(ms, kB, Packet(PacketType::SyncRequest, 0, Roll::SyncMsg{0x7777}));
  EXPECT_EQ(ms.remotes[0]->magic, b_magic);
  EXPECT_TRUE(ms.output.empty());
  // A response from an address with no actor is not answered, whoever else is connected.
  Deliver(ms, kStranger, Packet(PacketType::SyncResponse, ms.Magic(), Roll::SyncMsg{0x7777}));
  EXPECT_TRUE(ms.output.empty());
  // A peer still syncing does learn a new magic from its own address.
  ms.remotes[1]->status = PlayerStatus::Syncing;
  Deliver(ms, kC, Packet(PacketType::SyncRequest, 0, Roll::SyncMsg{0x4242}));
  EXPECT_EQ(ms.remotes[1]->magic, 0x4242);
  EXPECT_EQ(ms.output.size(), 1u);
}

TEST(Hostile, SpectatorStateOnlyFromTheHost) {
  Roll::SpectatorStateMsg chunk{10, 24, 0, Bytes(24, 5)};
  Roll::MessageSystem spectator;
  ConnectedPeers(spectator, {kB}, true);
  spectator.Init(2, 2, 64, true);
  Deliver(spectator, kStranger, Packet(PacketType::SpectatorState, spectator.Magic(), chunk));
  EXPECT_FALSE(spectator.incoming_state.active);
  Deliver(spectator, kB, Packet(PacketType::SpectatorState, spectator.Magic(), chunk));
  EXPECT_TRUE(spectator.incoming_state.ready);

  Roll::MessageSystem game;
  ConnectedPeers(game, {kB});
  Deliver(game, kB, Packet(PacketType::SpectatorState, game.Magic(), chunk));
  EXPECT_FALSE(game.incoming_state.active);
}

TEST(Hostile, StateChunksAreChecked) {
  const Roll::SpectatorStateMsg bad[] = {
      {1, 0, 0, Bytes(1, 1)},      {1, 65, 0, Bytes(65, 1)},   {1, 10, 0, Bytes{}},
      {1, 10, 10, Bytes(1, 1)},    {1, 10, 0, Bytes(9, 1)},    {1, 10, 0, Bytes(11, 1)},
  };
  for (const auto& msg : bad) {
    Roll::MessageSystem spectator;
    ConnectedPeers(spectator, {kB}, true);
    Deliver(spectator, kB, Packet(PacketType::SpectatorState, spectator.Magic(), msg));
    EXPECT_FALSE(spectator.incoming_state.active) << msg.total_size << " " << msg.chunk.size();
  }
}

TEST(Hostile, AcknowledgementsBeyondWhatWasSentAreIgnored) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  for (int f = 0; f <= 10; ++f) ms.AddInput(f, 0, Bytes{1, 1}.data(), false);
  Deliver(ms, kB, Packet(PacketType::InputAck, ms.Magic(), Roll::InputAckMsg{50, 3}));
  EXPECT_EQ(ms.remotes[0]->stats.last_acked_frame, -1);
  Deliver(ms, kB, Packet(PacketType::InputAck, ms.Magic(), Roll::InputAckMsg{5, 3}));
  EXPECT_EQ(ms.remotes[0]->stats.last_acked_frame, 5);
  Deliver(ms, kB, Packet(PacketType::InputAck, ms.Magic(), Roll::InputAckMsg{4, 3}));
  EXPECT_EQ(ms.remotes[0]->stats.last_acked_frame, 5);
  // The next local input trims the queue to what is not acknowledged yet.
  ms.AddInput(11, 0, Bytes{1, 1}.data(), false);
  EXPECT_EQ(ms.GetNetPlayerQueue(0)->blocks.size(), 6u);
}

TEST(Hostile, PeerChecksumsAreWindowedAndCapped) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  for (int f = 0; f <= 100; ++f) ms.AddInput(f, 1, Bytes{1, 1}.data(), true);
  for (int f = 0; f < 2000; f += 1) {
    Deliver(ms, kB, Packet(PacketType::SessionHealth, ms.Magic(), Roll::SessionHealthMsg{f, 1}));
  }
  Deliver(ms, kB, Packet(PacketType::SessionHealth, ms.Magic(), Roll::SessionHealthMsg{-3, 1}));
  Deliver(ms, kB, Packet(PacketType::SessionHealth, ms.Magic(), Roll::SessionHealthMsg{INT32_MAX, 1}));
  const auto& map = ms.remotes[0]->checksums;
  EXPECT_LE(map.size(), Roll::MessageSystem::kMaxPeerChecksums);
  EXPECT_EQ(map.count(-3), 0u);
  EXPECT_EQ(map.count(INT32_MAX), 0u);
  EXPECT_EQ(map.rbegin()->first, 228);  // newest input 100, plus the 128-frame window
}

TEST(Hostile, InputMessagesCannotOverflowFramesOrMemory) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  for (int f = 0; f < 5; ++f) ms.AddInput(f, 1, Bytes{1, 1}.data(), true);
  Bytes bomb;
  for (int i = 0; i < 30000; ++i) bomb.insert(bomb.end(), {255, 1});
  const Roll::InputMsg cases[] = {
      {INT32_MAX - 2, 10, 20, 0, Bytes(20, 1)},
      {5, 0xFFFF, 0, 1, bomb},  // inflates far beyond the frames it claims: decoding stops
      {5, 2, 3, 1, Bytes{1, 2, 3}},
      {5, 4, 4, 0, Bytes(4, 1)},  // too short for 4 frames
  };
  for (const auto& msg : cases) {
    Deliver(ms, kB, Packet(PacketType::Inputs, ms.Magic(), msg));
  }
  EXPECT_EQ(ms.GetLastAddedInputFrom(1), 4 + 0xFFFF);  // the bomb's 65535 frames, capped in the queue
  EXPECT_LE(ms.GetNetPlayerQueue(1)->blocks.size(), 128u);
}

TEST(Hostile, BadDatagramLinesAreRateLimited) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  testing::internal::CaptureStdout();
  for (int i = 0; i < 50; ++i) {
    Deliver(ms, kB, Bytes{1, 2});
    Deliver(ms, kB, Packet(PacketType::Inputs, uint16_t(ms.Magic() + 1), Roll::DisconnectMsg{}));
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "failed to deserialize packet\ndropped packet!\n");
}

TEST(Hostile, SessionMagicsAreDrawnFreshAndNeverZero) {
  std::set<uint16_t> seen;
  for (int i = 0; i < 200; ++i) {
    Roll::MessageSystem ms;
    EXPECT_NE(ms.Magic(), 0);
    seen.insert(ms.Magic());
  }
  EXPECT_GT(seen.size(), 150u);
}

// One forged inputs message from the peer's address: far beyond what the peer can have sent,
// or leaving a gap. Either is refused whole and the match goes on in agreement.
TEST(Hostile, ForgedFarFutureOrGappedInputsAreRefusedWhole) {
  struct Case {
    const char* what;
    int32_t start_from_newest;  // start frame relative to the newest input A holds of B
    uint16_t frames;
  };
  const Case cases[] = {
      {"500 frames from 30 back", -30, 500},
      {"just past the window", 1, 40},
      {"a gap of five frames", 6, 3},
  };
  for (const auto& c : cases) {
    Match m(MatchOptions{});
    m.Run(120);
    auto* a = static_cast<Roll::GameSession*>(m.a.session);
    int32_t newest = a->messages().GetLastAddedInputFrom(1);
    Roll::InputMsg forged{newest + c.start_from_newest, c.frames, 0, 0, Bytes(size_t{c.frames} * 2, 0x55)};
    m.net.Inject(0, Match::kAddrB, Packet(PacketType::Inputs, a->messages().Magic(), forged));
    m.Tick();
    EXPECT_EQ(a->messages().GetLastAddedInputFrom(1), a->sync().GetLastReceivedFrom(1)) << c.what;
    EXPECT_LE(a->messages().GetLastAddedInputFrom(1), newest + 2) << c.what;
    int32_t before = m.a.game.state.frame;
    m.Run(300);
    EXPECT_GT(m.a.game.state.frame, before + 250) << c.what;
    EXPECT_GT(m.b.game.state.frame, before + 250) << c.what;
    EXPECT_EQ(m.Mismatches(std::min(m.a.game.state.frame, m.b.game.state.frame) - 20), 0) << c.what;
    EXPECT_EQ(m.a.CountEvents(PlayerDisconnected) + m.b.CountEvents(PlayerDisconnected), 0) << c.what;
    EXPECT_EQ(m.a.errors + m.b.errors, 0) << c.what;
  }
}

// Should a peer's inputs ever hold a gap (newer frames queued, the next one gone), the session
// does not wait for good: after the disconnect time-out it drops that peer and plays on.
TEST(Hostile, AGapInAPeersInputsEndsAsADisconnect) {
  MatchOptions o;
  o.disconnect_timeout = 1000;
  Match m(o);
  m.Run(60);
  auto* a = static_cast<Roll::GameSession*>(m.a.session);
  Roll::NetInputQueue& queue = a->messages().player_queues[1];
  queue.last_frame += 40;  // the frames in between are gone
  queue.blocks.resize(1);
  testing::internal::CaptureStdout();
  m.Run(150);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(m.a.CountEvents(PlayerDisconnected), 1);
  EXPECT_NE(out.find("inputs of player 1 from frame"), std::string::npos) << out;
  int32_t frame = m.a.game.state.frame;
  m.Run(30);
  EXPECT_EQ(m.a.game.state.frame, frame + 30);
  EXPECT_EQ(m.a.errors, 0);
}

// Only the reply to a health request still outstanding is a round trip.
TEST(Hostile, ReplayedPingRepliesDoNotMoveThePing) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  uint64_t now = 1000;
  roll_set_clock([](void* t) { return *static_cast<uint64_t*>(t); }, &now);
  RollNetAdapter sink{[](RollNetAddress*, const char*, int) {}, nullptr, std::free};
  ms.SendNetworkHealth();
  ms.SendPendingOutput(&sink);
  auto reply = [&](uint64_t sent) {
    Deliver(ms, kB, Packet(PacketType::NetworkHealth, ms.Magic(), Roll::NetworkHealthMsg{sent, 1}));
  };
  now = 1040;
  reply(1000);
  now = 4000;
  reply(1000);                     // the same reply again, seconds later
  reply(10);                       // never asked
  reply(4000);                     // nor this
  roll_set_clock(nullptr, nullptr);
  const auto& samples = ms.remotes[0]->stats.rtt_samples;
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0], 40);
}

TEST(Hostile, RandomDatagramsChangeNothing) {
  MatchOptions o;
  o.net = {30, 10, 0.05, 0, 0};
  Match m(o);
  std::mt19937 rng(99);
  auto* a = static_cast<Roll::GameSession*>(m.a.session);
  auto* b = static_cast<Roll::GameSession*>(m.b.session);
  testing::internal::CaptureStdout();
  for (int t = 0; t < 500; ++t) {
    for (int k = 0; k < 10; ++k) {
      Bytes junk(rng() % 40);
      for (auto& byte : junk) byte = static_cast<uint8_t>(rng());
      if (junk.size() >= 4 && k % 2 == 0) {
        // Half of them pass the magic check and reach the handlers.
        junk[0] = static_cast<uint8_t>(1 + rng() % 11);
        junk[1] = static_cast<uint8_t>(a->messages().Magic());
        junk[2] = static_cast<uint8_t>(a->messages().Magic() >> 8);
        junk[3] = static_cast<uint8_t>(rng() % 9);
        if (junk[0] == 8 || junk[0] == 9) junk[0] = 6;  // a real disconnect is a peer's right
      }
      m.net.Inject(0, k % 3 ? Match::kAddrB : kStranger, junk);
      Bytes junk_b = junk;
      if (junk_b.size() >= 3) {
        junk_b[1] = static_cast<uint8_t>(b->messages().Magic());
        junk_b[2] = static_cast<uint8_t>(b->messages().Magic() >> 8);
      }
      m.net.Inject(1, k % 3 ? Match::kAddrA : kStranger, junk_b);
    }
    m.Tick();
  }
  testing::internal::GetCapturedStdout();
  int32_t end = std::min(m.a.game.state.frame, m.b.game.state.frame);
  EXPECT_GT(end, 300);
  for (int32_t f = 0; f <= end - 20; ++f) ASSERT_EQ(m.a.advanced.at(f), m.b.advanced.at(f)) << f;
  EXPECT_EQ(m.a.CountEvents(PlayerDisconnected) + m.b.CountEvents(PlayerDisconnected), 0);
  EXPECT_EQ(m.a.errors + m.b.errors, 0);
}

}  // namespace
