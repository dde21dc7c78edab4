#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/neighbour_services.h"
#include "app/session.h"
#include "port/desktop/restart.h"

int g_verify_exit = -1;

int session_main(int argc, char** argv) {
    tavun::remember_command_line(argc, argv);
    std::vector<std::string> args(argv, argv + argc);
    try {
        if (!tavun::desktop::prepare_windows_launch(args)) return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error de arranque: %s\n", e.what());
        return 2;
    }
    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const int count = static_cast<int>(args.size());

    SessionKeep keep;
    int status = 0;
    for (;;) {
        status = run_session(count, pointers.data(), keep);
        if (g_verify_exit >= 0) {
            status = g_verify_exit;
            break;
        }
        if (!tavun::take_restart_request()) break;
        std::fflush(stdout);
        std::fputs("tavun: reiniciando el juego dentro del mismo proceso\n", stderr);
    }
    keep.live.reset();
    return status;
}
