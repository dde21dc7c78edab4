// Two game sessions over the virtual network: convergence, rollback shape, stalls, run-ahead,
// lost players and desync detection.
#include <gtest/gtest.h>

#include "rollback/game_session.h"
#include "tests/rollback/support/match.h"

using namespace rolltest;

namespace {

struct LossCase {
  double loss;
  uint32_t jitter;
  bool limited_saving;
  uint8_t delay;
  uint8_t runahead = 0;
};

TEST(GameSession, ConvergesUnderLossAndJitter) {
  const LossCase cases[] = {
      {0.00, 10, false, 0}, {0.05, 20, false, 0}, {0.20, 30, false, 0},
      {0.05, 20, true, 0},  {0.20, 30, true, 2},  {0.20, 30, false, 2},
      {0.05, 20, false, 0, 2}, {0.05, 20, true, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "loss " << c.loss << " jitter " << c.jitter << " limited "
                                    << c.limited_saving << " delay " << int(c.delay) << " runahead " << int(c.runahead));
    MatchOptions o;
    o.seed = 7;
    o.net = {40, c.jitter, c.loss, 0.02, 0.05};
    o.limited_saving = c.limited_saving;
    o.delay = c.delay;
    o.runahead = c.runahead;
    Match m(o);
    m.Run(600);
    int32_t end = std::min(m.a.game.state.frame, m.b.game.state.frame);
    EXPECT_GT(end, 450);
    int compared = 0;
    if (!c.limited_saving) {
      EXPECT_EQ(m.Mismatches(end - 20, &compared), 0);
      EXPECT_GT(compared, 400);
    }
    // Whatever the saving mode, the state each side reached after a frame agrees in the end.
    for (int32_t f = 0; f <= end - 20; ++f) {
      ASSERT_EQ(m.a.advanced.at(f), m.b.advanced.at(f)) << "frame " << f;
    }
    EXPECT_EQ(m.a.errors + m.b.errors, 0);
    EXPECT_EQ(m.a.CountEvents(DesyncDetected) + m.b.CountEvents(DesyncDetected), 0);
    EXPECT_EQ(m.a.CountEvents(PlayerDisconnected) + m.b.CountEvents(PlayerDisconnected), 0);
    auto stats = m.Stats(m.a);
    EXPECT_GT(stats.rollbacks, 0u);
    EXPECT_GT(m.a.rolling_back, 0);
    EXPECT_LE(stats.max_rollback_frames, 9u);
    if (stats.rollbacks) {
      EXPECT_GT(stats.avg_rollback_frames, 0.0f);
    }
  }
}

TEST(GameSession, DesyncIsReportedByThePeer) {
  MatchOptions o;
  o.net = {20, 0, 0, 0, 0};
  Match m(o);
  m.a.corrupt_from = 100;  // from here on A's game silently diverges from B's
  m.Run(300);
  EXPECT_GT(m.a.CountEvents(DesyncDetected) + m.b.CountEvents(DesyncDetected), 0);
  for (const auto& e : m.a.events) {
    if (e.type == DesyncDetected) {
      EXPECT_EQ(e.data.desync.remote_handle, 1);
    }
  }
}

TEST(GameSession, FirstUpdateSavesTheStartThenAdvances) {
  MatchOptions o;
  o.net = {0, 0, 0, 0, 0};
  Match m(o);
  std::string first;
  for (int i = 0; i < 100 && first.empty(); ++i) {
    m.Tick();
    if (m.a.CountEvents(SessionStarted)) first = m.a.Trace();
  }
  EXPECT_EQ(first, "S-1 A0 S0");
}

TEST(GameSession, MispredictionRollsBackToTheLastCorrectFrame) {
  MatchOptions o;
  o.net = {0, 0, 0, 0, 0};
  Match m(o);
  std::vector<uint8_t> zero(2, 0), one = {1, 0};
  auto step = [&](ToyPeer& p, int h, const std::vector<uint8_t>& in) {
    m.net.Advance(16);
    p.Step({{h, in}});
  };
  while (!m.a.CountEvents(SessionStarted) || !m.b.CountEvents(SessionStarted)) {
    if (!m.a.CountEvents(SessionStarted)) step(m.a, 0, zero);
    if (!m.b.CountEvents(SessionStarted)) step(m.b, 1, zero);
  }
  while (m.a.game.state.frame < 4 || m.b.game.state.frame < 4) {
    if (m.a.game.state.frame < 4) step(m.a, 0, zero);
    if (m.b.game.state.frame < 4) step(m.b, 1, zero);
  }
  // A runs on to frame 8 predicting B; meanwhile B's frame-5 input is lost.
  m.net.set_blocked(true);
  for (int i = 0; i < 4; ++i) step(m.a, 0, zero);
  step(m.b, 1, one);
  m.net.set_blocked(false);
  step(m.b, 1, one);
  step(m.a, 0, zero);
  EXPECT_EQ(m.a.Trace(), "L4 A5r S5 A6r S6 A7r S7 A8r S8 A9 S9");
  auto stats = m.Stats(m.a);
  EXPECT_EQ(stats.rollbacks, 1u);
  EXPECT_EQ(stats.last_rollback_frames, 4u);
}

TEST(GameSession, LockstepStallsUntilTheRemoteInputArrives) {
  MatchOptions o;
  o.window = 0;
  o.net = {0, 0, 0, 0, 0};
  Match m(o);
  m.Run(60);
  EXPECT_GT(m.a.game.state.frame, 20);
  m.net.set_blocked(true);
  auto before = m.Stats(m.a).stalled_frames;
  int32_t frame = m.a.game.state.frame;
  std::vector<uint8_t> zero(2, 0);
  for (int i = 0; i < 5; ++i) {
    m.net.Advance(16);
    m.a.Step({{0, zero}});
  }
  EXPECT_LE(m.a.game.state.frame, frame + 1);
  EXPECT_GE(m.Stats(m.a).stalled_frames, before + 4);
  EXPECT_EQ(m.Stats(m.a).rollbacks, 0u);
}

TEST(GameSession, LostPlayerPlaysOnWithBlankInput) {
  MatchOptions o;
  o.net = {10, 0, 0, 0, 0};
  o.disconnect_timeout = 500;
  Match m(o);
  m.Run(100);
  m.net.set_blocked(true);
  std::vector<uint8_t> zero(2, 0);
  int32_t before = m.a.game.state.frame;
  for (int i = 0; i < 120; ++i) {
    m.net.Advance(16);
    m.a.Step({{0, zero}});
  }
  EXPECT_EQ(m.a.CountEvents(PlayerDisconnected), 1);
  EXPECT_GT(m.a.game.state.frame, before + 90);
  EXPECT_EQ(m.a.errors, 0);
}

TEST(GameSession, RunaheadShowsFramesAheadAndRewinds) {
  ToyPeer p(RollSessionGame);
  RollConfig config = ToyPeer::Config(8);
  roll_start(p.session, &config);
  roll_add_actor(p.session, LocalPlayer, nullptr);
  roll_add_actor(p.session, LocalPlayer, nullptr);
  roll_set_runahead(p.session, 2);
  std::vector<uint8_t> in(2, 1);
  p.Step({{0, in}, {1, in}});
  EXPECT_EQ(p.Trace(), "S-1 A0s S0 S1 A1s A2");
  p.Step({{0, in}, {1, in}});
  EXPECT_EQ(p.Trace(), "L1 A1s S1 S2 A2s A3");
  EXPECT_EQ(p.game.state.frame, 3);
}

TEST(GameSession, ActorAdmission) {
  ToyPeer p(RollSessionGame);
  RollConfig config = ToyPeer::Config(8);
  config.max_spectators = 1;
  roll_start(p.session, &config);
  const std::string peer_text = "10.0.0.9:1";
  RollNetAddress peer = Address(peer_text);
  EXPECT_EQ(roll_add_actor(p.session, RemotePlayer, nullptr), -1);
  EXPECT_EQ(roll_add_actor(p.session, LocalPlayer, nullptr), 0);
  EXPECT_EQ(roll_add_actor(p.session, RemotePlayer, &peer), 1);
  EXPECT_EQ(roll_add_actor(p.session, LocalPlayer, nullptr), -1);
  EXPECT_EQ(roll_add_actor(p.session, Spectator, &peer), 2);
  EXPECT_EQ(roll_add_actor(p.session, Spectator, &peer), -1);
}

TEST(GameSession, PredictionWindowSettings) {
  for (auto [configured, asked, expected] : {std::tuple{8, 20, 8}, {8, 3, 3}, {0, 5, 0}, {200, 100, 64}}) {
    Roll::GameSession s;
    RollConfig config = ToyPeer::Config(static_cast<uint8_t>(configured));
    s.Init(&config);
    const std::string peer_text = "10.0.0.9:1";
    RollNetAddress peer = Address(peer_text);
    s.AddActor(LocalPlayer, nullptr);
    s.AddActor(RemotePlayer, &peer);
    s.SetInputPredictionWindow(static_cast<uint8_t>(asked));
    // The remote buffer predicts exactly `expected` frames past its last received input.
    int predicted = 0;
    for (int f = 0; f < 100; ++f) {
      std::vector<uint8_t> out;
      int32_t frame = 0;
      s.sync().SetCurrentFrame(f);
      s.sync().AddLocalInput(0, std::vector<uint8_t>(2).data());
      if (!s.sync().GetCurrentInputs(out, frame)) break;
      ++predicted;
    }
    EXPECT_EQ(predicted, expected) << configured << " " << asked;
  }
}

}  // namespace

namespace {

TEST(GameSession, RaisingTheLocalDelayMidMatchLosesNoInput) {
  MatchOptions o;
  o.net = {30, 10, 0.05, 0, 0};
  o.delay = 1;
  Match m(o);
  m.Run(200);
  int32_t frame = m.a.game.state.frame;
  roll_set_local_delay(m.a.session, 0, 4);
  roll_set_local_delay(m.a.session, 1, 4);  // not A's player: ignored
  m.Run(300);
  int32_t end = std::min(m.a.game.state.frame, m.b.game.state.frame);
  EXPECT_GT(end, frame + 250);  // no stall from a hole in A's inputs
  for (int32_t f = 0; f <= end - 20; ++f) ASSERT_EQ(m.a.advanced.at(f), m.b.advanced.at(f)) << f;
  EXPECT_EQ(m.a.errors + m.b.errors, 0);
}

}  // namespace
