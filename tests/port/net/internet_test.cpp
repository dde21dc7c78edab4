#include <gtest/gtest.h>

#include <fcntl.h>

#include <map>
#include <mutex>

#include "platform/env.h"
#include "port/net/lobby.h"
#include "tests/port/http_test_server.h"
#include "tests/port/net/test_util.h"
#include "tests/port/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string reply_head(int code, std::size_t length) {
    return "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n\r\n";
}

// The value of key in a form body, with the escapes the endpoint lists use undone.
std::string form_value(const std::string& body, const std::string& key) {
    std::size_t at = ("&" + body).find("&" + key + "=");
    if (at == std::string::npos) return "";
    std::size_t start = at + key.size() + 1;
    std::string value = body.substr(start, body.find('&', start) - start);
    for (auto [from, to] : {std::pair<std::string, std::string>{"%3A", ":"}, {"%2C", ","},
                            {"%5B", "["}, {"%5D", "]"}}) {
        for (std::size_t p; (p = value.find(from)) != std::string::npos;) value.replace(p, 3, to);
    }
    return value;
}

// A stand-in match server: one registration, one join. Only the public endpoints travel, so
// every datagram stays on the loopback interface; with v6_only they travel as the IPv6
// loopback address on the same port instead.
class MatchServer {
public:
    explicit MatchServer(bool v6_only = false)
        : v6_only_(v6_only), http_([this](const HttpRequest& r, HttpConnection& c) { handle(r, c); }) {}
    std::string base() const { return http_.base(); }
    std::string host_form() {
        std::lock_guard<std::mutex> lock(mutex_);
        return host_form_;
    }
    std::vector<HttpRequest> requests() const { return http_.requests(); }

private:
    static constexpr const char* kToken = "secret-token.1";

    // The endpoint lists of a side as this server hands them on, with addresses no client may
    // send to mixed in.
    std::string lists(const std::string& form) const {
        std::string pub = form_value(form, "pub");
        std::string lan = "lan=0.0.0.0:7000,255.255.255.255:7000,224.0.0.1:7000\n";
        if (!v6_only_) return lan + "pub=" + pub + "\nv6=[::]:7000,[ff02::1]:7000\n";
        return lan + "pub=\nv6=[::]:7000,[ff02::1]:7000,[::1]:" + pub.substr(pub.rfind(':') + 1) + "\n";
    }

    void handle(const HttpRequest& r, HttpConnection& c) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto answer = [&](int code, const std::string& body) { c.send(reply_head(code, body.size()) + body); };
        if (r.target == "/v1/host") {
            host_form_ = r.body;
            answer(200, std::string("code=KT7P2Q\r\ntoken=") + kToken + "\r\n");
        } else if (r.target.rfind("/v1/poll?", 0) == 0) {
            if (r.target != std::string("/v1/poll?code=KT7P2Q&token=") + kToken) return answer(403, "");
            if (guest_form_.empty()) return answer(200, "state=waiting\n");
            answer(200, "state=matched\nname=" + form_value(guest_form_, "name") + "\n" + lists(guest_form_));
        } else if (r.target == "/v1/join") {
            if (form_value(r.body, "code") != "KT7P2Q" || host_form_.empty())
                return answer(404, "error=not_found\n");
            if (form_value(r.body, "ver") != form_value(host_form_, "ver")) return answer(409, "error=version\n");
            guest_form_ = r.body;
            answer(200, "name=" + form_value(host_form_, "name") + "\n" + lists(host_form_));
        } else {
            answer(200, "ok=1\n");
        }
    }

    bool v6_only_;
    std::mutex mutex_;
    std::string host_form_, guest_form_;
    TestHttpServer http_;
};

