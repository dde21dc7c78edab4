#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/port/http_test_server.h"
#include "port/net/http.h"

namespace {

std::string reply_head(int code, std::size_t length, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n" + extra + "\r\n";
}

std::size_t number_after(const std::string& path, const std::string& prefix) {
    return std::strtoul(path.c_str() + prefix.size(), nullptr, 10);
}

// The test server's pages.
void pages(const HttpRequest& req, HttpConnection& c) {
    const std::string path = req.target.substr(0, req.target.find('?'));
    auto reply = [&](int code, const std::string& body, const std::string& extra = "") {
        c.send(reply_head(code, body.size(), extra) + body);
    };
    if (path.rfind("/echo", 0) == 0) {
        std::string names;
        for (const auto& [name, value] : req.headers) names += (names.empty() ? "" : ",") + name;
        auto header = [&](const char* name) {
            auto it = req.headers.find(name);
            return it == req.headers.end() ? std::string("(none)") : it->second;
        };
        reply(200, req.method + " " + req.target + "\ncontent-type=" + header("content-type") +
                       "\nagent=" + header("user-agent") + "\nheaders=" + names + "\nbody=" + req.body);
    } else if (path.rfind("/status/", 0) == 0) {
        reply(static_cast<int>(number_after(path, "/status/")), "status page");
    } else if (path.rfind("/bytes/", 0) == 0) {
        std::size_t n = number_after(path, "/bytes/");
        c.send(reply_head(200, n));
        std::string chunk(4096, 'x');
        for (std::size_t sent = 0; sent < n; sent += chunk.size())
            if (!c.send(std::string_view(chunk).substr(0, std::min(chunk.size(), n - sent)))) break;
    } else if (path.rfind("/nolength/", 0) == 0) {
        c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
               std::string(number_after(path, "/nolength/"), 'y'));
    } else if (path == "/short") {
        c.send(reply_head(200, 1000) + std::string(900, 's'));
    } else if (path.rfind("/slow/", 0) == 0) {
        c.pause_ms(static_cast<int>(number_after(path, "/slow/")));
        reply(200, "late");
    } else if (path == "/stall") {
        c.send(reply_head(200, 100) + std::string(50, 'a'));
        c.pause_ms(3000);
        c.send(std::string(50, 'b'));
    } else if (path == "/trickle") {
        c.send(reply_head(200, 20));
        for (int i = 0; i < 10; ++i) {
            c.pause_ms(100);
            c.send("tt");
        }
    } else if (path == "/redirect") {
        // /redirect?code=NNN&to=URL (the rest of the target is the URL)
        const std::string& t = req.target;
        int code = std::atoi(t.c_str() + t.find("code=") + 5);
        reply(code, "moved", "Location: " + t.substr(t.find("&to=") + 4) + "\r\n");
    } else if (path == "/loop") {
        reply(302, "moved", "Location: /loop\r\n");
    } else if (path == "/drop") {
        // closes without a reply
    } else {
        reply(404, "");
    }
}

class HttpClient : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                 "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        certs_ = new TestCertificates();
        plain_ = new TestHttpServer(pages);
        secure_ = new TestHttpServer(pages, certs_->server_context());
        tavun_http_set_ca_file(certs_->ca_file());
    }
    static void TearDownTestSuite() {
        tavun_http_set_ca_file("");
        delete secure_;
        delete plain_;
        delete certs_;
    }
    void SetUp() override { ASSERT_TRUE(certs_->ok()) << "openssl could not make the test certificates"; }

    static std::string http(const std::string& path) { return plain_->base() + path; }
    static std::string https(const std::string& path) { return secure_->base() + path; }

    static TestCertificates* certs_;
    static TestHttpServer* plain_;
    static TestHttpServer* secure_;
};
TestCertificates* HttpClient::certs_ = nullptr;
TestHttpServer* HttpClient::plain_ = nullptr;
TestHttpServer* HttpClient::secure_ = nullptr;

TEST(HttpText, FormEscaping) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b", "a%20b"},  {"a&b=c/d", "a%26b%3Dc%2Fd"}, {"\xC3\xA9", "%C3%A9"},
        {"AZaz09-._~", "AZaz09-._~"}, {"+", "%2B"}, {std::string("\0\xff", 2), "%00%FF"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(tavun_http_escape(in), out) << in;
}

