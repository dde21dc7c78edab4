#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "port/dev/probe/probe.h"

namespace orvex {
class System;
}

// The probe's write tracer: the memory's write observer, which sends every guest store into main
// RAM inside the window through the probes of store.h, in their fixed order.
namespace tavun::probe {

using WriteObserver = std::function<void(std::uint32_t address, std::uint64_t value, std::uint32_t size)>;

WriteObserver write_observer(std::shared_ptr<Probe> probe, orvex::System& machine);
// True when `slot` holds a write observer made by write_observer.
bool holds_write_observer(const WriteObserver& slot);

}  // namespace tavun::probe