pid_t start_lobby(const fs::path& dir, const std::string& request,
                  const std::vector<std::pair<std::string, std::string>>& env) {
    return net_test::spawn([=] {
        if (::chdir(dir.c_str()) != 0) return;
        int log = ::open("lobby.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, 2);
        for (const auto& [name, value] : env) orvex::platform::env_set(name.c_str(), value);
        orvex::platform::env_set("TAVUN_NET", request);
        std::string error;
        bool ok = tavun_net_lobby("saves", "saves_red", error);
        net_test::spit("result", ok ? "ok\n" + orvex::platform::env_get("TAVUN_NET").value_or("")
                                    : "fail\n" + error);
    });
}

TEST(NetInternet, JoinByCodeThroughAMatchServerAndTwoStunServers) {
    TempFolder root;
    fs::path host_dir = root.path() / "host", guest_dir = root.path() / "guest";
    std::string bios(131072, 'b'), console(131072, 'c');
    bios[77] = 1;
    net_test::make_game_folder(host_dir, bios, console);
    net_test::make_game_folder(guest_dir, "", "");
    std::uint16_t host_port = net_test::free_udp_port(), guest_port = net_test::free_udp_port();
    net_test::StunResponder first, second;
    MatchServer server;
    std::vector<std::pair<std::string, std::string>> env = {
        {"TAVUN_MATCH_SERVER", server.base() + "//"},
        {"TAVUN_STUN_SERVERS", first.endpoint() + "," + second.endpoint()}};

    pid_t host = start_lobby(host_dir, "host,name=alpha,timeout=30,port=" + std::to_string(host_port), env);
    for (int i = 0; i < 1000 && server.host_form().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string form = server.host_form();
    ASSERT_FALSE(form.empty());
    EXPECT_EQ(form_value(form, "name"), "ALPHA");
    EXPECT_EQ(form_value(form, "pub"), "127.0.0.1:" + std::to_string(host_port));
    EXPECT_EQ(form_value(form, "nat"), "cone");
    EXPECT_EQ(form_value(form, "ver").rfind("t7-", 0), 0u);

    pid_t guest = start_lobby(guest_dir, "join=code: kt7-p2q ,name=beta,port=" + std::to_string(guest_port), env);
    bool guest_done = net_test::wait_child(guest, 40000);
    bool host_done = net_test::wait_child(host, 40000);
    ASSERT_TRUE(guest_done && host_done);
    std::string host_result = net_test::slurp(host_dir / "result");
    std::string guest_result = net_test::slurp(guest_dir / "result");
    ASSERT_EQ(guest_result.rfind("ok\n", 0), 0u) << guest_result;
    ASSERT_EQ(host_result.rfind("ok\n", 0), 0u) << host_result;
    EXPECT_NE(guest_result.find(",peer=127.0.0.1:" + std::to_string(host_port) + ",player=1,"), std::string::npos);
    EXPECT_NE(guest_result.find(",me=BETA,them=ALPHA"), std::string::npos) << guest_result;
    EXPECT_EQ(net_test::slurp(guest_dir / "saves_red" / "aw_bios_flash.bin"), bios);
    EXPECT_EQ(net_test::slurp(guest_dir / "saves_red" / "console.bin"), console);

    std::string host_log = net_test::slurp(host_dir / "lobby.log");
    std::string guest_log = net_test::slurp(guest_dir / "lobby.log");
    EXPECT_NE(host_log.find("internet: codigo de partida KT7-P2Q"), std::string::npos);
    EXPECT_NE(host_log.find("NAT compatible con conexion directa"), std::string::npos);
    EXPECT_NE(guest_log.find("anfitrion con 1 direcciones (1 IPv4, 0 IPv6)"), std::string::npos) << guest_log;
    EXPECT_NE(guest_log.find("internet: conexion abierta con 127.0.0.1:" + std::to_string(host_port)),
              std::string::npos);
    // The registration is closed with its token, which no log line ever shows.
    auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, "/v1/close");
    EXPECT_EQ(requests.back().body, "code=KT7P2Q&token=secret-token.1");
    EXPECT_EQ(host_log.find("secret-token"), std::string::npos);
    EXPECT_EQ(guest_log.find("secret-token"), std::string::npos);
    EXPECT_GT(first.answered(), 0);
    EXPECT_GT(second.answered(), 0);
}

TEST(NetInternet, JoinOverIpv6WhenOnlyThatIsPublished) {
    TempFolder root;
    fs::path host_dir = root.path() / "host", guest_dir = root.path() / "guest";
    std::string bios(4000, 'b');
    net_test::make_game_folder(host_dir, bios, "");
    net_test::make_game_folder(guest_dir, "", "");
    std::uint16_t host_port = net_test::free_udp_port(), guest_port = net_test::free_udp_port();
    net_test::StunResponder first, second;
    MatchServer server(true);
    std::vector<std::pair<std::string, std::string>> env = {
        {"TAVUN_MATCH_SERVER", server.base()},
        {"TAVUN_STUN_SERVERS", first.endpoint() + "," + second.endpoint()}};
    pid_t host = start_lobby(host_dir, "host,timeout=30,port=" + std::to_string(host_port), env);
    for (int i = 0; i < 1000 && server.host_form().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pid_t guest = start_lobby(guest_dir, "join=code:KT7P2Q,port=" + std::to_string(guest_port), env);
    bool guest_done = net_test::wait_child(guest, 40000);
    if (net_test::slurp(guest_dir / "result").rfind("fail", 0) == 0) {
        net_test::stop_child(host);
        FAIL() << net_test::slurp(guest_dir / "result");
    }
    bool host_done = net_test::wait_child(host, 40000);
    ASSERT_TRUE(guest_done && host_done);
    std::string guest_result = net_test::slurp(guest_dir / "result");
    std::string host_result = net_test::slurp(host_dir / "result");
    ASSERT_EQ(guest_result.rfind("ok\n", 0), 0u) << guest_result;
    ASSERT_EQ(host_result.rfind("ok\n", 0), 0u) << host_result;
    EXPECT_NE(guest_result.find(",peer=[::1]:" + std::to_string(host_port) + ","), std::string::npos);
    EXPECT_NE(host_result.find(",peer=[::1]:" + std::to_string(guest_port) + ","), std::string::npos);
    EXPECT_NE(net_test::slurp(guest_dir / "lobby.log").find("conexion abierta por internet (IPv6)"),
              std::string::npos);
    EXPECT_EQ(net_test::slurp(guest_dir / "saves_red" / "aw_bios_flash.bin"), bios);
}

TEST(NetInternet, JoinFailuresAreReportedWithoutWaiting) {
    TempFolder root;
    net_test::make_game_folder(root.path(), "", "");
    MatchServer server;
    struct Case {
        std::string join, server, error;
    } cases[] = {
        {"code:AB", server.base(), "el codigo de partida tiene 6 letras y numeros (sin 0, O, 1 ni I)"},
        {"code:ABCDEF", "off/", "el servidor de partidas esta desactivado (TAVUN_MATCH_SERVER=off)"},
        {"code:ABCDEF", server.base(),
         "no hay ninguna partida esperando con el codigo ABC-DEF (revisa el codigo; vence si el anfitrion cancela)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.join);
        pid_t guest = start_lobby(root.path(), "join=" + c.join + ",port=" + std::to_string(net_test::free_udp_port()),
                                  {{"TAVUN_MATCH_SERVER", c.server}, {"TAVUN_STUN_SERVERS", "off"}});
        ASSERT_TRUE(net_test::wait_child(guest, 20000));
        EXPECT_EQ(net_test::slurp(root.path() / "result"), "fail\n" + c.error);
    }
}

}  // namespace
