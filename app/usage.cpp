#include "app/usage.h"

namespace {

// The help text; "%s" in the first line is the program name.
constexpr const char* kUsageText = R"(usage: %s [--config GAME.toml] [options]
  No arguments: play using config/tavun.toml next to the portable kit.
  --console | --no-console   show or hide the game console for this run

Runs a recompiled title. Without --window it runs headless and prints a report, which is
usually the faster way to find out what happened.

Required:
  --config FILE          the game's TOML (games/<id>/<id>.toml)

Playing:
  --window               open a window and play; implies sound
  --scale N              draw at N times the guest's 640x480 (1 to 4, default 1)
  --smooth-present       linear filtering when magnifying the final window image
  --fps                  start with the on-screen frame-rate counter showing
  --present-mode M       vsync (default), mailbox or immediate. The default paces the
                         whole run to the panel, so --unthrottled with a window measures
                         the refresh rate rather than the emulator.
  --bindings FILE        controller bindings; the default is one file per user, shared
                         by every title. Open Controllers from the F2 menu.
  --launch-menu          open the main menu before playing (--window)
  --verificar-replays [DIR]  play every replay in DIR (default: replays) at full speed and exit;
                         the result goes to logs/verificacion-replays.txt (exit code 1 if one drifts)
  --settings FILE        video, audio and cheats for the player menu
                         the game TOML stores the portable profile. F2 opens the menu.
  --vmu FILE             a 128 KB memory-card image; writes are saved back to it.
                         Created, blank and formatted, if the path does not exist. A file
                         that is not a card is refused, never overwritten.
  --flash-persist        write the console flash back to the --flash file at the stop and
                         before a restart, so the test menu's SAVE&EXIT survives
  --flash FILE           a 128 KB console flash image; without it one is synthesised
  --no-create-vmu        fail instead of creating a missing card
  --unthrottled          run as fast as the host can rather than at the guest's clock
  --no-audio / --audio   force sound off, or on for a headless run
  --aica-profile         sample ARM7 PC histogram (adds per-sample profiling work)

In the window: arrow keys are the d-pad, Z X A S are A B X Y, return is start, Q and W
are the triggers, F10 toggles FPS, F11/Alt+Enter fullscreen, Ctrl+F11 captures, F12 writes
a screenshot, F2 opens mode and video settings, escape quits.

How long to run:
  --max-frames N         stop after N guest frames. Without it, and without
                         --max-seconds or --stop-on-ta, the run continues until you quit
                         or it faults.
  --max-seconds S        stop after S seconds of guest time
  --stop-on-ta           stop at the first display-list write

Reproducing a run:
  --rtc-seed N           fix the console clock so two runs do the same thing
  --press B@F[,B@F...]   hold a button for 8 frames from frame F (lp hp blowback lk hk
                         coin start up down left right), to get past screens that wait for input

Reporting what happened:
  --report FILE          write the end-of-run report to a file as well as stdout
  --suggest-config FILE  write the TOML this run earned: the call targets discovery
                         never reached, and the regions the program copied and ran
                         elsewhere. Paste into the game's config and rebuild.
  --dump-ta FILE         capture a render's display list; without --dump-ta-frame or
                         --dump-ta-at-frame it writes the first 64 as FILE.000, .001, ...
  --dump-ta-frame N      capture the Nth render only
  --dump-ta-at-frame N   capture the first render at or after guest frame N
  --dump-vram FILE       video memory and the PVR registers from the same instant
  --dump-aram FILE       the 2 MB of sound RAM at the stop
  --dump FILE            a memory range at the stop
  --screenshot-at N      write a screenshot at the Nth presented frame (F12 by hand)
  --capture-at N         write a full frame capture at the Nth (Ctrl+F11 by hand)
  --wav FILE             record the audio as 16-bit stereo 44.1 kHz
  --sample N             sample the CPU every N cycles (--sample-file FILE)

Finding where two runs diverged (docs/differential-harness.md):
  --write-hash FILE      a rolling hash of every guest write, one line per frame
  --write-log FILE       every store in a window of the write sequence, with call sites
  --write-log-range F:N  which window: N stores from the Fth
  --mask-segment         ignore pointer segment bits when hashing and logging

Development build only:
  --interpret            run everything through the interpreter
  --replay               check each translated call against the interpreter
  --replay-self-check    check the replay harness against itself
  --replay-only ADDR     restrict the replay check to one function
  --validation           turn on Vulkan validation layers
  --framebuffer-writeback  write rendered frames back into video memory
)";

}  // namespace

void usage(const char* program_name, std::FILE* out) {
    std::fprintf(out, kUsageText, program_name);
}
