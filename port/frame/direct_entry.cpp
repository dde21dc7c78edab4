// The direct scene entry's per-frame step as the session driver calls it: the target frame and the
// team check come from the device wiring, and the entry keeps off while frames are re-simulated.

#include "port/dev/direct/direct.h"
#include "port/frame/links.h"
#include "port/frame/runahead.h"
#include "port/wiring/probes.h"

void tavun_direct_entry_vblank(orvex::System& machine) {
    tavun::direct::Inputs inputs;
    inputs.entry_at = tavun::g_direct_entry_at;
    inputs.resimulation = tavun::frame::rollback_on() || tavun_net_on() || tavun_runahead_active();
    inputs.prepare_teams = tavun::prepare_direct_team_records;
    tavun::direct::step(machine, inputs);
}
