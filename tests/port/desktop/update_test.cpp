#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/port/http_test_server.h"
#include "port/net/http.h"
#include "port/desktop/kit_folder.h"
#include "port/desktop/update.h"
#include "port/cart/sha256.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"
#include "tests/port/zip_maker.h"

namespace {

namespace fs = std::filesystem;
using tavun::desktop::UpdatePolicy;

const std::string kDamaged = "THE DOWNLOAD IS DAMAGED (SHA-256 DOES NOT MATCH)";
const std::string kNotValid = "THE DOWNLOADED ZIP IS NOT VALID";
const std::string kNotSigned = "SHA256.TXT HAS NO VALID SIGNATURE";
const std::string kSumsNotValid = "SHA256.TXT IS NOT VALID";

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::string sha256(const std::string& s) {
    return tavun::tavun_sha256_hex(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// A throwaway Ed25519 key pair made for one test run.
class TestKey {
public:
    TestKey() {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key_);
        EVP_PKEY_CTX_free(ctx);
        unsigned char raw[32];
        size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_, raw, &length);
        static const char* digits = "0123456789abcdef";
        for (unsigned char b : raw) {
            public_hex_ += digits[b >> 4];
            public_hex_ += digits[b & 15];
        }
    }
    ~TestKey() { EVP_PKEY_free(key_); }
    const std::string& public_hex() const { return public_hex_; }
    std::string sign(const std::string& message) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
        std::string sig(64, '\0');
        size_t length = sig.size();
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        EVP_MD_CTX_free(ctx);
        return sig;
    }

private:
    EVP_PKEY* key_ = nullptr;
    std::string public_hex_;
};

// Every file under a folder with its bytes and permission bits, to tell whether anything changed.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        const std::string rel = fs::relative(e.path(), folder).string();
        files[rel] = std::to_string(st.st_mode) + ":" +
                     (e.is_regular_file() && !e.is_symlink() ? TempFolder::read(e.path()) : "");
    }
    return files;
}

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

std::string release_archive(const std::string& program = "new program") {
    ZipMaker zip;
    zip.add("pkg/tavun_boot", program, 8);
    zip.add("pkg/readme.txt", "new readme");
    zip.add("pkg/config/tavun.toml", "release profile");
    zip.add("pkg/overlays/frame.png", "release overlay");
    return zip.build();
}

// A kit with the running program and a few files of the player.
void make_kit(const TempFolder& kit) {
    kit.write(kit.path() / "tavun_boot", "old program");
    fs::permissions(kit.path() / "tavun_boot", fs::perms(0755));
    kit.write(kit.path() / "readme.txt", "old readme");
    kit.write(kit.path() / "config" / "tavun.toml", "player profile");
    kit.write(kit.path() / "overlays" / "frame.png", "player overlay");
}

// ---- Release descriptions --------------------------------------------------------------------

class UpdateSettingsScope {
public:
    explicit UpdateSettingsScope(const TavunUpdateSettings& s) : saved_(tavun_update_settings()) {
        tavun_update_configure(s);
    }
    ~UpdateSettingsScope() { tavun_update_configure(saved_); }

private:
    TavunUpdateSettings saved_;
};

