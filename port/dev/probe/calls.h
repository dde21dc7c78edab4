#pragma once

#include <memory>
#include <vector>

#include "port/dev/hooks.h"
#include "port/dev/probe/probe.h"

namespace orvex {
class System;
}

// The probe's hooks on guest calls of the listed targets: a "guest_call" line per call and a
// "guest_call_return" line per normal return, each with RAM, CPU and metadata snapshots within
// the Probe's limits and filters, named "call-%08x-%08x-%u" and "return-%08x-%08x-%u".
namespace tavun::probe {

hooks::CallHook call_hook(std::shared_ptr<Probe> probe, orvex::System& machine, std::vector<std::uint32_t> targets,
                          bool return_only);
hooks::ReturnHook return_hook(std::shared_ptr<Probe> probe, orvex::System& machine,
                              std::vector<std::uint32_t> targets, bool metadata_only);

}  // namespace tavun::probe
