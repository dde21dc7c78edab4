#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The developer tools' event lines: one JSON object per line, "kind" first, keys in the order
// they are added, no spaces, numbers in decimal, strings as they are (they are fixed texts, file
// names and labels, so nothing needs escaping).
namespace tavun::ndjson {

class Object {
public:
    Object() = default;
    // An object whose first key is "kind".
    explicit Object(std::string_view kind) { text("kind", kind); }

    Object& num(const char* key, std::uint64_t value);
    Object& sint(const char* key, long long value);
    Object& flag(const char* key, bool value);
    Object& text(const char* key, std::string_view value);
    // Two lower-case hex digits per byte, in memory order.
    Object& hex(const char* key, const std::uint8_t* bytes, std::size_t count);
    // A value already in JSON form (an array or a nested object).
    Object& raw(const char* key, std::string_view json);

    std::string str() const { return body_ + "}"; }

private:
    void key(const char* name);
    std::string body_ = "{";
};

// "[a,b,c]" from values already in JSON form.
std::string array(const std::vector<std::string>& items);
// "[1,2]" from numbers.
std::string numbers(std::initializer_list<std::uint64_t> values);

// Writes the object and a newline.
void write(std::FILE* out, const Object& line);

}  // namespace tavun::ndjson
