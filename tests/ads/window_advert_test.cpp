// The window host as a program picks its advertising service: a person (no --bot) gets the drawn
// test advert, whose banner the menu shows along the bottom edge; --ad-fail shows none, and the
// autoplayer's scripted service draws nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "support/temp_dir.hpp"

namespace {

constexpr int kWidth = 300, kHeight = 650;

struct Shot {
    int status = -1;
    std::string err;
    // Mean brightness of the bottom rows, where the banner goes, and of a band just above them.
    float bottom = 0.0f, above = 0.0f;
};

// Over the right end of the rows, where the banner has no words.
float meanLuminance(const unsigned char* rgba, int width, int fromRow, int toRow) {
    const int fromColumn = width * 8 / 10, toColumn = width * 97 / 100;
    double sum = 0.0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = fromColumn; x < toColumn; ++x) {
            const unsigned char* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        }
    }
    return static_cast<float>(sum / (255.0 * (toColumn - fromColumn) * (toRow - fromRow)));
}

Shot menuShot(const std::string& args) {
    Shot shot;
    const char* binary = std::getenv("MIRRORSTEP_BINARY");
    if (binary == nullptr) {
        ADD_FAILURE() << "MIRRORSTEP_BINARY is not set (ctest sets it)";
        return shot;
    }
    testing_support::TempDir dir;
    const std::string png = (dir.path() / "menu.png").string();
    const std::string errFile = (dir.path() / "stderr").string();
    // Under the address sanitizer the GL driver's own allocations, freed only when it unloads at
    // exit, would end the program with a leak report: the leak check is off for the child (its
    // other checks stay on).
    const std::string command = std::string("env SDL_VIDEODRIVER=offscreen ") +
                                "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 " + binary +
                                " --frames 60 --size " + std::to_string(kWidth) + "x" +
                                std::to_string(kHeight) + " --data-dir " + dir.path().string() +
                                " --screenshot " + png + " " + args + " >/dev/null 2>" + errFile;
    const int raw = std::system(command.c_str());
    shot.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* err = std::fopen(errFile.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), err) != nullptr) shot.err += buffer.data();
        std::fclose(err);
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba = stbi_load(png.c_str(), &w, &h, &channels, 4);
    if (rgba == nullptr || w != kWidth || h != kHeight) {
        ADD_FAILURE() << "no " << kWidth << "x" << kHeight << " screenshot: " << shot.err;
        if (rgba != nullptr) stbi_image_free(rgba);
        return shot;
    }
    // The banner is 50 dp of the 1080-wide reference: about 36 pixels at this width.
    shot.bottom = meanLuminance(rgba, w, h - 30, h - 6);
    shot.above = meanLuminance(rgba, w, h - 70, h - 46);
    stbi_image_free(rgba);
    return shot;
}

TEST(WindowAdvert, APersonSeesTheBannerTheFailingServiceAndTheAutoplayerDoNot) {
    const Shot person = menuShot("");
    if (person.status == 1 && person.err.find("context") != std::string::npos) {
        GTEST_SKIP() << "no GL ES 2 context: " << person.err;
    }
    ASSERT_EQ(person.status, 0) << person.err;
    const Shot failing = menuShot("--ad-fail");
    ASSERT_EQ(failing.status, 0) << failing.err;
    const Shot bot = menuShot("--bot");
    ASSERT_EQ(bot.status, 0) << bot.err;
    // The banner's light strip stands out from the menu just above it; without it the bottom
    // rows are the menu's own.
    EXPECT_GT(person.bottom, 0.93f);
    EXPECT_GT(person.bottom, person.above + 0.08f);
    EXPECT_LT(failing.bottom, person.bottom - 0.08f);
    EXPECT_LT(bot.bottom, person.bottom - 0.08f);
}

}  // namespace
