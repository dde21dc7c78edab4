// The versus harness's per-frame step: boot into the requested match, then run the fight's
// controls and samples for `fight_frames` frames, ending the run when done or at the first failure.

#include "devices/maple_devices.h"
#include "port/dev/guest_image.h"
#include "port/dev/versus.h"
#include "port/dev/versus/driver.h"
#include "runtime/machine/system.h"

namespace tavun::versus {

namespace {

// What the scenario asked for that never happened, in the order it is reported.
void check_end_of_fight(Driver& d) {
    auto unapplied = [](const auto& list) {
        for (const auto& c : list)
            if (!c.applied) return true;
        return false;
    };
    if (unapplied(d.resources)) d.fail("requested resource control was not applied");
    if (unapplied(d.point_health)) d.fail("requested point health control was not applied");
    if (unapplied(d.cpu)) d.fail("requested cpu control was not applied");
    if (unapplied(d.clocks)) d.fail("requested clock control was not applied");
    for (const Capture& c : d.captures)
        if (!c.written) d.fail("requested capture was not written");
}

}  // namespace

bool tick(Driver& d, orvex::System& machine, orvex::maple::ControllerState& p1) {
    d.frame = machine.spg.frames();
    launch_step(d, machine);
    d.script_word[0] = d.script_word[1] = 0xffff;
    const u8* ram = machine.memory.ram.get();
    const u32 fighter[2] = {active_fighter(ram, 0), active_fighter(ram, 1)};
    if (!d.ready) boot_step(d, machine, fighter);
    if (d.ready) {
        if (d.fight_frame() >= d.fight_frames) {
            d.done = true;
            check_end_of_fight(d);
            if (d.failure.empty())
                d.log(ndjson::Object("complete").num("frame", d.frame).num("fight_frames", d.fight_frame()));
            d.flush();
        } else {
            fight_controls(d, machine);
            write_sample(d, machine, fighter);
        }
    }
    if (!d.failure.empty())
        guest::dump_ram(d.out_dir / "failure.ram", machine, "versus: cannot write capture");
    p1.buttons = d.script_word[0];
    return d.done || !d.failure.empty();
}

}  // namespace tavun::versus

bool tavun_versus_tick(orvex::System& machine, orvex::maple::ControllerState& p1) {
    tavun::versus::Driver* d = tavun::versus::current();
    if (!d) return false;
    if (!d->arcade) return tavun::versus::tick(*d, machine, p1);
    tavun::versus::arcade_tick(*d, machine, p1);
    return false;
}
