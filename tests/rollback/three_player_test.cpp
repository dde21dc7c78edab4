// Three players, one of whom drops out: the survivors agree through disconnect claims on how
// far the lost player's inputs go, and keep simulating identically.
#include <gtest/gtest.h>

#include "rollback/game_session.h"
#include "tests/rollback/support/match.h"

using namespace rolltest;

namespace {

TEST(DisconnectClaims, SurvivorsAgreeOnTheLostPlayersInputs) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    VirtualNetwork net(seed, {30, 20, 0.05, 0, 0.05});
    const std::string addresses[3] = {"10.0.0.1:1", "10.0.0.2:1", "10.0.0.3:1"};
    std::unique_ptr<ToyPeer> peers[3];
    for (int me = 0; me < 3; ++me) {
      peers[me] = std::make_unique<ToyPeer>(RollSessionGame);
      RollNetAdapter* adapter = net.AddEndpoint(addresses[me]);
      RollConfig config = ToyPeer::Config(8);
      config.num_players = 3;
      roll_start(peers[me]->session, &config);
      roll_net_adapter_set(peers[me]->session, adapter);
      for (int h = 0; h < 3; ++h) {
        RollNetAddress address = Address(addresses[h]);
        roll_add_actor(peers[me]->session, h == me ? LocalPlayer : RemotePlayer, h == me ? nullptr : &address);
      }
      roll_set_disconnect_timeout(peers[me]->session, 400);
    }
    for (int tick = 0; tick < 700; ++tick) {
      if (tick == 250) net.Isolate(2);
      net.Advance(16 + tick % 2);
      for (int me = 0; me < 3; ++me) {
        std::vector<uint8_t> in(2);
        ScriptedInput(seed, me, tick, in.data());
        peers[me]->Step({{me, in}});
      }
    }
    ToyPeer& a = *peers[0];
    ToyPeer& b = *peers[1];
    EXPECT_EQ(a.CountEvents(PlayerDisconnected), 1);
    EXPECT_EQ(b.CountEvents(PlayerDisconnected), 1);
    int32_t end = std::min(a.game.state.frame, b.game.state.frame);
    EXPECT_GT(end, 550);
    for (int32_t f = 0; f <= end - 30; ++f) ASSERT_EQ(a.advanced.at(f), b.advanced.at(f)) << "frame " << f;
    EXPECT_EQ(a.errors + b.errors, 0);
    EXPECT_EQ(a.CountEvents(DesyncDetected) + b.CountEvents(DesyncDetected), 0);
    // Each survivor heard the other's claim about player 2 and both settled on one frame.
    auto& a_remotes = static_cast<Roll::GameSession*>(a.session)->messages().remotes;
    auto& b_remotes = static_cast<Roll::GameSession*>(b.session)->messages().remotes;
    ASSERT_EQ(a_remotes[0]->claims_received.count(2), 1u);
    ASSERT_EQ(b_remotes[0]->claims_received.count(2), 1u);
    EXPECT_EQ(a_remotes[1]->disconnect_frame, b_remotes[1]->disconnect_frame);
  }
}

}  // namespace
