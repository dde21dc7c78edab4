// The override selection, one child process per case: its report flags and the announcements
// are process-wide, and the exit reports print when the process ends.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "port/native/override_selection.h"
#include "runtime/guest_calls.h"

namespace {

using orvex::u32;

constexpr const char* kVariables[] = {
    "TAVUN_C_FUNCS",         "TAVUN_C_CREATION_CHAIN",        "TAVUN_C_SEC4_CREATION_CALLERS",
    "TAVUN_C_SEC4_A000",     "TAVUN_C_RESOURCE_GATE",         "TAVUN_C_CANCEL_CLASSIFICATION",
    "TAVUN_C_ACTION_CLASSIFICATION",
};

constexpr const char* kDefaultLine =
    "tavun C override: default boot configuration, request tramo, the transcribed movement "
    "batch, the contact module and the combat pipeline adapted";
constexpr const char* kBaselineLine =
    "tavun C override: translated baseline selected (TAVUN_C_FUNCS=none)";

struct Outcome {
    std::vector<std::string> lines;  // standard error of the child, exit reports included
    std::vector<std::vector<u32>> lists;  // the list of each run, in append order
    std::vector<std::size_t> installed;   // the runtime's table size after each run

    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::size_t count(const std::string& line) const {
        return std::size_t(std::count(lines.begin(), lines.end(), line));
    }
    // The addresses of the "selected" lines that name one address, in order.
    std::vector<u32> announced() const {
        std::vector<u32> out;
        const std::string prefix = "tavun C override selected: 0x";
        for (const std::string& l : lines) {
            if (l.rfind(prefix, 0) != 0 || l.find(' ', prefix.size()) != prefix.size() + 8) continue;
            out.push_back(u32(std::stoul(l.substr(prefix.size() - 2, 10), nullptr, 16)));
        }
        return out;
    }
};

// Runs the selection `runs` times in a child with only the given variables set.
Outcome select_in_child(const std::vector<std::pair<const char*, const char*>>& env, int runs = 1) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_fds[0]);
        dup2(pipe_fds[1], 2);
        for (const char* v : kVariables) unsetenv(v);
        for (const auto& [name, value] : env) setenv(name, value, 1);
        for (int run = 0; run < runs; ++run) {
            const auto list = tavun::overrides::select_overrides();
            orvex::sh4::set_function_overrides(list);
            std::fprintf(stderr, "list:");
            for (const auto& [address, entry] : list) std::fprintf(stderr, " %08x", address);
            std::fprintf(stderr, "\ninstalled: %zu\n", orvex::sh4::function_overrides().size());
        }
        std::exit(0);
    }
    close(pipe_fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(pipe_fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;

    Outcome out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("list:", 0) == 0) {
            std::istringstream words(line.substr(5));
            out.lists.emplace_back();
            for (std::string w; words >> w;) out.lists.back().push_back(u32(std::stoul(w, nullptr, 16)));
        } else if (line.rfind("installed: ", 0) == 0) {
            out.installed.push_back(std::stoul(line.substr(11)));
        } else {
            out.lines.push_back(line);
        }
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;
    std::size_t entries;
    std::vector<const char*> present;  // lines that must be there
    std::vector<const char*> absent;   // lines that must not
    std::vector<u32> addresses;        // each in the list exactly once
};

const std::string kNoMatch = "tavun C override: no matching function in TAVUN_C_FUNCS=";

