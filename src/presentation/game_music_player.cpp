#include "presentation/game_music_player.hpp"

#include "platform/runtime.hpp"
#include "scene/roster.hpp"
#include "scene/stored_volume.hpp"

namespace game {

GameMusicPlayer::~GameMusicPlayer() {
    if (instance == this) instance = nullptr;
}

void GameMusicPlayer::onCreate() {
    applyStoredVolume(runtime());
    if (platform::AudioSource* source = MusicSource7.get()) {
        source->clip = clip7.name;
        source->play();
    }
    if (instance != nullptr && !instance->isDestroyed() && instance != this) {
        runtime().destroy(object());
        return;
    }
    instance = this;
    object().keepAcrossLoads();
}

void GameMusicPlayer::describe(platform::ClassBuilder<GameMusicPlayer>& c) {
    c.field("clip7", &GameMusicPlayer::clip7).field("MusicSource7", &GameMusicPlayer::MusicSource7);
}

}  // namespace game
