#pragma once

#include <cstdint>
#include <string>

// The probe's snapshot metadata files: a JSON object with one key per line, each indented, arrays
// on one line with ", " between values, and nested objects laid out the same way one level deeper.
namespace tavun::probe {

class Metadata {
public:
    // `depth` 1 for the file's own object, 2 for an object nested in it.
    explicit Metadata(int depth = 1) : indent_(std::string(2 * depth, ' ')), closing_(std::string(2 * depth - 2, ' ')) {}

    void number(const char* key, unsigned long long value) { add(key, std::to_string(value)); }
    void boolean(const char* key, bool value) { add(key, value ? "true" : "false"); }
    void text(const char* key, const std::string& value) { add(key, "\"" + value + "\""); }
    void array(const char* key, const std::uint32_t* values, int count) {
        std::string list = "[";
        for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::to_string(values[i]);
        add(key, list + "]");
    }
    void object(const char* key, const Metadata& nested) { add(key, nested.closed()); }

    // The object from its opening brace to its closing one.
    std::string closed() const { return body_ + "\n" + closing_ + "}"; }
    // The file's text.
    std::string finished() const { return closed() + "\n"; }

private:
    void add(const char* key, const std::string& value) {
        body_ += body_.empty() ? "{\n" : ",\n";
        body_ += indent_ + "\"" + key + "\": " + value;
    }
    std::string indent_, closing_;
    std::string body_;
};

}  // namespace tavun::probe
