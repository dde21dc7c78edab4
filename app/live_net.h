#pragma once

// Netplay helpers of the window front end, separate for testing.

#include <string>

#include "app/system_settings.h"
#include "port/net/netplay.h"

// Where the window reads the running session's status: tavun_net_status, or a test's script.
extern bool (*g_net_status_source)(TavunNetStatus& status);
inline bool net_status_now(TavunNetStatus& status) { return g_net_status_source(status); }

// Loopback http match servers are accepted only when this is set (tests).
extern bool g_allow_loopback_match_server;

// A join address the lobby may be given: a host name, IPv4 or IPv6 address, optional port.
bool join_address_valid(const std::string& address);
// The match-server setting: https only (loopback http when allowed above).
bool match_server_allowed(const std::string& server);
// The lobby request for the settings; empty with a screen text in error when it cannot be made.
std::string net_request_for(const orvex::render::SystemSettings& settings, std::string& error);
// The cleaned value of "them" in a session string.
std::string them_name(const std::string& session_string);
// Puts address (with name, or the name it had) at the front of the recent hosts, at most five.
void remember_recent(orvex::render::SystemSettings& settings, const std::string& address,
                     std::string name);
