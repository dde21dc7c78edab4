#include "port/cart/zip_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "port/cart/sha256.h"
#include "tests/port/temp_folder.h"
#include "tests/port/zip_maker.h"

namespace {

using tavun::Zip;

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::string sha_of(const std::string& s) {
    return tavun::tavun_sha256_hex(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(Sha256, FipsVectors) {
    EXPECT_EQ(sha_of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha_of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha_of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha_of(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Crc32, CheckValue) {
    auto data = bytes_of("123456789");
    EXPECT_EQ(tavun::zip_crc32(data.data(), data.size()), 0xCBF43926u);
    EXPECT_EQ(tavun::zip_crc32(nullptr, 0), 0u);
}

class ZipReader : public ::testing::Test {
protected:
    std::filesystem::path save(const std::string& archive, const std::string& name = "set.zip") {
        std::filesystem::path path = folder.path() / name;
        folder.write(path, archive);
        return path;
    }
    // Opens the archive and answers the error text ("" when it opened).
    std::string open_error(const std::string& archive) {
        std::string error;
        return zip.open(save(archive), error) ? "" : error;
    }
    // Reads a listed entry into `read_bytes` and answers the error text ("" when it read).
    std::string read_error(std::size_t index) {
        std::string error;
        return zip.read(zip.entries.at(index), read_bytes, error) ? "" : error;
    }

    TempFolder folder;
    Zip zip;
    std::vector<std::uint8_t> read_bytes;
};

TEST_F(ZipReader, ListsAndReadsStoredAndDeflatedEntries) {
    ZipMaker maker;
    std::string text(5000, 'x');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
    maker.add("Sub/Dir/QV7710P01.FMEM1", "stored bytes");
    maker.add("deflated.bin", text, 8);
    maker.add("folder/", "");  // a folder entry is not listed
    maker.add("empty.bin", "", 8);
    ASSERT_EQ(open_error(maker.build("a comment")), "");

    ASSERT_EQ(zip.entries.size(), 3u);
    EXPECT_EQ(zip.entries[0].name, "qv7710p01.fmem1");
    EXPECT_EQ(zip.entries[0].method, 0);
    EXPECT_EQ(zip.entries[0].size, 12u);
    EXPECT_EQ(zip.entries[1].name, "deflated.bin");
    EXPECT_EQ(zip.entries[1].method, 8);
    EXPECT_LT(zip.entries[1].comp_size, zip.entries[1].size);
    EXPECT_EQ(zip.entries[1].crc32, tavun::zip_crc32(bytes_of(text).data(), text.size()));

    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(zip.read(zip.entries[1], out, error)) << error;
    EXPECT_EQ(out, bytes_of(text));
    ASSERT_TRUE(zip.read(zip.entries[0], out, error)) << error;
    EXPECT_EQ(out, bytes_of("stored bytes"));
    ASSERT_TRUE(zip.read(zip.entries[2], out, error)) << error;
    EXPECT_TRUE(out.empty());
}

TEST_F(ZipReader, SameBaseNameInTwoFoldersIsListedTwice) {
    ZipMaker maker;
    maker.add("a/X.BIN", "1");
    maker.add("b\\x.bin", "2");
    ASSERT_EQ(open_error(maker.build()), "");
    ASSERT_EQ(zip.entries.size(), 2u);
    EXPECT_EQ(zip.entries[0].name, "x.bin");
    EXPECT_EQ(zip.entries[1].name, "x.bin");
}

TEST_F(ZipReader, LongestCommentAndEmptyArchiveOpen) {
    ZipMaker maker;
    maker.add("a.bin", "abc");
    ASSERT_EQ(open_error(maker.build(std::string(65535, 'c'))), "");
    EXPECT_EQ(zip.entries.size(), 1u);

    ASSERT_EQ(open_error(ZipMaker().build()), "");
    EXPECT_TRUE(zip.entries.empty());
}

TEST_F(ZipReader, RefusesWhatIsNotAPlainCompleteArchive) {
    ZipMaker maker;
    maker.add("a.bin", std::string(300, 'a'));
    maker.add("b.bin", std::string(300, 'b'), 8);
    const std::string good = maker.build();
    const std::size_t end = good.size() - 22;

    std::string zip64_count = good;
    zip64_count[end + 10] = zip64_count[end + 11] = '\xFF';
    std::string zip64_offset = good;
    for (int i = 16; i < 20; ++i) zip64_offset[end + i] = '\xFF';
    std::string damaged = good;
    damaged[maker.central_offset + 46 + 5 + 1] = 'X';  // second central record loses its signature
    std::string name_past_end = good;
    name_past_end[maker.central_offset + 28] = '\x7F';  // first name runs past the directory
    std::string offset_past_end = good;
    offset_past_end[end + 16] = '\x00';
    offset_past_end[end + 17] = '\x40';  // directory at 0x4000, beyond the file

    struct Case {
        const char* what;
        std::string archive;
        std::string error;
    } cases[] = {
        {"too short", std::string(21, 'P'), "set.zip no es un archivo ZIP válido."},
        {"no end record", std::string(70000, 'P'), "set.zip no es un archivo ZIP válido."},
        {"zip64 count", zip64_count, "set.zip usa ZIP64. Vuelve a comprimirlo como ZIP normal."},
        {"zip64 offset", zip64_offset, "set.zip usa ZIP64. Vuelve a comprimirlo como ZIP normal."},
        {"damaged directory", damaged, "set.zip está dañado."},
        {"name past directory", name_past_end, "set.zip está dañado."},
        {"directory past end", offset_past_end, "set.zip está incompleto (¿se terminó de descargar?)."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(open_error(c.archive), c.error) << c.what;
        EXPECT_TRUE(zip.entries.empty()) << c.what;
    }

    std::string error;
    EXPECT_FALSE(zip.open(folder.path() / "missing.zip", error));
    EXPECT_EQ(error, "No se pudo abrir missing.zip.");
}

TEST_F(ZipReader, TruncatedDownloadIsIncomplete) {
    ZipMaker maker;
    maker.add("big.bin", std::string(100000, 'z'));
    std::string archive = maker.build();
    // Keep the end record but cut away the middle, as a download stopped early and re-joined would.
    std::string cut = archive.substr(0, 50000) + archive.substr(archive.size() - 22);
    EXPECT_EQ(open_error(cut), "set.zip está incompleto (¿se terminó de descargar?).");
}

TEST_F(ZipReader, EntryErrorsLeaveTheArchiveUsable) {
    ZipMaker maker;
    maker.add("odd.bin", "12345", 0, 6);          // stored with sizes that differ
    maker.add("lzma.bin", "data", 14);            // unsupported method
    maker.add_packed("broken.bin", "\xFFnot deflate at all", 8, 100);
    maker.add("huge.bin", "x", 8, 0x7FFFFFFF);    // claims far more than deflate can give
    maker.add("fine.bin", "fine");
    std::string archive = maker.build();
    ASSERT_EQ(open_error(archive), "");
    ASSERT_EQ(zip.entries.size(), 5u);

    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(zip.read(zip.entries[0], out, error));
    EXPECT_EQ(error, "odd.bin tiene un tamaño inesperado.");
    EXPECT_FALSE(zip.read(zip.entries[1], out, error));
    EXPECT_EQ(error, "lzma.bin usa una compresión no soportada (método 14). Vuelve a comprimirlo como ZIP normal.");
    EXPECT_FALSE(zip.read(zip.entries[2], out, error));
    EXPECT_EQ(error, "No se pudo descomprimir broken.bin: el ZIP parece dañado.");
    EXPECT_FALSE(zip.read(zip.entries[3], out, error));
    EXPECT_EQ(error, "No se pudo descomprimir huge.bin: el ZIP parece dañado.");

    tavun::ZipEntry bad_local = zip.entries[4];
    bad_local.local_offset += 1;
    EXPECT_FALSE(zip.read(bad_local, out, error));
    EXPECT_EQ(error, "El ZIP está dañado (fine.bin).");
    tavun::ZipEntry past_end = zip.entries[4];
    past_end.comp_size = past_end.size = 0x7FFFFFF0;
    EXPECT_FALSE(zip.read(past_end, out, error));
    EXPECT_EQ(error, "El ZIP está incompleto (fine.bin).");
    tavun::ZipEntry header_past_end = zip.entries[4];
    header_past_end.local_offset = 0xFFFFFF00u;
    EXPECT_FALSE(zip.read(header_past_end, out, error));
    EXPECT_EQ(error, "El ZIP está dañado (fine.bin).");

    ASSERT_TRUE(zip.read(zip.entries[4], out, error)) << error;
    EXPECT_EQ(out, bytes_of("fine"));
}

TEST_F(ZipReader, DeflatedEntryOfTheWrongRecordedSizeFails) {
    ZipMaker maker;
    maker.add("short.bin", std::string(1000, 'q'), 8, 999);
    maker.add("long.bin", std::string(1000, 'q'), 8, 1001);
    ASSERT_EQ(open_error(maker.build()), "");
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(zip.read(zip.entries[0], out, error));
    EXPECT_EQ(error, "No se pudo descomprimir short.bin: el ZIP parece dañado.");
    EXPECT_FALSE(zip.read(zip.entries[1], out, error));
    EXPECT_EQ(error, "No se pudo descomprimir long.bin: el ZIP parece dañado.");
}

TEST_F(ZipReader, DataThatDoesNotMatchItsCrcIsDamage) {
    const std::string text = "the chip's own bytes, as the archive recorded them";
    std::string flipped = text;
    flipped[7] ^= 0x20;
    const std::uint32_t crc = tavun::zip_crc32(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ZipMaker maker;
    maker.add_packed("stored.bin", flipped, 0, static_cast<std::uint32_t>(text.size()), crc);
    maker.add_packed("deflated.bin", ZipMaker::deflate_stored(flipped), 8,
                     static_cast<std::uint32_t>(text.size()), crc);
    maker.add_packed("intact.bin", ZipMaker::deflate_stored(text), 8,
                     static_cast<std::uint32_t>(text.size()), crc);
    ASSERT_EQ(open_error(maker.build()), "");

    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(read_error(i), "El ZIP está dañado (" + zip.entries[i].name +
                                     "): sus datos no coinciden con su CRC-32.");
    ASSERT_EQ(read_error(2), "");
    EXPECT_EQ(read_bytes, bytes_of(text));
}

TEST_F(ZipReader, EncryptedEntriesAreRefusedAsEncrypted) {
    ZipMaker maker;
    maker.add_flagged("stored.bin", "scrambled", 0, 0x0001);
    maker.add_flagged("deflated.bin", "scrambled", 8, 0x0009);  // with a data descriptor
    maker.add_flagged("described.bin", "plain", 8, 0x0008);      // a data descriptor alone is fine
    ASSERT_EQ(open_error(maker.build()), "");
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(read_error(i),
                  zip.entries[i].name + " está cifrado. Vuelve a comprimirlo sin contraseña.");
    ASSERT_EQ(read_error(2), "");
    EXPECT_EQ(read_bytes, bytes_of("plain"));
}

// Address space this process has mapped now, in bytes.
std::uint64_t mapped_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

TEST_F(ZipReader, ARecordedSizeThatLiesCostsOnlyTheRealData) {
    // 5 MiB of deflate (stored blocks, so the ratio check lets 4 GiB through) that claims 4 GiB.
    std::string data(5u << 20, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 131 >> 5);
    ZipMaker maker;
    maker.add_packed("liar.bin", ZipMaker::deflate_stored(data), 8, 0xFFFFFF00u);
    ASSERT_EQ(open_error(maker.build()), "");
    ASSERT_EQ(zip.entries[0].size, 0xFFFFFF00u);

    // The read runs in a child whose address space has 256 MiB of room left.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{mapped_bytes() + (256u << 20), RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        std::vector<std::uint8_t> out;
        std::string error;
        const bool ok = zip.read(zip.entries[0], out, error);
        ::_exit(!ok && error == "No se pudo descomprimir liar.bin: el ZIP parece dañado." ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read ran out of memory or gave another answer";
}

}  // namespace
