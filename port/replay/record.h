#pragma once

// Replay recording: local fights from the vblank input hooks and the frame point, netplay fights
// on the netplay frame driver's instructions; finished fights are saved by detached threads into
// the replay folder, which keeps its 50 newest replays. Main thread except the saving threads.

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {
class System;
}

// Pending replay writes are awaited at most this long (polled every 20 ms).
void tavun_replay_shutdown(unsigned milliseconds);

// Once per vblank with the sync generator's frame counter and the word about to reach the pad:
// recorded during a local recording, replaced during a local playback.
void tavun_replay_vblank_p1(std::uint64_t vblank, std::uint16_t& buttons);
void tavun_replay_vblank_p2(std::uint64_t vblank, std::uint16_t& buttons);

// Netplay recording, driven by the netplay frame driver. side is the local player's (0 or 1).
void tavun_replay_net_begin(orvex::System& machine, int frame, std::uint32_t start_hash, int side,
                            const std::string& p1_name, const std::string& p2_name);
void tavun_replay_net_end(int frame);
void tavun_replay_net_session_end(int frame);
bool tavun_replay_net_pending(int& begin, int& end);
// inputs and hashes cover the frames from begin to end inclusive (0xFFFFFFFF / 0 where none).
void tavun_replay_net_finish(const std::vector<std::uint32_t>& inputs, const std::vector<std::uint32_t>& hashes,
                             std::uint32_t start_hash);
