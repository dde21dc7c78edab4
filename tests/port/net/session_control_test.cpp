// The session's wrapping adapter over a stand-in UDP adapter: control datagrams from the peer
// only, byte counts, and the simulated network's delay and loss.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "port/net/driver.h"
#include "port/net/session.h"

namespace {

using namespace tavun::net_session;

// A stand-in UDP adapter: queued datagrams come back from receive; sends are recorded.
struct FakeUdp {
    static inline std::vector<std::pair<std::string, std::string>> inbox, sent;
    static inline std::vector<RollNetResult*> results;
    static inline int freed = 0;

    static void send(RollNetAddress* to, const char* data, int length) {
        sent.emplace_back(std::string(to->data, to->size), std::string(data, static_cast<std::size_t>(length)));
    }
    static RollNetResult** receive(int* count) {
        results.clear();
        for (const auto& [from, bytes] : inbox) {
            auto* r = static_cast<RollNetResult*>(std::malloc(sizeof(RollNetResult)));
            r->addr.data = static_cast<char*>(std::malloc(from.size()));
            std::memcpy(r->addr.data, from.data(), from.size());
            r->addr.size = static_cast<std::uint32_t>(from.size());
            r->data = static_cast<char*>(std::malloc(bytes.size() + 1));
            std::memcpy(r->data, bytes.data(), bytes.size());
            r->data_len = static_cast<std::uint32_t>(bytes.size());
            results.push_back(r);
        }
        inbox.clear();
        *count = static_cast<int>(results.size());
        return results.data();
    }
    static void release(void* p) {
        ++freed;
        std::free(p);
    }
    static inline RollNetAdapter adapter{send, receive, release};
};

class NetControl : public ::testing::Test {
protected:
    void SetUp() override {
        reset_for_tests();
        N().inited = N().on = true;
        N().peer = "127.0.0.1:7001";
        N().udp = &FakeUdp::adapter;
        FakeUdp::inbox.clear();
        FakeUdp::sent.clear();
        FakeUdp::freed = 0;
    }
    void TearDown() override {
        N().udp = nullptr;
        reset_for_tests();
    }
    // Receives everything queued; gives the datagrams the library would see.
    std::vector<std::string> receive() {
        int count = -1;
        RollNetResult** list = sim_receive(&count);
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            out.emplace_back(list[i]->data, list[i]->data_len);
            sim_free(list[i]->addr.data);
            sim_free(list[i]->data);
            sim_free(list[i]);
        }
        return out;
    }
    static std::string control(char kind, char value) { return std::string("TUC1") + kind + value; }
};

