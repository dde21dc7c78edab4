#include "port/net/match.h"

#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>

#include "platform/env.h"
#include "port/net/http.h"
#include "port/net/codes.h"
#include "port/net/request.h"

namespace tavun::net {

namespace {

constexpr const char* kDefaultMatchServer = "https://match.tavun.net";

// Sleeps up to ms in 50 ms steps; false when stop was set.
bool nap(const HostReg& reg, int ms) {
    for (int waited = 0; waited < ms; waited += 50) {
        if (reg.stop) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return !reg.stop;
}

}  // namespace

std::string match_server_base() {
    auto value = orvex::platform::env_get("TAVUN_MATCH_SERVER");
    std::string base = value && !value->empty() ? *value : kDefaultMatchServer;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base == "off" ? std::string() : base;
}

bool is_safe_token(const std::string& token) {
    if (token.empty() || token.size() > 128) return false;
    for (char c : token) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::vector<Addr> reply_endpoints(std::string_view body) {
    std::vector<Addr> out;
    for (const char* key : {"lan", "pub", "v6"}) {
        std::string list = reply_get(body, key);
        std::size_t start = 0;
        while (start <= list.size() && out.size() < kMaxEndpoints) {
            std::size_t comma = list.find(',', start);
            if (comma == std::string::npos) comma = list.size();
            Addr a;
            if (parse_endpoint(list.substr(start, comma - start), a) && is_unicast(a)) {
                bool seen = false;
                for (const Addr& b : out) seen |= same_addr(a, b);
                if (!seen) out.push_back(a);
            }
            start = comma + 1;
        }
    }
    return out;
}

bool resolve(const std::string& text, sockaddr_in& out) {
    std::size_t colon = text.rfind(':');
    std::string host = colon == std::string::npos ? text : text.substr(0, colon);
    std::string port = colon == std::string::npos ? "7000" : text.substr(colon + 1);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &result) != 0 || !result) return false;
    std::memcpy(&out, result->ai_addr, sizeof out);
    ::freeaddrinfo(result);
    return true;
}

void host_register(std::shared_ptr<HostReg> reg, std::string base, std::string form) {
    std::string code, token, last_seen;
    bool failing = false;
    while (!reg->stop) {
        if (code.empty()) {
            TavunHttpResult r;
            bool ok = tavun_http("POST", base + "/v1/host", form, r, 5000);
            if (reg->stop) break;
            std::string new_code = reply_get(r.body, "code");
            std::string new_token = reply_get(r.body, "token");
            if (ok && r.status == 200 && is_code(new_code) && is_safe_token(new_token)) {
                code = new_code;
                token = new_token;
                failing = false;
                std::string shown = pretty_code(code);
                std::fprintf(stderr, "tavun sala: internet: codigo de partida %s\n", shown.c_str());
                set_inet("INTERNET CODE: " + shown);
            } else {
                code.clear();
                if (!failing) {
                    std::string why = !r.error.empty() ? r.error
                                                       : "codigo " + std::to_string(r.status);
                    say("", "internet: el servidor de partidas no responde (%s); se reintenta, "
                            "la red local sigue disponible", why.c_str());
                }
                failing = true;
                set_inet("INTERNET: MATCH SERVER UNAVAILABLE, RETRYING");
                nap(*reg, 5000);
                continue;
            }
        }
        if (!nap(*reg, 1500)) break;
        TavunHttpResult r;
        bool ok = tavun_http("GET", base + "/v1/poll?code=" + code + "&token=" + token, "", r, 5000);
        if (ok && r.status == 200 && reply_get(r.body, "state") == "matched") {
            std::string lists = reply_get(r.body, "lan") + "|" + reply_get(r.body, "pub") + "|" +
                                reply_get(r.body, "v6");
            if (lists != last_seen) {
                last_seen = lists;
                std::lock_guard<std::mutex> lock(reg->mutex);
                reg->guest_endpoints = reply_endpoints(r.body);
                reg->guest_name = clean_name(reply_get(r.body, "name"));
                ++reg->generation;
            }
        } else if (ok && (r.status == 403 || r.status == 410)) {
            code.clear();
        }
    }
    if (!code.empty()) {
        TavunHttpResult r;
        tavun_http("POST", base + "/v1/close", "code=" + code + "&token=" + token, r, 2000);
    }
}

void HostRegistration::start(std::shared_ptr<HostReg> reg, const std::string& base,
                             const std::string& form) {
    stop();
    reg_ = reg;
    thread_ = std::thread(host_register, std::move(reg), base, form);
}

void HostRegistration::stop() {
    if (reg_) reg_->stop = true;
    if (thread_.joinable()) thread_.join();
    reg_.reset();
}

}  // namespace tavun::net
