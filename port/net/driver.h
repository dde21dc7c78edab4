#pragma once

// Private state of the netplay session driver, shared by its units (set-up, frame driver,
// control datagrams, end of session). Main thread only, except g_pending_delay.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "rollback/rollnet.h"

namespace orvex {
class System;
}

namespace tavun::net_session {

inline constexpr std::int64_t kNoFrame = -1000000;
inline constexpr std::uint32_t kFrameEntry = 0x8c023128;
inline constexpr std::uint32_t kTokenTag = 0x5455544B;  // "TUTK"
inline constexpr std::int64_t kFrameNs = 16683333;
// Frame numbers of an input-replay file beyond this are refused (a day at 60 frames a second).
inline constexpr std::uint64_t kReplayMaxFrame = 5184000;
// Largest input delay a player can change to during a session (and announce to the peer).
inline constexpr std::uint32_t kMaxSessionDelay = 6;

struct SimPacket {
    std::string address;
    std::vector<char> data;
};

struct Driver {
    // Configuration (the session string).
    bool inited = false, on = false, solo = false, prefix = false, test = false;
    std::uint32_t player = 0, delay = 2, window = 6, slots = 0, timeout = 60, peer_delay = 2;
    int port = 7000;
    std::string config, peer = "127.0.0.1:7001", me, them;
    std::uint64_t skey = 0, agreed = 0;
    std::string sfile, replay_path;
    bool booting = false;
    bool frame_point_seen = false;  // the game reached its frame point in this process

    // The rollback session and the adapters.
    bool created = false;
    RollSession* session = nullptr;
    RollNetAdapter* udp = nullptr;
    RollNetAdapter wrap{};
    std::vector<std::int64_t> ring_frames;
    std::uint32_t disconnect_ms = 6000;
    std::function<void()> host_wait;
    double host_wait_last = 0;
    double start_us = 0, created_us = 0, running_us = 0;
    std::uint32_t host_flags = 0;
    std::int64_t pace_debt = 0;

    // Frame counters and figures.
    std::uint64_t game_frame = 0, base_frame = 0, new_frames = 0, resim_frames = 0;
    std::uint64_t loads = 0, saves = 0, failed_saves = 0, waits = 0, checksums = 0;
    double wait_us = 0, load_us = 0, episode_total_us = 0, worst_episode_us = 0;
    std::uint64_t episodes = 0;
    bool in_episode = false;
    double episode_start = 0;
    std::int32_t episode_frames = 0, last_episode = 0;
    RollGameEvent** events = nullptr;
    int event_count = 0, event_next = 0;
    bool running = false, resimulating = false, after_load = false, peer_gone = false, desync = false;
    double last_wait_at = -1e18;

    // Boot prefix.
    std::uint64_t screen = 0;
    bool credits_set = false, state_tried = false, state_loaded = false;
    std::uint32_t ready_count = 0;
    double keepalive_at = -1e18;

    // Start alignment and pacing.
    bool aligned = false;
    std::int64_t align_debt = 0;
    std::uint32_t align_total = 0, align_round = 0;
    std::uint64_t next_align = 30, stretched = 0, fa_count = 0;
    double fa_sum = 0;
    int report_second = 0;
    std::uint64_t last_report_frames = 0, last_report_waits = 0, last_report_stretched = 0;
    double last_report_wait_us = 0;

    // Match bookkeeping.
    std::uint32_t last_sig = 0xffffffffu, score[2] = {0, 0};
    std::int32_t pending_winner = -1, fight_end = 0;
    std::uint64_t desync_frame = 0, desync_count = 0;

    // Per-frame records by session frame.
    std::vector<std::uint32_t> inputs;
    std::vector<std::uint8_t> confirmed;
    std::vector<std::uint32_t> trace_hash;
    std::vector<std::uint8_t> trace_marks;
    std::vector<std::uint8_t> trace_valid;
    std::uint32_t frame_flags = 0, marks = 0;

    // Solo mode.
    std::deque<std::uint16_t> line[2];
    std::vector<std::uint32_t> replay_table;

    // Link watchdog and the end of the session.
    double last_datagram = 0, watchdog_at = 0, unstable_since = 0, recovered_at = -1e18;
    bool unstable = false;
    std::uint64_t warnings = 0;
    RollNetworkStats saved_stats{};
    bool saved_valid = false;
    double saved_at = -1e18;
    bool goodbye_sent = false, finished = false;
    std::uint32_t leave_reason = 0;

    // Simulated network and byte counters.
    bool sim_on = false;
    std::uint32_t sim_latency = 0, sim_jitter = 0;
    double sim_loss = 0;
    std::multimap<std::uint64_t, SimPacket> sim_queue;
    std::uint64_t sim_packets = 0, sim_dropped = 0;
    std::mt19937 rng{20261126};
    std::uint64_t bytes_sent = 0, bytes_received = 0;
};

Driver& N();
extern std::atomic<int> g_pending_delay;
extern std::string g_stamp;

// Set-up (tavun_net_session.cpp).
void parse_kv(const std::string& text, const std::function<void(const std::string&, const std::string&)>& fn);
void init();
void start_session();
double now_us();
std::uint32_t test_pattern(std::uint64_t q, std::uint32_t seed);
std::uint32_t ram_hash(const std::uint8_t* ram, std::int64_t seed, std::uint32_t first_page);
// Opens the UDP adapter once; false when the port cannot be used.
bool open_udp();

// Control datagrams and the simulated network (tavun_net_control.cpp).
void sim_configure(const std::string& text);
void sim_send(RollNetAddress* to, const char* data, int length);
RollNetResult** sim_receive(int* count);
void sim_free(void* block);
void send_control(char kind, std::uint8_t value, int copies);
// True when an address text names the session's peer.
bool from_peer(const RollNetAddress& address);

// Logs, the watchdog and the end (tavun_net_end.cpp).
void netlog(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void fatal(const char* reason);
void update_link();
void trace_put(orvex::System& machine, std::int64_t frame);
void write_inputs(const char* reason);
void write_trace(const char* reason);
void replay_finish(int start, int end);
void close_log();
void open_log(const std::string& path);
bool no_checksum();

}  // namespace tavun::net_session

namespace tavun::net_session {
// Grows the input table and its confirmed bits past a frame.
void grow_inputs(std::size_t frame);
// The active-low words of both players from an advance's inputs (active-high, 2 bytes each,
// little-endian), the service and test buttons never pressed; 0xffff for a missing word.
void advance_words(const std::uint8_t* inputs, std::uint32_t length, std::uint16_t out[2]);
}  // namespace tavun::net_session
