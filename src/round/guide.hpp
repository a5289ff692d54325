// The guide: the glowing sphere on "Sphere" that shows each round's path and keeps the expected,
// mirrored path the player must tap. One template over a member table (guide_members.hpp); the
// six classes of the game are the aliases in roster/class_names.hpp.
//
// All of the guide's arithmetic is in 32-bit floats: the path length grows with single-precision
// sums of 0.2, and the player piece compares positions exactly.
//
// The member definitions live in guide_impl.hpp (hooks, path, demonstration, round advance), so
// that tests can instantiate the family over stand-in partners; assembly/guide_classes.cpp
// instantiates the six.
#pragma once

#include <cstdint>
#include <vector>

#include "roster/class_names.hpp"
#include "round/guide_members.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class Guide : public runtime::Behaviour {
public:
    using PlayerPieceClass = typename Traits::PlayerPiece;

    // ---- public state, read by the player piece, the tile picker and the countdown bar
    float moves123 = 3.0f;  // difficulty; the path length is floor(moves123)
    bool canMove = false;
    bool secondround = false;
    bool endParticle = true;
    runtime::ComponentRef<runtime::ParticleEffect> VenomSpell;
    runtime::ComponentRef<runtime::ParticleEffect> ParticleSystem;
    // Sounded as the guide lands on each tile of the path, a tone higher per tile; presentation
    // only, so a scene without it plays the round the same, silently.
    runtime::ComponentRef<runtime::AudioSource> HopSound;
    std::vector<runtime::Vec3> arrayList;  // expected path, over every round of the scene
    std::vector<float> arrayListx;
    std::vector<float> arrayListz;
    std::vector<float> arrayList2x;
    std::vector<float> arrayList2z;
    std::int32_t x = 0;
    runtime::ComponentRef<runtime::Renderer> rend;
    std::int32_t lastitem = 2;

    // Class-wide: 3 after any step completion, 0 at a round advance; outlives scenes.
    static inline std::int32_t m = 0;

    void onFirstFrame() override;
    void onFrame() override;

    // Read-only views of the private state, for tests and the autoplayer.
    float hopDuration() const { return movementDuration; }
    float stepsDone() const { return i; }
    bool busy() const { return hasArrived; }
    float orientation() const { return randomO; }

    static void describe(runtime::ClassBuilder<Guide>& c);

private:
    runtime::Routine Wait();
    runtime::Routine MoveToPoint(runtime::Vec3 target);

    // ---- frame-hook phases and their parts (guide_*_impl.hpp)
    void takeStoredDifficulty();
    void showFirstTile();
    void beginNextHop();
    void handOverFrame();
    void roundAdvance();
    void lowerHopDuration();
    void redrawOrientation();
    runtime::Vec3 drawFirstTile();
    runtime::Vec3 drawNextTile();
    bool sameAsPreviousTile() const;
    void recordMirror();
    void completeStep();
    void setShown(bool shown);
    void soundLanding();

    float movementDuration = Traits::kStartDuration;
    float i = 0.0f;
    bool hasArrived = false;
    float EscapeLoop = 0.0f;
    float timer = 0.0f;
    float timerMax = 0.1f;
    float randomO = 1.0f;
    bool vertical = true;
    runtime::BehaviourRef<PlayerPieceClass> script2Instance;
};

// The game's six guides are instantiated once, with the game's classes, over the real player
// pieces; a file that sees the member definitions (a test over stand-ins) uses those.
extern template class Guide<EasyPlayGuideTraits>;
extern template class Guide<HardPlayGuideTraits>;
extern template class Guide<CrazyPlayGuideTraits>;
extern template class Guide<EasyReviveGuideTraits>;
extern template class Guide<HardReviveGuideTraits>;
extern template class Guide<CrazyReviveGuideTraits>;

}  // namespace game
