// A small deterministic game of up to four players for exercising rollback sessions: its whole state is
// one plain record, advanced from both players' 2-byte inputs, with an FNV-1a checksum.
#pragma once

#include <cstdint>
#include <cstring>

namespace rolltest {

struct ToyState {
  int32_t frame = -1;  // the last frame advanced; -1 before frame 0
  int32_t pos[4] = {100, 300, 500, 700};
  int32_t vel[4] = {0, 0, 0, 0};
  uint32_t rng = 0x12345678;
};
static_assert(sizeof(ToyState) == 40);

constexpr uint32_t kToyInputSize = 2;

class ToyGame {
 public:
  ToyState state;

  void Advance(const uint8_t* inputs, int players = 2) {
    for (int p = 0; p < players && p < 4; ++p) {
      uint16_t in = static_cast<uint16_t>(inputs[p * 2] | (inputs[p * 2 + 1] << 8));
      if (in & 1) state.vel[p] -= 1;
      if (in & 2) state.vel[p] += 1;
      if (in & 4) state.vel[p] = -state.vel[p];
      state.pos[p] += state.vel[p] + static_cast<int32_t>((in >> 8) & 7);
      state.rng = state.rng * 1664525u + 1013904223u + in;
    }
    if (state.pos[0] > state.pos[1]) state.rng ^= 0x9e3779b9u;  // the players interact
    ++state.frame;
  }

  uint32_t Checksum() const { return Fnv1a(&state, sizeof state); }

  static uint32_t Fnv1a(const void* data, size_t length) {
    auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
  }
};

// The input a player gives at frame f in a scripted match: changes every few frames so the
// peer's predictions are often wrong.
inline void ScriptedInput(uint32_t seed, int player, int32_t frame, uint8_t out[2]) {
  uint32_t x = seed * 2654435761u ^ uint32_t(player + 1) * 40503u ^ uint32_t(frame / 3) * 2246822519u;
  x ^= x >> 13;
  x *= 3266489917u;
  x ^= x >> 16;
  out[0] = static_cast<uint8_t>(x & 7);
  out[1] = static_cast<uint8_t>((x >> 8) & 7);
}

}  // namespace rolltest
