// One participant of a test match: a rollback session driving a ToyGame, carrying out the
// game events exactly as a program would, and remembering what it saw.
#pragma once

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "rollback/rollnet.h"
#include "tests/rollback/support/toy_game.h"

namespace rolltest {

struct ToyPeer {
  RollSession* session = nullptr;
  ToyGame game;
  std::map<int32_t, uint32_t> checksums;  // frame -> checksum of its latest save
  std::vector<RollSessionEvent> events;   // copies of every session event
  uint32_t state_capacity = sizeof(ToyState);  // the configured state_size
  bool runahead = false;  // run-ahead saves are tagged one frame past the state they hold
  int32_t corrupt_from = INT32_MAX;       // frames from here on advance differently (a desync)
  int errors = 0;                         // events whose frames did not match the game
  int advances = 0;
  int rolling_back = 0;
  std::map<int32_t, uint32_t> advanced;  // frame -> checksum right after its latest advance
  std::vector<std::string> trace;        // the last update's events: "L4", "A5r", "S5" ...

  explicit ToyPeer(RollSessionType type) { roll_create(&session, type); }
  ~ToyPeer() { roll_destroy(&session); }
  ToyPeer(const ToyPeer&) = delete;
  ToyPeer& operator=(const ToyPeer&) = delete;

  static RollConfig Config(uint8_t window, bool desync = true) {
    RollConfig c{};
    c.num_players = 2;
    c.max_spectators = 2;
    c.input_prediction_window = window;
    c.input_size = kToyInputSize;
    c.state_size = sizeof(ToyState);
    c.desync_detection = desync;
    return c;
  }

  void Apply(RollGameEvent** list, int count) {
    trace.clear();
    for (int i = 0; i < count; ++i) {
      RollGameEvent* e = list[i];
      trace.push_back(Describe(*e));
      switch (e->type) {
        case AdvanceEvent:
          if (e->data.advance.frame != game.state.frame + 1) ++errors;
          game.Advance(e->data.advance.inputs, static_cast<int>(e->data.advance.input_len / kToyInputSize));
          if (e->data.advance.frame >= corrupt_from) game.state.rng += 1;
          ++advances;
          advanced[e->data.advance.frame] = game.Checksum();
          if (e->data.advance.rolling_back) ++rolling_back;
          break;
        case SaveEvent:
          if (state_capacity < sizeof(ToyState)) {  // a session that keeps no states
            *e->data.save.state_len = 0;
            break;
          }
          std::memcpy(e->data.save.state, &game.state, sizeof(ToyState));
          *e->data.save.state_len = sizeof(ToyState);
          *e->data.save.checksum = game.Checksum();
          if (!e->data.save.spectator_state) {
            if (runahead && e->data.save.frame == game.state.frame + 1) break;
            if (e->data.save.frame != game.state.frame) ++errors;
            checksums[e->data.save.frame] = game.Checksum();
          }
          break;
        case LoadEvent:
          if (e->data.load.state_len != sizeof(ToyState)) {
            ++errors;
            break;
          }
          std::memcpy(&game.state, e->data.load.state, sizeof(ToyState));
          break;
        default: ++errors; break;
      }
    }
  }

  static std::string Describe(const RollGameEvent& e) {
    switch (e.type) {
      case AdvanceEvent:
        return "A" + std::to_string(e.data.advance.frame) + (e.data.advance.rolling_back ? "r" : "") +
               (e.data.advance.superseded ? "s" : "");
      case SaveEvent: return "S" + std::to_string(e.data.save.frame);
      case LoadEvent: return "L" + std::to_string(e.data.load.frame);
      default: return "?";
    }
  }

  std::string Trace() const {
    std::string out;
    for (const auto& t : trace) out += (out.empty() ? "" : " ") + t;
    return out;
  }

  // One frame of the caller: local inputs, update, carry out the events, read session events.
  void Step(const std::vector<std::pair<int, std::vector<uint8_t>>>& local_inputs = {}) {
    for (const auto& [handle, bytes] : local_inputs) {
      roll_add_local_input(session, handle, const_cast<uint8_t*>(bytes.data()));
    }
    int count = 0;
    RollGameEvent** list = roll_update_session(session, &count);
    Apply(list, count);
    CollectEvents();
  }

  void CollectEvents() {
    int n = 0;
    RollSessionEvent** list = roll_session_events(session, &n);
    for (int i = 0; i < n; ++i) events.push_back(*list[i]);
  }

  int CountEvents(int32_t type) const {
    int n = 0;
    for (const auto& e : events) n += e.type == type;
    return n;
  }
};

}  // namespace rolltest