TEST(UpdateRelease, ParsesTheFirstReleaseUnderTheReleaseRoot) {
    UpdateSettingsScope scope({"https://api.example.org/repos/o/r", "https://example.org/o/r", ""});
    const std::string d = "https://example.org/o/r/releases/download/v2/";
    struct Case {
        std::string json;
        bool ok;
        std::string tag, zip, sums, sig, page;
    };
    const Case cases[] = {
        {R"({"tag_name":"V2.0","html_url":"https://example.org/u","assets":[)"
         R"({"browser_download_url":")" + d + R"(Tavun_LINUX_X64.ZIP"},)"
         R"({"browser_download_url":")" + d + R"(SHA256.TXT"},)"
         R"({"browser_download_url":")" + d + R"(sha256.txt.sig"}],)"
         R"("html_url":"https://example.org/o/r/releases/tag/V2.0"})",
         true, "2.0", d + "Tavun_LINUX_X64.ZIP", d + "SHA256.TXT", d + "sha256.txt.sig",
         "https://example.org/o/r/releases/tag/V2.0"},
        {R"({"tag_name":"vv2"})", true, "v2", "", "", "", "https://example.org/o/r/releases/latest"},
        {R"({"tag_name":""})", false, "", "", "", "", ""},
        {R"({"name":"x"})", false, "", "", "", "", ""},
        // A bare suffix is no asset name; other hosts and plain http are not the release area.
        {R"({"tag_name":"3","a":[{"browser_download_url":")" + d + R"(_linux_x64.zip"},)"
         R"({"browser_download_url":"https://evil.org/o/r/releases/download/v2/x_linux_x64.zip"},)"
         R"({"browser_download_url":"http://example.org/o/r/releases/download/v2/SHA256.txt"}]})",
         true, "3", "", "", "", "https://example.org/o/r/releases/latest"},
        // Only the first release of a list counts.
        {R"([{"tag_name":"4"},{"tag_name":"3","browser_download_url":")" + d + R"(SHA256.txt"}])",
         true, "4", "", "", "", "https://example.org/o/r/releases/latest"},
        // An empty address ends the asset search.
        {R"({"tag_name":"5","browser_download_url":"","browser_download_url":")" + d + R"(SHA256.txt"})",
         true, "5", "", "", "", "https://example.org/o/r/releases/latest"},
    };
    for (const Case& c : cases) {
        TavunUpdateInfo info;
        info.tag = "stale";
        EXPECT_EQ(tavun_update_parse_release(c.json, info), c.ok) << c.json;
        EXPECT_EQ(info.tag, c.tag) << c.json;
        EXPECT_EQ(info.zip_url, c.zip) << c.json;
        EXPECT_EQ(info.sha256_url, c.sums) << c.json;
        EXPECT_EQ(info.signature_url, c.sig) << c.json;
        EXPECT_EQ(info.page_url, c.page) << c.json;
    }
    EXPECT_EQ(tavun_update_latest_query(), "https://api.example.org/repos/o/r/releases/latest");
    EXPECT_EQ(tavun_update_list_query(), "https://api.example.org/repos/o/r/releases?per_page=1");
}

TEST(UpdateRelease, FilePolicies) {
    const std::pair<const char*, UpdatePolicy> cases[] = {
        {"Config/tavun.toml", UpdatePolicy::never}, {"saves/x", UpdatePolicy::never},
        {"saves_red/x", UpdatePolicy::never},       {"replays/a.tur", UpdatePolicy::never},
        {"logs/x", UpdatePolicy::never},            {"DATA/x", UpdatePolicy::never},
        {"roms/tavun.zip", UpdatePolicy::never},    {"overlays/a.png", UpdatePolicy::only_new},
        {"tavun_boot", UpdatePolicy::replace},      {"configs/x", UpdatePolicy::replace},
    };
    for (const auto& [name, policy] : cases) EXPECT_EQ(tavun::desktop::policy_for(name), policy) << name;
}

TEST(UpdateRelease, SignatureCheck) {
    TestKey key, other;
    const std::string message = "abc  tavun_linux_x64.zip\n";
    const std::string sig = key.sign(message);
    EXPECT_TRUE(tavun::desktop::verify_signature(message, sig, key.public_hex()));
    EXPECT_FALSE(tavun::desktop::verify_signature(message + " ", sig, key.public_hex()));
    EXPECT_FALSE(tavun::desktop::verify_signature(message, other.sign(message), key.public_hex()));
    EXPECT_FALSE(tavun::desktop::verify_signature(message, sig.substr(1), key.public_hex()));
    EXPECT_FALSE(tavun::desktop::verify_signature(message, sig, ""));
    EXPECT_FALSE(tavun::desktop::verify_signature(message, sig, std::string(64, 'g')));
}

// ---- Installing an archive --------------------------------------------------------------------

