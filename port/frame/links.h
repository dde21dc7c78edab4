#pragma once

// Services of netplay and replays that the frame point calls. Until those parts are linked,
// links_default.cpp gives weak stand-ins (no session, no replay); their own strong
// definitions replace them.

#include <cstdint>

namespace orvex {
class System;
namespace sh4 {
struct Ctx;
}
}  // namespace orvex

// Netplay: a session string is configured.
bool tavun_net_on();
// Netplay: runs the guest's next frame of the session.
void tavun_net_frame_point(orvex::sh4::Ctx& ctx, orvex::System& system);
// Netplay: the current frame is a re-simulation.
bool tavun_net_resim();
// Netplay: how many recent frames may still be rolled back.
std::uint32_t tavun_net_unconfirmed_tail();
// Netplay: ends the session at process exit.
void tavun_net_finish();

// Replays: the per-frame step of playback, recording and verification.
void tavun_replay_frame_point(orvex::System& machine);
// Replays: a replay is playing.
bool tavun_replay_playing();
