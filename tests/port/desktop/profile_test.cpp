#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "port/desktop/profile.h"
#include "port/desktop/profile_edit.h"
#include "port/desktop/profile_format.h"
#include "tests/port/temp_folder.h"

namespace tavun::desktop {
namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct ProfileFixture {
    TempFolder dir;
    std::filesystem::path profile = dir.path() / "config" / "tavun.toml";
    void put(const std::string& text) { dir.write(profile, text); }
    std::string get() const { return TempFolder::read(profile); }
};

TEST(ProfileRead, DisplayOptionsFromVariousProfiles) {
    struct Case {
        const char* name;
        const char* text;  // null: no profile file
        bool console, fullscreen, overlay;
        const char* file;  // relative to the game folder; "" none; absolute kept
    };
    const Case cases[] = {
        {"missing", nullptr, false, false, true, "overlays/tavun.png"},
        {"not toml", "[escritorio\n", false, false, true, "overlays/tavun.png"},
        {"no section", "[jugador]\nfps = true\n", false, false, true, "overlays/tavun.png"},
        {"section not a table", "escritorio = 3\n", false, false, true, "overlays/tavun.png"},
        {"integer flag", "[escritorio]\npantalla_completa = 1\n", false, true, true,
         "overlays/tavun.png"},
        {"flags", "[escritorio]\nmostrar_consola = 7\nmostrar_overlay = false\npantalla_completa = 0\n",
         true, false, false, "overlays/tavun.png"},
        {"wrong types", "[escritorio]\nmostrar_overlay = 'no'\narchivo_overlay = 5\n", false, false,
         true, "overlays/tavun.png"},
        {"empty file name", "[escritorio]\narchivo_overlay = ''\n", false, false, true, ""},
        {"sub-folder", "[escritorio]\narchivo_overlay = 'art/ñ.png'\n", false, false, true,
         "art/ñ.png"},
        {"absolute", "[escritorio]\narchivo_overlay = '/srv/x.png'\n", false, false, true,
         "/srv/x.png"},
        {"byte-order mark", "\xEF\xBB\xBF[escritorio]\npantalla_completa = true\n", false, true,
         true, "overlays/tavun.png"},
    };
    for (const Case& c : cases) {
        ProfileFixture f;
        if (c.text) f.put(c.text);
        DisplayOptions d = read_display(f.profile);
        EXPECT_EQ(d.show_console, c.console) << c.name;
        EXPECT_EQ(d.fullscreen, c.fullscreen) << c.name;
        EXPECT_EQ(d.show_overlay, c.overlay) << c.name;
        std::filesystem::path want;
        if (*c.file) want = std::string(c.file)[0] == '/' ? c.file : f.dir.path() / c.file;
        EXPECT_EQ(d.overlay_file, want) << c.name;
    }
}

TEST(ProfileRead, InternalTexts) {
    const std::string empty_bindings = "\n[keyboard]\n\n[gamepad]\n\n[keyboard2]\n\n[gamepad2]\n";
    ProfileFixture f;
    EXPECT_EQ(profile_text(f.profile, ProfilePart::settings), "");
    EXPECT_EQ(profile_text(f.profile, ProfilePart::bindings), empty_bindings);  // missing file

    f.put("[game]\nid = 'tavun'\n");
    EXPECT_EQ(profile_text(f.profile, ProfilePart::settings), "");
    EXPECT_EQ(profile_text(f.profile, ProfilePart::bindings), empty_bindings);

    f.put("[jugador]\nz = 'a=b'\nf = 1.5\nd = 1979-05-27\narr = [1]\nt = { a = 1 }\nb = true\n"
          "i = -3\n[mandos]\nversion = 1\non = true\n[mando_p2]\na = 'button:a'\n");
    EXPECT_EQ(profile_text(f.profile, ProfilePart::settings), "b=on\ni=-3\nz=a=b\n");
    EXPECT_EQ(profile_text(f.profile, ProfilePart::bindings),
              "on=1\nversion=1\n\n[keyboard]\n\n[gamepad]\n\n[keyboard2]\n\n[gamepad2]\na=button:a\n");

    f.put("[jugador\n");
    EXPECT_EQ(profile_text(f.profile, ProfilePart::bindings), "");
}

const std::string kFactory(kFactoryProfile);

TEST(ProfileWrite, InPlaceEdits) {
    struct Case {
        const char* name;
        std::string before;
        ProfilePart part;
        std::string input;  // "fullscreen:0" / "fullscreen:1" stores the fullscreen choice
        std::string after;
    };
    const auto S = ProfilePart::settings;
    const auto B = ProfilePart::bindings;
    const std::vector<Case> cases = {
        {"two values of the factory text", kFactory, S, "volume=7\nfps=on\n",
         replaced(replaced(kFactory, "volume = 6", "volume = 7"), "fps = false", "fps = true")},
        {"string value", kFactory, S, "filter=sharp", replaced(kFactory, "'smooth'", "'sharp'")},
        {"equal value", kFactory, S, "volume=6\n", kFactory},
        {"new keys under the header, in byte order", kFactory, S, "# c\nzz=1\nnet_name=Ana\n",
         replaced(kFactory, "[jugador]\n", "[jugador]\nnet_name = 'Ana'\nzz = 1\n")},
        {"new section at the end", "[game]\nid = 'x'\n", S, "fullscreen:0",
         "[game]\nid = 'x'\n\n[escritorio]\npantalla_completa = false\n"},
        {"header on the last line", "[jugador]", S, "fps=off", "[jugador]\nfps = false\n"},
        {"carriage returns kept", "[jugador]\r\nvolume = 6\r\n", S, "volume=8\r\nfps=on\r\n",
         "[jugador]\r\nfps = true\r\nvolume = 8\r\n"},
        {"byte-order mark", "\xEF\xBB\xBF[jugador]\nvolume = 6\n", S, "volume=9\na=b",
         "\xEF\xBB\xBF[jugador]\na = 'b'\nvolume = 9\n"},
        {"code points before the value", "[jugador]\n\"clé\" = 'x' # ñ\n", S, "clé=yy",
         "[jugador]\n\"clé\" = 'yy' # ñ\n"},
        {"float becomes integer", "[jugador]\nvolume = 6.0\n", S, "volume=7",
         "[jugador]\nvolume = 7\n"},
        {"multi-line array replaced", "[jugador]\nv = [1,\n  2]\nw = 1\n", S, "v=x",
         "[jugador]\nv = 'x'\nw = 1\n"},
        {"key that is not a plain name", "[jugador]\n", S, "a b=1\nc.d=2\n",
         "[jugador]\n'a b' = 1\n'c.d' = 2\n"},
        {"quoted string value", "[jugador]\n", S, "n=it's",
         "[jugador]\nn = \"it's\"\n"},
        {"implicit table gets its own header", "[jugador.sub]\nx = 1\n", S, "fps=on",
         "[jugador.sub]\nx = 1\n\n[jugador]\nfps = true\n"},
        {"header after its sub-table", "[jugador.sub]\nx = 1\n[jugador]\nfps = false\n", S, "a=1",
         "[jugador.sub]\nx = 1\n[jugador]\na = 1\nfps = false\n"},
        {"dotted key edited where it stands", "jugador.fps = false\n", S, "fps=on",
         "jugador.fps = true\n"},
        {"comments and other sections kept", "# top\n[game]\nid = 1 # g\n\n[jugador] # j\nfps = 1\n",
         S, "fps=on", "# top\n[game]\nid = 1 # g\n\n[jugador] # j\nfps = true\n"},
        {"bindings sections", kFactory, B,
         "# bindings\nversion = 1\ndeadzone = 25\n[keyboard3]\na=key:Q\n[gamepad]\na = button:y\n"
         "[keyboard2]\nservice=key:9\nx=7\n",
         replaced(replaced(replaced(replaced(kFactory, "deadzone = 20", "deadzone = 25"),
                                    "a = 'button:x'", "a = 'button:y'"),
                           "service = ''\nstart = 'key:2'", "service = 'key:9'\nstart = 'key:2'"),
                  "x = 'key:N'", "x = '7'")},
        {"fullscreen", kFactory, S, "fullscreen:0",
         replaced(kFactory, "pantalla_completa = true", "pantalla_completa = false")},
    };
    for (const Case& c : cases) {
        ProfileFixture f;
        f.put(c.before);
        bool ok = c.input.rfind("fullscreen:", 0) == 0
                      ? store_fullscreen(f.profile, c.input.back() == '1')
                      : store_profile(f.profile, c.part, c.input);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(f.get(), c.after) << c.name;
    }
}

TEST(ProfileWrite, RefusedWritesLeaveTheFileAlone) {
    struct Case {
        const char* name;
        const char* before;  // null: no profile
        const char* input;
    };
    const Case cases[] = {
        {"missing profile", nullptr, "fps=on"},
        {"empty profile", "", "fps=on"},
        {"invalid profile", "[jugador]\nfps = \n", "fps=on"},
        {"inline table", "jugador = { fps = false }\n", "fps=on"},
        {"inline table, equal value", "jugador = { fps = false }\n", "fps=off"},
        {"section is a value", "jugador = 5\n", "fps=on"},
        {"key is a sub-table", "[jugador]\n[jugador.fps]\nx = 1\n", "fps=on"},
        {"table made by dotted keys cannot take new keys", "jugador.fps = false\n", "volume=3"},
    };
    for (const Case& c : cases) {
        ProfileFixture f;
        std::filesystem::create_directories(f.profile.parent_path());
        if (c.before) f.put(c.before);
        EXPECT_FALSE(store_profile(f.profile, ProfilePart::settings, c.input)) << c.name;
        if (c.before)
            EXPECT_EQ(f.get(), c.before) << c.name;
        else
            EXPECT_FALSE(std::filesystem::exists(f.profile)) << c.name;
        for (const auto& entry : std::filesystem::directory_iterator(f.profile.parent_path()))
            EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << c.name;
    }
}

TEST(ProfileWrite, UnchangedFileIsNotRewritten) {
    ProfileFixture f;
    f.put(kFactory);
    struct stat before {}, after {};
    ASSERT_EQ(::stat(f.profile.c_str(), &before), 0);
    EXPECT_TRUE(store_profile(f.profile, ProfilePart::settings, "volume=6\nfilter=smooth\n"));
    ASSERT_EQ(::stat(f.profile.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(ProfileWrite, KeepsModeAndNeverWritesThroughALeftoverTemporaryName) {
    ProfileFixture f;
    f.put("[jugador]\nfps = false\n");
    ASSERT_EQ(::chmod(f.profile.c_str(), 0640), 0);
    // Something already sits at the temporary name: a link to a file that must stay untouched.
    const auto victim = f.dir.path() / "victim.txt";
    f.dir.write(victim, "keep me");
    const auto temp = f.profile.string() + ".tmp-" + std::to_string(::getpid());
    ASSERT_EQ(::symlink(victim.c_str(), temp.c_str()), 0);

    EXPECT_TRUE(store_profile(f.profile, ProfilePart::settings, "fps=on"));
    EXPECT_EQ(f.get(), "[jugador]\nfps = true\n");
    EXPECT_EQ(TempFolder::read(victim), "keep me");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    struct stat st {};
    ASSERT_EQ(::stat(f.profile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProfileWrite, ValuesMustLandInTheirOwnSection) {
    toml::table doc = toml::parse("[jugador]\nfps = true\n[jugador.sub]\nvolume = 7\n");
    SectionTables wanted;
    wanted["jugador"].insert_or_assign("fps", true);
    EXPECT_TRUE(holds_values(doc, wanted));
    wanted["jugador"].insert_or_assign("volume", 7);
    EXPECT_FALSE(holds_values(doc, wanted));  // only in a sub-table
    SectionTables typed;
    typed["jugador"].insert_or_assign("fps", 1);
    EXPECT_FALSE(holds_values(doc, typed));  // same meaning, other type
}

TEST(ProfileWrite, TrimRemovesBlanksAtBothEnds) {
    EXPECT_EQ(trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(trim(" \r\n\t "), "");
    EXPECT_EQ(trim("x"), "x");
}

}  // namespace
}  // namespace tavun::desktop
