#pragma once

#include <functional>
#include <string>

namespace tavun::desktop {

// The launcher's questions to the player: a message box when a display is there, otherwise a
// plain prompt on the terminal (standard input), otherwise the negative answer.

enum class DialogKind { information, warning, error };
enum class DialogButtons { ok, ok_cancel, yes_no };
enum class DialogAnswer { ok, cancel, yes, no };

// typed, when given, receives what the player typed at a terminal prompt (a file path, say);
// it stays empty for a message box.
DialogAnswer ask_player(DialogKind kind, const std::string& text, DialogButtons buttons,
                        std::string* typed = nullptr);

// Replaces how questions are put (the message box and the terminal) for the whole process; an
// empty function puts the normal way back. For automated runs and tests.
using DialogHandler = std::function<DialogAnswer(DialogKind kind, const std::string& text,
                                                DialogButtons buttons, std::string* typed)>;
void set_dialog_handler(DialogHandler handler);

}  // namespace tavun::desktop
