#include "rollback/clock.h"

#include <sys/random.h>

#include <chrono>
#include <random>

#include "rollback/rollnet.h"

namespace {
RollClockFn g_roll_clock = nullptr;
void* g_roll_clock_user = nullptr;
}  // namespace

extern "C" void roll_set_clock(RollClockFn now_ms, void* user) {
  g_roll_clock = now_ms;
  g_roll_clock_user = user;
}

namespace Roll {

uint64_t TimeSinceEpoch() {
  if (g_roll_clock) return g_roll_clock(g_roll_clock_user);
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

uint16_t DrawSessionMagic() {
  // A magic of 0 means "not learnt yet" on the wire, so draw until it is not 0.
  for (;;) {
    uint16_t value = 0;
    if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
      std::random_device device;
      value = static_cast<uint16_t>(device());
    }
    if (value != 0) return value;
  }
}

}  // namespace Roll
