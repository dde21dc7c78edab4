#include "port/state/agree.h"

#include <algorithm>

#include "port/state/stream.h"

// FNV-1a (64-bit) over the snapshot bytes, leaving out the device blocks of the last portable
// save: they are the only parts whose bytes could depend on the process that wrote them.
std::uint64_t tavun_state_agree_hash(const std::vector<std::uint8_t>& snapshot) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::size_t at = 0;
    auto mix_to = [&](std::size_t end) {
        for (; at < end && at < snapshot.size(); ++at) h = (h ^ snapshot[at]) * 0x100000001b3ull;
    };
    for (const auto& [offset, length] : tavun::state::g_raw_spans) {
        mix_to(offset);
        at = std::max<std::size_t>(at, offset + length);
    }
    mix_to(snapshot.size());
    return h ? h : 1;
}
