#pragma once

#include <cstdint>

// One output sample scaled by the master volume: gain is the volume squared (0 to 100), or 0
// while sound is muted. Computed in 32-bit integers, truncating toward zero, so volume 10 passes
// samples unchanged and volume 5 scales them by 25/100.
inline std::int16_t volume_scaled(std::int16_t sample, std::int32_t gain) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(sample) * gain / 100);
}

inline std::int32_t volume_gain(int master_volume, bool muted) {
    return muted ? 0 : master_volume * master_volume;
}
