#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A small synchronous HTTP(S) client: one request per call on the calling thread, no connection
// reuse, no cookies, no retry. Certificates are always verified; redirects are followed only
// when they lead to https. Callers test `status` themselves: an HTTP error status is no failure.

struct TavunHttpResult {
    std::uint32_t status = 0;  // 0 until the response headers arrived
    std::string body;          // as received
    std::string error;         // Spanish text of the failed step; empty on success
};

// Download progress: bytes received so far and the announced total (0 when unknown).
using HttpProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

// A plain request. A non-empty body is sent as a form (application/x-www-form-urlencoded). The
// reply body is read up to 64 KiB: reading stops after the chunk that passes it.
bool tavun_http(const char* method, const std::string& url, const std::string& body,
                TavunHttpResult& result, int timeout_ms);

// A GET whose body must not pass limit bytes and must match its Content-Length when one is
// announced. progress, when it holds a target, is told after every chunk.
bool tavun_http_download(const std::string& url, TavunHttpResult& result, std::uint64_t limit,
                         const HttpProgress& progress, int timeout_ms);

// Form-value encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
std::string tavun_http_escape(const std::string& value);

// Trust anchors: a PEM file of certificate authorities used in place of the system's, or the
// empty string for the system's (the default). For private servers and tests.
void tavun_http_set_ca_file(const std::string& path);

namespace tavun {

// The value of the first line of a key=value reply that begins with key and "=", up to the end
// of that line, without a carriage return at its end; empty when no line matches.
std::string reply_get(std::string_view body, std::string_view key);

// The Spanish failure text for a transport error code met at the named step, at most 159
// characters: "step: reason" for the known causes, "step: error N" for the others.
std::string http_error_text(const char* step, long code);

}  // namespace tavun
