// Installing a release into the kit: download, authenticity and digest checks, a checked read of
// the archive, staging next to each target and a recoverable swap; and the clean-up of what an
// install left behind.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "port/net/http.h"
#include "port/desktop/kit_folder.h"
#include "port/desktop/update.h"
#include "port/cart/sha256.h"
#include "port/cart/zip_reader.h"

namespace fs = std::filesystem;
using tavun::desktop::UpdatePolicy;

namespace {

constexpr std::uint64_t kMaxArchive = 64ull << 20;
constexpr std::uint64_t kMaxEntrySize = 256ull << 20;  // one inflated file
constexpr std::uint64_t kMaxTotalSize = 1ull << 30;    // all inflated files together
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
// The names an install created, so that the clean-up removes those and nothing else.
constexpr const char* kLeftovers = ".tavun-update-files";

const std::string kDamagedDownload = "THE DOWNLOAD IS DAMAGED (SHA-256 DOES NOT MATCH)";
const std::string kNotSigned = "SHA256.TXT HAS NO VALID SIGNATURE";
const std::string kZipNotValid = "THE DOWNLOADED ZIP IS NOT VALID";
const std::string kZipDamaged = "THE DOWNLOADED ZIP IS DAMAGED";
const std::string kCannotWrite = "COULD NOT WRITE IN THE GAME FOLDER (CHECK PERMISSIONS OR ANTIVIRUS)";
const std::string kCannotReplace = "COULD NOT REPLACE THE GAME FILES (AN ANTIVIRUS MAY BE BLOCKING IT)";

struct Entry {
    std::string name;  // relative to the archive's top folder
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t comp_size = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

struct Swap {
    std::string name;
    fs::path target, new_path, old_path;
    bool existed = false;
    bool done = false;
};

void say(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string line = std::string("actualizacion: ") + format;
    std::vfprintf(stderr, line.c_str(), args);
    va_end(args);
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// A name fit for a console line: control characters become '?'.
std::string printable(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}

// A relative name that stays inside the kit: no "..", no root, no drive or stream, no control
// characters (NUL included).
bool safe_name(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

bool hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_digest(const std::string& hex) {
    return hex.size() == 64 && std::all_of(hex.begin(), hex.end(), hex_digit);
}

// The first run of hexadecimal digits of the checksum file.
std::string first_hex_run(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && !hex_digit(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && hex_digit(text[end])) ++end;
    return text.substr(start, end - start);
}

// Lists the usable entries; false with the reason for the console.
bool list_entries(const std::vector<std::uint8_t>& zip, std::vector<Entry>& entries,
                  std::string& reason) {
    const std::uint64_t length = zip.size();
    if (length < 22) {
        reason = "zip demasiado corto";
        return false;
    }
    const std::uint8_t* end_record = nullptr;
    const std::uint64_t lowest = length - 22 > 65535 ? length - 22 - 65535 : 0;
    for (std::uint64_t at = length - 22 + 1; at-- > lowest;) {
        if (le32(&zip[at]) == kEndSignature) {
            end_record = &zip[at];
            break;
        }
    }
    if (!end_record) {
        reason = "no es un zip";
        return false;
    }
    const std::uint16_t count = le16(end_record + 10);
    const std::uint64_t dir_size = le32(end_record + 12);
    const std::uint64_t dir_offset = le32(end_record + 16);
    if (dir_offset + dir_size > length) {
        reason = "zip danado";
        return false;
    }
    if (count == 0) {
        reason = "zip sin archivos";
        return false;
    }
    std::string top;
    std::uint64_t total = 0;
    std::uint64_t at = dir_offset;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 46 > length || le32(&zip[at]) != kCentralSignature) {
            reason = "zip danado";
            return false;
        }
        const std::uint8_t* h = &zip[at];
        const std::uint64_t name_length = le16(h + 28);
        if (at + 46 + name_length > length) {
            reason = "zip danado";
            return false;
        }
        std::string name(reinterpret_cast<const char*>(h + 46), name_length);
        std::replace(name.begin(), name.end(), '\\', '/');
        Entry e;
        e.method = le16(h + 10);
        e.flags = le16(h + 8);
        e.crc32 = le32(h + 16);
        e.comp_size = le32(h + 20);
        e.size = le32(h + 24);
        e.offset = le32(h + 42);
        at += 46 + name_length + le16(h + 30) + le16(h + 32);

        const size_t slash = name.find('/');
        if (slash == std::string::npos) continue;
        if (top.empty()) top = name.substr(0, slash);
        if (name.compare(0, slash, top) != 0 || slash != top.size()) continue;
        e.name = name.substr(slash + 1);
        if (e.name.empty() || e.name.back() == '/') continue;
        if (!safe_name(e.name)) {
            reason = "ruta no valida en el zip: " + printable(e.name);
            return false;
        }
        // Sizes are capped before anything is allocated for them.
        if (e.size > kMaxEntrySize || e.comp_size > kMaxEntrySize) {
            reason = "archivo demasiado grande en el zip: " + e.name;
            return false;
        }
        total += e.size;
        if (total > kMaxTotalSize) {
            reason = "zip demasiado grande";
            return false;
        }
        entries.push_back(std::move(e));
    }
    if (entries.empty()) {
        reason = "zip sin archivos";
        return false;
    }
    return true;
}

// Each existing component of name under folder is a real folder or file, not a link, so that
// nothing is written or read through one.
bool free_of_links(const fs::path& folder, const std::string& name) {
    fs::path p = folder;
    for (const fs::path& part : fs::path(name)) {
        p /= part;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (ec || !fs::exists(st)) return true;
        if (fs::is_symlink(st)) return false;
    }
    return true;
}

bool read_whole(const fs::path& path, std::vector<std::uint8_t>& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    std::uint8_t buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
    ::close(fd);
    return n == 0;
}

// Writes a fresh file (never through a link) with the given permission bits.
bool write_new(const fs::path& path, const std::vector<std::uint8_t>& data, mode_t mode) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    ok = ::fchmod(fd, mode) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

std::vector<std::string> read_leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    std::ifstream in(folder / kLeftovers);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// Adds names to the kit's list of update leftovers (written aside and moved into place).
void remember_leftovers(const fs::path& folder, const std::vector<std::string>& added) {
    std::vector<std::string> names = read_leftovers(folder);
    for (const std::string& n : added)
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    const fs::path list = folder / kLeftovers;
    const fs::path temp = folder / (std::string(kLeftovers) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const std::string& n : names) out << n << '\n';
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(temp, list, ec);
}

// The archive in a private temporary file, so that the shared ZIP reader can take its entries.
class TempArchive {
public:
    explicit TempArchive(const std::vector<std::uint8_t>& bytes) {
        std::string pattern = (fs::temp_directory_path() / "tavun-update-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) return;
        path_ = pattern;
        bool ok = true;
        for (size_t done = 0; ok && done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) ok = false;
            else done += static_cast<size_t>(n);
        }
        ok_ = ::close(fd) == 0 && ok;
    }
    ~TempArchive() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    bool ok() const { return ok_; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool ok_ = false;
};

void delete_staged(const std::vector<Swap>& swaps) {
    for (const Swap& s : swaps) ::unlink(s.new_path.c_str());
}

bool is_program(const fs::path& target) {
    return lower(target.filename().string()) == tavun::desktop::kProgramName;
}

// The kit of the running program: updates work there, wherever the current directory is.
fs::path own_kit(const fs::path& given) {
    const fs::path kit = tavun::desktop::kit_folder_of(tavun::desktop::program_file());
    std::error_code ec;
    if (!kit.empty() && !given.empty() && !fs::equivalent(kit, given, ec))
        say("se usa la carpeta del programa %s\n", kit.string().c_str());
    return kit;
}

}  // namespace

namespace tavun::desktop {

UpdatePolicy policy_for(const std::string& relative_name) {
    const std::string name = lower(relative_name);
    for (const char* kept : {"config/", "saves/", "saves_red/", "replays/", "logs/", "data/", "roms/"})
        if (name.rfind(kept, 0) == 0) return UpdatePolicy::never;
    if (name.rfind("overlays/", 0) == 0) return UpdatePolicy::only_new;
    return UpdatePolicy::replace;
}

}  // namespace tavun::desktop

bool tavun_update_apply_zip(const std::vector<std::uint8_t>& archive, const std::string& sha256_hex,
                            const fs::path& folder, std::string& error) {
    // 1. The digest is always checked: an empty or malformed one trusts nothing.
    const std::string computed = tavun::tavun_sha256_hex(archive.data(), archive.size());
    if (!is_digest(sha256_hex) || lower(sha256_hex) != computed) {
        say("el SHA-256 no coincide (%s, se esperaba %s)\n", computed.c_str(),
            printable(sha256_hex).c_str());
        error = kDamagedDownload;
        return false;
    }

    // 2-6. Structure.
    std::vector<Entry> entries;
    std::string reason;
    if (!list_entries(archive, entries, reason)) {
        say("%s\n", reason.c_str());
        error = kZipNotValid;
        return false;
    }
    if (std::none_of(entries.begin(), entries.end(),
                     [](const Entry& e) { return lower(e.name) == tavun::desktop::kProgramName; })) {
        say("el zip no trae %s\n", tavun::desktop::kProgramName);
        error = std::string("THE DOWNLOADED ZIP HAS NO ") + "TAVUN_BOOT";
        return false;
    }
    TempArchive file(archive);
    tavun::Zip zip;
    if (!file.ok() || !zip.open(file.path(), reason)) {
        say("%s\n", file.ok() ? reason.c_str() : "no se pudo leer el zip descargado");
        error = kZipNotValid;
        return false;
    }

    // 7. Stage every changed file next to its target.
    std::vector<Swap> swaps;
    for (const Entry& e : entries) {
        const UpdatePolicy policy = tavun::desktop::policy_for(e.name);
        // The list of leftovers is the clean-up's own; an archive does not get to write it.
        if (policy == UpdatePolicy::never || lower(e.name) == kLeftovers) continue;
        Swap s;
        s.name = e.name;
        s.target = folder / e.name;
        s.new_path = s.target.string() + ".new";
        s.old_path = s.target.string() + ".old";
        if (!free_of_links(folder, e.name)) {
            say("no se pudo escribir %s (enlace simbolico)\n", s.new_path.string().c_str());
            delete_staged(swaps);
            error = kCannotWrite;
            return false;
        }
        struct stat st {};
        s.existed = ::lstat(s.target.c_str(), &st) == 0;
        if (s.existed && policy == UpdatePolicy::only_new) continue;

        tavun::ZipEntry ze;
        ze.name = e.name;
        ze.method = e.method;
        ze.flags = e.flags;
        ze.crc32 = e.crc32;
        ze.comp_size = e.comp_size;
        ze.size = e.size;
        ze.local_offset = e.offset;
        std::vector<std::uint8_t> data;
        if (!zip.read(ze, data, reason)) {
            say("%s\n", reason.c_str());
            delete_staged(swaps);
            error = kZipDamaged;
            return false;
        }
        std::vector<std::uint8_t> current;
        if (s.existed && read_whole(s.target, current) && current == data) continue;

        // A replaced file keeps its permissions, so the program stays executable.
        const mode_t mode = s.existed        ? (st.st_mode & 0777)
                            : is_program(s.target) ? 0755
                                                   : 0644;
        std::vector<std::string> created{e.name + ".new"};
        if (s.existed) created.push_back(e.name + ".old");
        remember_leftovers(folder, created);
        std::error_code ec;
        fs::create_directories(s.target.parent_path(), ec);
        if (!write_new(s.new_path, data, mode)) {
            say("no se pudo escribir %s\n", s.new_path.string().c_str());
            delete_staged(swaps);
            ::unlink(s.new_path.c_str());
            error = kCannotWrite;
            return false;
        }
        swaps.push_back(std::move(s));
    }

    // 8. The program goes last.
    std::stable_partition(swaps.begin(), swaps.end(),
                          [](const Swap& s) { return !is_program(s.target); });

    // 9-10. Swap, or put everything back.
    for (Swap& s : swaps) {
        bool ok = !s.existed || ::rename(s.target.c_str(), s.old_path.c_str()) == 0;
        if (ok && ::rename(s.new_path.c_str(), s.target.c_str()) != 0) {
            if (s.existed) ::rename(s.old_path.c_str(), s.target.c_str());
            ok = false;
        }
        if (!ok) {
            say("no se pudo reemplazar %s; se deshace\n", s.target.string().c_str());
            for (const Swap& d : swaps) {
                if (!d.done) continue;
                if (d.existed) ::rename(d.old_path.c_str(), d.target.c_str());
                else ::unlink(d.target.c_str());
            }
            delete_staged(swaps);
            error = kCannotReplace;
            return false;
        }
        s.done = true;
        say("%s\n", s.target.filename().string().c_str());
    }
    say("%zu archivos reemplazados\n", swaps.size());
    return true;
}

bool tavun_update_install(const TavunUpdateInfo& info, const fs::path& folder,
                          const TavunUpdateProgress& progress, std::string& error) {
    const TavunUpdateSettings settings = tavun_update_settings();
    const std::string downloads = settings.release_root + "/releases/download/";
    auto ours = [&](const std::string& url) {
        return settings.release_root.rfind("https://", 0) == 0 && url.rfind(downloads, 0) == 0;
    };
    if (!ours(info.zip_url) || !ours(info.sha256_url)) {
        error = "THIS RELEASE HAS NO LINUX ZIP OR SHA256.TXT";
        return false;
    }
    const fs::path kit = own_kit(folder);
    if (kit.empty()) {
        error = kCannotWrite;
        return false;
    }
    if (settings.public_key.empty()) {
        say("esta version del programa no tiene clave para comprobar actualizaciones\n");
        error = "THIS BUILD CANNOT VERIFY UPDATES";
        return false;
    }
    say("a la %s desde %s\n", info.tag.c_str(), info.zip_url.c_str());
    if (progress) progress(-1, "CHECKING THE DOWNLOAD...");

    TavunHttpResult sums;
    if (!tavun_http_download(info.sha256_url, sums, 4096, {}, 15000) || sums.status != 200) {
        say("SHA256.txt: %s %d\n", sums.error.c_str(), static_cast<int>(sums.status));
        error = "COULD NOT DOWNLOAD SHA256.TXT";
        return false;
    }
    // The checksum file is trusted only with a valid signature of the release's key.
    TavunHttpResult signature;
    if (!ours(info.signature_url)) {
        say("la version no trae la firma de SHA256.txt\n");
        error = kNotSigned;
        return false;
    }
    if (!tavun_http_download(info.signature_url, signature, 4096, {}, 15000) ||
        signature.status != 200) {
        say("firma: %s %d\n", signature.error.c_str(), static_cast<int>(signature.status));
        error = kNotSigned;
        return false;
    }
    if (!tavun::desktop::verify_signature(sums.body, signature.body, settings.public_key)) {
        say("la firma de SHA256.txt no es valida\n");
        error = kNotSigned;
        return false;
    }
    const std::string digest = first_hex_run(sums.body);
    if (digest.size() != 64) {
        say("SHA256.txt no trae un SHA-256\n");
        error = "SHA256.TXT IS NOT VALID";
        return false;
    }

    int last = -2;
    const HttpProgress adapter = [&](std::uint64_t received, std::uint64_t total) {
        if (!progress) return;
        const int percent = total > 0 ? static_cast<int>(received * 100 / total) : -1;
        if (percent == last) return;
        last = percent;
        progress(percent, percent < 0 ? "DOWNLOADING V" + info.tag + "..."
                                      : "DOWNLOADING V" + info.tag + "... " +
                                            std::to_string(percent) + "%");
    };
    TavunHttpResult archive;
    if (!tavun_http_download(info.zip_url, archive, kMaxArchive, adapter, 60000) ||
        archive.status != 200) {
        say("descarga: %s %d\n", archive.error.c_str(), static_cast<int>(archive.status));
        error = "THE DOWNLOAD FAILED (CHECK THE INTERNET CONNECTION)";
        return false;
    }
    if (progress) progress(100, "INSTALLING...");
    const std::vector<std::uint8_t> bytes(archive.body.begin(), archive.body.end());
    return tavun_update_apply_zip(bytes, digest, kit, error);
}

void tavun_update_cleanup(const fs::path& folder) {
    const fs::path kit = own_kit(folder);
    if (kit.empty()) return;
    std::size_t deleted = 0;
    std::vector<std::string> kept;
    for (const std::string& name : read_leftovers(kit)) {
        const std::string tail = name.size() > 4 ? lower(name.substr(name.size() - 4)) : "";
        // Only the staging and backup names an install wrote, and only where updates may write.
        if (!safe_name(name) || (tail != ".new" && tail != ".old") ||
            tavun::desktop::policy_for(name) == UpdatePolicy::never || !free_of_links(kit, name))
            continue;
        const fs::path path = kit / name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++deleted;
        else kept.push_back(name);
    }
    std::error_code ec;
    fs::remove(kit / kLeftovers, ec);
    if (!kept.empty()) remember_leftovers(kit, kept);
    if (deleted > 0) say("%zu archivos de la version anterior borrados\n", deleted);
}
