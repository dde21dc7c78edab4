#pragma once

// Fatal exception forwarders of the debug console: the installer and restorer of their eleven
// handler words, the forwarders, the exception context fill and the continuation jump.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c030c5c);  // forwarder, TLB miss on read (0x040)
TAVUN_DECLARE(fn_8c030c80);  // TLB miss on write (0x060)
TAVUN_DECLARE(fn_8c030cb8);  // initial page write (0x080)
TAVUN_DECLARE(fn_8c030cf4);  // TLB protection violation on read (0x0a0)
TAVUN_DECLARE(fn_8c030d30);  // TLB protection violation on write (0x0c0)
TAVUN_DECLARE(fn_8c030d6c);  // address error on read (0x0e0)
TAVUN_DECLARE(fn_8c030da8);  // address error on write (0x100)
TAVUN_DECLARE(fn_8c030de4);  // FPU exception (0x120)
TAVUN_DECLARE(fn_8c030e20);  // general illegal instruction (0x180)
TAVUN_DECLARE(fn_8c030e5c);  // slot illegal instruction (0x1a0)
TAVUN_DECLARE(fn_8c030e98);  // NMI (0x1c0)
TAVUN_DECLARE(fn_8c030ed4);  // install: r4 hook; r0 = the SR written at the end
TAVUN_DECLARE(fn_8c031050);  // restore the saved handler words; r0 as the installer
TAVUN_DECLARE(fn_8c031d40);  // fill the exception context; r0 = its address
TAVUN_DECLARE(fn_8c031d54);  // drop a stack word and jump to r4

}  // namespace orvex::gen
