#pragma once

// The debug console's interrupt-driven serial port driver (SCIF): set-up, start, stop and
// shut-down, byte and string transmission with time-outs, and the receive interrupt handlers
// that fill its ring.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02ff24);  // initialise: r4 ring buffer, r5 ring size; r0 = 0
TAVUN_DECLARE(fn_8c030006);  // shut down
TAVUN_DECLARE(fn_8c0300f6);  // start: r4 bit-rate value; r0 = 0
TAVUN_DECLARE(fn_8c030182);  // stop; r0 = 0
TAVUN_DECLARE(fn_8c0301b4);  // transmit-ready test: r0 = 1 or 0
TAVUN_DECLARE(fn_8c0301cc);  // send r4 if the FIFO is ready: r0 = 1 sent, 0 not
TAVUN_DECLARE(fn_8c03026c);  // send r4, waiting: r0 = 1 sent, 0 timed out
TAVUN_DECLARE(fn_8c0304ee);  // send the string r4, line feeds as 13, 10
TAVUN_DECLARE(fn_8c03053a);  // formatted send: format and operands on the caller's stack
TAVUN_DECLARE(fn_8c030640);  // receive data interrupt handler
TAVUN_DECLARE(fn_8c030714);  // receive error and break interrupt handler

}  // namespace orvex::gen
