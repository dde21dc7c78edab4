#pragma once

#include <string>

// Match codes: six characters of an alphabet without I, O, 0 and 1.
namespace tavun::net {

extern const char kCodeAlphabet[];  // "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"

// A typed code: lower case raised, spaces and "-" skipped, any other character outside the
// alphabet refused. True with the six characters in out.
bool normalize_code(const std::string& typed, std::string& out);

// Exactly six characters of the alphabet (a code as the match server hands it out).
bool is_code(const std::string& code);

// "ABC-DEF" for a six-character text; anything else unchanged.
std::string pretty_code(const std::string& code);

}  // namespace tavun::net
