#pragma once

// The running netplay session as the window front end sees it. Until the session driver is
// linked, tavun_net_default.cpp gives weak stand-ins (no session runs).

#include <cstdint>

struct TavunNetStatus {
    std::uint8_t peer_gone = 0;
    std::int32_t gone_reason = 0;  // 2 rival left the match, 3 rival closed the game, else lost
    std::uint8_t reconnecting = 0;
    std::uint32_t reconnect_seconds = 0;
    std::uint8_t restored = 0;
    std::uint8_t desync = 0;
    std::uint64_t desync_frame = 0;
    std::uint8_t to_select = 0;
    std::uint8_t started = 0;
    std::uint8_t waiting = 0;
    std::uint8_t in_fight = 0;
    std::uint32_t local_player = 1;
    std::uint32_t local_delay = 0;
    std::uint32_t rival_delay = 0;
    std::uint32_t window = 0;
    std::uint32_t ping_ms = 0;
    std::uint32_t jitter_ms = 0;
    std::uint32_t last_rollback = 0;
    float avg_rollback = 0;
    std::uint32_t max_rollback = 0;
    std::uint32_t score1 = 0;
    std::uint32_t score2 = 0;
    char peer[64] = {};
    char local_name[32] = {};
    char rival_name[32] = {};
};

// Clears status; true and filled when a session runs in this process.
bool tavun_net_status(TavunNetStatus& status);
void tavun_net_set_local_delay(std::uint32_t frames);
void tavun_net_goodbye(std::int32_t kind);
