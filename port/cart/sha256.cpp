#include "port/cart/sha256.h"

#include <openssl/sha.h>

namespace tavun {

std::string tavun_sha256_hex(const std::uint8_t* bytes, std::size_t length) {
    static const std::uint8_t kEmpty = 0;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(length ? bytes : &kEmpty, length, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * SHA256_DIGEST_LENGTH);
    for (unsigned char byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

}  // namespace tavun
