#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "port/net/lobby.h"
#include "port/net/request.h"
#include "port/net/saves.h"
#include "port/net/socket.h"

using namespace tavun::net;

std::vector<TavunNetHost> tavun_net_discover(std::uint16_t port, int ms) {
    static std::once_flag hashed;
    static std::uint64_t my_exe = 0, my_data = 0;
    std::call_once(hashed, [] {
        my_exe = exe_hash();
        my_data = data_hash();
    });
    std::vector<TavunNetHost> hosts;
    Socket sock;
    if (!sock.open(0)) return hosts;
    int one = 1;
    ::setsockopt(sock.fd[0], SOL_SOCKET, SO_BROADCAST, &one, sizeof one);

    std::vector<std::string> targets = {"255.255.255.255"};
    for (const std::string& own : local_ipv4_addresses()) {
        in_addr a{};
        if (::inet_pton(AF_INET, own.c_str(), &a) != 1) continue;
        targets.push_back(own.substr(0, own.rfind('.')) + ".255");
    }
    Writer query = build_discover();
    for (const std::string& target : targets) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, target.c_str(), &a.sin_addr);
        sock.send_to(addr_from(a), query);
    }

    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::milliseconds(ms);
    std::uint8_t buf[2048];
    while (clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        Addr from;
        std::uint32_t n = sock.recv(buf, sizeof buf, std::max<int>(1, static_cast<int>(left.count())), &from);
        DiscoverReply reply;
        if (!n || from.family() != AF_INET || kind_of(buf, n) != std::uint8_t(Type::DiscoverReply) ||
            !read_discover_reply(buf, n, reply))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.v4().sin_addr, text, sizeof text);
        TavunNetHost host;
        host.name = reply.name;
        host.address = text;
        if (reply.port != 7000) host.address += ":" + std::to_string(reply.port);
        host.compatible = reply.version == kProtocolVersion && reply.exe == my_exe && reply.data == my_data;
        bool seen = false;
        for (const TavunNetHost& h : hosts) seen |= h.address == host.address;
        if (!seen) hosts.push_back(host);
    }
    return hosts;
}
