#pragma once

// The running netplay session as the window front end and the menus see it.

#include <cstdint>

struct TavunNetStatus {
    std::uint8_t on = 0;           // a networked session is configured
    std::uint8_t to_select = 0;    // the boot prefix runs (boot to the character selection)
    std::uint8_t started = 0;      // the rollback session has started
    std::uint8_t waiting = 0;      // started, and the driver waited for the peer less than 0.3 s ago
    std::uint8_t peer_gone = 0;
    std::int32_t gone_reason = 0;  // 0 none, 1 disconnected, 2 rival left the match, 3 rival closed the game
    std::uint8_t reconnecting = 0;       // the link watchdog hears nothing from the peer
    std::uint32_t reconnect_seconds = 0;  // seconds left before the disconnect time-out
    std::uint8_t restored = 0;           // the link recovered less than 2.5 s ago
    std::uint8_t desync = 0;
    std::uint32_t local_player = 1;  // 1 or 2
    std::uint32_t local_delay = 0;
    std::uint32_t window = 0;
    std::uint32_t ping_ms = 0;
    std::uint32_t last_rollback = 0;
    std::uint32_t rival_delay = 0;
    std::uint64_t rollbacks = 0;
    std::uint64_t desync_frame = 0;
    char peer[64] = {};
    char local_name[32] = {};
    char rival_name[32] = {};
    std::uint8_t in_fight = 0;
    std::uint8_t kind_p1 = 0;  // 1 human, 2 computer, 0 not playing
    std::uint8_t kind_p2 = 0;
    std::uint32_t score1 = 0;
    std::uint32_t score2 = 0;
    std::uint32_t jitter_ms = 0;
    std::uint32_t max_rollback = 0;
    float avg_rollback = 0;
    float send_kib_per_s = 0;
};

// Clears status; true and filled when a networked session is configured in this process (not in
// solo mode).
bool tavun_net_status(TavunNetStatus& status);
// Requests a new local input delay (at most 6), applied at the driver's next input step.
void tavun_net_set_local_delay(std::uint32_t frames);
// Tells the peer this player goes: 1 leaves the match, anything else closes the game.
void tavun_net_goodbye(std::int32_t kind);
