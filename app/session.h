#pragma once

#include <memory>

// The window front end; a windowed run creates it, a restarted run takes it over.
class Live;
struct LiveRelease {
    void operator()(Live* live) const;
};

// What survives from one run to the next in the same process: the open window, if any.
struct SessionKeep {
    std::unique_ptr<Live, LiveRelease> live;
};

// Ends a run at a stop reason; thrown by the run's hooks, caught only by run_session.
struct StopRun {
    const char* reason;
};

// Set by the window front end when a replay verification ends: 0 no drift, 1 a drift; -1 none.
extern int g_verify_exit;

// One run: options, set-up, the guest until it stops, teardown. Returns 0, 1 or 2.
int run_session(int argc, char** argv, SessionKeep& keep);

// The program: the launcher, then one run after another while restarts are requested.
int session_main(int argc, char** argv);
