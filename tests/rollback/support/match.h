// Two game sessions playing the toy game against each other over the virtual network.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/rollback/support/toy_peer.h"
#include "tests/rollback/support/virtual_net.h"

namespace rolltest {

// A view of `text`, which must outlive it.
inline RollNetAddress Address(const std::string& text) {
  return RollNetAddress{const_cast<char*>(text.data()), static_cast<uint32_t>(text.size())};
}
RollNetAddress Address(std::string&& text) = delete;

struct MatchOptions {
  uint32_t seed = 1;
  NetConditions net;
  uint8_t window = 8;
  uint8_t delay = 0;
  uint8_t runahead = 0;
  bool limited_saving = false;
  bool desync_detection = true;
  uint32_t disconnect_timeout = 5000;
};

class Match {
 public:
  static inline const std::string kAddrA = "10.0.0.1:7000";
  static inline const std::string kAddrB = "10.0.0.2:7000";

  explicit Match(const MatchOptions& o) : options(o), net(o.seed, o.net) {
    RollNetAdapter* adapter_a = net.AddEndpoint(kAddrA);
    RollNetAdapter* adapter_b = net.AddEndpoint(kAddrB);
    Setup(a, adapter_a, 0, kAddrB);
    Setup(b, adapter_b, 1, kAddrA);
  }

  // One 60 Hz tick: both sides give their scripted input and update once.
  void Tick() {
    net.Advance(16 + (tick % 3 == 0 ? 1 : 0));
    a.Step({{0, Input(0)}});
    b.Step({{1, Input(1)}});
    ++tick;
  }

  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) Tick();
  }

  std::vector<uint8_t> Input(int player) const {
    std::vector<uint8_t> in(2);
    ScriptedInput(options.seed, player, tick, in.data());
    return in;
  }

  // Frames 0..upto whose final checksums differ between the two sides (-1 entries mean one
  // side never saved that frame).
  int Mismatches(int32_t upto, int* compared = nullptr) const {
    int bad = 0, n = 0;
    for (int32_t f = 0; f <= upto; ++f) {
      auto ia = a.checksums.find(f), ib = b.checksums.find(f);
      if (ia == a.checksums.end() || ib == b.checksums.end()) {
        ++bad;
        continue;
      }
      ++n;
      if (ia->second != ib->second) ++bad;
    }
    if (compared) *compared = n;
    return bad;
  }

  RollRollbackStats Stats(ToyPeer& peer) {
    RollRollbackStats s{};
    roll_rollback_stats(peer.session, &s);
    return s;
  }

  MatchOptions options;
  VirtualNetwork net;
  ToyPeer a{RollSessionGame};
  ToyPeer b{RollSessionGame};
  int tick = 0;

 private:
  void Setup(ToyPeer& peer, RollNetAdapter* adapter, int local_handle, const std::string& remote) {
    RollConfig config = ToyPeer::Config(options.window, options.desync_detection);
    config.limited_saving = options.limited_saving;
    roll_start(peer.session, &config);
    roll_net_adapter_set(peer.session, adapter);
    RollNetAddress address = Address(remote);
    for (int h = 0; h < 2; ++h) {
      roll_add_actor(peer.session, h == local_handle ? LocalPlayer : RemotePlayer, h == local_handle ? nullptr : &address);
    }
    roll_set_local_delay(peer.session, local_handle, options.delay);
    roll_set_runahead(peer.session, options.runahead);
    peer.runahead = options.runahead != 0;
    roll_set_disconnect_timeout(peer.session, options.disconnect_timeout);
  }
};

}  // namespace rolltest
