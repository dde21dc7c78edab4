#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "port/net/socket.h"

// The match-server client: replies of key=value lines, the host registration thread and name
// resolution.
namespace tavun::net {

constexpr std::size_t kMaxEndpoints = 16;  // addresses kept from one reply

// TAVUN_MATCH_SERVER, else the built-in base; trailing "/" removed; "off" gives "".
std::string match_server_base();

// A registration token as the server may hand it out: 1 to 128 letters, digits, "-", "_", ".".
bool is_safe_token(const std::string& token);

// The "lan", "pub" and "v6" lists of a reply: valid unicast endpoints, each once, at most
// kMaxEndpoints.
std::vector<Addr> reply_endpoints(std::string_view body);

// "host[:port]" (port 7000 when absent) to an IPv4 address. Leaves out unchanged on failure.
bool resolve(const std::string& text, sockaddr_in& out);

struct HostReg {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::uint32_t generation = 0;
    std::string guest_name;
    std::vector<Addr> guest_endpoints;
};

// The registration thread's body: registers, polls every 1.5 s, publishes a matched guest in
// reg, closes the registration when stop is set.
void host_register(std::shared_ptr<HostReg> reg, std::string base_url, std::string form);

// Owns the registration thread; stopping sets stop and joins it.
class HostRegistration {
public:
    HostRegistration() = default;
    ~HostRegistration() { stop(); }
    void start(std::shared_ptr<HostReg> reg, const std::string& base, const std::string& form);
    void stop();
    bool running() const { return thread_.joinable(); }

private:
    std::shared_ptr<HostReg> reg_;
    std::thread thread_;
};

}  // namespace tavun::net
