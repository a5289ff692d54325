// The background music. The first music player created in a run is kept across every later
// scene load, so the music runs on between the menu and the levels; a player created later
// (the next visit to its scene) applies the stored volume and then removes its own object.
// The kept instance forgets itself when it is freed, so the class-wide pointer never dangles.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class GameMusicPlayer : public runtime::Behaviour {
public:
    runtime::AudioClip clip7;
    runtime::ComponentRef<runtime::AudioSource> MusicSource7;

    GameMusicPlayer() = default;
    GameMusicPlayer(const GameMusicPlayer&) = default;
    GameMusicPlayer& operator=(const GameMusicPlayer&) = delete;
    ~GameMusicPlayer() override;

    // The kept instance, or nullptr before the first player is created.
    static GameMusicPlayer* Instance() { return instance; }

    void onCreate() override;

    static void describe(runtime::ClassBuilder<GameMusicPlayer>& c);

private:
    static inline GameMusicPlayer* instance = nullptr;
};

}  // namespace game
