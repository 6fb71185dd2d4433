// PNG writing with stb_image_write, kept file-local so no other module's copy can clash.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "engine/platform/Window.h"

namespace Engine {

bool WritePNGFile(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot write '" + path + "': the image is empty";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace Engine