TEST(UpdateApply, RefusesDamagedOrHostileArchivesWithoutTouchingTheKit) {
    TempFolder kit;
    make_kit(kit);
    auto archive = [](std::vector<std::pair<std::string, std::string>> files) {
        ZipMaker z;
        for (auto& [name, data] : files) z.add(name, data);
        return z.build();
    };
    ZipMaker big;
    big.add("pkg/tavun_boot", "x", 0, 0x7fffffff);
    ZipMaker bad_data;
    bad_data.add("pkg/tavun_boot", "x");
    bad_data.add_packed("pkg/readme.txt", "\xff\xff\xff", 8, 100);
    ZipMaker bad_crc;
    bad_crc.add("pkg/tavun_boot", "x");
    bad_crc.add_packed("pkg/readme.txt", "text", 0, 4, 0x12345678);
    struct Case {
        std::string name;
        std::string zip;
        std::string digest;  // empty: the archive's own
        std::string error;
    };
    const std::string good = release_archive();
    const Case cases[] = {
        {"no digest", good, "-", kDamaged},
        {"short digest", good, sha256(good).substr(1), kDamaged},
        {"other digest", good, sha256("x"), kDamaged},
        {"too short", "PK", "", kNotValid},
        {"no end record", std::string(100, 'x'), "", kNotValid},
        {"files at the root", archive({{"tavun_boot", "x"}}), "", kNotValid},
        {"parent step", archive({{"pkg/tavun_boot", "x"}, {"pkg/../evil", "x"}}), "", kNotValid},
        {"dots in a name", archive({{"pkg/tavun_boot", "x"}, {"pkg/a..b.txt", "x"}}), "", kNotValid},
        {"drive letter", archive({{"pkg/tavun_boot", "x"}, {"pkg/c:/x", "x"}}), "", kNotValid},
        {"absolute", archive({{"pkg/tavun_boot", "x"}, {"pkg//etc/x", "x"}}), "", kNotValid},
        {"backslash parent", archive({{"pkg\\..\\..\\evil", "x"}, {"pkg/tavun_boot", "x"}}), "", kNotValid},
        {"control character", archive({{"pkg/tavun_boot", "x"}, {"pkg/a\x01.txt", "x"}}), "", kNotValid},
        {"NUL", archive({{"pkg/tavun_boot", "x"}, {std::string("pkg/a\0.txt", 10), "x"}}), "", kNotValid},
        {"oversized entry", big.build(), "", kNotValid},
        {"no program", archive({{"pkg/bin/tavun_boot", "x"}}),  "",
         "THE DOWNLOADED ZIP HAS NO TAVUN_BOOT"},
        {"damaged data", bad_data.build(), "", "THE DOWNLOADED ZIP IS DAMAGED"},
        {"data against its CRC-32", bad_crc.build(), "", "THE DOWNLOADED ZIP IS DAMAGED"},
    };
    const auto before = snapshot(kit.path());
    for (const Case& c : cases) {
        std::string error = "unchanged";
        const std::string digest = c.digest == "-" ? "" : c.digest.empty() ? sha256(c.zip) : c.digest;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(tavun_update_apply_zip(bytes_of(c.zip), digest, kit.path(), error)) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, c.error) << c.name;
        auto after = snapshot(kit.path());
        after.erase(".tavun-update-files");
        EXPECT_EQ(after, before) << c.name;
    }
    EXPECT_FALSE(fs::exists(kit.path().parent_path() / "evil"));
}

TEST(UpdateApply, InstallsChangedFilesKeepsPlayerDataAndPermissions) {
    TempFolder kit;
    make_kit(kit);
    fs::permissions(kit.path() / "tavun_boot", fs::perms(0700));
    ZipMaker z;
    z.add("pkg/tavun_boot", "new program", 8);
    z.add("pkg/readme.txt", "old readme");  // unchanged
    z.add("pkg/docs/guide.txt", "guide", 8);
    z.add("pkg/overlays/frame.png", "release overlay");
    z.add("pkg/overlays/extra.png", "extra overlay");
    z.add_packed("pkg/config/tavun.toml", "\xff damaged", 8, 100);  // never read
    z.add("other/readme.txt", "other top folder");
    const std::string zip = z.build();
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(tavun_update_apply_zip(bytes_of(zip), sha256(zip), kit.path(), error)) << error;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("actualizacion: 3 archivos reemplazados\n"), std::string::npos) << err;
    EXPECT_EQ(TempFolder::read(kit.path() / "tavun_boot"), "new program");
    EXPECT_EQ(mode_of(kit.path() / "tavun_boot"), 0700u);  // the replaced file's mode
    EXPECT_EQ(TempFolder::read(kit.path() / "tavun_boot.old"), "old program");
    EXPECT_EQ(TempFolder::read(kit.path() / "docs" / "guide.txt"), "guide");
    EXPECT_EQ(TempFolder::read(kit.path() / "overlays" / "frame.png"), "player overlay");
    EXPECT_EQ(TempFolder::read(kit.path() / "overlays" / "extra.png"), "extra overlay");
    EXPECT_EQ(TempFolder::read(kit.path() / "config" / "tavun.toml"), "player profile");
    EXPECT_FALSE(fs::exists(kit.path() / "readme.txt.old"));
    EXPECT_FALSE(fs::exists(kit.path() / "tavun_boot.new"));

    // The same release again changes nothing.
    const auto before = snapshot(kit.path());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(tavun_update_apply_zip(bytes_of(zip), sha256(zip), kit.path(), error));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0 archivos reemplazados"), std::string::npos);
    EXPECT_EQ(snapshot(kit.path()), before);
}

