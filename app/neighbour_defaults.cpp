// Weak stand-ins for the services of neighbour_services.h whose own parts are not in this build.
// Each does the least a headless run needs; a part's strong definition takes its place.

#include "app/neighbour_services.h"

#define WEAK [[gnu::weak]]

WEAK void tavun_direct_entry_vblank(orvex::System&) {}
