#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The netplay lobby as the menus and the launcher see it. A request in TAVUN_NET ("host" or
// "join=ADDRESS" or "join=code:ABCDEF", with optional port, delay, window, timeout, test, name)
// makes the lobby pair two players; on success the request is replaced by a session string.

// TAVUN_NET holds a request that hosts or joins.
bool tavun_net_lobby_wanted();

// Installs the status callback (screen texts); an empty function removes it. The callback runs
// on the lobby thread with the status lock held, so it must not call this function.
void tavun_net_lobby_set_status(std::function<void(const std::string&)> callback);

// Asks the running lobby to stop; returns whether it had already been asked.
bool tavun_net_lobby_cancel();

// The English error text of the last failed lobby run (empty when none).
std::string tavun_net_lobby_error_ui();

// The internet status text of the host screen (match code, server state).
std::string tavun_net_lobby_internet();

// This computer's IPv4 addresses separated by spaces, or "SEE IPCONFIG".
std::string tavun_net_local_ips();

std::string tavun_net_clean_name(const std::string& name);
std::string tavun_net_default_name();

// The automatic input delay for a measured round trip in milliseconds (1 to 6).
int tavun_net_suggest_delay(double ping_ms);

// One lobby run. True: TAVUN_NET holds the session string (see tavun_net_lobby_session) and
// net_saves_dir holds the host's save files. False: error holds the Spanish text and
// tavun_net_lobby_error_ui the English one.
bool tavun_net_lobby(const std::string& saves_dir, const std::string& net_saves_dir,
                     std::string& error);

// The session string of the last successful lobby run. The environment can only be changed on
// the main thread, so a caller that ran the lobby on a side thread puts this into TAVUN_NET
// itself before relaunching.
std::string tavun_net_lobby_session();

// A host found on the local network.
struct TavunNetHost {
    std::string name;     // cleaned
    std::string address;  // dotted IPv4, ":port" added when the port is not 7000
    bool compatible = false;
};

// Broadcasts one discovery query to port and collects the answers for about ms milliseconds.
std::vector<TavunNetHost> tavun_net_discover(std::uint16_t port, int ms);
