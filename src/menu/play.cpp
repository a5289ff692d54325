#include "menu/play.hpp"

#include <array>
#include <string_view>

#include "platform/runtime.hpp"
#include "scene/roster.hpp"
#include "scene/stored_volume.hpp"

namespace game {

namespace {

// The play scene of each level number, in selector order.
constexpr std::array<std::string_view, 3> kPlayScenes{scenes::kEasyPlay, scenes::kHardPlay,
                                                      scenes::kCrazyPlay};

}  // namespace

void Play::PlayGame() {
    applyStoredVolume(runtime());
    if (platform::Text* label = object().firstTextInTree()) label->fontSize = 120.0f;
    scriptInstance9 = findBehaviour<Difficulty>(objects::kDifficultyButton);
    const Difficulty* selector = scriptInstance9.get();
    if (selector == nullptr) return;
    for (std::size_t level = 0; level < kPlayScenes.size(); ++level) {
        if (selector->mode != static_cast<float>(level)) continue;
        if (platform::AudioSource* source = MusicSource5.get()) {
            source->clip = clip5.name;
            source->play();
        }
        runtime().requestSceneLoad(kPlayScenes[level]);
    }
}

void Play::describe(platform::ClassBuilder<Play>& c) {
    c.field("clip5", &Play::clip5)
        .field("MusicSource5", &Play::MusicSource5)
        .operation("PlayGame", &Play::PlayGame);
}

}  // namespace game
