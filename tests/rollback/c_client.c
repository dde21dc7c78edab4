/* A client of the rollback library written in C from its interface alone: session kinds by
   their names, a stress session that records, and a replay session that plays the recording
   back. Exit status 0 when everything behaves; a line on standard error names what did not. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rollback/rollnet.h"

static int failures = 0;

static void check(bool ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "c client: %s\n", what);
    ++failures;
  }
}

/* The game: one 32-bit word that every frame's inputs stir. */
typedef struct Toy {
  uint32_t state;
  int frame;
  int desyncs;
  int finished;
} Toy;

static void carry_out(Toy* game, RollGameEvent** events, int count) {
  for (int i = 0; i < count; ++i) {
    RollGameEvent* e = events[i];
    switch (e->type) {
      case AdvanceEvent:
        for (uint32_t k = 0; k < e->data.advance.input_len; ++k)
          game->state = game->state * 31u + e->data.advance.inputs[k] + 1u;
        game->frame = e->data.advance.frame;
        break;
      case SaveEvent:
        memcpy(e->data.save.state, &game->state, sizeof game->state);
        *e->data.save.state_len = sizeof game->state;
        *e->data.save.checksum = game->state;
        break;
      case LoadEvent:
        memcpy(&game->state, e->data.load.state, sizeof game->state);
        game->frame = e->data.load.frame;
        break;
      default:
        break;
    }
  }
}

static void step(RollSession* session, Toy* game) {
  int count = 0;
  RollGameEvent** events = roll_update_session(session, &count);
  carry_out(game, events, count);
  RollSessionEvent** happened = roll_session_events(session, &count);
  for (int i = 0; i < count; ++i) {
    if (happened[i]->type == DesyncDetected || happened[i]->type == ReplayDesync) ++game->desyncs;
    if (happened[i]->type == ReplayFinished) ++game->finished;
  }
}

static void session_kinds(void) {
  const RollSessionType kinds[] = {Game, Stress, Spectate, Replay};
  for (size_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i) {
    RollSession* session = NULL;
    check(roll_create(&session, kinds[i]) && session != NULL, "a session kind was refused");
    check(!roll_create(&session, kinds[i]), "a handle holding a session took another");
    check(roll_frames_ahead(session) == 0.0f, "a new session is ahead");
    check(roll_destroy(&session) && session == NULL, "a session was not destroyed");
  }
  RollSession* none = NULL;
  check(!roll_create(&none, 4) && none == NULL, "session kind 4 was accepted");
  check(!roll_destroy(&none), "an empty handle was destroyed");
}

int main(void) {
  session_kinds();

  RollSession* stress = NULL;
  check(roll_create(&stress, Stress), "no stress session");
  RollConfig config;
  memset(&config, 0, sizeof config);
  config.num_players = 2;
  config.input_size = 1;
  config.state_size = sizeof(uint32_t);
  config.check_distance = 3;
  roll_start(stress, &config);
  check(roll_add_actor(stress, LocalPlayer, NULL) == 0, "first local player is not handle 0");
  check(roll_add_actor(stress, LocalPlayer, NULL) == 1, "second local player is not handle 1");
  check(roll_start_recording(stress, false, false), "the stress session does not record");

  Toy played = {0, -1, 0, 0};
  const int frames = 60;
  for (int f = 0; f < frames; ++f) {
    uint8_t a = (uint8_t)(f * 7), b = (uint8_t)(f ^ 0x5a);
    roll_add_local_input(stress, 0, &a);
    roll_add_local_input(stress, 1, &b);
    step(stress, &played);
  }
  check(played.frame == frames - 1, "the stress session did not advance every frame");
  check(played.desyncs == 0, "a deterministic game was reported out of sync");

  uint32_t length = 0;
  const uint8_t* recorded = roll_stop_recording(stress, &length);
  check(recorded != NULL && length > 0, "no recording");
  uint8_t* copy = malloc(length ? length : 1);
  if (recorded) memcpy(copy, recorded, length);
  roll_destroy(&stress);

  RollSession* replay = NULL;
  check(roll_create(&replay, Replay), "no replay session");
  check(roll_load_replay(replay, copy, length), "the recording does not load");
  Toy replayed = {0, -1, 0, 0};
  for (int i = 0; i < frames + 10 && !replayed.finished; ++i) step(replay, &replayed);
  check(replayed.finished == 1, "the replay did not finish");
  check(replayed.desyncs == 0, "the replay went out of sync");
  check(replayed.state == played.state, "the replay ended in another state");
  roll_destroy(&replay);
  free(copy);

  if (failures == 0) printf("c client: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
