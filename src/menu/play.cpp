/*
 * Starts the level on show when the play button is tapped. PlayGame applies the stored volume
 * before the play sound starts, looks up the selector afresh, and matches its mode against the
 * scene table.
 */
#include "menu/play.hpp"

#include <array>
#include <string_view>

#include "roster/roster.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

// The play scene of each level number, in selector order.
constexpr std::array<std::string_view, 3> kPlayScenes{scenes::kEasyPlay, scenes::kHardPlay,
                                                      scenes::kCrazyPlay};

}  // namespace

void Play::PlayGame() {
    applyStoredVolume(runtime());
    if (runtime::Text* label = object().firstTextInTree()) label->fontSize = 120.0f;
    scriptInstance9 = findBehaviour<Difficulty>(objects::kDifficultyButton);
    const Difficulty* selector = scriptInstance9.get();
    // Without a selector no sound plays and no scene loads, though the volume and label size have
    // already changed.
    if (selector == nullptr) return;
    for (std::size_t level = 0; level < kPlayScenes.size(); ++level) {
        // A mode of 2 passes only at level 2 and requests the crazy scene.
        if (selector->mode != static_cast<float>(level)) continue;
        if (runtime::AudioSource* source = MusicSource5.get()) {
            source->clip = clip5.name;
            source->play();
        }
        runtime().requestSceneLoad(kPlayScenes[level]);
    }
}

void Play::describe(runtime::ClassBuilder<Play>& c) {
    c.field("clip5", &Play::clip5)
        .field("MusicSource5", &Play::MusicSource5)
        .operation("PlayGame", &Play::PlayGame);
}

}  // namespace game
