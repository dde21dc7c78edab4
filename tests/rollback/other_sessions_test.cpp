// Spectator, replay and stress sessions.
#include <gtest/gtest.h>

#include "tests/rollback/support/match.h"

using namespace rolltest;

namespace {

const std::string kAddrS = "10.0.0.3:7000";

struct SpectatedMatch {
  explicit SpectatedMatch(uint32_t delay, bool late = false, NetConditions cond = {30, 10, 0.05, 0.02, 0.05},
                          bool limited_saving = false)
      : m(Options(cond, limited_saving)) {
    adapter = m.net.AddEndpoint(kAddrS);
    RollConfig config = ToyPeer::Config(8);
    config.spectator_delay = delay;
    roll_start(s.session, &config);
    roll_net_adapter_set(s.session, adapter);
    RollNetAddress host = Address(Match::kAddrA);
    EXPECT_EQ(roll_add_actor(s.session, RemotePlayer, &host), 0);
    if (!late) AddToHost();
  }
  static MatchOptions Options(NetConditions cond, bool limited_saving) {
    MatchOptions o;
    o.seed = 3;
    o.net = cond;
    o.limited_saving = limited_saving;
    return o;
  }
  void AddToHost() {
    RollNetAddress address = Address(kAddrS);
    EXPECT_EQ(roll_add_actor(m.a.session, Spectator, &address), 2);
  }
  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      m.Tick();
      s.Step();
    }
  }
  // Frames the spectator advanced whose state differs from the host's final one.
  int Mismatches(int* compared) const {
    int bad = 0;
    *compared = 0;
    for (const auto& [frame, checksum] : s.advanced) {
      auto it = m.a.checksums.find(frame);
      if (it == m.a.checksums.end()) continue;
      ++*compared;
      bad += it->second != checksum;
    }
    return bad;
  }

  Match m;
  RollNetAdapter* adapter;
  ToyPeer s{RollSessionSpectate};
};

TEST(SpectatorSession, FollowsTheMatch) {
  SpectatedMatch sm(0);
  sm.Run(600);
  int compared = 0;
  EXPECT_EQ(sm.Mismatches(&compared), 0);
  EXPECT_GT(compared, 450);
  EXPECT_EQ(sm.s.rolling_back, 0);
  EXPECT_EQ(sm.s.errors, 0);
  EXPECT_EQ(sm.s.CountEvents(SessionStarted), 1);
  EXPECT_EQ(sm.s.CountEvents(SpectatorPaused), 0);
}

TEST(SpectatorSession, DelayBuffersFramesAndPauses) {
  SpectatedMatch sm(30, false, {10, 0, 0, 0, 0});
  sm.Run(100);
  EXPECT_EQ(sm.s.CountEvents(SessionStarted), 1);
  ASSERT_GE(sm.s.CountEvents(SpectatorPaused), 1);
  EXPECT_EQ(sm.s.CountEvents(SpectatorUnpaused), 1);
  EXPECT_GT(roll_spectator_buffered_frames(sm.s.session), 20);
  // The host stops: the spectator plays what it holds, then pauses again.
  sm.m.net.set_blocked(true);
  int paused = sm.s.CountEvents(SpectatorPaused);
  for (int i = 0; i < 60; ++i) {
    sm.m.net.Advance(16);
    sm.s.Step();
  }
  EXPECT_EQ(sm.s.CountEvents(SpectatorPaused), paused + 1);
  EXPECT_EQ(roll_spectator_buffered_frames(sm.s.session), 1);
  int compared = 0;
  EXPECT_EQ(sm.Mismatches(&compared), 0);
  EXPECT_GT(compared, 30);
}

TEST(SpectatorSession, LateJoinerStartsFromTheHostsState) {
  for (bool limited : {false, true}) {
    SCOPED_TRACE(limited);
    SpectatedMatch sm(0, true, {30, 10, 0.05, 0.02, 0.05}, limited);
    sm.Run(200);
    EXPECT_EQ(sm.s.advances, 0);
    sm.AddToHost();
    sm.Run(300);
    ASSERT_FALSE(sm.s.advanced.empty());
    EXPECT_GT(sm.s.advanced.begin()->first, 120);  // it never played the early frames
    // The host's final states of the frames the spectator played (with limited saving the
    // host keeps no per-frame saves, so compare with what it advanced).
    int bad = 0, compared = 0;
    for (const auto& [frame, checksum] : sm.s.advanced) {
      auto it = sm.m.a.advanced.find(frame);
      if (it == sm.m.a.advanced.end() || frame > sm.m.a.game.state.frame - 20) continue;
      ++compared;
      bad += it->second != checksum;
    }
    EXPECT_EQ(bad, 0);
    EXPECT_GT(compared, 150);
  }
}

