#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

// A small HTTP/1.1 server on 127.0.0.1 for the client's tests: one thread per connection, one
// request per connection, plain or TLS. What it answers is up to the handler.
struct HttpRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class HttpConnection {
public:
    HttpConnection(int fd, SSL* ssl, const std::atomic<bool>& stopping)
        : fd_(fd), ssl_(ssl), stopping_(stopping) {}
    bool send(std::string_view data);
    // Sleeps, returning early when the server shuts down.
    void pause_ms(int ms);
    bool read_request(HttpRequest& out);

private:
    long receive(char* buffer, int size);
    int fd_;
    SSL* ssl_;
    const std::atomic<bool>& stopping_;
};

class TestHttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpConnection&)>;
    // tls null: plain HTTP.
    TestHttpServer(Handler handler, SSL_CTX* tls = nullptr);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string base() const;  // "http://127.0.0.1:port" or "https://..."
    std::vector<HttpRequest> requests() const;
    int connections() const { return connections_; }

private:
    void accept_loop();
    void serve(int fd);

    Handler handler_;
    SSL_CTX* tls_;
    int listen_fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

// A throwaway certificate authority and a server certificate for 127.0.0.1 signed by it, made
// with the openssl command in a temporary folder.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    bool ok() const { return ok_; }
    const std::string& ca_file() const { return ca_; }
    SSL_CTX* server_context() const { return ctx_; }

private:
    std::string dir_;
    std::string ca_;
    bool ok_ = false;
    SSL_CTX* ctx_ = nullptr;
};

// A port on 127.0.0.1 on which nothing listens.
std::uint16_t closed_port();