TEST(HttpText, ReplyValues) {
    const std::string reply = "status=ok\r\ncode=ABCD\r\nempty=\nlast=9";
    EXPECT_EQ(tavun::reply_get(reply, "status"), "ok");
    EXPECT_EQ(tavun::reply_get(reply, "code"), "ABCD");
    EXPECT_EQ(tavun::reply_get(reply, "empty"), "");
    EXPECT_EQ(tavun::reply_get(reply, "last"), "9");
    EXPECT_EQ(tavun::reply_get(reply, "stat"), "");
    EXPECT_EQ(tavun::reply_get(reply, "missing"), "");
    EXPECT_EQ(tavun::reply_get("a=1=2\na=3", "a"), "1=2");
}

TEST(HttpText, ErrorTexts) {
    struct Case {
        const char* step;
        long code;
        const char* text;
    };
    const Case cases[] = {
        {"servidor", 28, "servidor: tiempo agotado"},
        {"servidor", 6, "servidor: no se encontro el servidor (sin internet?)"},
        {"servidor", 7, "servidor: no se pudo conectar"},
        {"descarga", 56, "descarga: conexion cortada"},
        {"servidor", 52, "servidor: conexion cortada"},
        {"servidor", 60, "servidor: fallo la conexion segura (revisa la fecha del PC)"},
        {"servidor", 35, "servidor: fallo la conexion segura (revisa la fecha del PC)"},
        {"descarga", 23, "descarga: error 23"},
        {"peticion", 27, "peticion: error 27"},
    };
    for (const Case& c : cases) EXPECT_EQ(tavun::http_error_text(c.step, c.code), c.text);
    EXPECT_EQ(tavun::http_error_text(std::string(300, 'z').c_str(), 28).size(), 159u);
}

TEST_F(HttpClient, RequestLineHeadersAndBody) {
    TavunHttpResult r;
    ASSERT_TRUE(tavun_http("GET", http("/echo/releases?per_page=1"), "", r, 5000)) << r.error;
    EXPECT_EQ(r.status, 200u);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.body, "GET /echo/releases?per_page=1\ncontent-type=(none)\nagent=tavun/1.0\n"
                      "headers=host,user-agent\nbody=");

    ASSERT_TRUE(tavun_http("POST", https("/echo"), "name=Ana%20M&x=1", r, 5000)) << r.error;
    EXPECT_EQ(r.body, "POST /echo\ncontent-type=application/x-www-form-urlencoded\n"
                      "agent=tavun/1.0\nheaders=content-length,content-type,host,user-agent\n"
                      "body=name=Ana%20M&x=1");

    ASSERT_TRUE(tavun_http("POST", http("/echo"), "", r, 5000)) << r.error;
    EXPECT_EQ(r.body.substr(0, 30), "POST /echo\ncontent-type=(none)");
}

TEST_F(HttpClient, ErrorStatusIsNoFailure) {
    TavunHttpResult r;
    EXPECT_TRUE(tavun_http("GET", https("/status/404"), "", r, 5000));
    EXPECT_EQ(r.status, 404u);
    EXPECT_EQ(r.body, "status page");
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(tavun_http_download(http("/status/500"), r, 100, {}, 5000));
    EXPECT_EQ(r.status, 500u);
}

TEST_F(HttpClient, CertificatesAreVerified) {
    TavunHttpResult r;
    tavun_http_set_ca_file("");  // the system's authorities do not know the test CA
    EXPECT_FALSE(tavun_http("GET", https("/echo"), "", r, 5000));
    EXPECT_EQ(r.error, "servidor: fallo la conexion segura (revisa la fecha del PC)");
    EXPECT_EQ(r.status, 0u);
    tavun_http_set_ca_file(certs_->ca_file());

    // The certificate names 127.0.0.1, not localhost.
    const std::string other_name = "https://localhost:" + std::to_string(secure_->port()) + "/echo";
    EXPECT_FALSE(tavun_http("GET", other_name, "", r, 5000));
    EXPECT_EQ(r.error, "servidor: fallo la conexion segura (revisa la fecha del PC)");

    EXPECT_TRUE(tavun_http("GET", https("/echo"), "", r, 5000)) << r.error;
}

