#pragma once

// The debug UI root record: memory, construction (header and empty fields, then every
// component), the font choice and destruction.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0182f4);  // operator new (bytes): the caller-recording allocation
TAVUN_DECLARE(fn_8c0182fa);  // operator delete (payload): the heap's release
TAVUN_DECLARE(fn_8c018300);  // base initialisation; r0 = the root
TAVUN_DECLARE(fn_8c018358);  // constructor; r0 = the root
TAVUN_DECLARE(fn_8c018388);  // destructor body
TAVUN_DECLARE(fn_8c018512);  // deleting destructor (root, flags); r0 = the root
TAVUN_DECLARE(fn_8c018534);  // destructor without freeing; r0 = the root
TAVUN_DECLARE(fn_8c018554);  // component construction
TAVUN_DECLARE(fn_8c018c34);  // font choice (root, mode)

}  // namespace orvex::gen
