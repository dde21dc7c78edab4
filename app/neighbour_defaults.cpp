// Weak stand-ins for the services of neighbour_services.h whose own parts are not in this build.
// Each does the least a headless run needs; a part's strong definition takes its place.

#include "app/neighbour_services.h"

#define WEAK [[gnu::weak]]

WEAK void tavun_host_sample_start() {}
WEAK void tavun_host_sample_stop() {}
WEAK void tavun_host_sample_frame(std::uint64_t) {}
WEAK void tavun_host_frame_time(std::uint64_t, std::uint64_t) {}
WEAK void tavun_direct_entry_vblank(orvex::System&) {}
