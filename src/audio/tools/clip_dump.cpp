// Writes every clip the synthesizer makes to DIR/<name>.raw (mono 32-bit float, 48 kHz), for
// listening and for measuring with sox:
//   mirrorstep_clip_dump DIR
//   sox -t f32 -r 48000 -c 1 DIR/right_step.raw -n stat
//   sox -t f32 -r 48000 -c 1 DIR/right_step.raw -n spectrogram -o right_step.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio/clip_bank.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const audio::ClipBank clips;
    for (const audio::Clip& clip : clips.clips()) {
        const std::string path = (dir / (clip.name + ".raw")).string();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fwrite(clip.samples.data(), sizeof(float), clip.samples.size(), file);
        std::fclose(file);
        std::printf("%-12s %8.3f s\n", clip.name.c_str(),
                    static_cast<double>(clip.samples.size()) / 48000.0);
    }
    return 0;
}
