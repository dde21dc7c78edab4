#pragma once

// The per-side element tasks of the member pick and order scenes: the sequence task keeps one
// of five elements running, the cue task starts one of three; both act on a cue byte that other
// tasks post in their work records and mark it served.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06b4a2);  // element sequence task (r4 = TaskRecord)
TAVUN_DECLARE(fn_8c06b886);  // element cue task (r4 = TaskRecord)

// Work record fields of both tasks.
namespace element_cue {
inline constexpr u32 kSide = 0x00;  // u8
inline constexpr u32 kCue = 0x01;   // s8
inline constexpr u32 kSeqWorkSize = 148;
inline constexpr u32 kCueWorkSize = 144;
inline constexpr u32 kCueServed = 0x40;
}  // namespace element_cue

}  // namespace orvex::gen
