#include "port/cart/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <new>

#include "port/cart/rom_files.h"

namespace tavun {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kEndSize = 22;
constexpr std::uint32_t kCentralSize = 46;
constexpr std::uint32_t kLocalSize = 30;
constexpr std::uint32_t kMaxTail = kEndSize + 0xFFFF;  // end record plus the longest comment
constexpr std::uint16_t kEncryptedFlag = 0x0001;       // general-purpose flag bit 0
constexpr std::size_t kFirstOutput = 1u << 20;         // smallest first inflate buffer
constexpr std::size_t kFirstOutputRatio = 4;           // first buffer per packed byte
// Deflate cannot expand data by more than about 1032 to 1, so a larger recorded size is damage.
constexpr std::uint64_t kMaxInflateRatio = 1032;

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string entry_name(const std::uint8_t* stored, std::size_t length) {
    std::string name(reinterpret_cast<const char*>(stored), length);
    std::size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos) name.erase(0, cut + 1);
    return ascii_lower(std::move(name));
}

bool read_at(std::ifstream& file, std::uint64_t offset, std::uint8_t* out, std::size_t length) {
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    if (!file) return false;
    file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
    return static_cast<std::size_t>(file.gcount()) == length && !file.fail();
}

// Raw deflate into exactly `size` bytes; true when the stream ends there. The output grows as the
// stream produces it, so a recorded size larger than the real data is never allocated.
bool inflate_raw(const std::vector<std::uint8_t>& in, std::size_t size, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    std::uint8_t spare = 0;
    stream.next_in = const_cast<Bytef*>(in.empty() ? &spare : in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    out.clear();
    std::size_t produced = 0;
    bool ok = false;
    for (;;) {
        if (produced == out.size()) {
            if (produced == size) {
                // Full: the stream must end here without one byte more.
                stream.next_out = &spare;
                stream.avail_out = 1;
                ok = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 1;
                break;
            }
            // First a guess from the packed size (most entries fit it), then doubling.
            const std::size_t first = std::max(kFirstOutput, in.size() * kFirstOutputRatio);
            out.resize(std::min(size, out.empty() ? first : out.size() * 2));
        }
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        const int result = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
        if (result == Z_STREAM_END) {
            ok = produced == size;
            break;
        }
        if (result != Z_OK) break;  // damaged data, or the input ended before the stream did
    }
    inflateEnd(&stream);
    out.resize(produced);
    return ok;
}

}  // namespace

std::uint32_t zip_crc32(const std::uint8_t* data, std::size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (length > 0) {
        uInt step = static_cast<uInt>(std::min<std::size_t>(length, 1u << 30));
        crc = crc32(crc, data, step);
        data += step;
        length -= step;
    }
    return static_cast<std::uint32_t>(crc);
}

