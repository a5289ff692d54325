// A headless scene for one countdown bar class over the stand-in guide and player piece:
// "Sphere", "Character", "Timer" with the bar and the hurry look (as in the game's scenes, so every
// countdown test also shows that the look leaves the countdown's rules alone), the bar's image
// "TimerBar" and its warning "HurrySound".
//
//   BarStage<EasyPlayBar> stage;
//   stage.guide().canMove = true;
//   stage.host().step();
//
// `without` names one object to leave out, to see the bar without that partner or widget.
#pragma once

#include <stdexcept>
#include <string>

#include "assembly/register_class.hpp"
#include "gameflow/hurry_look.hpp"
#include "stand_ins.hpp"
#include "support/headless_fixture.hpp"

namespace flow_testing {

template <class Bar>
class BarStage {
public:
    explicit BarStage(float dt = 1.0f / 60.0f, std::string without = "")
        : fixture_(registry_, hostOptions(dt)) {
        std::string objects;
        const auto add = [&](const char* name, std::string json) {
            if (without == name) return;
            objects += (objects.empty() ? "" : ", ") + json;
        };
        add("Sphere", R"({"name": "Sphere", "behaviours": [{"class": "Guide"}]})");
        add("Character", R"({"name": "Character", "behaviours": [{"class": "Piece"}]})");
        add("TimerBar",
            R"({"name": "TimerBar", "components": [{"type": "image", "sprite": "bar", "colour": [64, 178, 170, 255]}]})");
        const std::string image = without == "TimerBar" ? "null" : R"({"object": "TimerBar"})";
        add("Timer",
            R"({"name": "Timer", "behaviours": [{"class": "Bar", "fields": {"image2": )" + image +
                R"(, "clip4": {"clip": "hurry"}, "MusicSource4": {"object": "HurrySound"}}},
                {"class": "HurryLook", "fields": {"hurrySprite": {"sprite": "bar_hurry"}, "bar": )" +
                image + "}}]}");
        add("HurrySound", R"({"name": "HurrySound", "components": [{"type": "audio"}]})");
        fixture_.writeScene("Stage", R"({"objects": [)" + objects + "]}");
        if (!host().loadScene("Stage")) throw std::logic_error("the bar stage did not load");
    }

    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    StandInGuide& guide() { return on<StandInGuide>("Sphere"); }
    StandInPiece& piece() { return on<StandInPiece>("Character"); }
    Bar& bar() { return on<Bar>("Timer"); }
    runtime::Colour barColour() {
        return object("TimerBar").template get<runtime::Image>()->colour;
    }
    std::string barSprite() {
        return object("TimerBar").template get<runtime::Image>()->sprite.name;
    }
    runtime::Vec3 scale() { return object("TimerBar").localScale; }
    bool has(const char* name) { return runtime().scene().find(name) != nullptr; }
    runtime::AudioSource& warning() {
        return *object("HurrySound").template get<runtime::AudioSource>();
    }

    // Steps running frames until the bar raises isOver; the frames it took, or -1.
    int stepUntilOver(int limit = 100000) {
        for (int frames = 1; frames <= limit; ++frames) {
            host().step();
            if (bar().isOver) return frames;
        }
        return -1;
    }

private:
    static hosts::HeadlessOptions hostOptions(float dt) {
        hosts::HeadlessOptions o;
        o.dt = dt;
        return o;
    }
    static runtime::BehaviourRegistry makeRegistry() {
        runtime::BehaviourRegistry r;
        game::registerClass<StandInGuide>(r, "Guide");
        game::registerClass<StandInPiece>(r, "Piece");
        game::registerClass<Bar>(r, "Bar");
        game::registerClass<game::HurryLook>(r, "HurryLook");
        return r;
    }
    runtime::GameObject& object(const char* name) {
        runtime::GameObject* found = runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
    template <class T>
    T& on(const char* name) {
        T* found = object(name).template behaviour<T>();
        if (found == nullptr) throw std::logic_error(std::string("no behaviour on ") + name);
        return *found;
    }

    runtime::BehaviourRegistry registry_ = makeRegistry();
    testing_support::HeadlessFixture fixture_;
};

}  // namespace flow_testing
