#pragma once

// Replay verification (--verificar-replays) in any run, headless or in a window. A headless run
// starts it at set-up (a window starts it with its own replay settings); every vblank steps it,
// so it never waits on the game reaching its frame point; the end of the run finishes it, so a
// report is always written and the process exits with its code.

// The replay folder, the version text and whether replays may be saved, for any run.
void configure_replays();
void start_headless_verification();
// Throws StopRun once the verification is over.
void step_verification();
void end_verification();
