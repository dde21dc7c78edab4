#pragma once

// The external-parameter table of a character (CharDataRecord.param): its address, its sections,
// the hit-parameter columns of section 0, the coefficient bytes of section 1 and the readers of
// sections 3, 4, 11 and 12.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bcee8);  // r4 selector: the table, or 0
TAVUN_DECLARE(fn_8c0bcf20);  // r4 selector, r5 section: the section, or 0
TAVUN_DECLARE(fn_8c0bcf8c);  // r4 descriptor, r5 selector, r6 element: coefficient byte
TAVUN_DECLARE(fn_8c0bcfee);  // r4 selector, r5 record, r6 column: hit parameter, or 0
TAVUN_DECLARE(fn_8c0bd284);  // r4 selector: the s16 of section 11, or 0
TAVUN_DECLARE(fn_8c0bd30e);  // r4 selector, r5 which, r6 entry: entry of section 3 or 4, or 0
TAVUN_DECLARE(fn_8c0bd668);  // r4 selector, r5 record, r6 destination: copy a section-12 record
TAVUN_DECLARE(fn_8c0bd718);  // r4 selector: the section-12 record count, or 0

}  // namespace orvex::gen
