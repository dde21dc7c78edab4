#pragma once

// The TMU: channel 0 as the free-running tick counter, channel 1 as a one-shot timer with an
// interrupt callback or a polled wait, the channel-2 underflow handler and the conversions
// between ticks and microseconds.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c021dd0);          // channel 0 set-up
TAVUN_DECLARE(timer_get_ticks);      // 0x8c021dfe
TAVUN_DECLARE(timer_elapsed_ticks);  // 0x8c021e08
TAVUN_DECLARE(timer_scale_ticks);    // 0x8c021e0e: ticks at P/64 -> microseconds
TAVUN_DECLARE(fn_8c021e42);          // microseconds -> ticks at P/64
TAVUN_DECLARE(fn_8c021e5c);          // channel 1 one-shot
TAVUN_DECLARE(fn_8c021ede);          // channel 1 stop
TAVUN_DECLARE(fn_8c021f38);          // channel 1 underflow handler
TAVUN_DECLARE(fn_8c021f64);          // channel 2 underflow handler
TAVUN_DECLARE(fn_8c0220de);          // ticks -> microseconds by prescaler code
TAVUN_DECLARE(fn_8c022134);          // microseconds -> ticks by prescaler code

}  // namespace orvex::gen
