// PNG writing with stb_image_write, kept file-local so no other module's copy can clash.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Window.h"

namespace Engine {

bool WritePNGFile(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot write '" + path + "': the image is empty";
        return false;
    }
    // Encoded in memory, then written with every write and the close checked (a full disk is an error).
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4)) {
        error = "cannot write '" + path + "': the image could not be encoded";
        return false;
    }
    return WriteOutputFile(path, png, error);
}

}  // namespace Engine
