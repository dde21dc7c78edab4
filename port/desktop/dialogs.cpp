#include "port/desktop/dialogs.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/message_box.h"

namespace tavun::desktop {

namespace {

DialogHandler& handler() {
    static DialogHandler h;
    return h;
}

DialogAnswer negative(DialogButtons buttons) {
    return buttons == DialogButtons::yes_no ? DialogAnswer::no : DialogAnswer::cancel;
}

DialogAnswer ask_in_box(DialogKind kind, const std::string& text, DialogButtons buttons,
                        bool& shown) {
    using orvex::platform::MessageBoxButton;
    std::vector<MessageBoxButton> list;
    switch (buttons) {
        case DialogButtons::ok: list = {{0, "Aceptar", true, true}}; break;
        case DialogButtons::ok_cancel:
            list = {{0, "Aceptar", true, false}, {1, "Cancelar", false, true}};
            break;
        case DialogButtons::yes_no: list = {{2, "Sí", true, false}, {3, "No", false, true}}; break;
    }
    const auto box = kind == DialogKind::error     ? orvex::platform::MessageBoxKind::error
                     : kind == DialogKind::warning ? orvex::platform::MessageBoxKind::warning
                                                   : orvex::platform::MessageBoxKind::information;
    const int chosen = orvex::platform::show_message_box(box, "TAVUN", text, list);
    shown = chosen >= 0;
    return shown ? static_cast<DialogAnswer>(chosen) : negative(buttons);
}

// The terminal prompt: only when standard input is a terminal, so a launch without one never
// waits for an answer that cannot come.
DialogAnswer ask_in_terminal(const std::string& text, DialogButtons buttons, std::string* typed) {
    if (!::isatty(STDIN_FILENO)) return negative(buttons);
    // The streams may go to the startup log: the prompt goes to the terminal itself.
    FILE* tty = std::fopen("/dev/tty", "w");
    FILE* out = tty ? tty : stderr;
    std::fprintf(out, "\nTAVUN\n%s\n", text.c_str());
    const char* prompt = buttons == DialogButtons::yes_no      ? "[s/n] "
                         : buttons == DialogButtons::ok_cancel ? "[Intro = aceptar, c = cancelar] "
                                                               : "[Intro] ";
    std::fputs(prompt, out);
    std::fflush(out);
    if (tty) std::fclose(tty);
    std::string line;
    if (!std::getline(std::cin, line)) return negative(buttons);
    const char first = line.empty() ? '\0' : static_cast<char>(line[0] | 0x20);
    switch (buttons) {
        case DialogButtons::ok: return DialogAnswer::ok;
        case DialogButtons::ok_cancel:
            if (line == "c" || line == "C") return DialogAnswer::cancel;
            if (typed) *typed = line;
            return DialogAnswer::ok;
        case DialogButtons::yes_no: return first == 's' || first == 'y' ? DialogAnswer::yes : DialogAnswer::no;
    }
    return negative(buttons);
}

}  // namespace

void set_dialog_handler(DialogHandler h) { handler() = std::move(h); }

DialogAnswer ask_player(DialogKind kind, const std::string& text, DialogButtons buttons,
                        std::string* typed) {
    if (typed) typed->clear();
    if (handler()) return handler()(kind, text, buttons, typed);
    bool shown = false;
    const DialogAnswer answer = ask_in_box(kind, text, buttons, shown);
    return shown ? answer : ask_in_terminal(text, buttons, typed);
}

}  // namespace tavun::desktop
