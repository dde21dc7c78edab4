// Weak stand-ins for the replay module: nothing plays, nothing is recorded, the list is empty.

#include "port/tavun_replay.h"

[[gnu::weak]] TavunReplayStatus tavun_replay_status() { return {}; }
[[gnu::weak]] void tavun_replay_stop() {}
[[gnu::weak]] void tavun_replay_toggle_pause() {}
[[gnu::weak]] void tavun_replay_step() {}
[[gnu::weak]] void tavun_replay_change_speed(std::int32_t) {}
[[gnu::weak]] void tavun_replay_skip_round() {}
[[gnu::weak]] std::uint32_t tavun_replay_speed_now() { return 1; }
[[gnu::weak]] bool tavun_replay_verifying() { return false; }
[[gnu::weak]] void tavun_replay_verify_abort() {}
[[gnu::weak]] bool tavun_replay_verify_finished(std::int32_t&) { return false; }
[[gnu::weak]] bool tavun_replay_play(const std::string&, std::string& error) {
    error = "REPLAYS ARE NOT IN THIS BUILD";
    return false;
}
[[gnu::weak]] std::vector<TavunReplayEntry> tavun_replay_list() { return {}; }
[[gnu::weak]] void tavun_replay_configure(const std::string&, const std::string&, bool) {}
[[gnu::weak]] void tavun_replay_set_record(bool) {}
[[gnu::weak]] void tavun_replay_verify_start(const std::string&) {}
