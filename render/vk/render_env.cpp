#include "render/vk/render_env.h"

#include <algorithm>
#include <cstdlib>

namespace orvex::render::vk {
namespace {

RenderEnv g_env;
bool g_loaded = false;

}  // namespace

void reload_render_env() {
    RenderEnv env;
    if (const char* v = std::getenv("TAVUN_TRANSLUCENT_SPLIT")) env.translucent_split = std::clamp(std::atoi(v), 0, 16);
    if (const char* v = std::getenv("TAVUN_TRANSLUCENT_PEEL")) env.translucent_peel = std::min(std::atoi(v), 16);
    env.translucent_overlap = std::getenv("TAVUN_TRANSLUCENT_OVERLAP") != nullptr;
    env.draw_debug = std::getenv("TAVUN_DRAW_DEBUG") != nullptr;
    g_env = env;
    g_loaded = true;
}

const RenderEnv& render_env() {
    if (!g_loaded) reload_render_env();
    return g_env;
}

}  // namespace orvex::render::vk
