#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/select.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "port/net/socket.h"

// Helpers of the lobby tests: child processes, free ports and game folders.
namespace net_test {

// Runs body in a child process that ends when body returns.
inline pid_t spawn(const std::function<void()>& body) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        // Whatever happens, the child never returns into the test runner.
        int status = 0;
        try {
            body();
        } catch (...) {
            status = 1;
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    return pid;
}

// Waits for the child; kills it when it runs past ms. True when it ended by itself.
inline bool wait_child(pid_t pid, int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

inline void stop_child(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// A UDP port on which nothing is bound right now.
inline std::uint16_t free_udp_port() {
    int fd = tavun::net::Socket::open_one(AF_INET, 0);
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const std::filesystem::path& file, const std::string& data) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << data;
}

// A game folder: the same data files in every folder, save files only when given.
inline void make_game_folder(const std::filesystem::path& dir, const std::string& bios,
                             const std::string& console) {
    spit(dir / "data" / "part1.dec", std::string(5000, 'd'));
    spit(dir / "config" / "extracted" / "tavun_payload.bin", "payload bytes");
    std::filesystem::create_directories(dir / "saves");
    if (!bios.empty()) spit(dir / "saves" / "aw_bios_flash.bin", bios);
    if (!console.empty()) spit(dir / "saves" / "console.bin", console);
}

}  // namespace net_test

namespace net_test {

// A stand-in STUN server on 127.0.0.1: answers binding requests with the sender's address as
// XOR-MAPPED-ADDRESS, from its own socket or, when stray is set, from another one.
class StunResponder {
public:
    explicit StunResponder(bool stray = false) {
        fd_ = tavun::net::Socket::open_one(AF_INET, 0);
        reply_fd_ = stray ? tavun::net::Socket::open_one(AF_INET, 0) : fd_;
        sockaddr_in a{};
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { loop(); });
    }
    ~StunResponder() {
        stop_ = true;
        thread_.join();
        if (reply_fd_ != fd_) ::close(reply_fd_);
        ::close(fd_);
    }
    std::uint16_t port() const { return port_; }
    std::string endpoint() const { return "127.0.0.1:" + std::to_string(port_); }
    int answered() const { return answered_; }

private:
    void loop() {
        while (!stop_) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd_, &set);
            timeval tv{0, 20000};
            if (::select(fd_ + 1, &set, nullptr, nullptr, &tv) <= 0) continue;
            std::uint8_t in[512];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            ssize_t n = ::recvfrom(fd_, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n != 20 || in[0] != 0 || in[1] != 1) continue;
            std::uint8_t out[32] = {0x01, 0x01, 0x00, 0x0C};
            std::memcpy(out + 4, in + 4, 16);
            std::uint16_t port = ntohs(from.sin_port) ^ 0x2112;
            std::uint32_t ip = ntohl(from.sin_addr.s_addr) ^ 0x2112A442;
            std::uint8_t attr[12] = {0x00, 0x20, 0x00, 0x08, 0x00, 0x01,
                                     std::uint8_t(port >> 8), std::uint8_t(port),
                                     std::uint8_t(ip >> 24), std::uint8_t(ip >> 16),
                                     std::uint8_t(ip >> 8), std::uint8_t(ip)};
            std::memcpy(out + 20, attr, 12);
            ::sendto(reply_fd_, out, sizeof out, 0, reinterpret_cast<sockaddr*>(&from), len);
            ++answered_;
        }
    }
    int fd_ = -1, reply_fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

}  // namespace net_test
