#pragma once

// The C library's string length, copy, concatenation and comparison, and the compiler's
// register-argument string copy with the entry points of its word-aligned copy.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fc9a4);  // strlen
TAVUN_DECLARE(fn_8c0fc990);  // strcpy
TAVUN_DECLARE(fn_8c0fc97c);  // strcmp
TAVUN_DECLARE(fn_8c10562c);  // strcmp body
TAVUN_DECLARE(fn_8c0fc9b4);  // strncmp
TAVUN_DECLARE(fn_8c0fc9f4);  // strncpy
TAVUN_DECLARE(fn_8c1076dc);  // strcat
TAVUN_DECLARE(fn_8c1076fc);  // strncat
TAVUN_DECLARE(fn_8c1055dc);  // copy: r0 destination, r1 source
TAVUN_DECLARE(fn_8c106b20);  // the same, both aligned; the rows below enter it further on
TAVUN_DECLARE(fn_8c106b24);
TAVUN_DECLARE(fn_8c106b2e);
TAVUN_DECLARE(fn_8c106b52);
TAVUN_DECLARE(fn_8c106b56);
TAVUN_DECLARE(fn_8c106b5a);
TAVUN_DECLARE(fn_8c106b5c);
TAVUN_DECLARE(fn_8c106b7c);

}  // namespace orvex::gen