TEST(UpdateApply, NewProgramIsExecutable) {
    TempFolder kit;
    const std::string zip = release_archive();
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(tavun_update_apply_zip(bytes_of(zip), sha256(zip), kit.path(), error)) << error;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(mode_of(kit.path() / "tavun_boot"), 0755u);
    EXPECT_EQ(mode_of(kit.path() / "readme.txt") & 0111, 0u);
}

TEST(UpdateApply, FailedSwapPutsEveryFileBack) {
    TempFolder kit;
    ZipMaker z;
    for (const char* name : {"a", "b", "c", "d", "tavun_boot"}) {
        kit.write(kit.path() / name, std::string("old ") + name);
        z.add(std::string("pkg/") + name, std::string("new ") + name);
    }
    // The third file cannot be moved aside: its backup name is a folder with something in it.
    kit.write(kit.path() / "c.old" / "keep", "x");
    const std::string zip = z.build();
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tavun_update_apply_zip(bytes_of(zip), sha256(zip), kit.path(), error));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no se pudo reemplazar"), std::string::npos);
    EXPECT_EQ(error, "COULD NOT REPLACE THE GAME FILES (AN ANTIVIRUS MAY BE BLOCKING IT)");
    for (const char* name : {"a", "b", "c", "d", "tavun_boot"}) {
        EXPECT_EQ(TempFolder::read(kit.path() / name), std::string("old ") + name) << name;
        EXPECT_FALSE(fs::exists(kit.path() / (std::string(name) + ".new"))) << name;
    }
}

TEST(UpdateApply, NeverWritesThroughSymbolicLinks) {
    TempFolder kit, outside;
    kit.write(kit.path() / "tavun_boot", "old program");
    outside.write(outside.path() / "victim.txt", "outside");
    fs::create_directory_symlink(outside.path(), kit.path() / "docs");
    fs::create_symlink(outside.path() / "victim.txt", kit.path() / "readme.txt");
    for (const char* name : {"pkg/docs/victim.txt", "pkg/readme.txt"}) {
        ZipMaker z;
        z.add("pkg/tavun_boot", "new program");
        z.add(name, "written through a link");
        const std::string zip = z.build();
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(tavun_update_apply_zip(bytes_of(zip), sha256(zip), kit.path(), error)) << name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, "COULD NOT WRITE IN THE GAME FOLDER (CHECK PERMISSIONS OR ANTIVIRUS)");
        EXPECT_EQ(TempFolder::read(outside.path() / "victim.txt"), "outside");
        EXPECT_EQ(TempFolder::read(kit.path() / "tavun_boot"), "old program");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
}

TEST(UpdateApply, CleanupRemovesOnlyWhatAnInstallLeft) {
    TempFolder kit;
    make_kit(kit);
    kit.write(kit.path() / "notes.old", "the player's");
    kit.write(kit.path() / "saves" / "slot.old", "the player's");
    tavun::desktop::set_program_file(kit.path() / "tavun_boot");
    const std::string zip = release_archive();
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(tavun_update_apply_zip(bytes_of(zip), sha256(zip), kit.path(), error));
    EXPECT_TRUE(fs::exists(kit.path() / "tavun_boot.old"));
    EXPECT_TRUE(fs::exists(kit.path() / "readme.txt.old"));
    tavun_update_cleanup("/somewhere/else");  // the program's own kit is cleaned
    const std::string err = testing::internal::GetCapturedStderr();
    tavun::desktop::set_program_file({});
    EXPECT_NE(err.find("actualizacion: 2 archivos de la version anterior borrados\n"), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(kit.path() / "tavun_boot.old"));
    EXPECT_FALSE(fs::exists(kit.path() / "readme.txt.old"));
    EXPECT_FALSE(fs::exists(kit.path() / ".tavun-update-files"));
    EXPECT_TRUE(fs::exists(kit.path() / "notes.old"));
    EXPECT_TRUE(fs::exists(kit.path() / "saves" / "slot.old"));
    EXPECT_EQ(TempFolder::read(kit.path() / "tavun_boot"), "new program");
}

