#pragma once

#include <cstdint>
#include <vector>

// The agreement hash of a portable machine snapshot: one 64-bit value two machines compare to
// know whether they hold the same state. Never 0, so that 0 can stand for "no hash".
std::uint64_t tavun_state_agree_hash(const std::vector<std::uint8_t>& snapshot);
