#include "hosts/desktop/screenshot.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "runtime/checked_write.hpp"

namespace hosts::desktop {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* png = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    png->insert(png->end(), bytes, bytes + size);
}

std::string errnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// The PNG is made in memory and written with every call checked: stb's own file writer ignores
// what fwrite and fclose say, so a full disk would leave a cut-off file and no word of it. A
// regular file that could not be written whole is removed; a device (/dev/full) is left alone.
bool writeFile(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot write " + path + ": " + errnoText(errno);
        return false;
    }
    std::string why = runtime::writeAll(fd, bytes);
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (why.empty() && regular && ::fsync(fd) != 0) why = errnoText(errno);
    if (::close(fd) != 0 && why.empty()) why = errnoText(errno);
    if (why.empty()) return true;
    if (regular) ::unlink(path.c_str());
    error = "cannot write " + path + ": " + why;
    return false;
}

}  // namespace

bool writeScreenshot(const GlWindow& window, const std::string& path, std::string& error) {
    const runtime::Vec2 size = window.drawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!window.readPixels(width, height, pixels.data())) {
        error = "cannot read the framebuffer";
        return false;
    }
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(&appendBytes, &png, width, height, 4, pixels.data(), width * 4) ==
            0 ||
        png.empty()) {
        error = "cannot encode the picture as PNG";
        return false;
    }
    return writeFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                     error);
}

}  // namespace hosts::desktop
