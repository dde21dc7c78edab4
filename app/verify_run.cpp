#include "app/verify_run.h"

#include <cstdint>

#include "app/live_update.h"
#include "app/run_options.h"
#include "app/session.h"
#include "platform/env.h"
#include "port/replay/replay.h"

void configure_replays() {
    tavun_replay_configure("replays", kProgramVersion, !orvex::platform::env_get("TAVUN_NO_REPLAYS").has_value());
}

void start_headless_verification() {
    if (!g_verify_replays) return;
    configure_replays();
    tavun_replay_verify_start(g_verify_dir);
}

void step_verification() {
    if (!g_verify_replays) return;
    tavun_replay_verify_poll();
    std::int32_t code = 0;
    if (!tavun_replay_verify_finished(code)) return;
    g_verify_exit = code;
    throw StopRun{"verificacion de repeticiones terminada"};
}

void end_verification() {
    if (!g_verify_replays) return;
    tavun_replay_verify_end_run();
    std::int32_t code = 0;
    if (tavun_replay_verify_finished(code)) g_verify_exit = code;
}
