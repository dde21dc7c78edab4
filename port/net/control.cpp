// The wrapping network adapter of the session: byte counts for the report, an optional worse
// network for testing (TAVUN_NET_SIM), and the session's own control datagrams ("TUC1"), which
// are taken out of the incoming traffic before the rollback library sees it.
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "port/net/driver.h"
#include "port/net/udp.h"

namespace tavun::net_session {

namespace {

std::uint64_t now_ns() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

void sim_flush() {
    Driver& n = N();
    const std::uint64_t now = now_ns();
    while (!n.sim_queue.empty() && n.sim_queue.begin()->first <= now) {
        SimPacket& p = n.sim_queue.begin()->second;
        RollNetAddress to{p.address.data(), static_cast<std::uint32_t>(p.address.size())};
        if (n.udp) n.udp->send_data(&to, p.data.data(), static_cast<int>(p.data.size()));
        n.sim_queue.erase(n.sim_queue.begin());
    }
}

bool is_control(const RollNetResult& r) {
    return r.data_len >= 6 && r.data && std::memcmp(r.data, "TUC1", 4) == 0;
}

void handle_control(const RollNetResult& r) {
    Driver& n = N();
    const char kind = r.data[4];
    const auto value = static_cast<std::uint8_t>(r.data[5]);
    if (kind == 'D') {
        // No peer changes to a delay outside the range; such a notice is forged or broken.
        if (value <= kMaxSessionDelay && value != n.peer_delay) {
            n.peer_delay = value;
            netlog("tavun red: cuadro %llu: el rival cambio su retraso a %u\n",
                   static_cast<unsigned long long>(n.new_frames), static_cast<unsigned>(value));
        }
    } else if (kind == 'B' && !n.peer_gone) {
        n.leave_reason = value == 1 ? 2 : 3;
        n.peer_gone = true;
        n.unstable = false;
        netlog("tavun red: el rival %s (aviso de despedida, cuadro %llu)\n",
               value == 1 ? "salio de la partida" : "cerro el juego", static_cast<unsigned long long>(n.new_frames));
    }
}

void free_result(RollNetResult* r) {
    Driver& n = N();
    n.udp->free_data(r->addr.data);
    n.udp->free_data(r->data);
    n.udp->free_data(r);
}

}  // namespace

void sim_configure(const std::string& text) {
    Driver& n = N();
    n.sim_on = true;
    parse_kv(text, [&n](const std::string& key, const std::string& value) {
        if (key == "lat") n.sim_latency = static_cast<std::uint32_t>(std::atoi(value.c_str()));
        else if (key == "jitter") n.sim_jitter = static_cast<std::uint32_t>(std::atoi(value.c_str()));
        else if (key == "loss") n.sim_loss = std::atof(value.c_str());
    });
}

bool from_peer(const RollNetAddress& address) {
    const Driver& n = N();
    tavun::udp::Endpoint source, peer;
    if (!tavun::udp::parse_endpoint(address.data, address.size, source)) return false;
    if (!tavun::udp::parse_endpoint(n.peer.data(), static_cast<std::uint32_t>(n.peer.size()), peer)) return false;
    return tavun::udp::same_endpoint(source, peer);
}

void sim_send(RollNetAddress* to, const char* data, int length) {
    Driver& n = N();
    if (!n.udp || !to || length < 0) return;
    n.bytes_sent += static_cast<std::uint64_t>(length);
    if (!n.sim_on) {
        n.udp->send_data(to, data, length);
        return;
    }
    ++n.sim_packets;
    if (n.sim_loss > 0) {
        const std::uint64_t lo = n.rng();
        const std::uint64_t hi = n.rng();
        const double u = static_cast<double>((hi << 32) | lo) / 18446744073709551616.0;
        if (n.sim_loss > u * 100.0) {
            ++n.sim_dropped;
            return;
        }
    }
    std::uint64_t delay_ms = n.sim_latency;
    if (n.sim_jitter != 0) delay_ms += std::uniform_int_distribution<std::uint32_t>(0, n.sim_jitter)(n.rng);
    SimPacket p{std::string(to->data, to->size), std::vector<char>(data, data + length)};
    n.sim_queue.emplace(now_ns() + delay_ms * 1000000ull, std::move(p));
    sim_flush();
}

RollNetResult** sim_receive(int* count) {
    Driver& n = N();
    if (count) *count = 0;
    if (!n.udp) return nullptr;
    if (n.sim_on) sim_flush();
    int got = 0;
    RollNetResult** list = n.udp->receive_data(&got);
    if (!list) return nullptr;
    int kept = 0;
    bool heard = false;
    for (int i = 0; i < got; ++i) {
        RollNetResult* r = list[i];
        const bool peer = from_peer(r->addr);
        heard = heard || peer;
        if (is_control(*r)) {
            // Only the session's peer may change its delay or end the session.
            if (peer) handle_control(*r);
            free_result(r);
            continue;
        }
        list[kept++] = r;
        n.bytes_received += r->data_len;
    }
    if (heard) n.last_datagram = now_us();
    if (count) *count = kept;
    return list;
}

void sim_free(void* block) {
    if (N().udp) N().udp->free_data(block);
    else std::free(block);
}

void send_control(char kind, std::uint8_t value, int copies) {
    Driver& n = N();
    if (!n.udp) return;
    const char datagram[6] = {'T', 'U', 'C', '1', kind, static_cast<char>(value)};
    RollNetAddress to{n.peer.data(), static_cast<std::uint32_t>(n.peer.size())};
    for (int i = 0; i < copies; ++i) n.udp->send_data(&to, datagram, 6);
}

}  // namespace tavun::net_session
