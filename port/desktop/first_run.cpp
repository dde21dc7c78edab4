#include "port/desktop/first_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/message_box.h"
#include "port/desktop/dialogs.h"
#include "port/cart/rom_prep.h"

namespace tavun::desktop {

namespace fs = std::filesystem;

namespace {

bool is_regular_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// Where the player can put the ROM set, and how to name it instead.
std::string where_to_put_it() {
    const fs::path roms = fs::current_path() / "roms";
    return "Deja tavun.zip en la carpeta roms, junto al juego:\n" + roms.string() +
           "\n\ny pulsa Aceptar. En una terminal también puedes escribir aquí la ruta del "
           "archivo, o darla al arrancar: tavun_boot /ruta/a/tavun.zip";
}

// Asks until the player names or places a ROM set; empty when they cancel.
fs::path ask_for_rom(const std::string& lead) {
    // Also in the startup log, for a launch that can show no question.
    std::fprintf(stderr, "preparacion: falta el set de ROM: deja tavun.zip en %s\n",
                 (fs::current_path() / "roms").string().c_str());
    std::string text = lead + where_to_put_it();
    for (;;) {
        std::string typed;
        if (ask_player(DialogKind::information, text, DialogButtons::ok_cancel, &typed) !=
            DialogAnswer::ok)
            return {};
        if (!typed.empty() && is_regular_file(typed)) return typed;
        const fs::path found = tavun_prepare_find_rom(fs::current_path());
        if (!found.empty()) return found;
        text = "No se encontró tavun.zip.\n\n" + where_to_put_it();
    }
}

}  // namespace

std::string progress_text(int step, int total, const std::string& label) {
    return label + "\n\n" + std::to_string(step) + " de " + std::to_string(total);
}

PrepareWindow::PrepareWindow()
    : window_(std::make_unique<orvex::platform::ProgressWindow>("TAVUN - Preparando el juego", 460,
                                                                130)) {
    if (!window_->ok()) window_.reset();
}

PrepareWindow::~PrepareWindow() = default;

void PrepareWindow::set(const std::string& text, double fraction) {
    text_ = text;
    std::string line = text;
    for (size_t at; (at = line.find("\n\n")) != std::string::npos;) line.replace(at, 2, " - ");
    if (window_) window_->set(line, fraction);
    else std::fprintf(stderr, "preparacion: %s\n", line.c_str());
}

bool first_time_preparation(std::vector<std::string>& args) {
    const fs::path game = fs::current_path();
    fs::path rom;
    // 1. A ROM set on the command line.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string ext = lower(fs::path(args[i]).extension().string());
        if ((ext == ".zip" || ext == ".fmem1") && is_regular_file(args[i])) {
            rom = args[i];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // 2. One in the kit.
    if (rom.empty()) rom = tavun_prepare_find_rom(game);
    // 3. The introduction.
    if (rom.empty()) {
        rom = ask_for_rom(
            "Primera vez: hay que preparar el juego desde tu ROM de TAVUN (tavun.zip, el set de "
            "Atomiswave). Toma unos segundos y solo se hace una vez.\n\n");
        if (rom.empty()) return false;
    }

    for (;;) {
        if (rom.empty()) {
            rom = ask_for_rom("");
            if (rom.empty()) return false;
        }
        std::fprintf(stderr, "preparacion: desde %s\n", rom.string().c_str());
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        std::vector<std::string> log;
        bool ok = false;
        {
            PrepareWindow window;
            window.set("Preparando desde " + rom.filename().string() + "...");
            ok = tavun_prepare(rom, game, error, &log,
                               [&](int step, int total, const std::string& label) {
                                   window.set(progress_text(step, total, label),
                                              total > 0 ? static_cast<double>(step) / total : -1.0);
                               },
                               kTavunChips, kTavunChipCount);
        }
        for (const std::string& line : log) std::fprintf(stderr, "preparacion: %s\n", line.c_str());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::fprintf(stderr, "preparacion: %.1f s\n", took.count());
        if (ok) return true;

        std::fprintf(stderr, "preparacion: ERROR %s\n", error.c_str());
        const DialogAnswer again = ask_player(
            DialogKind::warning,
            "No se pudo preparar el juego.\n\n" + error +
                "\n\nSe necesita tavun.zip, el set de ROM de Atomiswave del juego.\n\n¿Quieres "
                "elegir otro archivo?",
            DialogButtons::yes_no);
        if (again != DialogAnswer::yes) return false;
        rom.clear();
    }
}

}  // namespace tavun::desktop
