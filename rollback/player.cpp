#include "rollback/player.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "rollback/clock.h"

namespace Roll {

NetAddress::NetAddress(const void* data, uint32_t size) {
  if (data && size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    data_.assign(bytes, bytes + size);
  }
}

void NetAddress::Copy(const NetAddress* other) {
  if (other) data_ = other->data_;
}

void NetStats::AddRTT(uint16_t rtt) {
  rtt_samples.push_back(rtt);
  while (rtt_samples.size() > 10) rtt_samples.erase(rtt_samples.begin());
}

void NetStats::NotePingSent(uint64_t send_time) {
  pings_outstanding.push_back(send_time);
  while (pings_outstanding.size() > kMaxPingsOutstanding) pings_outstanding.pop_front();
}

bool NetStats::TakePingReply(uint64_t send_time) {
  auto it = std::find(pings_outstanding.begin(), pings_outstanding.end(), send_time);
  if (it == pings_outstanding.end()) return false;
  pings_outstanding.erase(it);
  return true;
}

float NetStats::CalculateAvgRTT() const {
  if (rtt_samples.empty()) return 0.0f;
  float sum = 0;
  for (uint16_t s : rtt_samples) sum += s;
  return sum / static_cast<float>(rtt_samples.size());
}

float NetStats::CalculateJitter() const {
  if (rtt_samples.size() < 2) return 0.0f;
  float sum = 0;
  for (size_t i = 1; i < rtt_samples.size(); ++i) {
    sum += static_cast<float>(std::abs(int(rtt_samples[i]) - int(rtt_samples[i - 1])));
  }
  return sum / static_cast<float>(rtt_samples.size() - 1);
}

void NetStats::UpdateBandwidth() {
  uint64_t now = TimeSinceEpoch();
  if (last_rate_time == 0) {
    last_rate_time = now;
    return;
  }
  if (now - last_rate_time < 1000) return;
  float elapsed = static_cast<float>(now - last_rate_time);
  kb_sent = static_cast<float>(bytes_sent) * 1000.0f / elapsed / 1024.0f;
  kb_received = static_cast<float>(bytes_received) * 1000.0f / elapsed / 1024.0f;
  bytes_sent = bytes_received = 0;
  last_rate_time = now;
}

void AdvantageHistory::Init() { *this = AdvantageHistory{}; }

void AdvantageHistory::Update(int32_t frame) {
  int slot = (frame > 0 ? frame : 0) % kSlots;
  local_history_[slot] = local_advantage_;
  remote_history_[slot] = remote_advantage_;
}

float AdvantageHistory::GetAverageAdvantage() const {
  float local = 0, remote = 0;
  for (int i = 0; i < kSlots; ++i) {
    local += local_history_[i];
    remote += remote_history_[i];
  }
  return (local / kSlots - remote / kSlots) * 0.5f;
}

Player::Player(int32_t h, RollPlayerType t, const NetAddress* addr, uint16_t m)
    : handle(h), magic(m), type(t), status(t == LocalPlayer ? PlayerStatus::Connected : PlayerStatus::Syncing) {
  address.Copy(addr);
}

}  // namespace Roll
