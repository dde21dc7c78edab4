// Input rings: delay, strict order, prediction windows, corrections and the sync system.
#include <gtest/gtest.h>

#include "rollback/input_buffer.h"

using namespace Roll;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes In(uint8_t v) { return {v, 0}; }

// A remote-style buffer whose inputs 0..last are all `v`.
InputBuffer Filled(int32_t last, uint8_t v, uint8_t window) {
  InputBuffer b;
  b.Init(0, window, 2, 128);
  for (int32_t f = 0; f <= last; ++f) b.AddInput(f, In(v).data());
  return b;
}

TEST(InputBuffer, DelayFillsTheFirstFramesWithZeros) {
  InputBuffer b;
  b.Init(2, 0, 2, 128);
  b.AddLocalInput(0, In(7).data());
  EXPECT_EQ(b.GetLastReceivedFrame(), 2);
  EXPECT_EQ(b.GetInput(0, false).Bytes(), In(0));
  EXPECT_EQ(b.GetInput(2, false).Bytes(), In(7));
  b.AddInput(5, In(1).data());  // two ahead of the last received frame: ignored
  EXPECT_EQ(b.GetLastReceivedFrame(), 2);
}

TEST(InputBuffer, PredictsWithinTheWindowAndRecordsWrongGuesses) {
  InputBuffer b = Filled(10, 4, 3);
  for (int f = 11; f <= 13; ++f) EXPECT_EQ(b.GetInput(f, true).Bytes(), In(4)) << f;
  EXPECT_EQ(b.GetInput(14, true).frame, -1);
  b.AddInput(11, In(4).data());
  EXPECT_EQ(b.GetIncorrectPredictionFrame(), -1);
  EXPECT_EQ(b.first_predicted_frame(), 12);
  b.AddInput(12, In(9).data());
  EXPECT_EQ(b.GetIncorrectPredictionFrame(), 12);
  EXPECT_EQ(b.GetInput(12, true).Bytes(), In(9));
  EXPECT_EQ(b.GetInput(13, true).Bytes(), In(9));
  b.ClearIncorrectFrames(12);
  EXPECT_EQ(b.GetIncorrectPredictionFrame(), -1);
}

TEST(InputBuffer, WindowZeroNeverPredicts) {
  InputBuffer b = Filled(3, 1, 0);
  EXPECT_EQ(b.GetInput(4, true).frame, -1);
  EXPECT_FALSE(b.CanPredictInput());
}

TEST(InputBuffer, RunaheadRepeatsWithoutRecording) {
  InputBuffer b = Filled(5, 3, 8);
  b.SetRunaheadMode(true);
  GameInput in = b.GetInput(9, true);
  EXPECT_EQ(in.Bytes(), In(3));
  EXPECT_EQ(b.first_predicted_frame(), -1);
  EXPECT_EQ(b.last_predicted_frame(), -1);
}

TEST(InputBuffer, OverwriteRecordsAChangedFrameOnce) {
  InputBuffer b = Filled(20, 1, 8);
  b.OverwriteInput(15, In(2).data());
  b.OverwriteInput(15, In(2).data());
  b.OverwriteInput(12, In(2).data());
  b.OverwriteInput(25, In(2).data());  // not received yet: ignored
  EXPECT_EQ(b.GetIncorrectPredictionFrame(), 12);
  b.ClearIncorrectFrames(12);
  EXPECT_EQ(b.GetIncorrectPredictionFrame(), 15);
  b.ClearIncorrectFrames(15);
  EXPECT_EQ(b.GetIncorrectPredictionFrame(), -1);
}

TEST(InputBuffer, RaisingTheDelayAddsOneCopyPerExtraFrame) {
  for (auto [from, to] : {std::pair{0, 2}, {2, 5}, {3, 3}, {4, 1}}) {
    InputBuffer b;
    b.Init(static_cast<uint8_t>(from), 0, 2, 128);
    for (int32_t f = 0; f <= 5; ++f) b.AddLocalInput(f, In(uint8_t(f + 1)).data());
    int32_t last = b.GetLastReceivedFrame();
    b.SetDelay(static_cast<uint8_t>(to));
    int32_t added = std::max(0, to - from);
    EXPECT_EQ(b.GetLastReceivedFrame(), last + added) << from << "->" << to;
    for (int32_t f = last + 1; f <= last + added; ++f) EXPECT_EQ(b.GetInput(f, false).Bytes(), In(6));
    // The next press lands right after the copies: nothing given is lost. (After a decrease
    // presses are dropped until the frames catch up with what is already stored.)
    b.AddLocalInput(6, In(42).data());
    if (to >= from) {
      EXPECT_EQ(b.GetInput(6 + to, false).Bytes(), In(42)) << from << "->" << to;
    }
  }
}

TEST(InputBuffer, PredictionAfterTheRingWraps) {
  for (int32_t last : {126, 127, 128, 300, 1000}) {
    InputBuffer b = Filled(last, 5, 4);
    EXPECT_EQ(b.PreviousFrame(last + 1), static_cast<uint32_t>(last % 128));
    EXPECT_EQ(b.GetInput(last + 1, true).Bytes(), In(5)) << last;
  }
  InputBuffer b;
  b.Init(0, 4, 2, 128);
  EXPECT_EQ(b.PreviousFrame(0), 127u);
  EXPECT_EQ(b.PreviousFrame(-5), 122u);
}

TEST(SyncSystem, CombinesPlayersAndReportsMinimums) {
  SyncSystem s;
  s.Init(2, 2, 128);
  EXPECT_EQ(s.GetMinReceivedFrame(), -1);
  s.AddLocalInput(0, In(1).data());
  Bytes out;
  int32_t frame = 0;
  EXPECT_FALSE(s.GetCurrentInputs(out, frame));
  s.AddRemoteInput(1, In(2).data(), 0);
  ASSERT_TRUE(s.GetCurrentInputs(out, frame));
  EXPECT_EQ(out, (Bytes{1, 0, 2, 0}));
  EXPECT_EQ(s.GetMinReceivedFrame(), 0);
  EXPECT_EQ(s.GetLastReceivedFrom(5), -1);
  s.AddRemoteInput(9, In(2).data(), 0);  // no such player: ignored
  s.SetInputPredictionWindow(1, 2);
  s.IncrementFrame();
  s.AddLocalInput(0, In(1).data());
  EXPECT_TRUE(s.GetCurrentInputs(out, frame));
  EXPECT_EQ(frame, 1);
  s.AddRemoteInput(1, In(3).data(), 1);
  EXPECT_EQ(s.GetMinIncorrectFrame(), 1);
}

}  // namespace
