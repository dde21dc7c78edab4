// State storage, pooled event lists and the replay blob format.
#include <gtest/gtest.h>

#include "rollback/event_system.h"
#include "rollback/replay_system.h"
#include "rollback/state_storage.h"

using namespace Roll;
using Bytes = std::vector<uint8_t>;

namespace {

TEST(StateStorage, RingSizeAndFrameMapping) {
  StateStorage limited, full;
  limited.Init(8, 16, true);
  full.Init(8, 16, false);
  EXPECT_EQ(limited.num_states(), 2u);
  EXPECT_EQ(full.num_states(), 10u);
  EXPECT_EQ(&full.GetState(-1), &full.GetState(9));
  EXPECT_EQ(&full.GetState(10), &full.GetState(0));
  EXPECT_EQ(full.GetState(3).state.size(), 16u);
}

TEST(GameEvents, PoolsAreReusedAndSavesPointIntoStorage) {
  SyncSystem sync;
  sync.Init(1, 2, 128);
  StateStorage storage;
  storage.Init(4, 8, false);
  GameEventSystem events;
  events.Init(2);
  std::vector<RollGameEvent*> first;
  for (int round = 0; round < 2; ++round) {
    events.Clear();
    events.Reset();
    for (int i = 0; i < 3; ++i) events.AddSaveEvent(sync, storage, nullptr);
    std::vector<RollGameEvent*> now(events.Data(), events.Data() + events.Count());
    if (round == 0) first = now;
    EXPECT_EQ(now, first);
  }
  *first[0]->data.save.checksum = 77;
  EXPECT_EQ(storage.GetState(0).checksum, 77u);
  EXPECT_FALSE(events.AddAdvanceEvent(sync, false, false));  // no input for frame 0 yet
  EXPECT_EQ(events.Count(), 3);
  events.Clear();
  events.Reset();
  EXPECT_EQ(first[0]->type, EmptyGameEvent);
  EXPECT_EQ(first[2]->type, EmptyGameEvent);
}

RollConfig Config() {
  RollConfig c{};
  c.num_players = 2;
  c.input_size = 2;
  c.state_size = 8;
  c.input_prediction_window = 8;
  return c;
}

// A recording of `frames` frames of inputs from a sync system driven directly.
Bytes Record(int frames, bool raw, uint32_t interval = 0, const Bytes* state = nullptr, bool varied = false) {
  SyncSystem sync;
  sync.Init(2, 2, 128);
  ReplaySystem r;
  EXPECT_TRUE(r.StartRecording(Config(), 0, state != nullptr, raw));
  if (state) r.RecordState(state->data(), static_cast<uint32_t>(state->size()), -1);
  if (interval) r.SetChecksumInterval(interval);
  for (int f = 0; f < frames; ++f) {
    Bytes in0 = {1, 2}, in1 = {1, 2};
    if (varied) {
      in0 = {uint8_t(f * 37), uint8_t(f * 101 + 7)};
      in1 = {uint8_t(f * 53 + 3), uint8_t(f * 11 + 1)};
    }
    sync.AddRemoteInput(0, in0.data(), f);
    sync.AddRemoteInput(1, in1.data(), f);
    r.RecordInputs(sync);
    r.RecordChecksum(f, 1000u + f);
  }
  uint32_t length = 0;
  const uint8_t* blob = r.StopRecording(length);
  return Bytes(blob, blob + length);
}

TEST(ReplayBlob, LayoutAndCompression) {
  Bytes same = Record(100, false);
  EXPECT_EQ(same[8], 1);  // identical frames compress
  EXPECT_LT(same.size(), 80u);
  EXPECT_EQ((Bytes(same.begin(), same.begin() + 4)), (Bytes{0x50, 0x52, 0x4B, 0x47}));
  EXPECT_EQ(Record(100, true)[8], 0);  // raw stays plain
  EXPECT_EQ(Record(100, false, 0, nullptr, true)[8], 0);  // nothing to gain: plain
  Bytes short_state = {1, 2, 3};
  Bytes with_state = Record(5, true, 0, &short_state);
  // S follows the 20 bytes of raw inputs that start at offset 34.
  uint32_t s = with_state[54] | with_state[55] << 8;
  EXPECT_EQ(s, 8u);  // padded to the configured state size
}

TEST(ReplayBlob, LoadsBackInputsChecksumsAndState) {
  Bytes state = {9, 9, 9, 9, 9, 9, 9, 9};
  Bytes blob = Record(50, false, 10, &state, true);
  ReplaySystem r;
  ASSERT_TRUE(r.LoadReplay(blob.data(), static_cast<uint32_t>(blob.size())));
  ASSERT_NE(r.ReplayState(), nullptr);
  EXPECT_EQ(r.ReplayState()[7], 9);
  uint8_t frame[4];
  int n = 0;
  while (r.NextReplayInput(frame)) ++n;
  EXPECT_EQ(n, 50);
  uint32_t checksum = 0;
  EXPECT_TRUE(r.RecordedChecksum(10, checksum));
  EXPECT_EQ(checksum, 1010u);
  EXPECT_FALSE(r.RecordedChecksum(15, checksum));
  EXPECT_EQ(r.checksums().size(), 5u);
}

TEST(ReplayBlob, ChecksumsBeyondTheInputsWaitForLaterBlobs) {
  SyncSystem sync;
  sync.Init(2, 2, 128);
  ReplaySystem r;
  ASSERT_TRUE(r.StartRecording(Config(), 0, false, false));
  r.SetChecksumInterval(5);
  for (int f = 0; f < 5; ++f) {
    sync.AddRemoteInput(0, Bytes{1, 1}.data(), f);
    sync.AddRemoteInput(1, Bytes{1, 1}.data(), f);
  }
  r.RecordInputs(sync);
  r.RecordChecksum(0, 1);
  r.RecordChecksum(5, 2);  // frame 5 has no inputs yet
  uint32_t length = 0;
  const uint8_t* blob = r.PeekRecording(length);
  ReplaySystem check;
  ASSERT_TRUE(check.LoadReplay(blob, length));
  EXPECT_EQ(check.checksums().size(), 1u);
  sync.AddRemoteInput(0, Bytes{1, 1}.data(), 5);
  sync.AddRemoteInput(1, Bytes{1, 1}.data(), 5);
  r.RecordInputs(sync);
  blob = r.StopRecording(length);
  ASSERT_TRUE(check.LoadReplay(blob, length));
  EXPECT_EQ(check.checksums().size(), 2u);
}

TEST(ReplayBlob, DamagedBlobsAreRefused) {
  Bytes good = Record(30, false, 10, nullptr, true);
  Bytes compressed = Record(30, false);
  ASSERT_EQ(compressed[8], 1);
  auto with = [](Bytes b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
  };
  auto truncated = [](Bytes b, size_t n) {
    b.resize(n);
    return b;
  };
  uint32_t inputs = good[30];
  size_t checksum_count = 34 + inputs + 4 + 4;  // after the input section, S and the interval
  struct Case {
    const char* what;
    Bytes blob;
    const char* message;
  };
  const Case cases[] = {
      {"bad magic", with(good, 0, 0), "invalid replay header"},
      {"version 3", with(good, 4, 3), "unsupported replay version 3"},
      {"no players", with(good, 9, 0), "invalid replay config"},
      {"state size mismatch", with(good, 34 + inputs, 5), "failed to deserialize replay data"},
      {"odd compressed input", with(with(compressed, 30, uint8_t(compressed[30] + 1)), 8, 1), nullptr},
      {"checksum frame past the inputs", with(good, checksum_count + 4, 200), "invalid replay checksums"},
      {"cut in the header", truncated(good, 20), "failed to deserialize replay data"},
      {"cut in the inputs", truncated(good, 40), "failed to deserialize replay data"},
      {"cut before user data length", truncated(good, good.size() - 2), "failed to deserialize replay data"},
  };
  for (const auto& c : cases) {
    ReplaySystem r;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(r.LoadReplay(c.blob.data(), static_cast<uint32_t>(c.blob.size()))) << c.what;
    std::string out = testing::internal::GetCapturedStdout();
    if (c.message) {
      EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
    }
    EXPECT_FALSE(r.IsReplaying());
    uint8_t frame[4];
    EXPECT_FALSE(r.NextReplayInput(frame));
  }
  ReplaySystem r;
  EXPECT_FALSE(r.LoadReplay(nullptr, 0));
  EXPECT_TRUE(r.LoadReplay(good.data(), static_cast<uint32_t>(good.size())));
}

TEST(ReplayBlob, VersionOneHasNoChecksumsOrUserData) {
  Bytes blob = Record(10, true);
  uint32_t inputs = blob[30] | blob[31] << 8;
  blob.resize(34 + inputs + 4);  // through the (empty) state section
  blob[4] = 1;
  ReplaySystem r;
  ASSERT_TRUE(r.LoadReplay(blob.data(), static_cast<uint32_t>(blob.size())));
  EXPECT_TRUE(r.checksums().empty());
  uint32_t length = 7;
  EXPECT_EQ(r.UserData(length), nullptr);
  EXPECT_EQ(length, 0u);
}

TEST(ReplayBlob, RecordingNeedsWholeFrames) {
  ReplaySystem r;
  RollConfig c = Config();
  c.input_size = 0;
  EXPECT_FALSE(r.StartRecording(c, 0, false, false));
  EXPECT_FALSE(r.SetChecksumInterval(5));
  EXPECT_FALSE(r.SetUserData(nullptr, 0));
}

}  // namespace
