#include "rollback/replay_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "rollback/compression.h"

namespace Roll {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

class BlobReader {
 public:
  BlobReader(const std::vector<uint8_t>& blob) : blob_(blob) {}
  bool U8(uint8_t& v) {
    if (blob_.size() - pos_ < 1) return false;
    v = blob_[pos_++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (blob_.size() - pos_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{blob_[pos_ + i]} << (8 * i);
    pos_ += 4;
    return true;
  }
  bool Bytes(std::vector<uint8_t>& out, uint64_t n) {
    if (blob_.size() - pos_ < n) return false;
    out.assign(blob_.begin() + pos_, blob_.begin() + pos_ + n);
    pos_ += n;
    return true;
  }
  size_t Remaining() const { return blob_.size() - pos_; }

 private:
  const std::vector<uint8_t>& blob_;
  size_t pos_ = 0;
};

}  // namespace

void ReplaySystem::Reset() {
  mode_ = 0;
  awaiting_state_ = state_pending_ = raw_inputs_ = false;
  start_frame_ = 0;
  last_input_frame_ = last_checksum_frame_ = -1;
  checksum_cursor_ = 0;
  blob_.clear();
  pending_state_ = StateEntry{};
  magic_ = kMagic;
  version_ = kVersion;
  inputs_compressed_ = 0;
  config_ = RollConfig{};
  inputs_.clear();
  state_.clear();
  checksum_interval_ = 0;
  replay_cursor_ = 0;
  checksums_.clear();
  user_data_.clear();
}

bool ReplaySystem::StartRecording(const RollConfig& config, int32_t current_frame, bool with_state,
                                  bool raw_inputs) {
  Reset();
  config_ = config;
  raw_inputs_ = raw_inputs;
  if (InputSize() == 0) {
    Reset();
    return false;
  }
  start_frame_ = current_frame;
  last_input_frame_ = last_checksum_frame_ = current_frame - 1;
  if (with_state) {
    awaiting_state_ = config.state_size != 0;
    if (awaiting_state_) pending_state_.Allocate(config.state_size);
  }
  mode_ = 1;
  return true;
}

StateEntry& ReplaySystem::PendingState() {
  state_pending_ = true;
  return pending_state_;
}

void ReplaySystem::RecordPendingState() {
  if (!state_pending_) return;
  state_pending_ = false;
  RecordState(pending_state_.state.data(), pending_state_.state_len, pending_state_.frame);
}

bool ReplaySystem::NeedsState() {
  RecordPendingState();
  return IsRecording() && awaiting_state_;
}

void ReplaySystem::RecordState(const uint8_t* bytes, uint32_t length, int32_t frame) {
  if (!IsRecording() || !bytes || length == 0 || length > config_.state_size) return;
  state_.assign(bytes, bytes + length);
  state_.resize(config_.state_size, 0);
  start_frame_ = frame + 1;
  last_input_frame_ = last_checksum_frame_ = frame;
  awaiting_state_ = false;
}

void ReplaySystem::RecordInputs(SyncSystem& sync) {
  if (!IsRecording() || awaiting_state_) return;
  int32_t incorrect = sync.GetMinIncorrectFrame();
  if (incorrect != -1) last_input_frame_ = std::min(last_input_frame_, incorrect - 1);
  int32_t newest = sync.GetMinReceivedFrame();
  std::vector<uint8_t> frame_inputs;
  for (int64_t f = int64_t{last_input_frame_} + 1; f <= newest; ++f) {
    if (!sync.GetSpectatorInputs(frame_inputs, static_cast<int32_t>(f))) break;
    RecordInput(static_cast<int32_t>(f), frame_inputs.data());
    last_input_frame_ = static_cast<int32_t>(f);
  }
}

void ReplaySystem::RecordInput(int32_t frame, const uint8_t* bytes) {
  uint32_t size = InputSize();
  if (!IsRecording() || !bytes || size == 0 || frame < start_frame_) return;
  size_t offset = size_t(int64_t{frame} - start_frame_) * size;
  if (inputs_.size() < offset + size) inputs_.resize(offset + size, 0);
  std::memcpy(inputs_.data() + offset, bytes, size);
}

bool ReplaySystem::SetChecksumInterval(uint32_t interval) {
  if (!IsRecording()) return false;
  checksum_interval_ = interval;
  return true;
}

bool ReplaySystem::SetUserData(const uint8_t* bytes, uint32_t length) {
  if (!IsRecording()) return false;
  if (!bytes && length > 0) return false;
  if (length == 0) {
    user_data_.clear();
  } else {
    user_data_.assign(bytes, bytes + length);
  }
  return true;
}

bool ReplaySystem::WantsChecksum(int32_t frame) const {
  return IsRecording() && !awaiting_state_ && checksum_interval_ != 0 && frame >= 0 && frame >= start_frame_ &&
         frame > last_checksum_frame_ && frame % checksum_interval_ == 0;
}

void ReplaySystem::RecordChecksum(int32_t frame, uint32_t checksum) {
  if (!WantsChecksum(frame)) return;
  checksums_.push_back({frame - start_frame_, checksum});
  last_checksum_frame_ = frame;
}

void ReplaySystem::RecordChecksums(StateStorage& storage, int32_t up_to_frame) {
  if (!IsRecording() || awaiting_state_ || checksum_interval_ == 0) return;
  for (int64_t i = std::max<int64_t>(start_frame_, int64_t{last_checksum_frame_} + 1); i <= up_to_frame; ++i) {
    auto frame = static_cast<int32_t>(i);
    StateEntry& entry = storage.GetState(frame);
    if (entry.frame != frame) continue;
    if (frame > last_checksum_frame_ && frame % checksum_interval_ == 0) {
      checksums_.push_back({frame - start_frame_, entry.checksum});
      last_checksum_frame_ = frame;
    }
  }
  last_checksum_frame_ = std::max(last_checksum_frame_, up_to_frame);
}

const uint8_t* ReplaySystem::StopRecording(uint32_t& length) {
  length = 0;
  if (!IsRecording()) return nullptr;
  const uint8_t* blob = Serialize(length);
  mode_ = 0;
  return blob;
}

const uint8_t* ReplaySystem::PeekRecording(uint32_t& length) {
  length = 0;
  if (!IsRecording()) return nullptr;
  return Serialize(length);
}

const uint8_t* ReplaySystem::Serialize(uint32_t& length) {
  length = 0;
  RecordPendingState();
  uint32_t size = InputSize();
  size_t frames = size ? inputs_.size() / size : 0;
  // Checksums beyond the recorded inputs wait for a later serialization.
  std::vector<ReplayChecksum> kept, later;
  for (const auto& c : checksums_) (c.frame >= 0 && size_t(c.frame) < frames ? kept : later).push_back(c);
  try {
    std::vector<uint8_t> section;
    uint8_t compressed = 0;
    if (!raw_inputs_ && !inputs_.empty()) {
      auto delta = Compression::DeltaEncode(inputs_.data(), inputs_.size(), size);
      auto rle = Compression::RLEEncode(delta.data(), delta.size());
      if (!rle.empty() && rle.size() < inputs_.size()) {
        section = std::move(rle);
        compressed = 1;
      }
    }
    const std::vector<uint8_t>& input_section = compressed ? section : inputs_;
    blob_.clear();
    PutU32(blob_, kMagic);
    PutU32(blob_, kVersion);
    blob_.push_back(compressed);
    blob_.push_back(config_.num_players);
    blob_.push_back(config_.max_spectators);
    blob_.push_back(config_.input_prediction_window);
    PutU32(blob_, config_.spectator_delay);
    PutU32(blob_, config_.input_size);
    PutU32(blob_, config_.state_size);
    blob_.push_back(config_.limited_saving ? 1 : 0);
    blob_.push_back(config_.desync_detection ? 1 : 0);
    PutU32(blob_, config_.check_distance);
    PutU32(blob_, static_cast<uint32_t>(input_section.size()));
    blob_.insert(blob_.end(), input_section.begin(), input_section.end());
    PutU32(blob_, static_cast<uint32_t>(state_.size()));
    blob_.insert(blob_.end(), state_.begin(), state_.end());
    PutU32(blob_, checksum_interval_);
    PutU32(blob_, static_cast<uint32_t>(kept.size()));
    for (const auto& c : kept) {
      PutU32(blob_, static_cast<uint32_t>(c.frame));
      PutU32(blob_, c.checksum);
    }
    PutU32(blob_, static_cast<uint32_t>(user_data_.size()));
    blob_.insert(blob_.end(), user_data_.begin(), user_data_.end());
  } catch (const std::bad_alloc&) {
    std::printf("failed to serialize replay data\n");
    blob_.clear();
    return nullptr;
  }
  inputs_compressed_ = 0;
  kept.insert(kept.end(), later.begin(), later.end());
  checksums_ = std::move(kept);
  length = static_cast<uint32_t>(blob_.size());
  return blob_.data();
}

bool ReplaySystem::ParseBlob() {
  BlobReader r(blob_);
  if (!r.U32(magic_) || !r.U32(version_)) return false;
  if (magic_ != kMagic || (version_ != 1 && version_ != 2)) return true;
  uint8_t limited = 0, desync = 0;
  uint32_t n = 0;
  bool ok = r.U8(inputs_compressed_) && r.U8(config_.num_players) && r.U8(config_.max_spectators) &&
            r.U8(config_.input_prediction_window) && r.U32(config_.spectator_delay) && r.U32(config_.input_size) &&
            r.U32(config_.state_size) && r.U8(limited) && r.U8(desync) && r.U32(config_.check_distance) &&
            r.U32(n) && r.Bytes(inputs_, n) && r.U32(n) && r.Bytes(state_, n);
  if (!ok) return false;
  config_.limited_saving = limited != 0;
  config_.desync_detection = desync != 0;
  if (version_ == 1) return true;
  uint32_t count = 0;
  if (!r.U32(checksum_interval_) || !r.U32(count)) return false;
  if (uint64_t{count} * 8 > r.Remaining()) return false;
  checksums_.resize(count);
  for (auto& c : checksums_) {
    uint32_t frame = 0;
    if (!r.U32(frame) || !r.U32(c.checksum)) return false;
    c.frame = static_cast<int32_t>(frame);
  }
  return r.U32(n) && r.Bytes(user_data_, n);
}

bool ReplaySystem::LoadReplay(const uint8_t* bytes, uint32_t length) {
  Reset();
  if (!bytes || length == 0) return false;
  blob_.assign(bytes, bytes + length);
  auto fail = [this](const char* message) {
    std::printf("%s\n", message);
    Reset();
    return false;
  };
  if (!ParseBlob()) return fail("failed to deserialize replay data");
  if (magic_ != kMagic) return fail("invalid replay header");
  if (version_ != 1 && version_ != 2) {
    std::printf("unsupported replay version %u\n", version_);
    Reset();
    return false;
  }
  uint64_t frame_size = uint64_t{config_.num_players} * config_.input_size;
  if (frame_size == 0 || frame_size > UINT32_MAX) return fail("invalid replay config");
  if (!state_.empty() && state_.size() != config_.state_size) return fail("invalid replay state size");
  if (inputs_compressed_ == 1) {
    if (inputs_.size() % 2 != 0) return fail("invalid replay input data");
    auto rle = Compression::RLEDecode(inputs_.data(), inputs_.size());
    inputs_ = Compression::DeltaDecode(rle.data(), rle.size(), frame_size);
    inputs_compressed_ = 0;
  }
  if (!ValidChecksums()) return fail("invalid replay checksums");
  mode_ = 2;
  replay_cursor_ = 0;
  checksum_cursor_ = 0;
  return true;
}

bool ReplaySystem::ValidChecksums() const {
  if (checksums_.empty()) return true;
  if (checksum_interval_ == 0) return false;
  uint32_t size = InputSize();
  size_t frames = size ? inputs_.size() / size : 0;
  int64_t previous = -1;
  for (const auto& c : checksums_) {
    if (c.frame <= previous || size_t(c.frame) >= frames) return false;
    previous = c.frame;
  }
  return true;
}

bool ReplaySystem::NextReplayInput(uint8_t* destination) {
  uint32_t size = InputSize();
  if (!IsReplaying() || size == 0) return false;
  size_t offset = size_t{replay_cursor_} * size;
  if (inputs_.size() < offset + size) return false;
  std::memcpy(destination, inputs_.data() + offset, size);
  ++replay_cursor_;
  return true;
}

bool ReplaySystem::RecordedChecksum(int32_t frame, uint32_t& checksum) {
  if (!IsReplaying()) return false;
  while (checksum_cursor_ < checksums_.size() && checksums_[checksum_cursor_].frame < frame) ++checksum_cursor_;
  if (checksum_cursor_ >= checksums_.size() || checksums_[checksum_cursor_].frame != frame) return false;
  checksum = checksums_[checksum_cursor_].checksum;
  return true;
}

const uint8_t* ReplaySystem::UserData(uint32_t& length) const {
  length = 0;
  if (!IsReplaying() || user_data_.empty()) return nullptr;
  length = static_cast<uint32_t>(user_data_.size());
  return user_data_.data();
}

}  // namespace Roll
