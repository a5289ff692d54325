// The real tile picker and player piece on a headless board over the stand-in partners, with
// the class-wide values (the guide's m, the score counters, the star count) back at 0.
//
//   PieceStage<9> stage;
//   ASSERT_TRUE(stage.load());
//   stage.wire();                        // the guide's m reads 3: the piece finds its partners
//   stage.playersTurn({{2, 0, 0}});      // expected path entries; canMove and touchytouchy up
//   stage.tapTile(0, 0);                 // taps the tile's projected centre and runs the frame
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "assembly/register_class.hpp"
#include "board_scene.hpp"
#include "stand_ins.hpp"
#include "support/headless_fixture.hpp"

namespace player_testing {

struct StageOptions {
    float dt = 1.0f / 60.0f;
    BoardScene scene{};  // rows and pieceLight are set from the stage's board
};

template <int Rows>
class PieceStage {
public:
    using Picker = game::TilePicker<TestPickerTraits<Rows>>;
    using Piece = game::PlayerPiece<TestPieceTraits<Rows>>;

    explicit PieceStage(StageOptions options = {})
        : options_(std::move(options)), fixture_(registry_, hostOptions(options_.dt)) {
        StandInGuide::m = 0;
        DisplayCounter::score = 0;
        BoardCounter::score = 0;
        game::starscount::score = 0;
    }

    bool load() {
        BoardScene scene = options_.scene;
        scene.rows = Rows;
        scene.pieceLight = true;  // only the 4x4 test class switches it
        fixture_.writeScene("Board", boardSceneJson(scene));
        return host().loadScene("Board");
    }

    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    testing_support::HeadlessFixture& fixture() { return fixture_; }

    Picker& picker() { return on<Picker>("Main Camera"); }
    Piece& piece() { return on<Piece>("Character"); }
    StandInGuide& guide() { return on<StandInGuide>("Sphere"); }
    StandInGameOver& gameOver() { return on<StandInGameOver>("Canvas"); }
    runtime::GameObject& object(const std::string& name) {
        runtime::GameObject* found = runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error("no object " + name);
        return *found;
    }
    template <class C>
    C& component(const std::string& name) {
        C* found = object(name).template get<C>();
        if (found == nullptr) throw std::logic_error("no such component on " + name);
        return *found;
    }

    // The guide completes a step: the piece finds its partners in the next frame.
    void wire() {
        StandInGuide::m = 3;
        host().step();
    }
    // The guide's hand-over: more expected entries, then the player may move.
    void playersTurn(const std::vector<runtime::Vec3>& expected) {
        auto& path = guide().arrayList;
        path.insert(path.end(), expected.begin(), expected.end());
        piece().touchytouchy = true;
        guide().canMove = true;
    }
    // The guide's round advance, as far as the piece sees it.
    void advance(float moves123) {
        piece().MoveOnToNextRound = false;
        guide().canMove = false;
        guide().moves123 = moves123;
    }
    void tapTile(std::int32_t x, std::int32_t z, int finger = 0) { tapAt(tilePoint(x, z), finger); }
    void tapAt(runtime::Vec3 world, int finger = 0) {
        fixture_.tapWorld(world, finger);
        host().step();
    }

private:
    static runtime::BehaviourRegistry makeRegistry() {
        runtime::BehaviourRegistry r;
        game::registerClass<StandInGuide>(r, "Guide");
        game::registerClass<StandInGameOver>(r, "GameOver");
        game::registerClass<Picker>(r, "Picker");
        game::registerClass<Piece>(r, "Piece");
        return r;
    }
    static hosts::HeadlessOptions hostOptions(float dt) {
        hosts::HeadlessOptions o;
        o.dt = dt;
        return o;
    }
    template <class T>
    T& on(const std::string& name) {
        T* found = object(name).template behaviour<T>();
        if (found == nullptr) throw std::logic_error("no behaviour on " + name);
        return *found;
    }

    StageOptions options_;
    runtime::BehaviourRegistry registry_ = makeRegistry();
    testing_support::HeadlessFixture fixture_;
};

using EasyStage = PieceStage<9>;
using CrazyStage = PieceStage<16>;

}  // namespace player_testing