TEST(SpectatorSession, LateJoinerNeedsStates) {
  MatchOptions o;
  Match m(o);
  m.Run(100);
  ToyPeer stateless(RollSessionGame);
  RollConfig config = ToyPeer::Config(8);
  config.state_size = 0;
  stateless.state_capacity = 0;
  roll_start(stateless.session, &config);
  roll_add_actor(stateless.session, LocalPlayer, nullptr);
  roll_add_actor(stateless.session, LocalPlayer, nullptr);
  stateless.Step({{0, {0, 0}}, {1, {0, 0}}});
  RollNetAddress address = Address(kAddrS);
  EXPECT_EQ(roll_add_actor(stateless.session, Spectator, &address), -1);
  EXPECT_EQ(roll_add_actor(m.a.session, Spectator, &address), 2);
}

TEST(SpectatorSession, SecondHostIsRefused) {
  ToyPeer s(RollSessionSpectate);
  RollConfig config = ToyPeer::Config(8);
  roll_start(s.session, &config);
  const std::string host_text = "10.0.0.1:1";
  RollNetAddress host = Address(host_text);
  EXPECT_EQ(roll_add_actor(s.session, LocalPlayer, nullptr), -1);
  EXPECT_EQ(roll_add_actor(s.session, RemotePlayer, &host), 0);
  EXPECT_EQ(roll_add_actor(s.session, RemotePlayer, &host), -1);
  EXPECT_EQ(roll_spectator_buffered_frames(s.session), 0);
}

// Plays a blob in a replay session and returns the session's view of it.
struct Playback {
  ToyPeer r{RollSessionReplay};
  bool loaded = false;
  explicit Playback(const std::vector<uint8_t>& blob, int max_updates = 100000) {
    loaded = roll_load_replay(r.session, blob.data(), static_cast<uint32_t>(blob.size()));
    for (int i = 0; loaded && i < max_updates && !r.CountEvents(ReplayFinished); ++i) r.Step();
  }
};

TEST(ReplaySession, RecordedMatchPlaysBackToTheSameChecksums) {
  for (bool with_state : {false, true}) {
    for (bool limited : {false, true}) {
      SCOPED_TRACE(testing::Message() << "with_state " << with_state << " limited " << limited);
      MatchOptions o;
      o.net = {40, 20, 0.1, 0.02, 0.05};
      o.limited_saving = limited;
      Match m(o);
      // Without a start state the replay must begin with the match; with one it can start late.
      if (with_state) m.Run(60);
      ASSERT_TRUE(roll_start_recording(m.a.session, with_state, false));
      ASSERT_TRUE(roll_record_checksums(m.a.session, 10));
      const uint8_t user[] = {'h', 'i'};
      ASSERT_TRUE(roll_set_replay_user_data(m.a.session, user, 2));
      m.Run(400);
      uint32_t length = 0;
      const uint8_t* data = roll_stop_recording(m.a.session, &length);
      ASSERT_NE(data, nullptr);
      std::vector<uint8_t> blob(data, data + length);

      Playback p(blob);
      ASSERT_TRUE(p.loaded);
      EXPECT_EQ(p.r.CountEvents(ReplayFinished), 1);
      EXPECT_EQ(p.r.CountEvents(ReplayDesync), 0);
      uint32_t user_len = 0;
      const uint8_t* got = roll_replay_user_data(p.r.session, &user_len);
      ASSERT_EQ(user_len, 2u);
      EXPECT_EQ(got[1], 'i');
      // Replay frames count from the recording's first frame; find it from the host's saves.
      ASSERT_GT(p.r.advanced.size(), 300u);
      int32_t offset = -1;
      for (int32_t start = 0; start < 200 && offset < 0; ++start) {
        if (m.a.advanced.count(start) && m.a.advanced.at(start) == p.r.advanced.at(0)) offset = start;
      }
      ASSERT_GE(offset, 0);
      if (with_state) {
        EXPECT_GT(offset, 0);
      } else {
        EXPECT_EQ(offset, 0);
      }
      int bad = 0;
      for (const auto& [frame, checksum] : p.r.advanced) bad += m.a.advanced.at(frame + offset) != checksum;
      EXPECT_EQ(bad, 0);
    }
  }
}

