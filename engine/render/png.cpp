// PNG encoding (stb_image_write, into memory) and atomic PNG files.
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"

namespace engine {
namespace {
// The encoder's write callback: `context` is the std::string that EncodePng passes in, and the
// bytes go on its end, so it must start empty.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

bool EncodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& out) {
    out.clear();
    // The sign tests come first because a negative size would wrap to a huge size_t. Rows are
    // tightly packed at 4 bytes a pixel: a 2x3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error(Format("PNG: {0} bytes are not a {1}x{2} RGBA image.",
                          {std::to_string(rgba.size()), std::to_string(width), std::to_string(height)}));
        return false;
    }
    // The last argument is the row stride in bytes. A result of 0 means failure, and an empty
    // `out` counts as one too.
    if (stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4) == 0 ||
        out.empty()) {
        Log::Error("PNG: the encoder failed.");
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::string bytes;
    // The image is encoded whole in memory first, so a failed encode returns before `path` is
    // touched.
    if (!EncodePng(width, height, rgba, bytes)) return false;
    return AtomicWriteFile(path, bytes);
}

}  // namespace engine