TEST(OverrideSelection, ChoosesTheRowsTheEnvironmentAsksFor) {
    const std::string none_comma = kNoMatch + "none,";
    const std::string capital = kNoMatch + "None";
    const std::string blank = kNoMatch + " none";
    const std::string upper_a029 = kNoMatch + "0x8C0991BE";
    const Case cases[] = {
        {"variable absent: the default set", {}, 60, {kDefaultLine}, {kBaselineLine}, {0x8c04b3d4, 0x8c0bca26}},
        {"variable empty: the default set", {{"TAVUN_C_FUNCS", ""}}, 60, {kDefaultLine}, {}, {0x8c07ff10}},
        {"none: nothing from the list", {{"TAVUN_C_FUNCS", "none"}}, 0, {kBaselineLine}, {kDefaultLine}, {}},
        {"0: nothing from the list", {{"TAVUN_C_FUNCS", "0"}}, 0, {kBaselineLine}, {}, {}},
        {"none keeps the creation chain",
         {{"TAVUN_C_FUNCS", "none"}, {"TAVUN_C_CREATION_CHAIN", ""}}, 8,
         {kBaselineLine, "tavun C override selected: experimental creation chain CPU contracts and "
                         "shared C stages; original allocators/internal callees"},
         {}, {0x8c0967f0, 0x8c08d170}},
        {"None with a capital N matches nothing", {{"TAVUN_C_FUNCS", "None"}}, 0, {capital.c_str()}, {kBaselineLine}, {}},
        {"none with a leading blank matches nothing", {{"TAVUN_C_FUNCS", " none"}}, 0, {blank.c_str()}, {}, {}},
        {"all: every selected row and the default batch rows", {{"TAVUN_C_FUNCS", "all"}}, 77, {},
         {kDefaultLine, "tavun C override: no matching function in TAVUN_C_FUNCS=all"}, {0x8c0a5a50, 0x8c078768}},
        {"none followed by a comma is a list", {{"TAVUN_C_FUNCS", "none,"}}, 0, {none_comma.c_str()}, {kBaselineLine}, {}},
        {"0 followed by a name is a list", {{"TAVUN_C_FUNCS", "0,uni_script_a006"}}, 1, {}, {kBaselineLine}, {0x8c098094}},
        {"the movement batch by name, non-default rows too", {{"TAVUN_C_FUNCS", "uni_transcribed_movement"}}, 13, {},
         {}, {0x8c0dcaa8, 0x8c0dcb04}},
        {"a lower-case address", {{"TAVUN_C_FUNCS", "0x8c07ff10"}}, 1, {"tavun C override selected: 0x8c07ff10 uni_normal_attack_is_far"}, {}, {0x8c07ff10}},
        {"an upper-case address", {{"TAVUN_C_FUNCS", "0x8C07FF10"}}, 1, {}, {}, {0x8c07ff10}},
        {"upper-case digits of a combat row", {{"TAVUN_C_FUNCS", "0x8C0A500C"}}, 1, {}, {}, {0x8c0a500c}},
        {"group A takes only the lower-case address", {{"TAVUN_C_FUNCS", "0x8C0991BE"}}, 0, {upper_a029.c_str()}, {}, {}},
        {"group A by lower-case address", {{"TAVUN_C_FUNCS", "0x8c0991be"}}, 1,
         {"tavun C override selected: 0x8c0991be uni_a029_context_regs (explicit opt-in)"}, {}, {0x8c0991be}},
        {"action-script rows take names only", {{"TAVUN_C_FUNCS", "0x8c098094"}}, 0, {}, {}, {}},
        {"a named-only row by its name", {{"TAVUN_C_FUNCS", "uni_script_a031"}}, 1, {}, {}, {0x8c099684}},
        {"0x8c08d170 once with the creation chain",
         {{"TAVUN_C_FUNCS", "uni_a029_08d170_regs"}, {"TAVUN_C_CREATION_CHAIN", "0"}}, 8, {}, {}, {0x8c08d170, 0x8c0d0c60}},
        {"empty tokens and a trailing comma", {{"TAVUN_C_FUNCS", "uni_script_a006,,uni_script_a033,"}}, 2, {}, {}, {0x8c098094, 0x8c0997cc}},
        {"the dispatcher row's own suffix", {{"TAVUN_C_FUNCS", "uni_a029_event_dispatch"}}, 1,
         {"tavun C override selected: 0x8c08258c uni_a029_event_dispatch (queue+dispatcher, explicit opt-in)"}, {}, {}},
        {"a batch row by address", {{"TAVUN_C_FUNCS", "0x8c07914e"}}, 1,
         {"tavun C override selected: 0x8c07914e uni_8c07914e (transcribed input batch)"}, {}, {0x8c07914e}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = select_in_child(c.env);
        ASSERT_EQ(out.lists.size(), 1u);
        const std::vector<u32>& list = out.lists[0];
        EXPECT_EQ(list.size(), c.entries);
        for (const char* line : c.present) EXPECT_TRUE(out.has(line)) << line;
        for (const char* line : c.absent) EXPECT_FALSE(out.has(line)) << line;
        for (u32 a : c.addresses) EXPECT_EQ(std::count(list.begin(), list.end(), a), 1) << std::hex << a;
        std::vector<u32> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a repeated address";
    }
}

TEST(OverrideSelection, AnnouncesEachRowAsItAppendsIt) {
    const Outcome out = select_in_child({{"TAVUN_C_FUNCS", "all"}});
    ASSERT_EQ(out.lists.size(), 1u);
    EXPECT_EQ(out.announced(), out.lists[0]);
    const Outcome defaults = select_in_child({});
    const auto& lines = defaults.lines;
    const auto default_line = std::find(lines.begin(), lines.end(), kDefaultLine);
    const auto first_batch = std::find(lines.begin(), lines.end(),
        "tavun C override selected: 0x8c06e3a8 uni_8c06e3a8 (transcribed movement batch)");
    const auto sound = std::find(lines.begin(), lines.end(),
        "tavun C override selected: 0x8c04b3d4 uni_request_consumer");
    EXPECT_LT(sound, default_line);
    EXPECT_LT(default_line, first_batch);
    EXPECT_NE(first_batch, lines.end());
}

TEST(OverrideSelection, RegistersEachReportOncePerProcess) {
    const Outcome pair = select_in_child(
        {{"TAVUN_C_FUNCS", "uni_a029_0c4ace_regs,uni_a029_0c4c32_regs"}}, 2);
    ASSERT_EQ(pair.lists.size(), 2u);
    EXPECT_EQ(pair.lists[0], (std::vector<u32>{0x8c0c4ace, 0x8c0c4c32}));
    EXPECT_EQ(pair.lists[1], pair.lists[0]);
    EXPECT_EQ(pair.count("tavun C a029_ec94_pair: entries=0 returns=0"), 1u);

    const Outcome dispatch =
        select_in_child({{"TAVUN_C_FUNCS", "uni_a029_event_dispatch,uni_a029_0a2060_regs"}});
    EXPECT_EQ(dispatch.count("tavun C a029_event_dispatch: entries=0 returns=0"), 1u);
}

TEST(OverrideSelection, InstallsOnlyTheEntriesBuiltIntoThisProgram) {
    const Outcome out = select_in_child({});
    ASSERT_EQ(out.installed.size(), 1u);
    EXPECT_EQ(out.installed[0], 60u) << "the whole default set: the four sound request entries, the 34 "
                                        "default batch rows, six combat and contact entries and 16 "
                                        "script operations";
}

// The extra-channel and section-10 entries: opt-ins by name or lower-case address only, one
// entry per row however often the list names it, and their counters printed at exit.
TEST(OverrideSelection, ExtraChannelAndRecordRowsAreExplicitOptIns) {
    const u32 fifteen[] = {0x8c084c14, 0x8c084c2e, 0x8c083c20, 0x8c0839e8, 0x8c083cf2,
                           0x8c083a70, 0x8c083afc, 0x8c083966, 0x8c083b9c, 0x8c08394c,
                           0x8c084e7c, 0x8c084e96, 0x8c084f4a, 0x8c08506c, 0x8c085234};
    const Outcome all = select_in_child({{"TAVUN_C_FUNCS", "all"}});
    ASSERT_EQ(all.lists.size(), 1u);
    for (u32 a : fifteen) EXPECT_EQ(std::count(all.lists[0].begin(), all.lists[0].end(), a), 0) << std::hex << a;

    const Outcome two = select_in_child({{"TAVUN_C_FUNCS", "uni_extra_noop,0x8c084e7c"}}, 2);
    ASSERT_EQ(two.lists.size(), 2u);
    EXPECT_EQ(two.lists[0], (std::vector<u32>{0x8c08394c, 0x8c084e7c}));
    EXPECT_EQ(two.installed[0], 2u) << "both entries are built";
    EXPECT_TRUE(two.has("tavun C override selected: 0x8c08394c uni_extra_noop (explicit opt-in)"));
    EXPECT_TRUE(two.has("tavun C override selected: 0x8c084e7c uni_sec10_record_nop (explicit opt-in)"));
    for (const char* row : {"uni_extra_noop", "uni_sec10_record_nop", "uni_sec10_record_type0_w0",
                            "uni_sec10_record_type2_w0", "uni_sec10_record_type2_w2",
                            "uni_sec10_record_type2_w4"})
        EXPECT_EQ(two.count(std::string("tavun C ") + row + ": entries=0 returns=0"), 1u) << row;

    const Outcome upper = select_in_child({{"TAVUN_C_FUNCS", "0x8C083C20"}});
    EXPECT_TRUE(upper.lists[0].empty());

    const Outcome twice = select_in_child(
        {{"TAVUN_C_FUNCS", "uni_extra_aux_reset_float1,uni_extra_aux_reset_float1,0x8c083b9c"}});
    EXPECT_EQ(twice.lists[0], (std::vector<u32>{0x8c084c2e, 0x8c083b9c}));
    EXPECT_EQ(twice.count("tavun C override selected: 0x8c084c2e uni_extra_aux_reset_float1 (explicit opt-in)"), 1u);
    EXPECT_EQ(twice.count("tavun C extra_aux_reset_float1: entries=0 returns=0"), 1u);
    EXPECT_EQ(twice.count("tavun C extra_scaled_channel16: entries=0 returns=0"), 1u);
    EXPECT_FALSE(twice.has("tavun C extra_raw_channel16: entries=0 returns=0"));
}

// The creation chain installs the contracts built so far; naming the a029 counter row takes
// 0x8c08d170 away from the chain and installs that row's entry instead.
TEST(OverrideSelection, CreationChainInstallsItsBuiltContracts) {
    const Outcome chain = select_in_child({{"TAVUN_C_FUNCS", "none"}, {"TAVUN_C_CREATION_CHAIN", ""}});
    ASSERT_EQ(chain.installed.size(), 1u);
    EXPECT_EQ(chain.installed[0], 8u) << "the whole creation chain";
    const Outcome named_counter = select_in_child(
        {{"TAVUN_C_FUNCS", "uni_a029_08d170_regs"}, {"TAVUN_C_CREATION_CHAIN", ""}});
    ASSERT_EQ(named_counter.lists.size(), 1u);
    EXPECT_EQ(std::count(named_counter.lists[0].begin(), named_counter.lists[0].end(), 0x8c08d170u), 1);
    EXPECT_EQ(named_counter.installed[0], 8u);
    EXPECT_EQ(named_counter.count("tavun C a029_callees_compose: entries=0 returns=0"), 1u);
}

TEST(OverrideSelection, TokensCompareExactly) {
    using tavun::overrides::named;
    using tavun::overrides::selected;
    EXPECT_FALSE(named(std::nullopt, "a"));
    EXPECT_FALSE(named("", "a"));
    EXPECT_FALSE(named(",,", ""));
    EXPECT_TRUE(named("b,a,", "a"));
    EXPECT_FALSE(named("b, a", "a"));
    EXPECT_FALSE(named("A", "a"));
    EXPECT_TRUE(selected("x,all", "name", 0x8c0a500c, false));
    EXPECT_TRUE(selected("0x8C0A500C", "name", 0x8c0a500c, true));
    EXPECT_FALSE(selected("0x8C0A500C", "name", 0x8c0a500c, false));
    EXPECT_FALSE(selected("0X8C0A500C", "name", 0x8c0a500c, true));
}

}  // namespace
