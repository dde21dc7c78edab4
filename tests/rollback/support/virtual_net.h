// A seeded in-process network for rollback sessions: latency, jitter, loss, duplication and
// reordering, on a virtual millisecond clock that is also the library's clock.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "rollback/rollnet.h"

namespace rolltest {

struct NetConditions {
  uint32_t latency_ms = 30;
  uint32_t jitter_ms = 0;
  double loss = 0.0;
  double duplicate = 0.0;
  double reorder = 0.0;  // chance of an extra delay that lets later datagrams overtake
};

class VirtualNetwork {
 public:
  static constexpr int kMaxEndpoints = 8;

  explicit VirtualNetwork(uint32_t seed, NetConditions conditions = {}) : rng_(seed), cond_(conditions) {
    g_active = this;
    roll_set_clock(&VirtualNetwork::ClockThunk, this);
  }
  ~VirtualNetwork() {
    roll_set_clock(nullptr, nullptr);
    if (g_active == this) g_active = nullptr;
  }

  // Registers an endpoint by its address text and returns its adapter.
  RollNetAdapter* AddEndpoint(const std::string& address) {
    int index = static_cast<int>(endpoints_.size());
    endpoints_.push_back({address, {}, 0, 0});
    return &kAdapters[index];
  }

  uint64_t now() const { return now_; }
  void Advance(uint64_t ms) { now_ += ms; }
  void set_conditions(const NetConditions& c) { cond_ = c; }
  uint64_t bytes_sent(int endpoint) const { return endpoints_[endpoint].bytes_sent; }
  uint64_t datagrams_sent(int endpoint) const { return endpoints_[endpoint].datagrams_sent; }

  // Puts a datagram straight into an endpoint's inbox, as if `from` had sent it.
  void Inject(int endpoint, const std::string& from, const std::vector<uint8_t>& bytes) {
    endpoints_[endpoint].inbox.push_back({from, bytes});
  }

  // Drops everything sent from now on (a cut cable).
  void set_blocked(bool blocked) { blocked_ = blocked; }
  // Cuts one endpoint off: nothing it sends or is sent arrives any more.
  void Isolate(int endpoint) { isolated_.push_back(endpoint); }

 private:
  struct Datagram {
    std::string from;
    std::vector<uint8_t> bytes;
  };
  struct Endpoint {
    std::string address;
    std::vector<Datagram> inbox;
    uint64_t bytes_sent;
    uint64_t datagrams_sent;
  };
  struct InFlight {
    uint64_t deliver_at;
    uint64_t seq;
    int to;
    Datagram datagram;
    bool operator>(const InFlight& o) const {
      return deliver_at != o.deliver_at ? deliver_at > o.deliver_at : seq > o.seq;
    }
  };

  static uint64_t ClockThunk(void* self) { return static_cast<VirtualNetwork*>(self)->now_; }

  double Chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  uint64_t Delay() {
    uint64_t d = cond_.latency_ms;
    if (cond_.jitter_ms) d += std::uniform_int_distribution<uint32_t>(0, cond_.jitter_ms)(rng_);
    if (cond_.reorder > 0 && Chance() < cond_.reorder) d += 20 + cond_.jitter_ms;
    return d;
  }

  void Send(int from, const RollNetAddress* to, const char* bytes, int length) {
    Endpoint& sender = endpoints_[from];
    sender.bytes_sent += static_cast<uint64_t>(length);
    ++sender.datagrams_sent;
    std::string target(to->data, to->size);
    int dest = -1;
    for (size_t i = 0; i < endpoints_.size(); ++i) if (endpoints_[i].address == target) dest = static_cast<int>(i);
    if (dest < 0 || blocked_) return;
    for (int cut : isolated_) if (cut == dest || cut == from) return;
    if (Chance() < cond_.loss) return;
    Datagram d{sender.address, std::vector<uint8_t>(bytes, bytes + length)};
    flight_.push({now_ + Delay(), seq_++, dest, d});
    if (cond_.duplicate > 0 && Chance() < cond_.duplicate) flight_.push({now_ + Delay(), seq_++, dest, d});
  }

  RollNetResult** Receive(int index, int* count) {
    while (!flight_.empty() && flight_.top().deliver_at <= now_) {
      endpoints_[flight_.top().to].inbox.push_back(flight_.top().datagram);
      flight_.pop();
    }
    results_[index].clear();
    for (auto& d : endpoints_[index].inbox) {
      auto* r = static_cast<RollNetResult*>(std::malloc(sizeof(RollNetResult)));
      r->addr.size = static_cast<uint32_t>(d.from.size());
      r->addr.data = static_cast<char*>(std::malloc(d.from.size() + 1));
      std::memcpy(r->addr.data, d.from.data(), d.from.size());
      r->data_len = static_cast<uint32_t>(d.bytes.size());
      r->data = static_cast<char*>(std::malloc(d.bytes.size() + 1));
      if (!d.bytes.empty()) std::memcpy(r->data, d.bytes.data(), d.bytes.size());
      results_[index].push_back(r);
    }
    endpoints_[index].inbox.clear();
    *count = static_cast<int>(results_[index].size());
    return results_[index].data();
  }

  template <int I>
  static void SendThunk(RollNetAddress* to, const char* bytes, int length) {
    g_active->Send(I, to, bytes, length);
  }
  template <int I>
  static RollNetResult** ReceiveThunk(int* count) {
    return g_active->Receive(I, count);
  }
  static void FreeThunk(void* block) { std::free(block); }

  template <int... I>
  static constexpr std::array<RollNetAdapter, sizeof...(I)> MakeAdapters(std::integer_sequence<int, I...>) {
    return {RollNetAdapter{&SendThunk<I>, &ReceiveThunk<I>, &FreeThunk}...};
  }

  static inline VirtualNetwork* g_active = nullptr;
  static inline std::array<RollNetAdapter, kMaxEndpoints> kAdapters =
      MakeAdapters(std::make_integer_sequence<int, kMaxEndpoints>{});

  std::mt19937 rng_;
  NetConditions cond_;
  uint64_t now_ = 1000;
  uint64_t seq_ = 0;
  bool blocked_ = false;
  std::vector<int> isolated_;
  std::vector<Endpoint> endpoints_;
  std::priority_queue<InFlight, std::vector<InFlight>, std::greater<InFlight>> flight_;
  std::vector<RollNetResult*> results_[kMaxEndpoints];
};

}  // namespace rolltest
