#pragma once

// The frame-phase scheduler: five phases per frame on guest threads, the frame routine with the
// host's frame point, the graphics frame hook, the interrupt handlers that steer the schedule,
// phase callbacks, phase waits, the message hook and the phase-0 time limit.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c022bec);  // r4 = word: save SR.IMASK there, raise it to 15
TAVUN_DECLARE(fn_8c022c0c);  // r4 = word: SR.IMASK = its low four bits
TAVUN_DECLARE(fn_8c022c70);  // message hook: r4 routine, r5 argument
TAVUN_DECLARE(fn_8c022ca4);  // formatted message: format and arguments on the stack
TAVUN_DECLARE(fn_8c022d2c);  // add a phase callback: r4 phase, r5 callback, r6 argument
TAVUN_DECLARE(fn_8c022db8);  // remove a phase callback: r4 phase, r5 callback
TAVUN_DECLARE(fn_8c022e22);  // run the slots of phase r4
TAVUN_DECLARE(fn_8c022e8c);  // run the slots of phase 3
TAVUN_DECLARE(fn_8c022ee8);  // run the slots of phase 4
TAVUN_DECLARE(fn_8c022f46);  // wait until phase r4 is not busy
TAVUN_DECLARE(fn_8c022fcc);  // phase-0 time limit from fr4
TAVUN_DECLARE(fn_8c02302c);  // r0 = current phase
TAVUN_DECLARE(fn_8c023040);  // enter phase r4 from thread level
TAVUN_DECLARE(fn_8c0230b4);  // enter phase r4 from interrupt level
TAVUN_DECLARE(fn_8c023128);  // frame routine
TAVUN_DECLARE(fn_8c02315c);  // graphics frame hook
TAVUN_DECLARE(fn_8c023184);  // end-of-YUV-transfer handler
TAVUN_DECLARE(fn_8c0231b4);  // end-of-channel-2-DMA handler
TAVUN_DECLARE(fn_8c0231e4);  // V-blank-in handler
TAVUN_DECLARE(fn_8c023200);  // TMU1 time-limit callback
TAVUN_DECLARE(fn_8c023240);  // phase thread body
TAVUN_DECLARE(fn_8c0232e0);  // installs the graphics frame hook
TAVUN_DECLARE(fn_8c023308);  // set-up
TAVUN_DECLARE(fn_8c0234a0);  // teardown

}  // namespace orvex::gen
