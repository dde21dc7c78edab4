// Message system timers and bookkeeping: handshake retries, time-outs, disconnect notices,
// queue trimming, chunked spectator states, and the statistics records.
#include <gtest/gtest.h>

#include "rollback/clock.h"
#include "rollback/player.h"
#include "tests/rollback/support/datagrams.h"

using namespace rolltest;
using Roll::PacketType;
using Roll::PlayerStatus;
using Bytes = std::vector<uint8_t>;

namespace {

uint64_t g_now = 1000;
uint64_t TestClock(void*) { return g_now; }

struct Sent {
  std::string to;
  Bytes bytes;
};
std::vector<Sent> g_sent;
void Capture(RollNetAddress* to, const char* bytes, int length) {
  g_sent.push_back({std::string(to->data, to->size), Bytes(bytes, bytes + length)});
}
RollNetAdapter g_capture{Capture, nullptr, std::free};

class MessageSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    g_now = 1000;
    g_sent.clear();
    roll_set_clock(TestClock, nullptr);
  }
  void TearDown() override { roll_set_clock(nullptr, nullptr); }
  int SentOfType(PacketType type) const {
    int n = 0;
    for (const auto& s : g_sent) n += !s.bytes.empty() && s.bytes[0] == static_cast<uint8_t>(type);
    return n;
  }
};

const std::string kB = "10.0.0.2:1";

TEST_F(MessageSystemTest, SilentPeerGetsASyncRequestEvery200ms) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  ms.remotes[0]->status = PlayerStatus::Syncing;
  for (int step = 0; step < 20; ++step) {  // 1 second in 50 ms steps
    g_now += 50;
    EXPECT_FALSE(ms.CheckStatusActors());
    ms.SendPendingOutput(&g_capture);
  }
  EXPECT_EQ(SentOfType(PacketType::SyncRequest), 4);
  ASSERT_FALSE(g_sent.empty());
  EXPECT_EQ(g_sent[0].bytes[1], 0);  // a sync request always carries header magic 0
  EXPECT_EQ(g_sent[0].bytes[2], 0);
}

TEST_F(MessageSystemTest, HandshakeBetweenTwoSystemsCompletes) {
  Roll::MessageSystem a, b;
  ConnectedPeers(a, {"b"});
  ConnectedPeers(b, {"a"});
  for (auto* ms : {&a, &b}) {
    ms->remotes[0]->status = PlayerStatus::Syncing;
    ms->remotes[0]->magic = 0;
  }
  for (int step = 0; step < 40 && !(a.CheckStatusActors() && b.CheckStatusActors()); ++step) {
    g_now += 50;
    for (auto* ms : {&a, &b}) {
      g_sent.clear();
      ms->SendPendingOutput(&g_capture);
      Roll::MessageSystem& other = ms == &a ? b : a;
      for (const auto& s : g_sent) Deliver(other, ms == &a ? "a" : "b", s.bytes);
    }
  }
  EXPECT_EQ(a.remotes[0]->status, PlayerStatus::Connected);
  EXPECT_EQ(b.remotes[0]->status, PlayerStatus::Connected);
  EXPECT_EQ(a.remotes[0]->magic, b.Magic());
  EXPECT_EQ(b.remotes[0]->magic, a.Magic());
}

TEST_F(MessageSystemTest, TimeoutDropsASilentPeerAndSendsFiveNotices) {
  for (uint32_t timeout : {0u, 500u}) {
    Roll::MessageSystem ms;
    ConnectedPeers(ms, {kB});
    ms.SetDisconnectTimeout(timeout);
    g_sent.clear();
    for (int step = 0; step < 60; ++step) {  // 3 seconds of silence
      g_now += 50;
      ms.SendPendingOutput(&g_capture);
    }
    if (timeout == 0) {
      EXPECT_EQ(ms.remotes[0]->status, PlayerStatus::Connected);
      continue;
    }
    EXPECT_EQ(ms.remotes[0]->status, PlayerStatus::Disconnected);
    EXPECT_EQ(SentOfType(PacketType::Disconnect), 5);
    EXPECT_EQ(ms.session_events.Count(), 1);
  }
}

