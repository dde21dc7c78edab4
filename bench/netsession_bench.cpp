// Netplay rollback on the synthetic machine: two processes on loopback play at 60 frames a
// second while the simulated network holds the peer's datagrams back by about 8 frames, so each
// change of the peer's input rolls this side back about 8 frames. Prints the frames re-simulated
// per second of rollback work and the host time of a frame that carried an 8-frame rollback.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "port/input/pad.h"
#include "port/net/driver.h"
#include "port/net/session.h"
#include "tests/port/snapshot_rig.h"

namespace {

using Clock = std::chrono::steady_clock;

std::uint16_t free_port() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

struct Figures {
    std::vector<double> rollback_frame_us;
    double plain_frame_us = 0;
    int plain_frames = 0;
};

// Plays `frames` paced frames; on the measuring side keeps the host time of each real frame.
Figures play(int player, std::uint16_t port, std::uint16_t peer, const char* sim, int frames, const std::string& dir) {
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    std::freopen("stderr.txt", "w", stderr);
    const std::string net = "port=" + std::to_string(port) + ",peer=127.0.0.1:" + std::to_string(peer) +
                            ",player=" + std::to_string(player) + ",delay=0,window=10,timeout=20,test";
    ::setenv("TAVUN_NET", net.c_str(), 1);
    if (sim) ::setenv("TAVUN_NET_SIM", sim, 1);
    else ::unsetenv("TAVUN_NET_SIM");
    SnapshotRig rig;
    Figures out;
    auto& n = tavun::net_session::N();
    auto next = Clock::now();
    auto frame_start = Clock::now();
    std::uint64_t episodes = 0;
    for (int played = 0; played < frames;) {
        try {
            rig.m.ctx.pr = SnapshotRig::kFrameCall;
            tavun_frame_point(rig.m.ctx, rig.m.memory);
            rig.frame_body();
            auto& mem = rig.m.memory;
            mem.write32(0x8c000200, mem.read32(0x8c000200) * 31u + g_tavun_net_inputs[0] * 7u + g_tavun_net_inputs[1]);
        } catch (const orvex::sh4::NonLocalReturn&) {
            continue;
        }
        if (tavun_net_resim()) continue;
        ++played;
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - frame_start).count();
        if (n.episodes != episodes && n.last_episode == 8) out.rollback_frame_us.push_back(us);
        else if (n.episodes == episodes && !(n.marks & 1)) {  // no rollback and no wait for the peer
            out.plain_frame_us += us;
            ++out.plain_frames;
        }
        episodes = n.episodes;
        next += std::chrono::nanoseconds(16683333 + tavun_net_take_pace_debt_ns());
        std::this_thread::sleep_until(next);
        frame_start = Clock::now();
    }
    return out;
}

}  // namespace

int main() {
    const std::uint16_t a = free_port(), b = free_port();
    const std::string root =
        std::filesystem::temp_directory_path() / ("netsession-bench-" + std::to_string(::getpid()));
    const int frames = 420;
    std::fflush(nullptr);
    const pid_t peer = ::fork();
    if (peer == 0) {
        play(1, b, a, "lat=133", frames + 120, root + "/j2");
        tavun_net_finish();
        std::fflush(nullptr);
        ::_exit(0);
    }
    const Figures f = play(0, a, b, nullptr, frames, root + "/j1");
    auto& n = tavun::net_session::N();
    const double resim_per_s = n.episode_total_us > 0 ? n.resim_frames / (n.episode_total_us / 1e6) : 0;
    double sum = 0, worst = 0;
    for (double us : f.rollback_frame_us) {
        sum += us;
        worst = std::max(worst, us);
    }
    std::FILE* out = stdout;
    std::fprintf(out, "%-56s %10.0f frames/s  (%llu frames in %llu rollbacks)\n", "frames rolled back per second",
                 resim_per_s, static_cast<unsigned long long>(n.resim_frames),
                 static_cast<unsigned long long>(n.episodes));
    if (!f.rollback_frame_us.empty())
        std::fprintf(out, "%-56s %10.2f ms  (worst %.2f ms, %zu frames)\n",
                     "host time of a netplay frame with an 8-frame rollback",
                     sum / f.rollback_frame_us.size() / 1000.0, worst / 1000.0, f.rollback_frame_us.size());
    else
        std::fprintf(out, "%-56s %10s\n", "host time of a netplay frame with an 8-frame rollback", "none seen");
    std::fprintf(out, "%-56s %10.2f ms  (%d frames)\n", "host time of a netplay frame without rollback",
                 f.plain_frames ? f.plain_frame_us / f.plain_frames / 1000.0 : 0.0, f.plain_frames);
    std::fflush(out);
    ::kill(peer, SIGKILL);
    int status = 0;
    ::waitpid(peer, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::_Exit(0);
}
