#pragma once

// Services of the replay recorder and the guest-state readers that the session driver uses when
// they are linked. They are declared weak here, so a build without them still links: the
// driver then skips the recording of net fights and the match bookkeeping.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {
class System;
}

[[gnu::weak]] void tavun_replay_net_begin(orvex::System& machine, int frame, std::uint32_t start_hash, int side,
                                          const std::string& p1_name, const std::string& p2_name);
[[gnu::weak]] void tavun_replay_net_end(int frame);
[[gnu::weak]] void tavun_replay_net_session_end(int frame);
[[gnu::weak]] bool tavun_replay_net_pending(int& begin, int& end);
[[gnu::weak]] void tavun_replay_net_finish(const std::vector<std::uint32_t>& inputs,
                                           const std::vector<std::uint32_t>& hashes, std::uint32_t start_hash);

[[gnu::weak]] std::uint32_t tavun_scene_word(const std::uint8_t* ram);
[[gnu::weak]] std::uint32_t tavun_match_signature(const std::uint8_t* ram);
[[gnu::weak]] void tavun_team_ids(const std::uint8_t* ram, std::uint32_t player, std::uint32_t out[3]);
[[gnu::weak]] const char* tavun_char_name(std::uint32_t id);
[[gnu::weak]] bool tavun_autojoin_step(const std::uint8_t* ram, std::uint64_t frame, std::uint16_t presses[2],
                                       char* message, std::size_t message_size);
