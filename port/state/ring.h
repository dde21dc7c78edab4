#pragma once

// The rollback state ring: recent machine states kept in memory, each slot holding the device
// sections in full and the three large memories and the console flash page by page. Only pages
// written since a slot's previous save are copied (found through the write-watch layer), and a load
// copies back only the pages changed since the slot was saved. Main thread only.

#include <cstdint>

namespace orvex {
class System;
}

// Saves the machine into slot `slot` of a ring of `count` slots (the ring grows, never shrinks;
// slot numbers wrap). False, doing nothing, while a guest exception handler runs.
bool tavun_ring_save(orvex::System& machine, std::uint32_t slot, std::uint32_t count);
// Restores a slot; false, changing nothing, when it was never saved or a later load made it stale.
bool tavun_ring_load(orvex::System& machine, std::uint32_t slot);
// The statistics line, when the ring was set up.
void tavun_ring_report();

// The AICA DSP's delay-line area of sound RAM; false when there is no AICA or no DSP program.
bool tavun_dsp_ring_range(orvex::System& machine, std::uint32_t& start, std::uint32_t& length);
// Carry the DSP's delay line and running state across a rollback load instead of rolling them back.
void tavun_dsp_keep_capture(orvex::System& machine);
void tavun_dsp_keep_restore(orvex::System& machine);

namespace tavun::state {

struct RingStats {
    std::uint64_t saves = 0, pages_copied = 0, pages_seen = 0;
    std::uint64_t last_flash_copied = 0;  // console flash pages of the latest save
    double save_us = 0, save_max_us = 0;
    std::uint64_t loads = 0, pages_restored = 0;
    double load_us = 0, load_max_us = 0;
    std::uint64_t last_copied = 0, last_restored = 0;  // pages of the latest save and load
    std::uint64_t keep_restores = 0, keep_skips = 0;
};

inline constexpr std::uint32_t kRingPage = 4096;
inline constexpr std::uint32_t kRingPages = 6656;  // main RAM, video RAM, sound RAM
inline constexpr std::uint32_t kFlashPages = 32;   // the console flash, kept after them

const RingStats& ring_stats();
// True when the ring tracks written pages (false: every operation copies every page).
bool ring_watching();
// Drops the ring of a machine that is going away (slots, stamps, regions).
void ring_forget(orvex::System& machine);

}  // namespace tavun::state
