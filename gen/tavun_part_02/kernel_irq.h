#pragma once

// The interrupt handler registry of the Holly interrupt sources: registration by event code and
// priority, the chain run, the dispatch of IRL levels 6 and 4, removal and the shutdown reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0390a4);                 // registry reset
TAVUN_DECLARE(registry_register_handler);   // 0x8c0390fc
TAVUN_DECLARE(registry_dispatch_category);  // 0x8c03931c
TAVUN_DECLARE(irq_dispatch_trampoline);     // 0x8c039342
TAVUN_DECLARE(fn_8c0394b4);                 // removal
TAVUN_DECLARE(fn_8c0396a0);                 // shutdown reset

}  // namespace orvex::gen
