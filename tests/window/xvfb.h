#pragma once

// Starts a private X server (Xvfb) with a window manager (openbox, when installed) for the tests
// of one program and points DISPLAY at it.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace orvex::test {

class Xvfb {
public:
    // False when no server could be started; reason tells why.
    bool start(std::string& reason) {
        for (int attempt = 0; attempt < 20 && pid_ <= 0; ++attempt) {
            const int display = 90 + static_cast<int>((getpid() + attempt * 7) % 400);
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            struct stat st;
            if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
            const std::string name = ":" + std::to_string(display);
            const pid_t pid = fork();
            if (pid == 0) {
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                       "tcp", "-noreset", static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid < 0) break;
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < give_up) {
                if (stat(socket.c_str(), &st) == 0) {
                    pid_ = pid;
                    setenv("DISPLAY", name.c_str(), 1);
                    start_window_manager();
                    return true;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up (display taken)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (pid_ <= 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
        reason = "could not start Xvfb";
        return false;
    }

    // True once a window manager announced itself on the root window.
    bool window_manager() const { return wm_ready_; }

    void stop() {
        if (wm_pid_ > 0) {
            kill(wm_pid_, SIGTERM);
            waitpid(wm_pid_, nullptr, 0);
            wm_pid_ = -1;
        }
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    ~Xvfb() { stop(); }

private:
    void start_window_manager() {
        const pid_t pid = fork();
        if (pid == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) return;
        wm_pid_ = pid;
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) return;
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!wm_ready_ && std::chrono::steady_clock::now() < give_up) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                count > 0) {
                wm_ready_ = true;
            }
            if (data != nullptr) XFree(data);
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {  // not installed or failed
                wm_pid_ = -1;
                break;
            }
            if (!wm_ready_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        XCloseDisplay(display);
    }

    pid_t pid_ = -1;
    pid_t wm_pid_ = -1;
    bool wm_ready_ = false;
};

}  // namespace orvex::test
