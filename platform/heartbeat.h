#pragma once

#include <atomic>
#include <cstdint>

// Bumped by the window front end at the start of every poll and every draw; read by the hang
// watchdog's thread. Headless runs never change it.
extern std::atomic<std::uint64_t> g_tavun_heartbeat;