TEST_F(HttpClient, RedirectsAreFollowedOnlyToHttps) {
    struct Case {
        const char* name;
        bool start_secure;
        const char* method;
        std::string body;
        std::string to;  // redirect target; "{s}" / "{p}" stand for the https / http base
        int code;
        std::uint32_t status;
        std::string body_start;
    };
    const Case cases[] = {
        {"http to https", false, "GET", "", "{s}/echo", 302, 200, "GET /echo\n"},
        {"https to https, relative", true, "GET", "", "/echo?q=1", 301, 200, "GET /echo?q=1\n"},
        {"https to http is not followed", true, "GET", "", "{p}/echo", 302, 302, "moved"},
        {"http to http is not followed", false, "GET", "", "/echo", 302, 302, "moved"},
        {"303 turns a post into a get", false, "POST", "a=1", "{s}/echo", 303, 200,
         "GET /echo\ncontent-type=(none)"},
        {"307 repeats the post", true, "POST", "a=1", "{s}/echo", 307, 200,
         "POST /echo\ncontent-type=application/x-www-form-urlencoded"},
        {"308 repeats the post", true, "POST", "b=2", "/echo", 308, 200, "POST /echo\n"},
    };
    for (const Case& c : cases) {
        std::string to = c.to;
        if (to.rfind("{s}", 0) == 0) to = secure_->base() + to.substr(3);
        if (to.rfind("{p}", 0) == 0) to = plain_->base() + to.substr(3);
        const std::string path = "/redirect?code=" + std::to_string(c.code) + "&to=" + to;
        TavunHttpResult r;
        EXPECT_TRUE(tavun_http(c.method, c.start_secure ? https(path) : http(path), c.body, r, 5000))
            << c.name << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.body.substr(0, c.body_start.size()), c.body_start) << c.name;
        if (c.body_start.rfind("POST", 0) == 0) {
            EXPECT_NE(r.body.find("body=" + c.body), std::string::npos) << c.name;
        }
    }
}

TEST_F(HttpClient, EndlessRedirectsStopAfterTenHops) {
    const std::size_t before = secure_->requests().size();
    TavunHttpResult r;
    // The page redirects to itself.
    EXPECT_TRUE(tavun_http("GET", https("/loop"), "", r, 5000));
    EXPECT_EQ(r.status, 302u);
    EXPECT_EQ(r.body, "moved");
    EXPECT_EQ(secure_->requests().size() - before, 11u);
}

TEST_F(HttpClient, PlainRepliesAreCappedAt64KiB) {
    TavunHttpResult r;
    ASSERT_TRUE(tavun_http("GET", http("/bytes/70000"), "", r, 5000)) << r.error;
    EXPECT_GT(r.body.size(), 65536u);
    EXPECT_LE(r.body.size(), 70000u);
    ASSERT_TRUE(tavun_http("GET", https("/bytes/65536"), "", r, 5000)) << r.error;
    EXPECT_EQ(r.body.size(), 65536u);
    // No completeness check for plain replies.
    ASSERT_TRUE(tavun_http("GET", http("/short"), "", r, 5000)) << r.error;
    EXPECT_EQ(r.body, std::string(900, 's'));
}

