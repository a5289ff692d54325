// The player piece on "Character": jumps onto each tile the tile picker takes, checks the step
// against the guide's expected path by exact equality, and clears the round when the path is
// complete (score counters up, 1.2 s later MoveOnToNextRound for the guide).
//
// Member definitions: player_piece_impl.hpp (tests instantiate it over stand-in partners). The
// partners (guide on "Sphere", tile picker on "Main Camera", game-over controller on "Canvas")
// are found once, when the guide class's m first reads 3; the step rules are in step_rules.hpp.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"
#include "player/player_piece_members.hpp"
#include "scene/class_names.hpp"

namespace game {

template <class Traits>
class PlayerPiece : public platform::Behaviour {
public:
    using GuideClass = typename Traits::Guide;
    using TilePickerClass = typename Traits::TilePicker;
    using GameOverClass = typename Traits::GameOver;

    std::vector<platform::Vec3> arrayList2;  // the piece's position after every step of the game
    std::int32_t moves = 0;
    bool flag = true;  // partners still to be found
    bool MoveOnToNextRound = false;
    bool isTouched = false;                                 // declared for scene data; unused
    platform::ComponentRef<platform::ParticleEffect> Rain;  // easy members only; unused
    platform::ComponentRef<platform::ParticleEffect> Snow;  // easy members only; unused
    platform::ComponentRef<platform::ParticleEffect> VenomSpell2;
    platform::ComponentRef<platform::ParticleEffect> Ring;
    std::int32_t xtile = 0;
    std::int32_t ztile = 0;
    std::int32_t ClearMeter = 0;
    bool isOver = false;
    bool timerstop = false;
    platform::AudioClip clip1;
    platform::ComponentRef<platform::AudioSource> MusicSource;
    platform::AudioClip clip2;
    platform::ComponentRef<platform::AudioSource> MusicSource2;
    bool touchytouchy = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onLateFrame() override;

    static void describe(platform::ClassBuilder<PlayerPiece>& c);

private:
    platform::Routine Example();

    void takeStep(const GuideClass& guide);
    void clearRound(TilePickerClass* picker);
    void setShown(bool shown);

    static inline std::int32_t n = 0;  // copy of the guide class's m
    platform::BehaviourRef<GuideClass> scriptInstance;
    platform::BehaviourRef<TilePickerClass> scriptInstance2;
    platform::BehaviourRef<GameOverClass> scriptInstanceGameOver;
};

}  // namespace game
