// The abstract session behind the C handle. Every roll_* function forwards to one of these
// operations; a session type overrides what it supports and keeps these defaults otherwise.
#pragma once

#include "rollback/rollnet.h"

class RollSession {
 public:
  virtual void Init(RollConfig* config) = 0;
  virtual void SetLocalDelay(int /*handle*/, uint8_t /*delay*/) {}
  virtual void SetRunahead(uint8_t /*frames*/) {}
  virtual void SetInputPredictionWindow(uint8_t /*frames*/) {}
  virtual void SetNetAdapter(RollNetAdapter* /*adapter*/) {}
  virtual int AddActor(RollPlayerType /*type*/, RollNetAddress* /*address*/) { return -1; }
  virtual bool DisconnectActor(int /*handle*/) { return false; }
  virtual void SetDisconnectTimeout(uint32_t /*ms*/) {}
  virtual void AddLocalInput(int /*handle*/, void* /*input*/) {}
  virtual RollGameEvent** UpdateSession(int* count) = 0;
  virtual RollSessionEvent** Events(int* count) = 0;
  virtual float FramesAhead() { return 0.0f; }
  virtual int SpectatorBufferedFrames() { return 0; }
  virtual void NetworkStats(int /*handle*/, RollNetworkStats* /*stats*/) {}
  virtual void RollbackStats(RollRollbackStats* stats) {
    if (stats) *stats = RollRollbackStats{};
  }
  virtual void NetworkPoll() {}
  virtual bool StartRecording(bool /*with_state*/, bool /*raw_inputs*/) { return false; }
  virtual const uint8_t* StopRecording(uint32_t& /*length*/) { return nullptr; }
  virtual const uint8_t* PeekRecording(uint32_t& /*length*/) { return nullptr; }
  virtual bool RecordChecksums(uint32_t /*interval*/) { return false; }
  virtual bool SetReplayUserData(const uint8_t* /*data*/, uint32_t /*length*/) { return false; }
  virtual bool LoadReplay(const uint8_t* /*data*/, uint32_t /*length*/) { return false; }
  virtual const uint8_t* ReplayUserData(uint32_t& length) {
    length = 0;
    return nullptr;
  }
  virtual ~RollSession() = default;
};