TEST_F(HttpClient, DownloadsReportProgressAndKeepTheirLimits) {
    struct Case {
        const char* name;
        std::string path;
        std::uint64_t limit;
        bool ok;
        std::string error;
        std::uint64_t size;
        std::uint64_t total;  // the total the progress callback was given
    };
    const Case cases[] = {
        {"within its limit", "/bytes/300000", 300000, true, "", 300000, 300000},
        {"past its limit", "/bytes/5000", 4096, false, "el archivo es mas grande de lo esperado", 0, 5000},
        {"shorter than announced", "/short", 4096, false, "descarga incompleta", 900, 1000},
        {"no length announced", "/nolength/900", 4096, true, "", 900, 0},
        {"empty", "/bytes/0", 10, true, "", 0, 0},
    };
    for (const Case& c : cases) {
        for (bool secure : {false, true}) {
            std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
            HttpProgress progress = [&](std::uint64_t got, std::uint64_t total) {
                seen.emplace_back(got, total);
            };
            TavunHttpResult r;
            bool ok = tavun_http_download(secure ? https(c.path) : http(c.path), r, c.limit, progress, 5000);
            EXPECT_EQ(ok, c.ok) << c.name;
            EXPECT_EQ(r.error, c.error) << c.name;
            EXPECT_EQ(r.status, 200u) << c.name;
            if (c.ok || c.size) {
                EXPECT_EQ(r.body.size(), c.size) << c.name;
            }
            for (std::size_t i = 0; i < seen.size(); ++i) {
                EXPECT_EQ(seen[i].second, c.total) << c.name;
                if (i) {
                    EXPECT_GT(seen[i].first, seen[i - 1].first) << c.name;
                }
            }
            if (c.ok && c.size) {
                ASSERT_FALSE(seen.empty()) << c.name;
                EXPECT_EQ(seen.back().first, c.size) << c.name;
            }
            if (!c.error.empty() && c.error[0] == 'e') {  // past the limit: the callback saw it
                ASSERT_FALSE(seen.empty()) << c.name;
                EXPECT_GT(seen.back().first, c.limit) << c.name;
            }
        }
    }
    // An empty progress object still selects download rules.
    TavunHttpResult r;
    EXPECT_FALSE(tavun_http_download(http("/bytes/5000"), r, 4096, HttpProgress{}, 5000));
    EXPECT_EQ(r.error, "el archivo es mas grande de lo esperado");
}

TEST_F(HttpClient, TimeOutsApplyToEachWaitNotToTheWholeCall) {
    using Clock = std::chrono::steady_clock;
    TavunHttpResult r;
    auto start = Clock::now();
    EXPECT_FALSE(tavun_http("GET", https("/slow/3000"), "", r, 300));
    EXPECT_EQ(r.error, "servidor: tiempo agotado");
    EXPECT_EQ(r.status, 0u);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));

    EXPECT_FALSE(tavun_http_download(http("/stall"), r, 1000, {}, 300));
    EXPECT_EQ(r.error, "descarga: tiempo agotado");
    EXPECT_EQ(r.status, 200u);

    // Data keeps coming every 100 ms: a 600 ms time-out never runs out over the whole second.
    start = Clock::now();
    EXPECT_TRUE(tavun_http("GET", http("/trickle"), "", r, 600)) << r.error;
    EXPECT_EQ(r.body, std::string(20, 't'));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(900));
}

TEST_F(HttpClient, ConnectionFailures) {
    TavunHttpResult r;
    const std::string refused = "http://127.0.0.1:" + std::to_string(closed_port()) + "/echo";
    EXPECT_FALSE(tavun_http("GET", refused, "", r, 2000));
    EXPECT_EQ(r.error, "servidor: no se pudo conectar");
    EXPECT_EQ(r.status, 0u);

    EXPECT_FALSE(tavun_http("GET", http("/drop"), "", r, 2000));
    EXPECT_EQ(r.error, "servidor: conexion cortada");
}

TEST_F(HttpClient, UnusableAddressesFailBeforeAnyConnection) {
    const std::string port = std::to_string(plain_->port());
    const std::string urls[] = {
        "127.0.0.1:" + port + "/echo",
        "http://",
        "ftp://127.0.0.1:" + port + "/echo",
        "http://127.0.0.1:" + port + "/ec ho",
        "http://127.0.0.1:" + port + "/" + std::string(1100, 'p'),
        "http://127.0.0.1:" + port + "/echo?" + std::string(1100, 'q'),
        "http://" + std::string(300, 'h') + "/",
        "",
    };
    const int before = plain_->connections();
    for (const std::string& url : urls) {
        TavunHttpResult r;
        r.status = 7;
        r.body = "old";
        EXPECT_FALSE(tavun_http("GET", url, "", r, 2000)) << url;
        EXPECT_EQ(r.error, "direccion del servidor no valida") << url;
        EXPECT_EQ(r.status, 0u) << url;
        EXPECT_EQ(r.body, "") << url;
    }
    EXPECT_EQ(plain_->connections(), before);
}

}  // namespace
