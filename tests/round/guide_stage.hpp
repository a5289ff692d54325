// A headless scene for one guide class over the stand-in player piece: "Sphere" with a renderer,
// a light and the guide's two effects, "Character" with the stand-in, and "Plane". The generator
// is a SplitRandom the test can script.
//
//   GuideStage<EasyPlayGuide> stage;
//   stage.random().queueTiles({{1, 0}, {2, 2}});
//   ASSERT_TRUE(stage.load());
//   stage.host().step();
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "assembly/register_class.hpp"
#include "round/guide_impl.hpp"
#include "split_random.hpp"
#include "stand_in_piece.hpp"
#include "support/headless_fixture.hpp"

namespace round_testing {

struct StageOptions {
    float dt = 1.0f / 60.0f;
    bool withPlane = true;
    bool withPiece = true;
    bool lightOn = false;       // the light's state in scene data
    std::string guideFields{};  // more fields for the guide, as JSON members: "\"x\": 7"
    std::string moreObjects{};  // more objects, as JSON array members
};

template <class GuideClass>
class GuideStage {
public:
    using Piece = typename GuideClass::PlayerPieceClass;

    explicit GuideStage(StageOptions options = {})
        : options_(std::move(options)), fixture_(registry_, hostOptions(options_.dt)) {
        auto random = std::make_unique<SplitRandom>();
        random_ = random.get();
        runtime().setRandom(std::move(random));
    }

    bool load() {
        fixture_.writeScene("Stage", sceneJson());
        return host().loadScene("Stage");
    }

    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    SplitRandom& random() { return *random_; }

    runtime::GameObject& sphere() { return object("Sphere"); }
    runtime::GameObject* plane() { return runtime().scene().find("Plane"); }
    runtime::ParticleEffect& venom() {
        return *object("Venom").template get<runtime::ParticleEffect>();
    }
    runtime::ParticleEffect& sparks() {
        return *object("Sparks").template get<runtime::ParticleEffect>();
    }
    GuideClass& guide() { return behaviourOn<GuideClass>("Sphere"); }
    Piece& piece() { return behaviourOn<Piece>("Character"); }

    // Steps until the player's turn begins; the frames it took, or -1 after `limit` frames.
    int stepUntilPlayersTurn(int limit = 20000) {
        for (int frames = 1; frames <= limit; ++frames) {
            host().step();
            if (guide().canMove) return frames;
        }
        return -1;
    }
    // Raises the stand-in's flag as a cleared round would and runs the frame of the advance.
    void advance() {
        piece().MoveOnToNextRound = true;
        host().step();
    }
    // Plays the current round to the player's turn, then advances.
    bool playRoundAndAdvance() {
        if (stepUntilPlayersTurn() < 0) return false;
        advance();
        return true;
    }

private:
    static runtime::BehaviourRegistry makeRegistry() {
        runtime::BehaviourRegistry r;
        game::registerClass<GuideClass>(r, "Guide");
        game::registerClass<Piece>(r, "Piece");
        return r;
    }
    static hosts::HeadlessOptions hostOptions(float dt) {
        hosts::HeadlessOptions o;
        o.dt = dt;
        return o;
    }
    runtime::GameObject& object(const char* name) {
        runtime::GameObject* found = runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
    template <class T>
    T& behaviourOn(const char* name) {
        T* found = object(name).template behaviour<T>();
        if (found == nullptr) throw std::logic_error(std::string("no behaviour on ") + name);
        return *found;
    }
    std::string sceneJson() const {
        std::string fields =
            R"("VenomSpell": {"object": "Venom"}, "ParticleSystem": {"object": "Sparks"})";
        if (!options_.guideFields.empty()) fields += ", " + options_.guideFields;
        std::string json = R"({"objects": [
            {"name": "Sphere", "components": [{"type": "renderer", "mesh": "sphere"},
                                              {"type": "light", "enabled": )" +
                           std::string(options_.lightOn ? "true" : "false") + R"(}],
             "behaviours": [{"class": "Guide", "fields": {)" +
                           fields + R"(}}]},
            {"name": "Venom", "components": [{"type": "particles", "looping": true}]},
            {"name": "Sparks", "components": [{"type": "particles", "looping": true}]})";
        if (options_.withPiece) {
            json += R"(, {"name": "Character", "behaviours": [{"class": "Piece"}]})";
        }
        if (options_.withPlane) {
            json += R"(, {"name": "Plane", "components": [{"type": "renderer", "mesh": "plane"}]})";
        }
        if (!options_.moreObjects.empty()) json += ", " + options_.moreObjects;
        return json + "]}";
    }

    StageOptions options_;
    runtime::BehaviourRegistry registry_ = makeRegistry();
    testing_support::HeadlessFixture fixture_;
    SplitRandom* random_ = nullptr;
};

}  // namespace round_testing
