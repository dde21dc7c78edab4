#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "port/dev/probe/probe.h"

namespace orvex {
class System;
}

namespace tavun::probe {

using ReadObserver = std::function<void(std::uint32_t address, std::uint64_t value, std::uint32_t size)>;

// Selector mode's read observer: a "read_range" line for every main-RAM read inside the watched
// range, tagged with the load's guest pc; no window and no limit.
ReadObserver short_read_observer(std::shared_ptr<Probe> probe, orvex::System& machine);

}  // namespace tavun::probe