TEST_F(MessageSystemTest, AnyDatagramFromThePeerKeepsItAlive) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  ms.SetDisconnectTimeout(500);
  for (int step = 0; step < 60; ++step) {
    g_now += 50;
    // Wrong magic: dropped, yet proof of life.
    Deliver(ms, kB, Packet(PacketType::SessionHealth, static_cast<uint16_t>(ms.Magic() ^ 1), Roll::SessionHealthMsg{}));
    ms.SendPendingOutput(&g_capture);
  }
  EXPECT_EQ(ms.remotes[0]->status, PlayerStatus::Connected);
}

TEST_F(MessageSystemTest, QueuesAreTrimmedByAcknowledgementAndCap) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  for (int f = 0; f < 300; ++f) ms.AddInput(f, 0, Bytes{1, 1}.data(), false);
  EXPECT_EQ(ms.GetNetPlayerQueue(0)->blocks.size(), 128u);
  ms.remotes[0]->stats.last_acked_frame = 299;
  ms.AddInput(300, 0, Bytes{1, 1}.data(), false);
  EXPECT_EQ(ms.GetNetPlayerQueue(0)->blocks.size(), 1u);
  for (int f = 0; f < 300; ++f) ms.AddInput(f, 1, Bytes{1, 1}.data(), true);
  EXPECT_EQ(ms.GetNetPlayerQueue(1)->blocks.size(), 128u);
  ms.AddInput(305, 1, Bytes{1, 1}.data(), true);  // a gap is never bridged
  EXPECT_EQ(ms.GetLastAddedInputFrom(1), 299);
}

TEST_F(MessageSystemTest, InputsGoOutCompressedAndRepeatEvery200ms) {
  Roll::MessageSystem ms;
  ConnectedPeers(ms, {kB});
  ms.player_queues[0].last_frame = 9;  // the local queue starts at frame 10
  for (int f = 10; f < 20; ++f) ms.AddInput(f, 0, Bytes{1, 0}.data(), false);
  ms.remotes[0]->magic = 0x0201;
  ms.remotes[0]->stats.last_acked_frame = 9;
  ms.SendPendingOutput(&g_capture);
  ASSERT_EQ(SentOfType(PacketType::Inputs), 1);
  EXPECT_EQ(g_sent[0].bytes, (Bytes{1, 1, 2, 0, 10, 0, 0, 0, 10, 0, 4, 0, 1, 4, 0, 0, 0, 1, 1, 0x13, 0}));
  g_now += 100;
  ms.SendPendingOutput(&g_capture);
  EXPECT_EQ(SentOfType(PacketType::Inputs), 1);
  g_now += 100;
  ms.SendPendingOutput(&g_capture);
  EXPECT_EQ(SentOfType(PacketType::Inputs), 2);
}

TEST_F(MessageSystemTest, SpectatorStateArrivesInChunksInAnyOrder) {
  Bytes state(1801);
  for (size_t i = 0; i < state.size(); ++i) state[i] = static_cast<uint8_t>(i * 13);
  Roll::MessageSystem host;
  ConnectedPeers(host, {kB});
  host.max_state_size = 4096;
  Roll::NetAddress s_addr("watcher", 7);
  auto spectator = std::make_unique<Roll::Player>(2, Spectator, &s_addr, 0x3333);
  spectator->status = PlayerStatus::Connected;
  spectator->wants_state = true;
  spectator->state_acked = false;
  host.spectators.push_back(std::move(spectator));
  host.SetSpectatorState(2, 40, state.data(), static_cast<uint32_t>(state.size()));
  host.SendPendingOutput(&g_capture);
  std::vector<Bytes> chunks;
  for (const auto& s : g_sent) if (s.to == "watcher" && s.bytes[0] == uint8_t(PacketType::SpectatorState)) chunks.push_back(s.bytes);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[2].size(), 20u + 1);  // 900, 900 and 1 byte

  Roll::MessageSystem watcher;
  ConnectedPeers(watcher, {kB}, true);
  watcher.Init(2, 2, 4096, true);
  auto as_spectator = [&](Bytes b) {
    b[1] = static_cast<uint8_t>(watcher.Magic());
    b[2] = static_cast<uint8_t>(watcher.Magic() >> 8);
    return b;
  };
  Deliver(watcher, kB, as_spectator(chunks[2]));
  Deliver(watcher, kB, as_spectator(chunks[0]));
  Deliver(watcher, kB, as_spectator(chunks[0]));
  int32_t frame = 0;
  Bytes got;
  EXPECT_FALSE(watcher.TakeSpectatorState(frame, got));
  Deliver(watcher, kB, as_spectator(chunks[1]));
  ASSERT_TRUE(watcher.TakeSpectatorState(frame, got));
  EXPECT_EQ(frame, 40);
  EXPECT_EQ(got, state);
  EXPECT_FALSE(watcher.TakeSpectatorState(frame, got));
  EXPECT_EQ(watcher.GetLastAddedInputFrom(0), 40);
  ASSERT_EQ(watcher.output.size(), 1u);  // the acknowledgement
}

