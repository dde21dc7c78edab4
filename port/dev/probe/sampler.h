#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "port/dev/probe/probe.h"

namespace orvex {
class System;
}

// The probe's once-per-frame sampler (normal mode): the clock sample, the search for the section
// images in main RAM, the in-window samples of the active fighters and the periodic object dumps.
// When the window is over it switches the probe's memory observers off and stops.
namespace tavun::probe {

inline constexpr std::uint64_t kSampleInterval = 200000;  // guest cycles between firings

using SchedulerCallback = std::function<void(std::uint64_t now, std::uint64_t late)>;

SchedulerCallback sampler(std::shared_ptr<Probe> probe, orvex::System& machine);
// Every full copy of each section in main RAM, each reported with a "mapping" line.
void search_sections(Probe& probe, const std::uint8_t* ram, std::uint64_t frame);

}  // namespace tavun::probe
