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

#include "player/player_piece_members.hpp"
#include "roster/class_names.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class PlayerPiece : public runtime::Behaviour {
public:
    using GuideClass = typename Traits::Guide;
    using TilePickerClass = typename Traits::TilePicker;
    using GameOverClass = typename Traits::GameOver;

    std::vector<runtime::Vec3> arrayList2;  // the piece's position after every step of the game
    std::int32_t moves = 0;
    bool flag = true;  // partners still to be found
    bool MoveOnToNextRound = false;
    bool isTouched = false;                               // declared for scene data; unused
    runtime::ComponentRef<runtime::ParticleEffect> Rain;  // easy members only; unused
    runtime::ComponentRef<runtime::ParticleEffect> Snow;  // easy members only; unused
    runtime::ComponentRef<runtime::ParticleEffect> VenomSpell2;
    runtime::ComponentRef<runtime::ParticleEffect> Ring;
    std::int32_t xtile = 0;
    std::int32_t ztile = 0;
    std::int32_t ClearMeter = 0;
    bool isOver = false;
    bool timerstop = false;
    runtime::AudioClip clip1;
    runtime::ComponentRef<runtime::AudioSource> MusicSource;
    runtime::AudioClip clip2;
    runtime::ComponentRef<runtime::AudioSource> MusicSource2;
    bool touchytouchy = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onLateFrame() override;

    static void describe(runtime::ClassBuilder<PlayerPiece>& c);

private:
    runtime::Routine Example();

    void takeStep(const GuideClass& guide);
    void clearRound(TilePickerClass* picker);
    void setShown(bool shown);

    static inline std::int32_t n = 0;  // copy of the guide class's m
    runtime::BehaviourRef<GuideClass> scriptInstance;
    runtime::BehaviourRef<TilePickerClass> scriptInstance2;
    runtime::BehaviourRef<GameOverClass> scriptInstanceGameOver;
};

}  // namespace game
