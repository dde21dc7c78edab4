#pragma once

#include <cstdint>

// What the board pads share with the frame services' lag test: the watched button mask (0 = off)
// and the flag pad A sets when every watched button is held in a condition request.
extern std::uint16_t g_tavun_lag_watch;
extern bool g_tavun_lag_seen;
