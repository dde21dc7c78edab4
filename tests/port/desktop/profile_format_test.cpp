#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include "port/desktop/profile.h"
#include "port/desktop/profile_format.h"
#include "tests/port/temp_folder.h"

namespace tavun::desktop {
namespace {

const char kExpectedFactory[] = R"TEXT(# TAVUN para Windows. El juego lee estas opciones al arrancar.
[escritorio]
mostrar_consola = false
pantalla_completa = true
mostrar_overlay = true
# Ruta desde la carpeta del juego, o ruta absoluta con barras /.
archivo_overlay = "overlays/tavun.png"

# F2 abre Controllers, System y Cheats. Aquí se guardan los ajustes de ambos jugadores.
[jugador]
cheat_cpu_stop = false
cheat_judge = 0
cheat_ldm_any = false
cheat_p1_health = false
cheat_p1_ko = false
cheat_p1_super = false
cheat_p1_tag = false
cheat_p2_health = false
cheat_p2_ko = false
cheat_p2_super = false
cheat_p2_tag = false
cheat_round_time = 0
cheat_stage = 0
cheat_time_stop = false
cheat_vs_limit = 0
filter = 'smooth'
fps = false
present = 'vsync'
same_chars = false
scale = 1
textures = 'bilinear'
unlock_bosses = false
volume = 6

[mandos]
deadzone = 20
trigger_ramp = 1
version = 1

[teclado_p1]
a = 'key:Z'
b = 'key:X'
c = 'key:C'
coin = 'key:5'
dpad_down = 'key:Down'
dpad_left = 'key:Left'
dpad_right = 'key:Right'
dpad_up = 'key:Up'
service = ''
start = 'key:Return'
test = ''
x = 'key:A'
y = 'key:S'

[mando_p1]
a = 'button:x'
b = 'button:a'
c = 'button:rightshoulder'
coin = 'button:back'
dpad_down = 'button:dpdown'
dpad_left = 'button:dpleft'
dpad_right = 'button:dpright'
dpad_up = 'button:dpup'
service = ''
start = 'button:start'
test = ''
x = 'button:y'
y = 'button:b'

[teclado_p2]
a = 'key:U'
b = 'key:O'
c = 'key:P'
coin = 'key:6'
dpad_down = 'key:K'
dpad_left = 'key:J'
dpad_right = 'key:L'
dpad_up = 'key:I'
service = ''
start = 'key:2'
test = ''
x = 'key:N'
y = 'key:M'

[mando_p2]
a = 'button:a'
b = 'button:b'
c = 'button:rightshoulder'
coin = 'button:leftshoulder'
dpad_down = 'button:dpdown'
dpad_left = 'button:dpleft'
dpad_right = 'button:dpright'
dpad_up = 'button:dpup'
service = ''
start = 'button:start'
test = ''
x = 'button:x'
y = 'button:y'

# El ejecutable usa estos datos para cargar el juego.
[game]
id = "tavun"
title = "Tavun Arena (Atomiswave)"
region = "JP"

[binary]
path = "extracted/tavun_payload.bin"
load_address = 0x8C010000
link_address = 0x8C010000
entry = 0x8C010000
)TEXT";

TEST(FactoryProfile, IsTheExactText) {
    const std::string text(kFactoryProfile);
    EXPECT_EQ(text, kExpectedFactory);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 110);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
}

TEST(FactoryProfile, ParsesWithTheDocumentedValues) {
    toml::table doc = toml::parse(kFactoryProfile);
    EXPECT_EQ(doc["binary"]["entry"].value<std::int64_t>(), 0x8C010000);
    EXPECT_EQ(doc["game"]["title"].value<std::string>(), "Tavun Arena (Atomiswave)");
    EXPECT_EQ(doc["jugador"].as_table()->size(), 23u);
    for (const char* pad : {"teclado_p1", "mando_p1", "teclado_p2", "mando_p2"})
        EXPECT_EQ(doc[pad].as_table()->size(), 13u) << pad;
}

TEST(FactoryProfile, ReadsBackAsTheInternalTexts) {
    TempFolder dir;
    const auto profile = dir.path() / "config" / "tavun.toml";
    dir.write(profile, std::string(kFactoryProfile));

    EXPECT_EQ(profile_text(profile, ProfilePart::settings),
              "cheat_cpu_stop=off\ncheat_judge=0\ncheat_ldm_any=off\ncheat_p1_health=off\n"
              "cheat_p1_ko=off\ncheat_p1_super=off\ncheat_p1_tag=off\ncheat_p2_health=off\n"
              "cheat_p2_ko=off\ncheat_p2_super=off\ncheat_p2_tag=off\ncheat_round_time=0\n"
              "cheat_stage=0\ncheat_time_stop=off\ncheat_vs_limit=0\nfilter=smooth\nfps=off\n"
              "present=vsync\nsame_chars=off\nscale=1\ntextures=bilinear\nunlock_bosses=off\n"
              "volume=6\n");
    const std::string bindings = profile_text(profile, ProfilePart::bindings);
    const std::string head = "deadzone=20\ntrigger_ramp=1\nversion=1\n\n[keyboard]\na=key:Z\nb=key:X\n";
    EXPECT_EQ(bindings.substr(0, head.size()), head);
    EXPECT_NE(bindings.find("\n[gamepad2]\na=button:a\n"), std::string::npos);
    EXPECT_NE(bindings.find("\nservice=\nstart=key:2\n"), std::string::npos);

    DisplayOptions d = read_display(profile);
    EXPECT_FALSE(d.show_console);
    EXPECT_TRUE(d.fullscreen);
    EXPECT_TRUE(d.show_overlay);
    EXPECT_EQ(d.overlay_file, dir.path() / "overlays/tavun.png");
}

}  // namespace
}  // namespace tavun::desktop
