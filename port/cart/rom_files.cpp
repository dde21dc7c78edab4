#include "port/cart/rom_files.h"

#include <cstdio>
#include <system_error>

namespace tavun {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string ascii_lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

fs::path find_in(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::path exact = folder / fs::u8path(name);
    if (fs::is_regular_file(exact, ec)) return exact;

    const std::string wanted = ascii_lower(name);
    fs::directory_iterator it(folder, ec);
    if (ec) return {};
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return {};
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        if (ascii_lower(utf8(it->path().filename())) == wanted) return it->path();
    }
    return {};
}

bool read_file(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(length));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

bool write_file(const fs::path& path, const std::uint8_t* bytes, std::size_t length) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = length == 0 || std::fwrite(bytes, 1, length, file) == length;
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool write_file_atomic(const fs::path& path, const std::uint8_t* bytes, std::size_t length) {
    fs::path temporary = path;
    temporary += ".tmp";
    std::error_code ec;
    if (write_file(temporary, bytes, length)) {
        fs::rename(temporary, path, ec);
        if (!ec) return true;
    }
    fs::remove(temporary, ec);
    return false;
}

}  // namespace tavun