bool Zip::open(const std::filesystem::path& path, std::string& error) {
    const std::string label = utf8(path.filename());
    entries.clear();
    file_.close();
    file_.clear();
    file_.open(path, std::ios::binary);
    if (!file_) {
        error = "No se pudo abrir " + label + ".";
        return false;
    }
    file_.seekg(0, std::ios::end);
    std::streamoff end = file_.tellg();
    length_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;

    const std::string not_zip = label + " no es un archivo ZIP válido.";
    if (length_ < kEndSize) {
        error = not_zip;
        return false;
    }
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(std::min<std::uint64_t>(length_, kMaxTail)));
    if (!read_at(file_, length_ - tail.size(), tail.data(), tail.size())) {
        error = not_zip;
        return false;
    }
    const std::uint8_t* record = nullptr;
    for (std::size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
        if (le32(&tail[at]) == kEndSignature) {
            record = &tail[at];
            break;
        }
    }
    if (!record) {
        error = not_zip;
        return false;
    }
    const std::uint16_t count = le16(record + 10);
    const std::uint32_t dir_size = le32(record + 12);
    const std::uint32_t dir_offset = le32(record + 16);
    if (dir_offset == 0xFFFFFFFFu || count == 0xFFFF) {
        error = label + " usa ZIP64. Vuelve a comprimirlo como ZIP normal.";
        return false;
    }
    // The directory must lie inside the file before anything is allocated for it.
    const std::string incomplete = label + " está incompleto (¿se terminó de descargar?).";
    if (std::uint64_t{dir_offset} + dir_size > length_) {
        error = incomplete;
        return false;
    }
    std::vector<std::uint8_t> dir;
    try {
        dir.resize(dir_size);
    } catch (const std::bad_alloc&) {
        error = "No hay memoria suficiente para abrir " + label + ".";
        return false;
    }
    if (!read_at(file_, dir_offset, dir.data(), dir.size())) {
        error = incomplete;
        return false;
    }

    std::vector<ZipEntry> listed;
    std::uint64_t at = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* p = dir.data() + at;
        if (at + kCentralSize > dir.size() || le32(p) != kCentralSignature) {
            error = label + " está dañado.";
            return false;
        }
        const std::uint16_t name_length = le16(p + 28);
        if (at + kCentralSize + name_length > dir.size()) {
            error = label + " está dañado.";
            return false;
        }
        ZipEntry entry;
        entry.name = entry_name(p + kCentralSize, name_length);
        entry.method = le16(p + 10);
        entry.crc32 = le32(p + 16);
        entry.comp_size = le32(p + 20);
        entry.size = le32(p + 24);
        entry.local_offset = le32(p + 42);
        entry.flags = le16(p + 8);
        if (!entry.name.empty()) listed.push_back(std::move(entry));
        at += kCentralSize + name_length + le16(p + 30) + le16(p + 32);
    }
    entries = std::move(listed);
    return true;
}

bool Zip::read(const ZipEntry& entry, std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string& name = entry.name;
    // Scrambled bytes would only fail later as damage.
    if (entry.flags & kEncryptedFlag) {
        error = name + " está cifrado. Vuelve a comprimirlo sin contraseña.";
        return false;
    }
    std::uint8_t local[kLocalSize];
    if (std::uint64_t{entry.local_offset} + kLocalSize > length_ ||
        !read_at(file_, entry.local_offset, local, kLocalSize) || le32(local) != kLocalSignature) {
        error = "El ZIP está dañado (" + name + ").";
        return false;
    }
    const std::uint64_t data_at =
        std::uint64_t{entry.local_offset} + kLocalSize + le16(local + 26) + le16(local + 28);
    if (data_at + entry.comp_size > length_) {
        error = "El ZIP está incompleto (" + name + ").";
        return false;
    }
    // Refuse what cannot succeed before allocating for it.
    if (entry.method == 0 && entry.comp_size != entry.size) {
        error = name + " tiene un tamaño inesperado.";
        return false;
    }
    if (entry.method != 0 && entry.method != 8) {
        error = name + " usa una compresión no soportada (método " + std::to_string(entry.method) +
                "). Vuelve a comprimirlo como ZIP normal.";
        return false;
    }
    const std::string inflate_failed = "No se pudo descomprimir " + name + ": el ZIP parece dañado.";
    if (entry.method == 8 && entry.size > std::uint64_t{entry.comp_size} * kMaxInflateRatio + 64) {
        error = inflate_failed;
        return false;
    }

    try {
        std::vector<std::uint8_t> packed(entry.comp_size);
        if (!read_at(file_, data_at, packed.data(), packed.size())) {
            error = "El ZIP está incompleto (" + name + ").";
            return false;
        }
        if (entry.method == 0) {
            bytes = std::move(packed);
        } else if (!inflate_raw(packed, entry.size, bytes)) {
            error = inflate_failed;
            return false;
        }
        if (zip_crc32(bytes.data(), bytes.size()) != entry.crc32) {
            error = "El ZIP está dañado (" + name + "): sus datos no coinciden con su CRC-32.";
            bytes.clear();
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        error = "No hay memoria suficiente para leer " + name + ".";
        return false;
    }
}

}  // namespace tavun
