#pragma once

// Services of other parts of the program that a run calls: netplay, replays and frame services,
// developer harnesses, the device wiring and input attachment, the crash and hang reports, the
// desktop launcher and the renderer's preference folder. The headers included here are the
// services already built; the declarations below are the others. Where a part is not in this build
// yet, neighbour_defaults.cpp gives a weak definition with the least behaviour a headless run
// needs; the part's own (strong) definition replaces it when that part is linked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/crash_filter.h"
#include "app/hang_watchdog.h"
#include "devices/gdrom_disc.h"
#include "port/input/attach.h"
#include "port/desktop/launcher.h"
#include "port/net/lobby.h"
#include "port/wiring/register_devices.h"
#include "port/state/hash.h"
#include "port/net/session.h"
#include "port/replay/play.h"
#include "port/replay/record.h"
#include "port/frame/runahead.h"
#include "port/dev/profiler/sampler.h"
#include "port/dev/versus.h"
#include "port/dev/watch/watchpoint.h"
#include "render/vk/window.h"

namespace orvex {
class System;
namespace maple {
class Bus;
class Controller;
struct ControllerState;
}  // namespace maple
}  // namespace orvex

// Developer harnesses and probes.
void tavun_direct_entry_vblank(orvex::System& machine);