TEST(UpdateApply, ReleasePageOpensWithoutAShell) {
    TempFolder bin;
    const fs::path seen = bin.path() / "seen";
    bin.write(bin.path() / "xdg-open",
              "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " + seen.string() + "\n");
    fs::permissions(bin.path() / "xdg-open", fs::perms(0755));
    ScopedEnv env{{"PATH", (bin.path().string() + ":" + std::getenv("PATH")).c_str()}};
    UpdateSettingsScope scope({"https://api.example.org/repos/o/r", "https://example.org/o/r", ""});
    tavun_update_open_page("https://example.org/o/rx/releases/tag/v1");
    tavun_update_open_page("https://example.org/o/r/releases/tag/v1 $(touch pwned)");
    tavun_update_open_page("");
    tavun_update_open_page("https://example.org/o/r/releases/tag/v1;x");
    for (int i = 0; i < 200 && !fs::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(TempFolder::read(seen), "1|https://example.org/o/r/releases/tag/v1;x|");
}

// ---- The whole update against a release server on loopback --------------------------------------

class UpdateServer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                 "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        certs_ = new TestCertificates();
        server_ = new TestHttpServer(
            [](const HttpRequest& req, HttpConnection& c) {
                std::string body;
                int code = 404;
                {
                    std::lock_guard lock(mutex_);
                    auto it = files_.find(req.target);
                    if (it != files_.end()) {
                        body = it->second;
                        code = 200;
                    }
                }
                c.send("HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            },
            certs_->server_context());
        tavun_http_set_ca_file(certs_->ca_file());
    }
    static void TearDownTestSuite() {
        tavun_http_set_ca_file("");
        delete server_;
        delete certs_;
    }
    void SetUp() override {
        ASSERT_TRUE(certs_->ok());
        saved_ = tavun_update_settings();
        root_ = server_->base() + "/o/r";
        tavun_update_configure({server_->base() + "/api/o/r", root_, key_.public_hex()});
        make_kit(kit_);
        tavun::desktop::set_program_file(kit_.path() / "tavun_boot");
    }
    void TearDown() override {
        tavun::desktop::set_program_file({});
        tavun_update_configure(saved_);
        std::lock_guard lock(mutex_);
        files_.clear();
    }

    // Publishes a release: the archive, its checksum file and (when given) the signature.
    void publish(const std::string& zip, const std::string& sums, const std::string* signature) {
        std::lock_guard lock(mutex_);
        const std::string dl = "/o/r/releases/download/v9.1/";
        files_[dl + "tavun_9.1_linux_x64.zip"] = zip;
        files_[dl + "SHA256.txt"] = sums;
        std::string assets = R"({"browser_download_url":")" + root_ + dl.substr(4) +
                             R"(tavun_9.1_linux_x64.zip"},{"browser_download_url":")" + root_ +
                             dl.substr(4) + R"(SHA256.txt"})";
        if (signature) {
            files_[dl + "SHA256.txt.sig"] = *signature;
            assets += R"(,{"browser_download_url":")" + root_ + dl.substr(4) + R"(SHA256.txt.sig"})";
        }
        files_["/api/o/r/releases/latest"] = R"({"tag_name":"v9.1","assets":[)" + assets +
                                             R"(],"html_url":")" + root_ + R"(/releases/tag/v9.1"})";
    }

    // The release check as the front end runs it, then the install.
    bool check_and_install(std::string& error, TavunUpdateInfo* seen = nullptr) {
        TavunHttpResult result;
        EXPECT_TRUE(tavun_http("GET", tavun_update_latest_query(), "", result, 6000)) << result.error;
        TavunUpdateInfo info;
        EXPECT_TRUE(tavun_update_parse_release(result.body, info)) << result.body;
        if (seen) *seen = info;
        steps_.clear();
        testing::internal::CaptureStderr();
        const bool ok = tavun_update_install(
            info, kit_.path(), [&](int p, const std::string& s) { steps_.emplace_back(p, s); }, error);
        last_log_ = testing::internal::GetCapturedStderr();
        return ok;
    }

    static TestCertificates* certs_;
    static TestHttpServer* server_;
    static std::mutex mutex_;
    static std::map<std::string, std::string> files_;
    TestKey key_;
    TempFolder kit_;
    TavunUpdateSettings saved_;
    std::string root_;
    std::string last_log_;
    std::vector<std::pair<int, std::string>> steps_;  // progress reports of the last install
};
TestCertificates* UpdateServer::certs_ = nullptr;
TestHttpServer* UpdateServer::server_ = nullptr;
std::mutex UpdateServer::mutex_;
std::map<std::string, std::string> UpdateServer::files_;

