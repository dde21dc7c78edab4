#include "port/dev/ndjson.h"

namespace tavun::ndjson {

void Object::key(const char* name) {
    if (body_.size() > 1) body_ += ',';
    body_ += '"';
    body_ += name;
    body_ += "\":";
}

Object& Object::num(const char* name, std::uint64_t value) {
    key(name);
    body_ += std::to_string(value);
    return *this;
}

Object& Object::sint(const char* name, long long value) {
    key(name);
    body_ += std::to_string(value);
    return *this;
}

Object& Object::flag(const char* name, bool value) {
    key(name);
    body_ += value ? "true" : "false";
    return *this;
}

Object& Object::text(const char* name, std::string_view value) {
    key(name);
    body_ += '"';
    body_ += value;
    body_ += '"';
    return *this;
}

Object& Object::hex(const char* name, const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    key(name);
    body_ += '"';
    for (std::size_t i = 0; i < count; ++i) {
        body_ += kDigits[bytes[i] >> 4];
        body_ += kDigits[bytes[i] & 15];
    }
    body_ += '"';
    return *this;
}

Object& Object::raw(const char* name, std::string_view json) {
    key(name);
    body_ += json;
    return *this;
}

std::string array(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out + "]";
}

std::string numbers(std::initializer_list<std::uint64_t> values) {
    std::vector<std::string> items;
    for (std::uint64_t v : values) items.push_back(std::to_string(v));
    return array(items);
}

void write(std::FILE* out, const Object& line) {
    const std::string text = line.str();
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
}

}  // namespace tavun::ndjson
