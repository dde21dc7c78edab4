// The combat entries' messages, damage trace and entry captures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "port/native/combat/combat_entries.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"
#include "tests/gen/native_combat/combat_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace combat;

// The standard error of one native run of `address` on the default fight.
std::string run_native(u32 address, sh4::GuestFn native, std::function<void(FixtureMemory&, sh4::Ctx&)> arguments) {
    DifferentialCase c;
    c.name = "diagnostics";
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.poll_every_check = false;
    c.state = [&](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        lay_out(mem, ctx, {});
        allow_callees(stubs);
        arguments(mem, ctx);
    };
    testing::internal::CaptureStderr();
    const DifferentialRun run = run_differential(c, true, FastWrite::set);
    EXPECT_EQ(run.exit, "return");
    return testing::internal::GetCapturedStderr();
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void damage_arguments(FixtureMemory& mem, sh4::Ctx& ctx, u32 row) {
    ctx.r[4] = 0;
    ctx.r[5] = kFullPosition;
    ctx.r[7] = 0x4;
    const u32 words[4] = {kFullPosition, 0, row, 0};
    for (u32 i = 0; i < 4; ++i) mem.put32(ctx.r[15] + 4 * i, words[i]);
}

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/combat_capture_XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(CombatDiagnostics, TheRangeTestAnnouncesItselfOnceAndTheOthersOnEveryCall) {
    auto range = [](FixtureMemory&, sh4::Ctx& ctx) {
        ctx.r[4] = kFighter;
        ctx.r[5] = 0x100;
    };
    auto contact = [](FixtureMemory&, sh4::Ctx& ctx) {
        ctx.r[4] = kBoxA;
        ctx.r[5] = kBoxB;
    };
    const std::string text = run_native(0x8c07ff10, tavun::call_normal_attack_is_far, range) +
                             run_native(0x8c07ff10, tavun::call_normal_attack_is_far, range) +
                             run_native(0x8c0b4c86, tavun::call_record_contact_pair, contact) +
                             run_native(0x8c0b4c86, tavun::call_record_contact_pair, contact);
    EXPECT_LE(count(text, "tavun C override entered: 0x8c07ff10 uni_normal_attack_is_far\n"), 1);
    EXPECT_EQ(count(text, "tavun C override entered: 0x8c0b4c86 uni_record_contact_pair\n"), 2);
}

TEST(CombatDiagnostics, DamageTraceShowsTheSeedUntouchedForAZeroBaseAndAdvancedOtherwise) {
    setenv("TAVUN_C_DAMAGE_TRACE", "1", 1);
    const std::string zero = run_native(0x8c0a5378, tavun::call_combat_compute_damage_effect,
                                        [](FixtureMemory& mem, sh4::Ctx& ctx) { damage_arguments(mem, ctx, 4); });
    const std::string hit = run_native(0x8c0a5378, tavun::call_combat_compute_damage_effect,
                                       [](FixtureMemory& mem, sh4::Ctx& ctx) { damage_arguments(mem, ctx, 2); });
    unsetenv("TAVUN_C_DAMAGE_TRACE");
    const std::regex seeds("rng_before=(\\d+) rng_after=(\\d+) effect=(-?\\d+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(zero, m, seeds)) << zero;
    EXPECT_EQ(m[1], m[2]);
    EXPECT_EQ(m[3], "0");
    EXPECT_NE(zero.find("tavun damage components: base=0 parameter_byte=8 "), std::string::npos) << zero;
    ASSERT_TRUE(std::regex_search(hit, m, seeds)) << hit;
    EXPECT_NE(m[1], m[2]);
    EXPECT_NE(hit.find("tavun damage components: base=100 parameter_byte=8 "), std::string::npos) << hit;
    EXPECT_NE(hit.find("bucket_group=0 bucket_raw=112\n"), std::string::npos) << hit;
}

TEST(CombatDiagnostics, EntryCapturesWriteTheRamAndTheRegistersOnce) {
    TempFolder folder;
    const std::string scaled = folder.path() + "/scaled", bucket = folder.path() + "/bucket";
    setenv("TAVUN_C_ENTRY_CAPTURE", scaled.c_str(), 1);
    setenv("TAVUN_COMBAT_BUCKET_ENTRY_CAPTURE", bucket.c_str(), 1);
    run_native(0x8c0a500c, tavun::call_combat_scaled_parameter, [](FixtureMemory&, sh4::Ctx& ctx) {
        ctx.r[4] = kFullPosition;
        ctx.r[7] = 1;
    });
    run_native(0x8c0a52ca, tavun::call_combat_damage_bucket_scale, [](FixtureMemory&, sh4::Ctx& ctx) { ctx.r[4] = 0x4; });
    EXPECT_EQ(std::filesystem::file_size(scaled + ".ram"), 16u << 20);
    EXPECT_EQ(std::filesystem::file_size(bucket + ".ram"), 16u << 20);
    std::stringstream json;
    json << std::ifstream(scaled + ".json").rdbuf();
    EXPECT_NE(json.str().find("\"function_entry\": 2349486092,\n  \"entry_sp\": "), std::string::npos) << json.str();
    EXPECT_NE(json.str().find("\"r4\": 1,\n  \"r5\": "), std::string::npos) << json.str();
    std::stringstream bucket_json;
    bucket_json << std::ifstream(bucket + ".json").rdbuf();
    EXPECT_NE(bucket_json.str().find("\"fpscr\": "), std::string::npos) << bucket_json.str();
    // Only the first call captures: a second one leaves the files as they are.
    std::filesystem::remove(scaled + ".json");
    run_native(0x8c0a500c, tavun::call_combat_scaled_parameter, [](FixtureMemory&, sh4::Ctx&) {});
    EXPECT_FALSE(std::filesystem::exists(scaled + ".json"));
    unsetenv("TAVUN_C_ENTRY_CAPTURE");
    unsetenv("TAVUN_COMBAT_BUCKET_ENTRY_CAPTURE");
}

TEST(CombatDiagnostics, ACaptureThatCannotBeWrittenIsAFault) {
    setenv("TAVUN_COMBAT_SCALE_ENTRY_CAPTURE", "/nonexistent-folder/capture", 1);
    DifferentialCase c;
    c.address = 0x8c0a522c;
    c.twin = sh4::find_function(c.address, nullptr);
    c.native = tavun::call_combat_receiver_scale;
    c.poll_every_check = false;
    c.state = [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        lay_out(mem, ctx, {});
        allow_callees(stubs);
    };
    const DifferentialRun run = run_differential(c, true, FastWrite::set);
    unsetenv("TAVUN_COMBAT_SCALE_ENTRY_CAPTURE");
    EXPECT_EQ(run.exit, "exception: failed to capture receiver-scale entry RAM");
}

}  // namespace
}  // namespace orvex::gen::test
