#include <gtest/gtest.h>

#include <fcntl.h>

#include <map>
#include <random>
#include <sstream>

#include "platform/env.h"
#include "port/net/lobby.h"
#include "port/net/saves.h"
#include "port/net/state_file.h"
#include "port/state/agree.h"
#include "tests/port/http_test_server.h"
#include "tests/port/net/test_util.h"
#include "tests/port/temp_folder.h"

using namespace tavun::net;
namespace fs = std::filesystem;

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// The lobby run in a child: working folder dir, stderr into dir/lobby.log, and the outcome in
// dir/result ("ok" and the session string, or "fail" and the error).
pid_t start_lobby(const fs::path& dir, const std::string& request, const Env& env) {
    return net_test::spawn([=] {
        if (::chdir(dir.c_str()) != 0) return;
        int log = ::open("lobby.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, 2);
        for (const auto& [name, value] : env) orvex::platform::env_set(name.c_str(), value);
        orvex::platform::env_set("TAVUN_NET", request);
        std::string error;
        bool ok = tavun_net_lobby("saves", "saves_red", error);
        std::string text = ok ? "ok\n" + orvex::platform::env_get("TAVUN_NET").value_or("") : "fail\n" + error;
        net_test::spit("result", text);
    });
}

struct Outcome {
    bool ok = false;
    std::string text;  // session string or error
};

Outcome outcome_of(const fs::path& dir) {
    std::string all = net_test::slurp(dir / "result");
    Outcome o;
    o.ok = all.rfind("ok\n", 0) == 0;
    std::size_t nl = all.find('\n');
    o.text = nl == std::string::npos ? "" : all.substr(nl + 1);
    return o;
}

std::map<std::string, std::string> items(const std::string& session) {
    std::map<std::string, std::string> out;
    std::stringstream in(session);
    for (std::string item; std::getline(in, item, ',');) {
        std::size_t eq = item.find('=');
        out[item.substr(0, eq)] = eq == std::string::npos ? "" : item.substr(eq + 1);
    }
    return out;
}

std::string pattern(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = (i / 300) % 2 ? char(0xFF) : char(rng());
    return s;
}

// A boot-state file the lobby will accept for the save files of folder dir.
void write_boot_state(const fs::path& dir, const std::string& bios, const std::string& console) {
    std::string old = fs::current_path().string();
    fs::current_path(dir);
    std::uint64_t data = data_hash();
    fs::current_path(old);
    std::vector<std::uint8_t> saves(bios.begin(), bios.end());
    saves.insert(saves.end(), console.begin(), console.end());
    std::uint64_t key = boot_state_key_of(exe_hash(), data, saves, static_cast<std::uint32_t>(bios.size()));
    std::vector<std::uint8_t> snapshot(4096, 0x5a);
    std::uint64_t content;
    ASSERT_TRUE(tavun_state_file_write((dir / "saves" / "netplay.state").string(), key, 7200, snapshot,
                                       tavun_state_agree_hash(snapshot), content));
}

const Env kOffline = {{"TAVUN_MATCH_SERVER", "off"}, {"TAVUN_STUN_SERVERS", "off"}};

class NetLobby : public ::testing::Test {
protected:
    TempFolder root;
    fs::path host_dir = root.path() / "host", guest_dir = root.path() / "guest";
    std::string bios = pattern(131072, 1), console = pattern(131072, 2);
    std::uint16_t host_port = net_test::free_udp_port(), guest_port = net_test::free_udp_port();

    void SetUp() override {
        net_test::make_game_folder(host_dir, bios, console);
        net_test::make_game_folder(guest_dir, "", "");
    }

    void expect_same_saves(const fs::path& dir) {
        EXPECT_EQ(net_test::slurp(dir / "saves_red" / "aw_bios_flash.bin"), bios);
        EXPECT_EQ(net_test::slurp(dir / "saves_red" / "console.bin"), console);
    }

    // Both sessions agree on everything but the items naming the sides.
    void expect_matching_sessions(const Outcome& host, const Outcome& guest) {
        auto h = items(host.text), g = items(guest.text);
        EXPECT_EQ(h["player"], "0");
        EXPECT_EQ(g["player"], "1");
        EXPECT_EQ(h["peer"], "127.0.0.1:" + std::to_string(guest_port));
        EXPECT_EQ(g["peer"], "127.0.0.1:" + std::to_string(host_port));
        EXPECT_EQ(h["me"], g["them"]);
        EXPECT_EQ(g["me"], h["them"]);
        for (const char* key : {"player", "peer", "me", "them", "port", "sfile"}) {
            h.erase(key);
            g.erase(key);
        }
        EXPECT_EQ(h, g);
    }
};

TEST_F(NetLobby, HostAndGuestPairOnLoopback) {
    write_boot_state(host_dir, bios, console);
    // The guest's own boot state comes from its save folder; it has received none yet, but a
    // state for the same saves (from an earlier match) is there.
    write_boot_state(guest_dir, bios, console);
    pid_t host = start_lobby(host_dir, "host,name=alpha,window=8,test,delay=auto,timeout=30,port=" +
                                           std::to_string(host_port), kOffline);
    pid_t guest = start_lobby(guest_dir, "join=127.0.0.1:" + std::to_string(host_port) +
                                             ",name=beta,delay=5,port=" + std::to_string(guest_port),
                              kOffline);
    ASSERT_TRUE(net_test::wait_child(guest, 30000));
    ASSERT_TRUE(net_test::wait_child(host, 30000));
    Outcome h = outcome_of(host_dir), g = outcome_of(guest_dir);
    ASSERT_TRUE(h.ok) << h.text;
    ASSERT_TRUE(g.ok) << g.text;
    expect_same_saves(guest_dir);
    expect_same_saves(host_dir);
    expect_matching_sessions(h, g);
    auto hi = items(h.text);
    EXPECT_EQ(hi["me"], "ALPHA");
    EXPECT_EQ(hi["them"], "BETA");
    EXPECT_EQ(hi["window"], "8");
    EXPECT_EQ(hi["delay"], "1");  // automatic on loopback
    EXPECT_TRUE(hi.count("test"));
    EXPECT_TRUE(hi.count("state"));
    EXPECT_EQ(hi["sfile"], "saves/netplay.state");
    EXPECT_NE(net_test::slurp(host_dir / "lobby.log").find("se salta el arranque"), std::string::npos);
}

TEST_F(NetLobby, HostWithoutSavesAndGuestWithoutBootState) {
    bios.clear();
    console.clear();
    fs::remove_all(host_dir / "saves");
    fs::create_directories(host_dir / "saves");
    pid_t host = start_lobby(host_dir, "host,timeout=30,port=" + std::to_string(host_port), kOffline);
    pid_t guest = start_lobby(guest_dir, "join=127.0.0.1:" + std::to_string(host_port) +
                                             ",port=" + std::to_string(guest_port), kOffline);
    ASSERT_TRUE(net_test::wait_child(guest, 30000));
    ASSERT_TRUE(net_test::wait_child(host, 30000));
    Outcome h = outcome_of(host_dir), g = outcome_of(guest_dir);
    ASSERT_TRUE(h.ok) << h.text;
    ASSERT_TRUE(g.ok) << g.text;
    EXPECT_TRUE(fs::is_directory(guest_dir / "saves_red"));
    EXPECT_TRUE(fs::is_empty(guest_dir / "saves_red"));
    expect_matching_sessions(h, g);
    EXPECT_EQ(items(g.text).count("state"), 0u);
    EXPECT_EQ(items(g.text)["delay"], "2");
}

TEST_F(NetLobby, GuestWithOtherDataIsRejected) {
    net_test::spit(guest_dir / "data" / "part1.dec", "other data");
    pid_t host = start_lobby(host_dir, "host,timeout=30,port=" + std::to_string(host_port), kOffline);
    pid_t guest = start_lobby(guest_dir, "join=127.0.0.1:" + std::to_string(host_port) +
                                             ",port=" + std::to_string(guest_port), kOffline);
    ASSERT_TRUE(net_test::wait_child(guest, 30000));
    ASSERT_TRUE(net_test::wait_child(host, 30000));
    EXPECT_EQ(outcome_of(host_dir).text,
              "el invitado no coincide: los datos del juego (carpeta data o el payload) no son iguales");
    EXPECT_EQ(outcome_of(guest_dir).text,
              "el anfitrion rechazo la conexion: los datos del juego (carpeta data o el payload) no son iguales");
}

TEST_F(NetLobby, BusyPortFailsAfterRetries) {
    Socket holder;
    ASSERT_TRUE(holder.open(host_port));
    pid_t host = start_lobby(host_dir, "host,port=" + std::to_string(host_port), kOffline);
    ASSERT_TRUE(net_test::wait_child(host, 20000));
    Outcome h = outcome_of(host_dir);
    EXPECT_FALSE(h.ok);
    EXPECT_EQ(h.text.rfind("no se pudo abrir el puerto UDP " + std::to_string(host_port), 0), 0u) << h.text;
}

TEST_F(NetLobby, DiscoveryAnswersAreRateLimited) {
    pid_t host = start_lobby(host_dir, "host,name=alpha,timeout=30,port=" + std::to_string(host_port), kOffline);
    Socket s;
    ASSERT_TRUE(s.open(0));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(host_port);
    s.peer = addr_from(a);
    std::uint8_t buf[2048];
    Addr from;
    int replies = 0;
    DiscoverReply reply;
    // The host needs a moment to start: ask until it answers once.
    for (int i = 0; i < 200 && replies == 0; ++i) {
        s.send_to(s.peer, build_discover());
        if (std::uint32_t n = s.recv(buf, sizeof buf, 20, &from); n && read_discover_reply(buf, n, reply)) ++replies;
    }
    ASSERT_EQ(replies, 1);
    EXPECT_EQ(reply.name, "ALPHA");
    EXPECT_EQ(reply.port, host_port);
    EXPECT_EQ(reply.exe, exe_hash());
    for (int i = 0; i < 200; ++i) s.send_to(s.peer, build_discover());
    while (std::uint32_t n = s.recv(buf, sizeof buf, 300, &from))
        if (kind_of(buf, n) == std::uint8_t(Type::DiscoverReply)) ++replies;
    net_test::stop_child(host);
    EXPECT_GE(replies, 10);
    EXPECT_LE(replies, 24);  // a burst of 16 and a few a second, not 200
}

// Sends every kind of forged lobby datagram at both sides from a third address once the host
// has taken its guest, until killed.
void forge(std::uint16_t host_port, std::uint16_t guest_port, const fs::path& host_log,
           const fs::path& mark, std::uint64_t exe, std::uint64_t data) {
    Socket s;
    if (!s.open(0)) return;
    for (int i = 0; i < 3000 && net_test::slurp(host_log).find("invitado desde") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(host_port);
    Addr host = addr_from(a);
    a.sin_port = htons(guest_port);
    Addr guest = addr_from(a);
    Hello hello;
    hello.exe = exe;
    hello.data = data;
    hello.name = "mallory";
    Accept accept;
    accept.exe = exe;
    accept.data = data;
    accept.lengths[0] = 10;
    accept.packed_size = 12;
    accept.packets = 1;
    std::vector<std::uint8_t> junk(480, 0xEE);
    for (;;) {
        s.send_to(host, build_hello(hello));
        s.send_to(host, Writer(Type::Punch));
        s.send_to(host, build_missing({0, 1, 2}));
        s.send_to(host, build_received(0));
        s.send_to(guest, Writer(Type::Punch));
        s.send_to(guest, build_accept(accept));
        s.send_to(guest, build_reject(2));
        s.send_to(guest, build_start(9, true));
        for (std::uint32_t i = 0; i < 600; i += 7) s.send_to(guest, build_chunk(i, junk.data(), 480));
        if (!fs::exists(mark)) net_test::spit(mark, "");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST_F(NetLobby, ForgedDatagramsFromAThirdProcessChangeNothing) {
    std::string old = fs::current_path().string();
    fs::current_path(host_dir);
    std::uint64_t data = data_hash();
    fs::current_path(old);
    std::uint64_t exe = exe_hash();
    Env lossy = kOffline;
    lossy.emplace_back("TAVUN_LOBBY_LOSS", "30");  // resends keep the exchange open longer
    pid_t host = start_lobby(host_dir, "host,delay=3,timeout=30,port=" + std::to_string(host_port), lossy);
    fs::path mark = root.path() / "forged";
    pid_t forger = net_test::spawn([&] { forge(host_port, guest_port, host_dir / "lobby.log", mark, exe, data); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pid_t guest = start_lobby(guest_dir, "join=127.0.0.1:" + std::to_string(host_port) +
                                             ",name=beta,port=" + std::to_string(guest_port), kOffline);
    bool guest_done = net_test::wait_child(guest, 40000);
    bool host_done = net_test::wait_child(host, 40000);
    net_test::stop_child(forger);
    ASSERT_TRUE(guest_done && host_done);
    Outcome h = outcome_of(host_dir), g = outcome_of(guest_dir);
    ASSERT_TRUE(h.ok) << h.text;
    ASSERT_TRUE(g.ok) << g.text;
    expect_same_saves(guest_dir);
    expect_matching_sessions(h, g);
    EXPECT_EQ(items(g.text)["delay"], "3");
    EXPECT_EQ(items(h.text)["them"], "BETA");  // never MALLORY
    EXPECT_TRUE(fs::exists(mark));  // the forger was at work during the exchange
}

}  // namespace

namespace {

// A host played by the test itself, datagram by datagram, against a guest lobby in a child.
class ScriptedHost : public NetLobby {
protected:
    Socket sock;
    std::uint64_t exe = exe_hash(), data = 0;
    std::uint8_t buf[2048];

    void SetUp() override {
        NetLobby::SetUp();
        std::string old = fs::current_path().string();
        fs::current_path(guest_dir);
        data = data_hash();
        fs::current_path(old);
        ASSERT_TRUE(sock.open(host_port));
    }

    pid_t start_guest() {
        return start_lobby(guest_dir, "join=127.0.0.1:" + std::to_string(host_port) + ",delay=5,port=" +
                                          std::to_string(guest_port), kOffline);
    }

    // The next datagram of the kind from the guest, its length or 0.
    std::uint32_t next(Type kind, int ms = 5000) {
        Addr from;
        for (int waited = 0; waited < ms; waited += 20) {
            std::uint32_t n = sock.recv(buf, sizeof buf, 20, &from);
            if (n && kind_of(buf, n) == std::uint8_t(kind)) {
                sock.peer = from;
                sock.has_peer = true;
                return n;
            }
        }
        return 0;
    }

    Accept plan(const std::vector<std::uint8_t>& packed, std::uint32_t length) {
        Accept a;
        a.exe = exe;
        a.data = data;
        a.window = 4;
        a.lengths[0] = length;
        a.packed_size = static_cast<std::uint32_t>(packed.size());
        a.packets = packet_count(packed.size());
        a.name = "script";
        return a;
    }
};

TEST_F(ScriptedHost, BadAcceptsEndTheGuest) {
    std::vector<std::uint8_t> packed = pack_saves(std::vector<std::uint8_t>(1000, 3));
    struct Case {
        const char* what;
        std::function<void(Accept&)> spoil;
    } cases[] = {
        {"packet count", [](Accept& a) { a.packets += 1; }},
        {"other program", [](Accept& a) { a.exe ^= 1; }},
        {"packed size too small", [](Accept& a) { a.lengths[0] = 1 << 20; }},
        {"file too large", [](Accept& a) { a.lengths[1] = kMaxSaveFile + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pid_t guest = start_guest();
        ASSERT_GT(next(Type::Hello), 0u);
        Accept a = plan(packed, 1000);
        c.spoil(a);
        sock.send_to(sock.peer, build_accept(a));
        ASSERT_TRUE(net_test::wait_child(guest, 10000));
        EXPECT_EQ(outcome_of(guest_dir).text, "mensaje del anfitrion no valido");
        sock.has_peer = false;
    }
}

TEST_F(ScriptedHost, GuestTakesWholePacketsAndKeepsItsDelayOnABadStart) {
    std::vector<std::uint8_t> saves(1500);
    for (std::size_t i = 0; i < saves.size(); ++i) saves[i] = static_cast<std::uint8_t>(i * 13 + i / 7);
    std::vector<std::uint8_t> packed = pack_saves(saves);
    ASSERT_GT(packet_count(packed.size()), 2u);
    pid_t guest = start_guest();
    ASSERT_GT(next(Type::Hello), 0u);
    sock.send_to(sock.peer, build_accept(plan(packed, 1500)));
    std::vector<std::uint8_t> junk(480, 0xAA);
    sock.send_to(sock.peer, build_chunk(0, junk.data(), 479));  // short non-last packet: dropped
    sock.send_to(sock.peer, build_chunk(1, junk.data(), 480));  // whole packet: stored
    // The guest asks for what it lacks every 0.15 s; once packet 1 is in, 0 is still asked for.
    std::vector<std::uint32_t> missing;
    for (int i = 0; i < 10; ++i) {
        std::uint32_t n = next(Type::Missing);
        ASSERT_GT(n, 0u);
        missing = read_missing(buf, n);
        if (std::count(missing.begin(), missing.end(), 1u) == 0) break;
    }
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing.front(), 0u);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 1u), 0);
    net_test::stop_child(guest);

    // A clean run: every packet, then a Start with a delay out of range and the boot-state flag.
    fs::remove(guest_dir / "result");
    guest = start_guest();
    sock.has_peer = false;
    ASSERT_GT(next(Type::Hello), 0u);
    sock.send_to(sock.peer, build_accept(plan(packed, 1500)));
    for (std::uint32_t i = 0; i < packet_count(packed.size()); ++i) {
        std::size_t count = std::min<std::size_t>(480, packed.size() - i * 480);
        sock.send_to(sock.peer, build_chunk(i, packed.data() + i * 480, static_cast<std::uint16_t>(count)));
    }
    ASSERT_GT(next(Type::Received), 0u);
    sock.send_to(sock.peer, build_start(11, true));
    EXPECT_GT(next(Type::StartAck), 0u);
    sock.send_to(sock.peer, build_start(11, true));
    EXPECT_GT(next(Type::StartAck, 400), 0u);  // answered again while lingering
    ASSERT_TRUE(net_test::wait_child(guest, 10000));
    Outcome g = outcome_of(guest_dir);
    ASSERT_TRUE(g.ok) << g.text;
    auto it = items(g.text);
    EXPECT_EQ(it["delay"], "5");
    EXPECT_EQ(it["window"], "4");
    EXPECT_EQ(it["them"], "SCRIPT");
    EXPECT_EQ(it.count("state"), 0u);  // no boot state on this side
    std::string bios = net_test::slurp(guest_dir / "saves_red" / "aw_bios_flash.bin");
    EXPECT_EQ(bios, std::string(saves.begin(), saves.end()));
    EXPECT_FALSE(fs::exists(guest_dir / "saves_red" / "console.bin"));
}

}  // namespace

namespace {

// A lobby run on a thread of this process, cancelled after ms; its error text.
std::string cancelled_run(const fs::path& dir, const std::string& request, int ms) {
    orvex::platform::env_set("TAVUN_MATCH_SERVER", "off");
    orvex::platform::env_set("TAVUN_STUN_SERVERS", "off");
    orvex::platform::env_set("TAVUN_NET", request);
    std::string saves = (dir / "saves").string(), red = (dir / "saves_red").string();
    std::string error;
    bool ok = true;
    std::thread lobby([&] { ok = tavun_net_lobby(saves, red, error); });
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    auto asked = std::chrono::steady_clock::now();
    tavun_net_lobby_cancel();
    lobby.join();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
    EXPECT_FALSE(ok);
    orvex::platform::env_set("TAVUN_NET", "");
    return error;
}

TEST_F(NetLobby, CancelEndsTheWaitAndThePortRetries) {
    EXPECT_EQ(cancelled_run(host_dir, "host,port=" + std::to_string(host_port), 400), "cancelado");
    EXPECT_EQ(tavun_net_lobby_error_ui(), "CANCELLED");
    Socket holder;
    ASSERT_TRUE(holder.open(host_port));
    std::string error = cancelled_run(host_dir, "host,port=" + std::to_string(host_port), 500);
    EXPECT_EQ(error.rfind("no se pudo abrir el puerto UDP", 0), 0u) << error;
    EXPECT_EQ(tavun_net_lobby_error_ui().rfind("COULD NOT OPEN UDP PORT", 0), 0u);
}

}  // namespace