TEST_F(NetControl, ControlDatagramsFromThePeerAreHandledAndNeverReachTheLibrary) {
    FakeUdp::inbox = {{"127.0.0.1:7001", control('D', 4)},
                      {"127.0.0.1:7001", control('D', 4)},
                      {"127.0.0.1:7001", "TUC1D"},  // 5 bytes: the library's
                      {"127.0.0.1:7001", control('K', 0)},
                      {"127.0.0.1:7001", "library message"}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(receive(), (std::vector<std::string>{"TUC1D", "library message"}));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "tavun red: cuadro 0: el rival cambio su retraso a 4\n");
    EXPECT_EQ(N().peer_delay, 4u);
    EXPECT_EQ(N().bytes_received, 5u + 15u);  // control datagrams are not counted
    EXPECT_GT(N().last_datagram, 0);
    EXPECT_EQ(FakeUdp::freed, 15);  // three blocks of each: three control datagrams here, two kept ones by the caller

    FakeUdp::inbox = {{"127.0.0.1:7001", control('B', 1)},
                      {"127.0.0.1:7001", control('B', 1)},
                      {"127.0.0.1:7001", control('B', 2)}};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(receive().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavun red: el rival salio de la partida (aviso de despedida, cuadro 0)\n");
    EXPECT_TRUE(N().peer_gone);
    EXPECT_EQ(N().leave_reason, 2u);
}

TEST_F(NetControl, ControlDatagramsFromAnyoneElseAreDropped) {
    N().peer = "[::1]:7001";
    FakeUdp::inbox = {{"127.0.0.1:7001", control('B', 2)},
                      {"[::1]:7002", control('D', 5)},
                      {"[0:0::1]:7001", control('B', 2)}};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(receive().empty());
    const std::string log = testing::internal::GetCapturedStderr();
    // Only the last one came from the peer (the same address, written otherwise).
    EXPECT_EQ(log, "tavun red: el rival cerro el juego (aviso de despedida, cuadro 0)\n");
    EXPECT_EQ(N().leave_reason, 3u);
    EXPECT_EQ(N().peer_delay, 2u);
}

TEST_F(NetControl, DelayNoticesOutsideTheRangeAreRefused) {
    struct Case {
        unsigned char value;
        bool taken;
    };
    const Case cases[] = {{0, true}, {6, true}, {7, false}, {200, false}, {255, false}};
    for (const Case& c : cases) {
        N().peer_delay = 3;
        FakeUdp::inbox = {{"127.0.0.1:7001", control('D', static_cast<char>(c.value))}};
        testing::internal::CaptureStderr();
        EXPECT_TRUE(receive().empty()) << int(c.value);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(N().peer_delay, c.taken ? c.value : 3u) << int(c.value);
        EXPECT_EQ(log.empty(), !c.taken) << int(c.value) << log;
    }
}

TEST_F(NetControl, DatagramsFromStrangersDoNotRefreshTheLink) {
    FakeUdp::inbox = {{"127.0.0.1:9999", "library message"}};
    EXPECT_EQ(receive().size(), 1u);
    EXPECT_EQ(N().last_datagram, 0);
}

TEST_F(NetControl, GoodbyeIsSentOnceInThreeCopies) {
    N().session = nullptr;
    testing::internal::CaptureStderr();
    tavun_net_goodbye(1);
    tavun_net_goodbye(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tavun red: aviso de despedida enviado (sale de la partida)\n");
    ASSERT_EQ(FakeUdp::sent.size(), 3u);
    for (const auto& [to, bytes] : FakeUdp::sent) {
        EXPECT_EQ(to, "127.0.0.1:7001");
        EXPECT_EQ(bytes, control('B', 1));
    }
}

TEST_F(NetControl, SimulatedLatencyHoldsDatagramsBack) {
    sim_configure("lat=60,unknown=3");
    EXPECT_TRUE(N().sim_on);
    RollNetAddress to{N().peer.data(), static_cast<std::uint32_t>(N().peer.size())};
    sim_send(&to, "abc", 3);
    EXPECT_TRUE(FakeUdp::sent.empty());
    EXPECT_EQ(N().bytes_sent, 3u);
    receive();
    EXPECT_TRUE(FakeUdp::sent.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
    receive();  // delayed packets leave even when nothing is sent
    ASSERT_EQ(FakeUdp::sent.size(), 1u);
    EXPECT_EQ(FakeUdp::sent[0].second, "abc");
    EXPECT_EQ(N().sim_packets, 1u);
    EXPECT_EQ(N().sim_dropped, 0u);
}

TEST_F(NetControl, FullLossDropsEverythingAndNoLossNeverDraws) {
    sim_configure("loss=100");
    RollNetAddress to{N().peer.data(), static_cast<std::uint32_t>(N().peer.size())};
    for (int i = 0; i < 50; ++i) sim_send(&to, "x", 1);
    EXPECT_TRUE(FakeUdp::sent.empty());
    EXPECT_EQ(N().sim_dropped, 50u);

    reset_for_tests();
    N().peer = "127.0.0.1:7001";
    N().udp = &FakeUdp::adapter;
    sim_configure("loss=0");
    const std::mt19937 before = N().rng;
    for (int i = 0; i < 5; ++i) sim_send(&to, "x", 1);
    EXPECT_EQ(FakeUdp::sent.size(), 5u);
    EXPECT_TRUE(N().rng == before);
}

}  // namespace
