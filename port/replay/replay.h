#pragma once

// Replay services the window front end drives: status and playback controls, the replay list,
// recording and verification. Defined by play.cpp, record.cpp and verify.cpp; the session
// driver's per-vblank services are in play.h.

#include <cstdint>
#include <string>
#include <vector>

#include "port/frame/links.h"

struct TavunReplayHistoryEntry {
    std::uint16_t held = 0;     // controller button bits, 1 = held
    std::uint32_t frames = 0;   // how long it lasted
};

struct TavunReplayStatus {
    bool playing = false;
    bool paused = false;
    bool skipping = false;
    bool out_of_sync = false;
    std::uint32_t speed = 0;
    std::uint32_t frame = 0;
    std::uint32_t total_frames = 0;
    std::uint32_t drift_frame = 0;
    std::string note;
    std::string p1_name;
    std::string p2_name;
    std::vector<TavunReplayHistoryEntry> p1_history;
    std::vector<TavunReplayHistoryEntry> p2_history;
    std::string message;
    std::uint32_t message_id = 0;
    std::uint32_t verify_count = 0;
    std::uint32_t verify_index = 0;
    std::uint32_t verify_problems = 0;
};

struct TavunReplayEntry {
    std::string path;
    std::string date;
    std::string kind;  // "VS", "CPU" or "NET"
    std::string p1_name;
    std::string p2_name;
    std::string p1_team;
    std::string p2_team;
    std::string version;       // the program version that recorded it, "" when unknown
    std::uint32_t frames = 0;  // length in frames, 0 when unknown
};

TavunReplayStatus tavun_replay_status();
void tavun_replay_stop();
void tavun_replay_toggle_pause();
void tavun_replay_step();
void tavun_replay_change_speed(std::int32_t direction);
void tavun_replay_skip_round();
std::uint32_t tavun_replay_speed_now();
bool tavun_replay_verifying();
void tavun_replay_verify_abort();
bool tavun_replay_verify_finished(std::int32_t& exit_code);
bool tavun_replay_play(const std::string& path, std::string& error);
std::vector<TavunReplayEntry> tavun_replay_list();
// Folder, program version text, and false when replays are off for the whole run.
void tavun_replay_configure(const std::string& folder, const std::string& version, bool allow_save);
// The SAVE REPLAYS setting.
void tavun_replay_set_record(bool on);
// Starts verifying every replay of folder (the configured one when empty); false when a run is
// active or has already finished in this process.
bool tavun_replay_verify_start(const std::string& folder);
// Steps a running verification once per vblank, whether or not the game reaches its frame point:
// opens the next file when nothing plays, and gives up on a replay the frame point never starts
// (it stays without a result). The report is written when the last file is done.
void tavun_replay_verify_poll();
// The run ends: a verification still running stops here and writes its report (the replay
// playing counts as "interrumpida", the rest as not verified).
void tavun_replay_verify_end_run();
