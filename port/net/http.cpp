#include "port/net/http.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

#include <curl/curl.h>
#include <strings.h>

namespace {

constexpr std::uint64_t kPlainLimit = 65536;
constexpr int kMaxRedirects = 10;
constexpr const char* kAgent = "tavun/1.0";
constexpr const char* kBadAddress = "direccion del servidor no valida";
constexpr const char* kTooBig = "el archivo es mas grande de lo esperado";
constexpr const char* kIncomplete = "descarga incompleta";

using Clock = std::chrono::steady_clock;

std::once_flag g_session_once;
CURLcode g_session_code = CURLE_OK;

std::mutex g_ca_mutex;
std::string g_ca_file;

std::string ca_file() {
    std::lock_guard<std::mutex> lock(g_ca_mutex);
    return g_ca_file;
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct EasyDeleter {
    void operator()(CURL* e) const { curl_easy_cleanup(e); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string url_part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

// A redirect target as an absolute URL, resolved against the URL that was asked for.
std::string resolve_location(const std::string& base, const std::string& location) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK)
        return {};
    return url_part(url.get(), CURLUPART_URL);
}

// An http or https URL with a host, whose parts fit the sizes a request line may use.
bool usable_url(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    const std::string scheme = url_part(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return false;
    const std::string host = url_part(parsed.get(), CURLUPART_HOST);
    if (host.empty() || host.size() >= 256) return false;
    if (url_part(parsed.get(), CURLUPART_PATH).size() >= 1024) return false;
    const std::string query = url_part(parsed.get(), CURLUPART_QUERY);
    return query.empty() || query.size() + 1 < 1024;
}

// What one request/response exchange has seen so far.
struct Exchange {
    Exchange(TavunHttpResult& r, std::uint64_t l, const HttpProgress* p)
        : result(r), limit(l), progress(p) {}
    TavunHttpResult& result;
    std::uint64_t limit;
    const HttpProgress* progress;  // set in download mode, even when it holds no target
    CURL* easy = nullptr;
    const std::string* url = nullptr;  // the URL this exchange asked for
    int hop = 0;
    std::string location;  // the Location header of the current response
    std::uint64_t content_length = 0;
    std::string redirect;  // an https target that this response sends us on to
    bool capped = false;
    bool too_big = false;
    Clock::time_point last_activity = Clock::now();
    curl_off_t seen_down = 0;
    curl_off_t seen_up = 0;
};

bool is_redirect(long code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Called per header line; the empty line ends a response's headers.
size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto& ex = *static_cast<Exchange*>(user);
    const size_t n = size * count;
    ex.last_activity = Clock::now();
    std::string_view line(data, n);
    if (starts_with_nocase(line, "HTTP/")) {
        ex.location.clear();  // a new response (after an interim one) starts
        return n;
    }
    if (starts_with_nocase(line, "Location:")) {
        line.remove_prefix(9);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        ex.location = std::string(line);
        return n;
    }
    if (line != "\r\n" && line != "\n") return n;

    long code = 0;
    curl_easy_getinfo(ex.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200) return n;  // an interim reply; the real one follows
    ex.result.status = static_cast<std::uint32_t>(code);
    curl_off_t length = -1;
    curl_easy_getinfo(ex.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    ex.content_length = length > 0 ? static_cast<std::uint64_t>(length) : 0;

    ex.redirect.clear();
    if (is_redirect(code) && ex.hop < kMaxRedirects && !ex.location.empty()) {
        std::string target = resolve_location(*ex.url, ex.location);
        if (starts_with_nocase(target, "https://") && usable_url(target)) ex.redirect = std::move(target);
    }
    if (ex.redirect.empty() && ex.content_length != 0 && ex.content_length <= ex.limit)
        ex.result.body.reserve(ex.content_length);
    return n;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto& ex = *static_cast<Exchange*>(user);
    const size_t n = size * count;
    ex.last_activity = Clock::now();
    if (!ex.redirect.empty()) return n;  // the body of a redirect we follow is not wanted
    std::string& body = ex.result.body;
    body.append(data, n);
    if (ex.progress) {
        if (*ex.progress) (*ex.progress)(body.size(), ex.content_length);
        if (body.size() > ex.limit) {
            ex.too_big = true;
            return 0;  // stops the transfer
        }
    } else if (body.size() > ex.limit) {
        ex.capped = true;
        return 0;
    }
    return n;
}

// Any movement of bytes either way restarts the idle clock.
int on_progress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto& ex = *static_cast<Exchange*>(user);
    if (down != ex.seen_down || up != ex.seen_up) {
        ex.seen_down = down;
        ex.seen_up = up;
        ex.last_activity = Clock::now();
    }
    return 0;
}

std::unique_ptr<curl_slist, ListDeleter> request_headers(bool form_body) {
    std::unique_ptr<curl_slist, ListDeleter> list;
    for (const char* line : {"Expect:", "Accept:"}) {
        curl_slist* grown = curl_slist_append(list.get(), line);
        if (!grown) return nullptr;
        list.release();
        list.reset(grown);
    }
    if (form_body) {
        curl_slist* grown =
            curl_slist_append(list.get(), "Content-Type: application/x-www-form-urlencoded");
        if (!grown) return nullptr;
        list.release();
        list.reset(grown);
    }
    return list;
}

CURLcode configure(CURL* easy, const std::string& method, const std::string& url,
                   const std::string& body, curl_slist* headers, const std::string& ca,
                   Exchange& ex, int timeout_ms) {
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);  // redirects are followed by hand, to https only
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERAGENT, kAgent);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout_ms));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.empty()) set(CURLOPT_CAINFO, ca.c_str());
    set(CURLOPT_HTTPHEADER, headers);
    set(CURLOPT_HEADERFUNCTION, on_header);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&ex));
    set(CURLOPT_WRITEFUNCTION, on_body);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&ex));
    set(CURLOPT_XFERINFOFUNCTION, on_progress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&ex));
    set(CURLOPT_NOPROGRESS, 0L);
    if (body.empty()) {
        if (method == "GET")
            set(CURLOPT_HTTPGET, 1L);
        else
            set(CURLOPT_CUSTOMREQUEST, method.c_str());
    } else {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
        if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    return rc;
}

