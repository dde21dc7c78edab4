// The C interface: creation, destruction and what unsupported operations report.
#include <gtest/gtest.h>

#include <cstring>

#include "rollback/rollnet.h"

namespace {

TEST(CInterface, CreateAndDestroy) {
  RollSession* s = nullptr;
  EXPECT_FALSE(roll_create(nullptr, RollSessionGame));
  EXPECT_FALSE(roll_create(&s, 4));
  EXPECT_EQ(s, nullptr);
  ASSERT_TRUE(roll_create(&s, RollSessionGame));
  RollSession* before = s;
  EXPECT_FALSE(roll_create(&s, RollSessionStress));
  EXPECT_EQ(s, before);
  EXPECT_TRUE(roll_destroy(&s));
  EXPECT_EQ(s, nullptr);
  EXPECT_FALSE(roll_destroy(&s));
  EXPECT_FALSE(roll_destroy(nullptr));
}

TEST(CInterface, UnsupportedOperationsFallBackToDefaults) {
  RollConfig config{};
  config.num_players = 2;
  config.input_size = 2;
  config.state_size = 8;
  for (RollSessionType type : {RollSessionGame, RollSessionStress, RollSessionSpectate, RollSessionReplay}) {
    SCOPED_TRACE(type);
    RollSession* s = nullptr;
    ASSERT_TRUE(roll_create(&s, type));
    roll_start(s, &config);
    uint32_t length = 99;
    if (type == RollSessionReplay) {
      EXPECT_EQ(roll_stop_recording(s, &length), nullptr);
      EXPECT_EQ(length, 0u);
      EXPECT_FALSE(roll_start_recording(s, false, false));
      EXPECT_EQ(roll_add_actor(s, LocalPlayer, nullptr), -1);
    } else {
      length = 99;
      EXPECT_EQ(roll_replay_user_data(s, &length), nullptr);
      EXPECT_EQ(length, 0u);
      EXPECT_FALSE(roll_load_replay(s, reinterpret_cast<const uint8_t*>("x"), 1));
    }
    if (type != RollSessionGame) {
      EXPECT_EQ(roll_frames_ahead(s), 0.0f);
      RollRollbackStats stats;
      std::memset(&stats, 0x5a, sizeof stats);
      roll_rollback_stats(s, &stats);
      EXPECT_EQ(stats.rollbacks, 0u);
      EXPECT_EQ(stats.avg_rollback_frames, 0.0f);
      EXPECT_EQ(stats.stalled_frames, 0u);
    }
    RollNetworkStats net;
    std::memset(&net, 0x5a, sizeof net);
    roll_network_stats(s, 42, &net);  // unknown handle: untouched
    EXPECT_EQ(net.last_ping, 0x5a5a);
    EXPECT_FALSE(roll_disconnect_actor(s, 42));
    EXPECT_EQ(roll_spectator_buffered_frames(s), 0);
    roll_network_poll(s);  // without an adapter: nothing
    EXPECT_EQ(roll_peek_recording(s, nullptr), nullptr);
    EXPECT_TRUE(roll_destroy(&s));
  }
}

}  // namespace
