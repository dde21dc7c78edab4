#pragma once

// Fixed tables of the sound mixer: envelope rates, resonance terms, send and volume levels,
// ADPCM step factors and the pitch-LFO swing rows.

#include <array>

#include "runtime/memory.h"

namespace orvex::aica {

// Attack divisors by effective rate (0-63); 0 freezes the attack.
extern const std::array<u32, 64> kAegAttackSps;
// Per-sample increments of decay, release and filter-envelope levels (16.16) by effective rate.
extern const std::array<u32, 64> kAegDsrSps;
// Filter resonance term by Q.
extern const std::array<s32, 32> kQTable;
// Attenuation in 0.375 dB units for a 4-bit send level; 0 mutes, each step 3 dB.
extern const std::array<u32, 16> kSendLevel;
// ADPCM step factors and signed difference multipliers.
extern const std::array<s32, 8> kAdpcmQs;
extern const std::array<s32, 16> kAdpcmScale;

// Gain (32768 = unity) for an attenuation of i units of 0.375 dB.
extern const std::array<s32, 256> kTlLut;
// Master and effect volume gains, 3 dB steps; 15 = unity, 0 = silent.
extern const std::array<s32, 16> kVolumeLut;
// Pitch multipliers (1024 = unity) by pitch-LFO depth (row) and LFO phase (entry).
extern const std::array<std::array<s32, 256>, 8> kPlfoScales;

}  // namespace orvex::aica