// Runs the request until it ends, or until nothing moved either way for timeout_ms.
CURLcode transfer(CURL* easy, Exchange& ex, int timeout_ms) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    const auto idle_limit = std::chrono::milliseconds(timeout_ms);
    ex.last_activity = Clock::now();
    CURLcode rc = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
                if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
            break;
        }
        const auto idle = Clock::now() - ex.last_activity;
        if (idle >= idle_limit) {
            rc = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(idle_limit - idle).count();
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(wait < 1 ? 1 : wait), nullptr);
    }
    curl_multi_remove_handle(multi.get(), easy);
    return rc;
}

bool fail(TavunHttpResult& result, std::string text) {
    result.error = std::move(text);
    return false;
}

bool http_core(const char* method, const std::string& url, const std::string& body,
               TavunHttpResult& result, int timeout_ms, std::uint64_t limit,
               const HttpProgress* progress) {
    result = TavunHttpResult{};
    if (!usable_url(url)) return fail(result, kBadAddress);
    std::call_once(g_session_once, [] { g_session_code = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (g_session_code != CURLE_OK) return fail(result, tavun::http_error_text("HTTP", g_session_code));

    std::string current_method = method ? method : "GET";
    std::string current_url = url;
    std::string current_body = body;
    const std::string ca = ca_file();
    for (int hop = 0;; ++hop) {
        Exchange ex(result, limit, progress);
        ex.hop = hop;
        std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
        auto headers = request_headers(!current_body.empty());
        if (!easy || !headers) return fail(result, tavun::http_error_text("peticion", CURLE_OUT_OF_MEMORY));
        ex.easy = easy.get();
        ex.url = &current_url;
        CURLcode rc = configure(easy.get(), current_method, current_url, current_body,
                                headers.get(), ca, ex, timeout_ms);
        if (rc != CURLE_OK) return fail(result, tavun::http_error_text("peticion", rc));

        rc = transfer(easy.get(), ex, timeout_ms);
        if (rc == CURLE_OK && !ex.redirect.empty()) {
            // 301, 302 and 303 continue as a GET without a body; 307 and 308 repeat the request.
            if (result.status <= 303 && current_method != "GET") {
                current_method = "GET";
                current_body.clear();
            }
            current_url = ex.redirect;
            result = TavunHttpResult{};
            continue;
        }
        if (rc == CURLE_WRITE_ERROR && ex.capped) rc = CURLE_OK;
        if (rc == CURLE_WRITE_ERROR && ex.too_big) return fail(result, kTooBig);
        if (rc == CURLE_PARTIAL_FILE) {
            // The connection ended before the announced length.
            if (progress) return fail(result, kIncomplete);
            rc = CURLE_OK;
        }
        if (rc != CURLE_OK)
            return fail(result, tavun::http_error_text(result.status ? "descarga" : "servidor", rc));
        if (progress && ex.content_length != 0 && result.body.size() != ex.content_length)
            return fail(result, kIncomplete);
        return true;
    }
}

}  // namespace

bool tavun_http(const char* method, const std::string& url, const std::string& body,
                TavunHttpResult& result, int timeout_ms) {
    return http_core(method, url, body, result, timeout_ms, kPlainLimit, nullptr);
}

bool tavun_http_download(const std::string& url, TavunHttpResult& result, std::uint64_t limit,
                         const HttpProgress& progress, int timeout_ms) {
    return http_core("GET", url, {}, result, timeout_ms, limit, &progress);
}

void tavun_http_set_ca_file(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_ca_mutex);
    g_ca_file = path;
}