TEST_F(UpdateServer, SignedReleaseInstallsTheNewProgram) {
    const std::string zip = release_archive();
    const std::string sums = sha256(zip) + "  tavun_9.1_linux_x64.zip\n";
    const std::string sig = key_.sign(sums);
    publish(zip, sums, &sig);
    std::string error;
    TavunUpdateInfo info;
    ASSERT_TRUE(check_and_install(error, &info)) << error << last_log_;
    EXPECT_EQ(info.tag, "9.1");
    EXPECT_EQ(info.page_url, root_ + "/releases/tag/v9.1");
    EXPECT_EQ(TempFolder::read(kit_.path() / "tavun_boot"), "new program");
    EXPECT_EQ(mode_of(kit_.path() / "tavun_boot"), 0755u);
    EXPECT_EQ(::access((kit_.path() / "tavun_boot").c_str(), X_OK), 0);
    EXPECT_EQ(TempFolder::read(kit_.path() / "config" / "tavun.toml"), "player profile");
    EXPECT_NE(last_log_.find("actualizacion: a la 9.1 desde " + root_), std::string::npos);
    ASSERT_GE(steps_.size(), 3u);
    EXPECT_EQ(steps_.front(), std::make_pair(-1, std::string("CHECKING THE DOWNLOAD...")));
    EXPECT_EQ(steps_[1].second.rfind("DOWNLOADING V9.1...", 0), 0u);
    EXPECT_EQ(steps_.back(), std::make_pair(100, std::string("INSTALLING...")));
}

TEST_F(UpdateServer, UntrustedReleasesChangeNothing) {
    const std::string good = release_archive();
    ZipMaker hostile;
    hostile.add("pkg/tavun_boot", "hostile program");
    hostile.add("pkg/../../escape.txt", "escaped");
    const std::string evil = hostile.build();
    TestKey stranger;
    struct Case {
        const char* name;
        std::string zip;     // served archive
        std::string sums;    // served checksum file
        int signer;          // 0 none, 1 the release key, 2 another key
        std::string error;
    };
    const std::string good_sums = sha256(good) + "  x.zip\n";
    const Case cases[] = {
        {"unsigned", good, good_sums, 0, kNotSigned},
        {"signed by another key", good, good_sums, 2, kNotSigned},
        {"tampered archive", release_archive("tampered program"), good_sums, 1, kDamaged},
        {"empty checksum file", good, "", 1, kSumsNotValid},
        {"file name first", good, "tavun_linux_x64.zip " + sha256(good), 1, kSumsNotValid},
        {"short digest", good, sha256(good).substr(1) + "\n", 1, kSumsNotValid},
        {"traversal names", evil, sha256(evil) + "\n", 1, kNotValid},
    };
    const auto before = snapshot(kit_.path());
    for (const Case& c : cases) {
        const std::string sig = c.signer == 1 ? key_.sign(c.sums) : stranger.sign(c.sums);
        publish(c.zip, c.sums, c.signer == 0 ? nullptr : &sig);
        std::string error;
        EXPECT_FALSE(check_and_install(error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name << "\n" << last_log_;
        EXPECT_EQ(snapshot(kit_.path()), before) << c.name;
    }
    EXPECT_FALSE(fs::exists(kit_.path().parent_path() / "escape.txt"));

    // A build without a signing key trusts no release at all.
    const std::string sig = key_.sign(good_sums);
    publish(good, good_sums, &sig);
    tavun_update_configure({server_->base() + "/api/o/r", root_, ""});
    std::string error;
    EXPECT_FALSE(check_and_install(error));
    EXPECT_EQ(error, "THIS BUILD CANNOT VERIFY UPDATES");
    EXPECT_EQ(snapshot(kit_.path()), before);
}

TEST_F(UpdateServer, AddressesOutsideTheReleaseRootAreRefused) {
    TavunUpdateInfo info;
    info.tag = "9.1";
    info.zip_url = "https://127.0.0.1:1/o/r/releases/download/v9.1/tavun_linux_x64.zip";
    info.sha256_url = root_ + "/releases/download/v9.1/SHA256.txt";
    std::string error;
    EXPECT_FALSE(tavun_update_install(info, kit_.path(), {}, error));
    EXPECT_EQ(error, "THIS RELEASE HAS NO LINUX ZIP OR SHA256.TXT");
}

}  // namespace
