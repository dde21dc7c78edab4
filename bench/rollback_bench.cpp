// Rollback library figures: the cost of one session update that rolls back 8 frames of the
// toy game, and the bytes per second a peer sends at 60 frames per second.
#include <chrono>
#include <cstdio>

#include "tests/rollback/support/match.h"

using namespace rolltest;

namespace {

using Clock = std::chrono::steady_clock;

void bench_rollback_update() {
  MatchOptions o;
  o.window = 8;
  o.net = {125, 0, 0, 0, 0};  // each input arrives 8 frames after it was predicted
  o.desync_detection = true;
  Match m(o);
  m.Run(400);  // handshake and reach the steady state
  RollRollbackStats before = m.Stats(m.a);

  // B's input changes every frame, so every input that reaches A was mispredicted.
  constexpr int kUpdates = 20000;
  double rollback_seconds = 0, other_seconds = 0;
  int eight_frame_updates = 0, other_updates = 0;
  for (int i = 0; i < kUpdates; ++i) {
    m.net.Advance(16);
    std::vector<uint8_t> in_a = m.Input(0), in_b = {static_cast<uint8_t>(i * 7 + 1), static_cast<uint8_t>(i)};
    uint32_t rollbacks = m.Stats(m.a).rollbacks;
    auto start = Clock::now();
    m.a.Step({{0, in_a}});
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    RollRollbackStats now = m.Stats(m.a);
    if (now.rollbacks != rollbacks && now.last_rollback_frames == 8) {
      rollback_seconds += took;
      ++eight_frame_updates;
    } else {
      other_seconds += took;
      ++other_updates;
    }
    m.b.Step({{1, in_b}});
    ++m.tick;
  }
  RollRollbackStats after = m.Stats(m.a);
  std::printf("%-52s %8.2f us/update  (%d updates, max rollback %u, errors %d)\n",
              "game session update with an 8-frame rollback", rollback_seconds / eight_frame_updates * 1e6,
              eight_frame_updates, after.max_rollback_frames, m.a.errors);
  std::printf("%-52s %8.2f us/update  (%d updates)\n", "game session update without rollback",
              other_updates ? other_seconds / other_updates * 1e6 : 0.0, other_updates);
  std::printf("%-52s %8u\n", "rollbacks during the run", after.rollbacks - before.rollbacks);
}

void bench_bandwidth(double loss) {
  MatchOptions o;
  o.net = {40, 10, loss, 0, 0};
  Match m(o);
  m.Run(120);  // handshake
  uint64_t bytes = m.net.bytes_sent(0), datagrams = m.net.datagrams_sent(0);
  uint64_t start = m.net.now();
  constexpr int kTicks = 60 * 60;
  for (int i = 0; i < kTicks; ++i) m.Tick();  // 60 frames per virtual second
  double seconds = double(m.net.now() - start) / 1000.0;
  double rate = double(m.net.bytes_sent(0) - bytes) / seconds;
  double packets = double(m.net.datagrams_sent(0) - datagrams) / seconds;
  char label[80];
  std::snprintf(label, sizeof label, "bytes sent per peer at 60 fps (%.0f%% loss)", loss * 100);
  std::printf("%-52s %8.0f B/s  (%.0f datagrams/s, %d frames)\n", label, rate, packets, m.a.game.state.frame);
}

}  // namespace

int main() {
  bench_rollback_update();
  bench_bandwidth(0.0);
  bench_bandwidth(0.05);
  return 0;
}
