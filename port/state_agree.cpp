#include "port/state_agree.h"

// FNV-1a (64-bit) over the snapshot bytes. The portable snapshot writer will leave its device
// blocks out of this hash; until it exists every byte takes part.
std::uint64_t tavun_state_agree_hash(const std::vector<std::uint8_t>& snapshot) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t b : snapshot) h = (h ^ b) * 0x100000001b3ull;
    return h ? h : 1;
}
