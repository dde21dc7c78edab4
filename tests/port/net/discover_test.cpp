#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>

#include <cstdlib>

#include "platform/env.h"
#include "port/net/lobby.h"
#include "tests/port/net/test_util.h"
#include "tests/port/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Two network namespaces joined by a veth pair: 10.231.0.1/24 in the first, 10.231.0.2/24 in
// the second, which also routes everything (the limited broadcast too) out of its end. Nothing
// sent inside them can leave them.
class NamespacePair {
public:
    NamespacePair() {
        std::string id = std::to_string(::getpid() % 100000);
        a_ = "tavun-lan-a-" + id;
        b_ = "tavun-lan-b-" + id;
        std::string va = "tva" + id, vb = "tvb" + id;
        const std::string steps[] = {
            "ip netns add " + a_,
            "ip netns add " + b_,
            "ip link add " + va + " type veth peer name " + vb,
            "ip link set " + va + " netns " + a_,
            "ip link set " + vb + " netns " + b_,
            "ip -n " + a_ + " addr add 10.231.0.1/24 dev " + va,
            "ip -n " + b_ + " addr add 10.231.0.2/24 dev " + vb,
            "ip -n " + a_ + " link set lo up",
            "ip -n " + b_ + " link set lo up",
            "ip -n " + a_ + " link set " + va + " up",
            "ip -n " + b_ + " link set " + vb + " up",
            "ip -n " + b_ + " route add default dev " + vb,
        };
        for (const std::string& step : steps) {
            if (std::system((step + " 2>/dev/null").c_str()) != 0) {
                failed_step_ = step;
                return;
            }
        }
        ok_ = true;
    }
    ~NamespacePair() {
        std::system(("ip netns del " + a_ + " 2>/dev/null").c_str());
        std::system(("ip netns del " + b_ + " 2>/dev/null").c_str());
    }
    bool ok() const { return ok_; }
    const std::string& failed_step() const { return failed_step_; }
    const std::string& first() const { return a_; }
    const std::string& second() const { return b_; }

    // Moves the calling (child) process into the namespace.
    static bool enter(const std::string& name) {
        int fd = ::open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        bool entered = fd >= 0 && ::setns(fd, CLONE_NEWNET) == 0;
        if (fd >= 0) ::close(fd);
        return entered;
    }

private:
    std::string a_, b_, failed_step_;
    bool ok_ = false;
};

pid_t start_host(const std::string& ns, const fs::path& dir, const std::string& request) {
    return net_test::spawn([=] {
        if (!NamespacePair::enter(ns) || ::chdir(dir.c_str()) != 0) return;
        int log = ::open("lobby.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, 2);
        orvex::platform::env_set("TAVUN_MATCH_SERVER", "off");
        orvex::platform::env_set("TAVUN_STUN_SERVERS", "off");
        orvex::platform::env_set("TAVUN_NET", request);
        std::string error;
        tavun_net_lobby("saves", "saves_red", error);
    });
}

bool wait_for_text(const fs::path& file, const std::string& text, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (net_test::slurp(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(NetDiscover, FindsHostsAcrossAVethPair) {
    NamespacePair ns;
    if (!ns.ok())
        GTEST_SKIP() << "network namespaces cannot be created here (needs root and iproute2); failed at: "
                     << ns.failed_step();
    TempFolder root;
    fs::path same = root.path() / "same", other = root.path() / "other", searcher = root.path() / "searcher";
    net_test::make_game_folder(same, "flash", "");
    net_test::make_game_folder(other, "flash", "");
    net_test::spit(other / "data" / "part1.dec", "a different game");
    net_test::make_game_folder(searcher, "", "");

    pid_t host = start_host(ns.first(), same, "host,name=alpha,timeout=60");
    pid_t stranger = start_host(ns.first(), other, "host,name=omega,port=7001,timeout=60");
    bool up = wait_for_text(same / "lobby.log", "esperando al invitado", 10000) &&
              wait_for_text(other / "lobby.log", "esperando al invitado", 10000);

    pid_t search = net_test::spawn([&] {
        if (!NamespacePair::enter(ns.second()) || ::chdir(searcher.c_str()) != 0) return;
        std::string found;
        for (std::uint16_t port : {7000, 7001}) {
            for (const TavunNetHost& h : tavun_net_discover(port, 700))
                found += h.name + "|" + h.address + "|" + (h.compatible ? "yes" : "no") + "\n";
        }
        found += "zero:" + std::to_string(tavun_net_discover(7000, 0).size()) + "\n";
        net_test::spit("found", found);
    });
    bool searched = net_test::wait_child(search, 15000);
    net_test::stop_child(host);
    net_test::stop_child(stranger);
    ASSERT_TRUE(up);
    ASSERT_TRUE(searched);
    // Both broadcasts reach each host; each is listed once.
    EXPECT_EQ(net_test::slurp(searcher / "found"),
              "ALPHA|10.231.0.1|yes\nOMEGA|10.231.0.1:7001|no\nzero:0\n");
}

}  // namespace
