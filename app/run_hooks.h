#pragma once

#include "app/run_state.h"

// The run's callables on the devices and the scheduler. Each holds references to the run's own
// objects, which outlive it.
void install_stop_on_first_ta(RunState& run);
std::function<void()> make_save_flash(RunState& run);
void install_soft_reset_restart(RunState& run);
void install_versus_capture_render(RunState& run);
void install_base_vblank(RunState& run);
void install_sample_out(RunState& run);
void install_unmapped_stop(RunState& run);
void install_write_log_line(RunState& run);
void install_watch_write_line(RunState& run);
void install_run_watchdog(RunState& run);
void install_cpu_sampler(RunState& run);
