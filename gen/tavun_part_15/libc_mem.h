#pragma once

// The C library's memory routines, random numbers and abs (ordinary calling convention).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(libc_memset);   // 0x8c0fc8a0
TAVUN_DECLARE(libc_memmove);  // 0x8c0fc7e0
TAVUN_DECLARE(fn_8c107698);   // memmove one byte at a time
TAVUN_DECLARE(fn_8c1065bc);   // memcmp
TAVUN_DECLARE(fn_8c0fc8b8);   // rand
TAVUN_DECLARE(fn_8c0fc970);   // srand
TAVUN_DECLARE(fn_8c0fc690);   // abs

}  // namespace orvex::gen
