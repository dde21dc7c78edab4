// The window side of a run. The window front end is not part of this build yet: a windowed run
// ends at set-up with the window's error, and nothing ever holds a window.

#include "app/run_window.h"

[[gnu::weak]] void LiveRelease::operator()(Live*) const {}

[[gnu::weak]] bool open_run_window(RunState&, SessionKeep&) {
    std::fputs("window: this build has no window front end; run without --window\n", stderr);
    return false;
}

[[gnu::weak]] void close_run_window(RunState&, SessionKeep& keep, bool restarting) {
    if (!restarting) keep.live.reset();
}
