// The flat C interface: every function forwards to one operation of the session.
#include <new>

#include "rollback/game_session.h"
#include "rollback/replay_session.h"
#include "rollback/rollnet.h"
#include "rollback/spectator_session.h"
#include "rollback/stress_session.h"

extern "C" {

bool roll_create(RollSession** handle, RollSessionType type) {
  if (!handle || *handle || type > RollSessionReplay) return false;
  switch (type) {
    case RollSessionGame: *handle = new Roll::GameSession(); break;
    case RollSessionStress: *handle = new Roll::StressSession(); break;
    case RollSessionSpectate: *handle = new Roll::SpectatorSession(); break;
    default: *handle = new Roll::ReplaySession(); break;
  }
  return true;
}

bool roll_destroy(RollSession** handle) {
  if (!handle || !*handle) return false;
  delete *handle;
  *handle = nullptr;
  return true;
}

void roll_start(RollSession* s, RollConfig* config) { s->Init(config); }
void roll_net_adapter_set(RollSession* s, RollNetAdapter* adapter) { s->SetNetAdapter(adapter); }
int roll_add_actor(RollSession* s, RollPlayerType type, RollNetAddress* address) { return s->AddActor(type, address); }
bool roll_disconnect_actor(RollSession* s, int handle) { return s->DisconnectActor(handle); }
void roll_set_disconnect_timeout(RollSession* s, uint32_t ms) { s->SetDisconnectTimeout(ms); }
void roll_set_local_delay(RollSession* s, int handle, uint8_t delay) { s->SetLocalDelay(handle, delay); }
void roll_set_runahead(RollSession* s, uint8_t frames) { s->SetRunahead(frames); }
void roll_set_input_prediction_window(RollSession* s, uint8_t frames) { s->SetInputPredictionWindow(frames); }
void roll_add_local_input(RollSession* s, int handle, void* input) { s->AddLocalInput(handle, input); }
RollGameEvent** roll_update_session(RollSession* s, int* count) { return s->UpdateSession(count); }
RollSessionEvent** roll_session_events(RollSession* s, int* count) { return s->Events(count); }
float roll_frames_ahead(RollSession* s) { return s->FramesAhead(); }
int roll_spectator_buffered_frames(RollSession* s) { return s->SpectatorBufferedFrames(); }
void roll_network_stats(RollSession* s, int handle, RollNetworkStats* stats) { s->NetworkStats(handle, stats); }
void roll_rollback_stats(RollSession* s, RollRollbackStats* stats) { s->RollbackStats(stats); }
void roll_network_poll(RollSession* s) { s->NetworkPoll(); }
bool roll_start_recording(RollSession* s, bool with_state, bool raw_inputs) {
  return s->StartRecording(with_state, raw_inputs);
}

const uint8_t* roll_stop_recording(RollSession* s, uint32_t* length) {
  uint32_t n = 0;
  const uint8_t* blob = s->StopRecording(n);
  if (length) *length = n;
  return blob;
}

const uint8_t* roll_peek_recording(RollSession* s, uint32_t* length) {
  uint32_t n = 0;
  const uint8_t* blob = s->PeekRecording(n);
  if (length) *length = n;
  return blob;
}

bool roll_record_checksums(RollSession* s, uint32_t interval) { return s->RecordChecksums(interval); }
bool roll_set_replay_user_data(RollSession* s, const uint8_t* data, uint32_t length) {
  return s->SetReplayUserData(data, length);
}
bool roll_load_replay(RollSession* s, const uint8_t* data, uint32_t length) { return s->LoadReplay(data, length); }

const uint8_t* roll_replay_user_data(RollSession* s, uint32_t* length) {
  uint32_t n = 0;
  const uint8_t* data = s->ReplayUserData(n);
  if (length) *length = n;
  return data;
}

}  // extern "C"
