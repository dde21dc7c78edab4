#pragma once

// The update check and installation of the window front end.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kProgramVersion = "9.9.1";

// The numbers of a version text ("v9.10.0" gives 9, 10, 0); empty when it has no digits.
std::vector<std::int64_t> version_numbers(const std::string& text);
// The tag names a later version than running.
bool version_newer(const std::string& tag, const std::string& running);
void start_update_check();
void start_update_install();
// The release page of the last check (read under the update lock).
std::string update_page_address();
// Waits for the check and installation threads; called when the window front end goes.
void join_update_threads();
