#pragma once

// Board I/O records and port decoding: the record accessors, the board I/O start-up and
// per-frame service, the port decoder and its helpers, and the board type, board code and
// board class queries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f525c);  // r0 = the board I/O state
TAVUN_DECLARE(fn_8c0f5266);  // r0 = the port record of port r4

TAVUN_DECLARE(fn_8c0f52c0);  // board I/O start-up: r4 port kinds, r5 display mode code
TAVUN_DECLARE(fn_8c0f542e);  // clear the board I/O records
TAVUN_DECLARE(fn_8c0f5c8c);  // per-frame board I/O service

TAVUN_DECLARE(fn_8c0f57ca);  // system-button snapshot
TAVUN_DECLARE(fn_8c0f5838);  // port decoder: r4 peripheral number
TAVUN_DECLARE(fn_8c0f54f8);  // held-word accumulation
TAVUN_DECLARE(fn_8c0f5580);  // port copy rebuild

TAVUN_DECLARE(fn_8c0f6184);  // board type of a port
TAVUN_DECLARE(fn_8c0f6206);  // port index 0-3, else -1
TAVUN_DECLARE(fn_8c0f624e);  // port C/D index 0-1, else -1
TAVUN_DECLARE(fn_8c0f65d8);  // board_code = r4
TAVUN_DECLARE(fn_8c0f65c6);  // r0 = board_code
TAVUN_DECLARE(fn_8c0f6548);  // r0 = board class 1 or 2
TAVUN_DECLARE(fn_8c0f627e);  // r0 = 1 when the display output type is 0

}  // namespace orvex::gen
