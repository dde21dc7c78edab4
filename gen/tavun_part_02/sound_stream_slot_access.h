#pragma once

// Accessors of a `SoundStreamSlot` (r4) and forwarders to the getters of its stream player.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03499a);  // r0 = samples_total
TAVUN_DECLARE(fn_8c034a82);  // r0 = header_bytes
TAVUN_DECLARE(fn_8c03499e);  // sample_position = r5
TAVUN_DECLARE(fn_8c0349ba);  // mark = r5
TAVUN_DECLARE(fn_8c0349c2);  // mark_count = r5
TAVUN_DECLARE(fn_8c0349ce);  // mark_bytes = r5
TAVUN_DECLARE(fn_8c0349a6);  // channel callback = r5, its argument = r6
TAVUN_DECLARE(fn_8c0349b0);  // mark callback = r5, its argument = r6
TAVUN_DECLARE(fn_8c0349da);  // the player's format kind
TAVUN_DECLARE(fn_8c0349e6);  // the player's sample rate
TAVUN_DECLARE(fn_8c0349f2);  // the player's channel count
TAVUN_DECLARE(fn_8c0349fe);  // the player's bits of one encoded sample
TAVUN_DECLARE(fn_8c034a0a);  // the player's samples per chunk
TAVUN_DECLARE(fn_8c034a22);  // the player's total sample count
TAVUN_DECLARE(fn_8c034a3a);  // the player's player s16 +36
TAVUN_DECLARE(fn_8c034a52);  // the player's player word +40
TAVUN_DECLARE(fn_8c034a5e);  // the player's player word +44
TAVUN_DECLARE(fn_8c034a6a);  // the player's player word +48
TAVUN_DECLARE(fn_8c034a76);  // the player's player word +52
TAVUN_DECLARE(fn_8c034a88);  // the player's bits per sample
TAVUN_DECLARE(fn_8c034a94);  // r0 = the address of the header copy

}  // namespace orvex::gen
