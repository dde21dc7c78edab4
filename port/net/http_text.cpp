// The text side of the HTTP client: form encoding, key=value replies and failure texts.
#include <cstdio>

#include <curl/curl.h>

#include "port/net/http.h"

std::string tavun_http_escape(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace tavun {

std::string reply_get(std::string_view body, std::string_view key) {
    while (!body.empty()) {
        const std::size_t lf = body.find('\n');
        std::string_view line = body.substr(0, lf);
        body = lf == std::string_view::npos ? std::string_view{} : body.substr(lf + 1);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            std::string_view value = line.substr(key.size() + 1);
            if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
            return std::string(value);
        }
    }
    return {};
}

std::string http_error_text(const char* step, long code) {
    const char* reason = nullptr;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        reason = "tiempo agotado";
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        reason = "no se encontro el servidor (sin internet?)";
        break;
    case CURLE_COULDNT_CONNECT:
        reason = "no se pudo conectar";
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        reason = "conexion cortada";
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        reason = "fallo la conexion segura (revisa la fecha del PC)";
        break;
    default:
        break;
    }
    char text[160];
    if (reason)
        std::snprintf(text, sizeof text, "%s: %s", step, reason);
    else
        std::snprintf(text, sizeof text, "%s: error %lu", step, static_cast<unsigned long>(code));
    return text;
}

}  // namespace tavun