TEST(ReplaySession, WrongChecksumIsReportedOnce) {
  ToyPeer s(RollSessionStress);
  RollConfig config = ToyPeer::Config(0);
  roll_start(s.session, &config);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  ASSERT_TRUE(roll_start_recording(s.session, false, false));
  roll_record_checksums(s.session, 20);
  for (int f = 0; f < 100; ++f) {
    uint8_t in[2];
    ScriptedInput(5, 0, f, in);
    s.Step({{0, {in[0], in[1]}}, {1, {in[1], in[0]}}});
  }
  uint32_t length = 0;
  const uint8_t* data = roll_stop_recording(s.session, &length);
  std::vector<uint8_t> blob(data, data + length);

  ToyPeer r(RollSessionReplay);
  ASSERT_TRUE(roll_load_replay(r.session, blob.data(), length));
  r.corrupt_from = 50;
  for (int i = 0; i < 120; ++i) r.Step();
  ASSERT_EQ(r.CountEvents(ReplayDesync), 1);
  for (const auto& e : r.events) {
    if (e.type == ReplayDesync) {
      EXPECT_EQ(e.data.replay_desync.frame, 60);
    }
  }
  EXPECT_EQ(r.CountEvents(ReplayFinished), 1);
}

TEST(ReplaySession, ThreeFramesThenFinished) {
  ToyPeer s(RollSessionStress);
  RollConfig config = ToyPeer::Config(0);
  roll_start(s.session, &config);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  roll_start_recording(s.session, false, true);
  std::vector<uint8_t> in = {1, 2};
  for (int f = 0; f < 3; ++f) s.Step({{0, in}, {1, in}});
  uint32_t length = 0;
  const uint8_t* data = roll_stop_recording(s.session, &length);
  ASSERT_NE(data, nullptr);
  ToyPeer r(RollSessionReplay);
  ASSERT_TRUE(roll_load_replay(r.session, data, length));
  std::vector<std::string> traces;
  for (int i = 0; i < 5; ++i) {
    r.Step();
    traces.push_back(r.Trace());
  }
  EXPECT_EQ(traces, (std::vector<std::string>{"A0", "A1", "A2", "", ""}));
  EXPECT_EQ(r.CountEvents(ReplayFinished), 1);
}

TEST(StressSession, DeterministicGameShowsNoDesync) {
  ToyPeer s(RollSessionStress);
  RollConfig config = ToyPeer::Config(0);
  config.check_distance = 7;
  roll_start(s.session, &config);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  for (int f = 0; f < 300; ++f) {
    uint8_t a[2], b[2];
    ScriptedInput(9, 0, f, a);
    ScriptedInput(9, 1, f, b);
    s.Step({{0, {a[0], a[1]}}, {1, {b[0], b[1]}}});
  }
  EXPECT_EQ(s.CountEvents(DesyncDetected), 0);
  EXPECT_GT(s.rolling_back, 280 * 6);
  EXPECT_EQ(s.errors, 0);
  EXPECT_EQ(s.game.state.frame, 299);
}

TEST(StressSession, NonDeterministicGameIsCaught) {
  ToyPeer s(RollSessionStress);
  RollConfig config = ToyPeer::Config(0);
  config.check_distance = 3;
  roll_start(s.session, &config);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  std::vector<uint8_t> in = {1, 0};
  for (int f = 0; f < 40; ++f) {
    if (f == 20) s.corrupt_from = 15;  // re-runs of frame 15 on now differ from its first run
    s.Step({{0, in}, {1, in}});
  }
  ASSERT_GT(s.CountEvents(DesyncDetected), 0);
  for (const auto& e : s.events) {
    if (e.type != DesyncDetected) continue;
    EXPECT_EQ(e.data.desync.remote_handle, 0);
    EXPECT_GE(e.data.desync.frame, 15);
  }
}

TEST(StressSession, DistanceOneReloadsThePreviousFrame) {
  ToyPeer s(RollSessionStress);
  RollConfig config = ToyPeer::Config(0);
  config.check_distance = 1;
  roll_start(s.session, &config);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  roll_add_actor(s.session, LocalPlayer, nullptr);
  std::vector<uint8_t> in = {0, 0};
  std::vector<std::string> traces;
  for (int f = 0; f < 4; ++f) {
    s.Step({{0, in}, {1, in}});
    traces.push_back(s.Trace());
  }
  EXPECT_EQ(traces, (std::vector<std::string>{"A0 S0", "A1 S1", "L1 A2 S2", "L2 A3 S3"}));
}

}  // namespace
