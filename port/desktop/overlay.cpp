#include "port/desktop/overlay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <lodepng.h>

namespace tavun::desktop {
namespace {

// Header-only look at the PNG: its size, before any pixel memory is spent.
bool inspect_size(const std::vector<unsigned char>& data, unsigned& w, unsigned& h) {
    LodePNGState state;
    lodepng_state_init(&state);
    unsigned error = lodepng_inspect(&w, &h, &state, data.data(), data.size());
    lodepng_state_cleanup(&state);
    return error == 0;
}

std::uint32_t premultiply(const unsigned char* rgba) {
    const std::uint32_t a = rgba[3];
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return scale(rgba[0]) | scale(rgba[1]) << 8 | scale(rgba[2]) << 16 | a << 24;
}

}  // namespace

bool read_overlay(const std::filesystem::path& file, std::uint32_t max_dimension,
                  std::uint32_t& width, std::uint32_t& height, std::vector<std::uint32_t>& pixels) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        std::fprintf(stderr, "overlay: no se pudo abrir el PNG configurado en tavun.toml\n");
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0 || static_cast<std::uint64_t>(size) > kOverlayMaxFileBytes) {
        std::fprintf(stderr, "overlay: tamano de archivo PNG no admitido\n");
        return false;
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;

    unsigned w = 0, h = 0;
    if (!inspect_size(data, w, h) || w == 0 || w > max_dimension || h == 0 || h > max_dimension ||
        std::uint64_t(w) * h > kOverlayMaxPixels) {
        std::fprintf(stderr, "overlay: cabecera o dimensiones PNG no admitidas\n");
        return false;
    }

    unsigned char* rgba = nullptr;
    unsigned error = lodepng_decode32(&rgba, &w, &h, data.data(), data.size());
    if (error) {
        std::free(rgba);
        std::fprintf(stderr, "overlay PNG: %s\n", lodepng_error_text(error));
        return false;
    }
    width = w;
    height = h;
    pixels.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = premultiply(rgba + i * 4);
    std::free(rgba);
    return true;
}

}  // namespace tavun::desktop