TEST_F(MessageSystemTest, StaleStateAcknowledgementIsRefused) {
  Roll::MessageSystem host;
  ConnectedPeers(host, {kB});
  host.max_state_size = 64;
  Roll::NetAddress s_addr("watcher", 7);
  auto spectator = std::make_unique<Roll::Player>(2, Spectator, &s_addr, 0x3333);
  spectator->status = PlayerStatus::Connected;
  spectator->wants_state = true;
  spectator->state_acked = false;
  host.spectators.push_back(std::move(spectator));
  host.num_players = 2;
  Bytes inputs(4, 1);
  for (int f = 0; f < 700; ++f) host.AddSpectatorInput(f, inputs.data());
  EXPECT_EQ(host.GetOldestSpectatorInput(), 100);
  host.SetSpectatorState(2, 50, inputs.data(), 4);
  Deliver(host, "watcher", Packet(PacketType::SpectatorStateAck, host.Magic(), Roll::SpectatorStateAckMsg{50}));
  EXPECT_FALSE(host.spectators[0]->state_acked);
  host.SetSpectatorState(2, 150, inputs.data(), 4);
  Deliver(host, "watcher", Packet(PacketType::SpectatorStateAck, host.Magic(), Roll::SpectatorStateAckMsg{150}));
  EXPECT_TRUE(host.spectators[0]->state_acked);
  EXPECT_EQ(host.spectators[0]->stats.last_acked_frame, 150);
}

TEST(NetStats, RoundTripsJitterAndBandwidth) {
  Roll::NetStats s;
  EXPECT_EQ(s.LastRTT(), 0);
  EXPECT_EQ(s.CalculateAvgRTT(), 0.0f);
  s.AddRTT(10);
  EXPECT_EQ(s.CalculateJitter(), 0.0f);
  for (uint16_t v : {20, 10, 20, 10, 20, 10, 20, 10, 20, 30}) s.AddRTT(v);
  EXPECT_EQ(s.rtt_samples.size(), 10u);
  EXPECT_EQ(s.rtt_samples.front(), 20);  // the eleventh sample pushed the first out
  EXPECT_EQ(s.LastRTT(), 30);
  EXPECT_FLOAT_EQ(s.CalculateAvgRTT(), 17.0f);
  EXPECT_FLOAT_EQ(s.CalculateJitter(), 10.0f);  // nine steps of 10

  g_now = 5000;
  roll_set_clock(TestClock, nullptr);
  s.UpdateBandwidth();
  s.bytes_sent = 2048;
  g_now += 999;
  s.UpdateBandwidth();
  EXPECT_EQ(s.kb_sent, 0.0f);
  g_now += 1001;
  s.UpdateBandwidth();
  EXPECT_FLOAT_EQ(s.kb_sent, 1.0f);
  EXPECT_EQ(s.bytes_sent, 0u);
  roll_set_clock(nullptr, nullptr);
}

TEST(AdvantageHistory, AveragesOverAllSlots) {
  Roll::AdvantageHistory h;
  h.Init();
  EXPECT_EQ(h.GetAverageAdvantage(), 0.0f);
  h.SetLocalAdvantage(4);
  h.SetRemoteAdvantage(0);
  for (int f = 0; f < 26; ++f) h.Update(f);
  EXPECT_FLOAT_EQ(h.GetAverageAdvantage(), 2.0f);
  h.Update(-5);  // negative frames use slot 0
  EXPECT_FLOAT_EQ(h.GetAverageAdvantage(), 2.0f);
}

}  // namespace
