#pragma once

// The netplay session driver: configured from the session string in TAVUN_NET, it runs a
// two-player rollback session of the rollback library frame by frame on the state ring, over the
// UDP adapter. Everything runs on the main thread; only the local-delay request may come from
// another thread.

#include <cstdint>
#include <functional>

#include "port/frame/links.h"
#include "port/net/netplay.h"

namespace tavun::net_session {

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
// Logs the closing report of the session.
void tavun_net_report();
// The run ends: when netplay was asked for (TAVUN_NET) but the game never reached its frame
// point, no session started; this says so and why (the frame point's own report covers the rest).
void tavun_net_run_end();
// Keeps the session's network alive for the given milliseconds.
void tavun_net_linger(int ms);
