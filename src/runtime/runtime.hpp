// The runtime: owns the scene on show, the frame loop and the services behaviours use.
//
// Frame order (Runtime::frame), the one place that decides it:
//   1. the clock advances (a negative or non-finite frame time counts as 0); the advertising
//      service delivers due results (on this thread)
//   2. touches that ended on a button fire its click handlers
//   3. first-frame hooks of behaviours that have not had theirs
//   4. frame hooks of all behaviours, in creation order
//   5. timed routines whose pause is over, in the order they paused
//   6. late-frame hooks of all behaviours
//   7. destroyed objects are freed
//   8. a scene load requested during the frame takes effect: the scene-ending listener sees
//      the old scene whole, its behaviours and routines end, kept objects move over, the new
//      scene's creation hooks run
// Hooks walk the behaviour list by index over its length at the start of the phase, so
// behaviours created during a phase start in the next frame; destroyed ones are skipped at once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/ads.hpp"
#include "runtime/art_names.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/clock.hpp"
#include "runtime/input.hpp"
#include "runtime/log.hpp"
#include "runtime/preferences.hpp"
#include "runtime/random.hpp"
#include "runtime/registry.hpp"
#include "runtime/routine_scheduler.hpp"
#include "runtime/scene.hpp"
#include "runtime/scene_description.hpp"
#include "runtime/scene_loader.hpp"
#include "runtime/settings.hpp"
#include "runtime/vibration.hpp"

namespace runtime {

enum class SceneLoad { Loaded, Deferred, Refused };

class Runtime {
public:
    Runtime(const BehaviourRegistry& registry, std::filesystem::path sceneFolder);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // ---- services
    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    Settings& settings() { return settings_; }
    Log& log() { return log_; }
    Random& random() { return *random_; }
    AdService& ads() { return *ads_; }
    Vibration& vibration() { return *vibration_; }
    const BehaviourRegistry& registry() const { return registry_; }
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume) { listenerVolume_ = volume; }
    Vec2 screenSize() const { return screenSize_; }
    // The player's program-wide wishes (runtime/preferences.hpp); looks read them, rules never.
    const Preferences& preferences() const { return preferences_; }
    // The one question a look asks before it moves: rest, or fade in place, when true.
    bool reducedMotion() const { return preferences_.reducedMotion; }
    // A touch that began on this button is still down (what the renderer shows as pressed).
    bool buttonHeld(ObjectId button) const {
        for (const PressedButton& p : pressed_) {
            if (p.button == button) return true;
        }
        return false;
    }
    // The pressable button a resting mouse is over after the last frame (Input::hover), if any.
    std::optional<ObjectId> hoveredButton() const { return hovered_; }

    // ---- for hosts and tests
    void setRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
    void setAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
    void setVibration(std::unique_ptr<Vibration> vibration) { vibration_ = std::move(vibration); }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // May change between any two frames (the page's media query changes while it plays).
    void setPreferences(Preferences preferences) { preferences_ = preferences; }
    // The art the front-end draws: every load gives the scene's sprites and particle looks
    // their ids in these lists (what the renderer draws by), and a scene naming one outside them
    // is refused. Without it (the headless host) every name is accepted and none has an id.
    void setArtNames(ArtNames art) { art_ = std::move(art); }
    // Scenes are read from these texts instead of the scene folder's files (which then only
    // names them in messages). The texts must outlive the runtime.
    void useSceneTexts(std::span<const SceneText> texts) { sceneTexts_ = texts; }
    // Called after every scene load with the new scene's name (hosts persist settings there).
    void setSceneLoadedListener(std::function<void(const std::string&)> listener) {
        sceneLoaded_ = std::move(listener);
    }
    // Called when the scene on show is about to be replaced, while all of its objects still
    // exist (the audio output hears there the sounds played in the frame of a load).
    void setSceneEndingListener(std::function<void()> listener) {
        sceneEnding_ = std::move(listener);
    }

    // ---- scenes
    // Loads scenes/NAME.json at once, between frames: Loaded, or Refused (the current scene runs
    // on; the reasons are logged and returned in lastLoadErrors()). Called during a frame it is
    // logged as an error and Deferred: the load happens, or is refused, when the frame ends.
    SceneLoad loadScene(std::string_view name);
    // Builds a scene from a description at once, replacing the current one.
    void loadDescription(const SceneDescription& description);
    // Asks for a load after the current frame (what behaviours call).
    void requestSceneLoad(std::string_view name) { pendingLoad_ = std::string(name); }
    const std::string& sceneName() const { return sceneName_; }
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    const std::vector<std::string>& lastLoadErrors() const { return lastLoadErrors_; }

    // ---- the frame
    // One frame: first-frame, frame and late-frame hooks, due routines; then a load asked for
    // during it. dt is the frame's elapsed seconds; a negative or non-finite one runs as 0
    // (logged once).
    void frame(float dt);

    // ---- objects and behaviours
    // Copies an object with its children, components and behaviours; the copies' creation hooks
    // run at once, their first-frame hooks next frame.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation);
    void destroy(GameObject& object) { scene_.destroy(object); }
    void destroyLater(GameObject& object, float delay) {
        scene_.destroyLater(object, clock_.preciseTime(), delay);
    }
    // Attaches a behaviour made in code (tests); its creation hook runs at once.
    template <class T, class... Args>
    T& addBehaviour(GameObject& object, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& b = *owned;
        adopt(object, std::move(owned), "");
        create(b);
        return b;
    }
    void beginRoutine(Behaviour& owner, Routine routine);

private:
    void adopt(GameObject& object, std::unique_ptr<Behaviour> behaviour,
               std::string_view className);
    void create(Behaviour& behaviour);
    void runFrame(float dt);
    void dispatchButtonClicks();
    void findHoveredButton();
    void performPendingLoad();
    SceneLoadResult loadSceneText(std::string_view name, const std::string& label) const;
    GameObject& copyTree(const GameObject& original, GameObject* parent,
                         std::vector<Behaviour*>& created);
    static bool receivesHooks(const Behaviour& b);
    float usableFrameTime(float dt);

    const BehaviourRegistry& registry_;
    std::filesystem::path sceneFolder_;
    Scene scene_;
    Clock clock_;
    Input input_;
    Settings settings_;
    Log log_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<Vibration> vibration_;
    RoutineScheduler routines_;
    float listenerVolume_ = 1.0f;
    Vec2 screenSize_{1080.0f, 1920.0f};
    Preferences preferences_;

    std::optional<ArtNames> art_;
    std::optional<std::span<const SceneText>> sceneTexts_;
    std::string sceneName_;
    std::optional<std::string> pendingLoad_;
    bool inFrame_ = false;
    bool warnedFrameTime_ = false;
    std::uint64_t sceneLoads_ = 0;
    std::vector<std::string> lastLoadErrors_;
    std::function<void(const std::string&)> sceneLoaded_;
    std::function<void()> sceneEnding_;

    struct PressedButton {
        int touchId;
        ObjectId button;
    };
    std::vector<PressedButton> pressed_;
    std::optional<ObjectId> hovered_;
};

}  // namespace runtime
