#pragma once

// Run-ahead, the internal lag test and the local rollback test: three services of the frame point
// that reuse the state ring on one machine, and the end-of-run report of the frame services.

#include <cstdint>
#include <vector>

namespace orvex {
class System;
}

// The requested run-ahead level, cut to 2 (the menus and the session driver set it).
void tavun_runahead_set(int level);
bool tavun_runahead_active();
// -1 while run-ahead is off, else 1 (render this frame) or 0 (do not).
int tavun_runahead_render_mode();
// True once when the frame just finished is the run-ahead frame to present.
bool tavun_runahead_take_present();
// At each real vblank; true when real frames are rendered again for lack of presented frames.
bool tavun_runahead_real_vblank();
// Feeds one paced frame's work time (ms) into the level adaptation; answers its argument.
double tavun_runahead_tick(double work_ms);
// Every render: the collected TA words and the PVR register file (lag test only).
void tavun_lagtest_render(const std::vector<std::uint32_t>& display_list, const std::uint32_t* pvr_regs);
// True while frames are re-simulated (rollback test, netplay, lag-test passes, run-ahead bursts).
bool tavun_rollback_resimulating();

namespace tavun::frame {

// Reads the rollback-test variables once.
void rollback_init();
bool rollback_on();
bool lagtest_on();
// A run-ahead burst runs or has just been rewound (the replay step waits then).
bool runahead_busy();
// The frame-point steps. Each may load a state and resume the guest (not returning); the bool
// ones answer true when the frame point must return now.
bool lagtest_step(orvex::System& machine);
bool runahead_step(orvex::System& machine);
void rollback_step(orvex::System& machine);
// The end-of-run report (registered at process exit by the frame point's initialisation).
void report();
// Back to the starting state of every service (tests; a new process starts so).
void reset_for_tests();

}  // namespace tavun::frame
