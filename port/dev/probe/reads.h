#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "port/dev/probe/probe.h"

namespace orvex {
class System;
namespace mem {
class DcMemory;
}
}  // namespace orvex

namespace tavun::probe {

using ReadObserver = std::function<void(std::uint32_t address, std::uint64_t value, std::uint32_t size)>;

// Normal mode's read observer: inside the window, reads of the watched range and reads that fall
// inside a located section image, each with its registers and, for sections, the active fighters.
ReadObserver read_observer(std::shared_ptr<Probe> probe, orvex::System& machine);
// Selector mode's read observer: a "read_range" line for every main-RAM read inside the watched
// range, tagged with the load's guest pc; no window and no limit.
ReadObserver short_read_observer(std::shared_ptr<Probe> probe, orvex::System& machine);

// The window is over: the probe's read and write observers leave their slots (or go quiet where
// another tool has layered itself over them).
void stop_observing(Probe& probe, orvex::mem::DcMemory& memory);

}  // namespace tavun::probe
