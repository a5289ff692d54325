#include "presentation/game_music_player.hpp"

#include "roster/roster.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

GameMusicPlayer::~GameMusicPlayer() {
    // A removed duplicate is destroyed too; without this test it would clear the pointer to the
    // player that is still kept.
    if (instance == this) instance = nullptr;
}

void GameMusicPlayer::onCreate() {
    applyStoredVolume(runtime());
    if (runtime::AudioSource* source = MusicSource7.get()) {
        source->clip = clip7.name;
        source->play();
    }
    // A player already marked destroyed but not yet freed does not count, so the new one takes its
    // place instead of removing itself and leaving no music.
    if (instance != nullptr && !instance->isDestroyed() && instance != this) {
        runtime().destroy(object());
        return;
    }
    instance = this;
    object().keepAcrossLoads();
}

void GameMusicPlayer::describe(runtime::ClassBuilder<GameMusicPlayer>& c) {
    c.field("clip7", &GameMusicPlayer::clip7).field("MusicSource7", &GameMusicPlayer::MusicSource7);
}

}  // namespace game
