#pragma once

// The voice module's start-up and shutdown and the creation and release of voices.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c036804);  // empty (start-up)
TAVUN_DECLARE(fn_8c036808);  // start-up (counted)
TAVUN_DECLARE(fn_8c0368b0);  // shutdown (counted)
TAVUN_DECLARE(fn_8c03696c);  // creation defaults of record r4
TAVUN_DECLARE(fn_8c0369bc);  // r0 = the first free record, or 0
TAVUN_DECLARE(fn_8c036a14);  // create over sources @r4 (r5 = 1 or 2); r0 = voice or 0
TAVUN_DECLARE(fn_8c036b02);  // release voice r4

}  // namespace orvex::gen
