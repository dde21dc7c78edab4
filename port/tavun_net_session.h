#pragma once

// The netplay session driver: configured from the session string in TAVUN_NET, it runs a
// two-player rollback session of the rollback library frame by frame on the state ring, over the
// UDP adapter. Everything runs on the main thread; only the local-delay request may come from
// another thread.

#include <cstdint>
#include <functional>

#include "port/tavun_frame_links.h"

namespace tavun::net_session {

// What the menus and the window show of the session (filled by tavun_net_status).
struct TavunNetStatus {
    std::uint8_t on = 0;
    std::uint8_t booting = 0;
    std::uint8_t running = 0;
    std::uint8_t waiting = 0;
    std::uint8_t peer_gone = 0;
    std::uint32_t leave_reason = 0;  // 0 none, 1 disconnected, 2 left the match, 3 closed the game
    std::uint8_t link_unstable = 0;
    std::uint32_t seconds_to_disconnect = 0;
    std::uint8_t link_recovered = 0;
    std::uint8_t desync = 0;
    std::uint32_t player_number = 0;
    std::uint32_t local_delay = 0;
    std::uint32_t window = 0;
    std::int32_t ping_ms = 0;
    std::int32_t last_rollback = 0;
    std::int32_t peer_delay = 0;
    std::uint64_t rollback_episodes = 0;
    std::uint64_t desync_frame = 0;
    char peer[64] = {};
    char own_name[32] = {};
    char other_name[32] = {};
    std::uint8_t in_fight = 0;
    std::uint8_t kind_p1 = 0;
    std::uint8_t kind_p2 = 0;
    std::uint32_t score_p1 = 0;
    std::uint32_t score_p2 = 0;
    std::int32_t jitter_ms = 0;
    std::uint32_t longest_rollback = 0;
    float average_rollback = 0;
    float send_kib_per_s = 0;
};

// Clears the record; false (all zero) unless a networked session is configured.
bool tavun_net_status(TavunNetStatus& status);

// Back to the state of a fresh process, the session string read again on next use (tests).
void reset_for_tests();

}  // namespace tavun::net_session

// The window's per-frame status bits (bit 2: a menu is open), merged into the frame marks.
void tavun_net_host_flags(std::uint32_t flags);
// Installs what keeps the window alive while the driver waits for the peer.
void tavun_net_set_host_wait(std::function<void()> wait);
// Returns and clears the nanoseconds of extra waiting that the frame pacing owes the peer.
std::int64_t tavun_net_take_pace_debt_ns();
// On and booting: the window skips its pacing.
bool tavun_net_fast_forward();
bool tavun_net_audio_muted();
// Requests a new local input delay (at most 6), applied at the driver's next input step.
void tavun_net_set_local_delay(std::uint32_t frames);
// Tells the peer this player goes: 1 leaves the match, anything else closes the game.
void tavun_net_goodbye(std::int32_t kind);
// Logs the closing report of the session.
void tavun_net_report();
// Keeps the session's network alive for the given milliseconds.
void tavun_net_linger(int ms);
