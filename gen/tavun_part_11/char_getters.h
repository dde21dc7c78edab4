#pragma once

// Getters of the CharDataRecord of a selector (its low 16 bits, through data_row_index): the
// record's address and single fields, one of them chosen by the actor class of a descriptor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bc748);  // r4 selector: byte_table_58
TAVUN_DECLARE(fn_8c0bc780);  // r4 selector: sprite_base_1c
TAVUN_DECLARE(fn_8c0bc7b8);  // r4 selector: anim_word_18
TAVUN_DECLARE(fn_8c0bc8e8);  // r4 selector, r5 descriptor: the script section of its class
TAVUN_DECLARE(fn_8c0bca26);  // r4 selector: class
TAVUN_DECLARE(fn_8c0bca62);  // r4 selector: the record's address
TAVUN_DECLARE(fn_8c0bca98);  // r4 selector: event_word_48
TAVUN_DECLARE(fn_8c0bcad0);  // r4 selector: event_word_4c
TAVUN_DECLARE(fn_8c0bcb58);  // r4 selector: event_word_50
TAVUN_DECLARE(fn_8c0bcb90);  // r4 selector: event_word_54
TAVUN_DECLARE(fn_8c0bccf0);  // r4 selector: cpu_table_68

}  // namespace orvex::gen
