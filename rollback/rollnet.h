// Public C interface of the rollback netcode library.
// Everything the program needs crosses this boundary: an opaque session, plain records and
// roll_* functions with C linkage. The library never calls back into the program except
// through the network adapter it is given.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
class RollSession;
extern "C" {
#else
typedef struct RollSession RollSession;
#endif

// Session types accepted by roll_create. The prefixed names are the same values.
typedef uint32_t RollSessionType;
enum {
  Game = 0,
  Stress = 1,
  Spectate = 2,
  Replay = 3,
  RollSessionGame = Game,
  RollSessionStress = Stress,
  RollSessionSpectate = Spectate,
  RollSessionReplay = Replay,
};

typedef enum RollPlayerType {
  LocalPlayer = 0,
  RemotePlayer = 1,
  Spectator = 2,
} RollPlayerType;

typedef struct RollConfig {
  uint8_t num_players;
  uint8_t max_spectators;
  uint8_t input_prediction_window;  // 0 = lockstep; clamped to 64
  uint32_t spectator_delay;
  uint32_t input_size;
  uint32_t state_size;
  bool limited_saving;
  bool desync_detection;
  uint32_t check_distance;
} RollConfig;

typedef struct RollNetAddress {
  char* data;
  uint32_t size;
} RollNetAddress;

typedef struct RollNetResult {
  RollNetAddress addr;
  uint32_t data_len;
  char* data;
} RollNetResult;

typedef struct RollNetAdapter {
  void (*send_data)(RollNetAddress* to, const char* bytes, int length);
  RollNetResult** (*receive_data)(int* count);
  void (*free_data)(void* block);
} RollNetAdapter;

typedef enum RollGameEventType {
  EmptyGameEvent = -1,
  AdvanceEvent = 0,
  SaveEvent = 1,
  LoadEvent = 2,
} RollGameEventType;

typedef struct RollGameEvent {
  int32_t type;
  union {
    struct {
      int32_t frame;
      uint32_t input_len;
      uint8_t* inputs;
      bool rolling_back;
      bool superseded;
    } advance;
    struct {
      int32_t frame;
      bool spectator_state;
      uint32_t* checksum;
      uint32_t* state_len;
      uint8_t* state;
    } save;
    struct {
      int32_t frame;
      uint32_t state_len;
      uint8_t* state;
    } load;
  } data;
} RollGameEvent;

typedef enum RollSessionEventType {
  EmptySessionEvent = -1,
  PlayerSyncing = 0,
  PlayerConnected = 1,
  PlayerDisconnected = 2,
  SessionStarted = 3,
  SpectatorPaused = 4,
  SpectatorUnpaused = 5,
  DesyncDetected = 6,
  ReplayFinished = 7,
  ReplayDesync = 8,
} RollSessionEventType;

typedef struct RollSessionEvent {
  int32_t type;
  union {
    struct {
      int32_t handle;
      uint8_t current;
      uint8_t max;
    } syncing;
    struct {
      int32_t handle;
    } connected;
    struct {
      int32_t handle;
    } disconnected;
    struct {
      int32_t frame;
      uint32_t local_checksum;
      uint32_t remote_checksum;
      int32_t remote_handle;
    } desync;
    struct {
      int32_t frame;
      uint32_t checksum;
      uint32_t recorded_checksum;
    } replay_desync;
  } data;
} RollSessionEvent;

typedef struct RollNetworkStats {
  float kb_sent;
  float kb_received;
  uint16_t last_ping;
  float avg_ping;
  float jitter;
} RollNetworkStats;

typedef struct RollRollbackStats {
  uint32_t rollbacks;
  uint32_t last_rollback_frames;
  float avg_rollback_frames;
  uint32_t max_rollback_frames;
  uint32_t stalled_frames;
} RollRollbackStats;

bool roll_create(RollSession** handle, RollSessionType type);
bool roll_destroy(RollSession** handle);
void roll_start(RollSession* s, RollConfig* config);
void roll_net_adapter_set(RollSession* s, RollNetAdapter* adapter);
int roll_add_actor(RollSession* s, RollPlayerType type, RollNetAddress* address);
bool roll_disconnect_actor(RollSession* s, int handle);
void roll_set_disconnect_timeout(RollSession* s, uint32_t ms);
void roll_set_local_delay(RollSession* s, int handle, uint8_t delay);
void roll_set_runahead(RollSession* s, uint8_t frames);
void roll_set_input_prediction_window(RollSession* s, uint8_t frames);
void roll_add_local_input(RollSession* s, int handle, void* input);
RollGameEvent** roll_update_session(RollSession* s, int* count);
RollSessionEvent** roll_session_events(RollSession* s, int* count);
float roll_frames_ahead(RollSession* s);
int roll_spectator_buffered_frames(RollSession* s);
void roll_network_stats(RollSession* s, int handle, RollNetworkStats* stats);
void roll_rollback_stats(RollSession* s, RollRollbackStats* stats);
void roll_network_poll(RollSession* s);
bool roll_start_recording(RollSession* s, bool with_state, bool raw_inputs);
const uint8_t* roll_stop_recording(RollSession* s, uint32_t* length);
const uint8_t* roll_peek_recording(RollSession* s, uint32_t* length);
bool roll_record_checksums(RollSession* s, uint32_t interval);
bool roll_set_replay_user_data(RollSession* s, const uint8_t* data, uint32_t length);
bool roll_load_replay(RollSession* s, const uint8_t* data, uint32_t length);
const uint8_t* roll_replay_user_data(RollSession* s, uint32_t* length);

// Default adapter: one IPv4 UDP socket per process (not thread-safe; one thread only).
RollNetAdapter* roll_default_adapter(uint16_t port);
bool roll_default_adapter_destroy(void);

// Millisecond clock used for every timer of the library. By default the monotonic clock;
// tests and simulations may install their own (null restores the default). Process-wide.
typedef uint64_t (*RollClockFn)(void* user);
void roll_set_clock(RollClockFn now_ms, void* user);

#ifdef __cplusplus
}
#endif
