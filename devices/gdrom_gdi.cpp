#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "devices/gdrom_images.h"

namespace orvex::gdrom {

namespace {

// A GDI image: one binary file per track, each opened on first use.
class GdiDisc final : public Disc {
public:
    struct File {
        std::string path;
        u64 offset = 0;  // bytes before the track's first sector
        std::FILE* handle = nullptr;
    };

    std::map<u32, File> files;

    ~GdiDisc() override {
        for (auto& [number, file] : files) {
            if (file.handle) std::fclose(file.handle);
        }
    }

    bool read_raw(u32 lba, u8* out) override {
        const Track* track = track_for(lba);
        if (!track || !valid_sector_size(track->sector_size)) return false;
        File& file = files[track->number];
        if (!file.handle) {
            if (file.path.empty()) return false;
            file.handle = std::fopen(file.path.c_str(), "rb");
            if (!file.handle) return false;
        }
        const u64 at = u64(lba - track->lba) * track->sector_size + file.offset;
        if (at > u64(std::numeric_limits<off_t>::max())) return false;
        if (fseeko(file.handle, off_t(at), SEEK_SET) != 0) return false;
        return std::fread(out, 1, track->sector_size, file.handle) == track->sector_size;
    }
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void skip_blanks(const std::string& s, size_t& at) {
    while (at < s.size() && is_blank(s[at])) ++at;
}

// An unsigned decimal number after optional blanks; false when there is none or it overflows.
template <typename T>
bool read_number(const std::string& s, size_t& at, T& value) {
    skip_blanks(s, at);
    if (at >= s.size() || s[at] < '0' || s[at] > '9') return false;
    u64 v = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
        const u32 digit = u32(s[at++] - '0');
        if (v > (std::numeric_limits<T>::max() - digit) / 10) return false;
        v = v * 10 + digit;
    }
    value = T(v);
    return true;
}

// A track file is named plainly: a file inside the GDI's own folder, never a path elsewhere.
bool plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Disc> open_gdi(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    auto disc = std::make_unique<GdiDisc>();
    disc->path = path;
    std::string line;
    if (!std::getline(in, line)) {
        error = "empty GDI";
        return nullptr;
    }
    const fs::path folder = fs::path(path).parent_path();
    while (std::getline(in, line)) {
        size_t at = 0;
        u32 number, lba, control, sector_size;
        if (!read_number(line, at, number) || !read_number(line, at, lba) ||
            !read_number(line, at, control) || !read_number(line, at, sector_size))
            continue;
        skip_blanks(line, at);
        std::string name;
        if (at < line.size() && line[at] == '"') {
            const size_t end = line.find('"', at + 1);
            const size_t stop = end == std::string::npos ? line.size() : end;
            name = line.substr(at + 1, stop - at - 1);
            at = end == std::string::npos ? line.size() : end + 1;
        } else {
            const size_t start = at;
            while (at < line.size() && !is_blank(line[at])) ++at;
            name = line.substr(start, at - start);
        }
        u64 offset = 0;
        if (!read_number(line, at, offset)) offset = 0;

        if (!valid_sector_size(sector_size)) {
            error = "GDI track " + std::to_string(number) + " has an unsupported sector size " +
                    std::to_string(sector_size);
            return nullptr;
        }
        if (!plain_file_name(name)) {
            error = "GDI track file name not allowed: " + name;
            return nullptr;
        }
        const std::string file = (folder / name).string();
        std::error_code ec;
        const fs::file_status status = fs::status(file, ec);
        if (ec || !fs::exists(status)) {
            error = "GDI track file missing: " + file;
            return nullptr;
        }
        if (!fs::is_regular_file(status)) {
            error = "GDI track file is not a regular file: " + file;
            return nullptr;
        }
        const u64 size = fs::file_size(file, ec);
        if (ec) {
            error = "GDI track file missing: " + file;
            return nullptr;
        }
        const u64 sectors = size > offset ? (size - offset) / sector_size : 0;
        Track track;
        track.number = number;
        track.lba = lba;
        track.sectors = u32(std::min<u64>(sectors, std::numeric_limits<u32>::max()));
        track.sector_size = sector_size;
        track.data = control == 4;
        disc->tracks.push_back(track);
        disc->files[number] = GdiDisc::File{file, offset, nullptr};
    }
    if (disc->tracks.empty()) {
        error = "GDI lists no tracks";
        return nullptr;
    }
    disc->finish_tracks();
    return disc;
}

}  // namespace orvex::gdrom
