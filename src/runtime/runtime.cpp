/*
 * Drives the game frame by frame and swaps scenes between frames. frame() cleans the frame time,
 * raises inFrame_ and runs the phases; a load asked for meanwhile is parked in pendingLoad_ and
 * performed once the flag is down. Loading turns a name into a description, and loadDescription
 * clears the old objects and builds the new ones in passes: objects, behaviours with their fields,
 * click bindings, then creation hooks. Behaviours go through adopt before create, so a hook finds
 * its runtime and object set. A flush that frees behaviours must also drop their routines, which
 * both flushes here do through the callback.
 */
#include "runtime/runtime.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "runtime/scene_loader.hpp"
#include "runtime/ui_layout.hpp"

namespace runtime {

// ---- Behaviour's access to the runtime

void Behaviour::begin(Routine routine) {
    runtime_->beginRoutine(*this, std::move(routine));
}

GameObject* Behaviour::find(std::string_view name) const {
    return runtime_->scene().find(name);
}

// ---- Runtime

Runtime::Runtime(const BehaviourRegistry& registry, std::filesystem::path sceneFolder)
    : registry_(registry),
      sceneFolder_(std::move(sceneFolder)),
      random_(std::make_unique<SeededRandom>()),
      ads_(std::make_unique<TestAds>()),
      vibration_(std::make_unique<CountingVibration>()) {}

Runtime::~Runtime() {
    routines_.clear();  // coroutine frames first, while the behaviours they belong to exist
}

// Asked anew before each hook call, so a behaviour destroyed or deactivated by an earlier hook of
// the same phase is skipped at once.
bool Runtime::receivesHooks(const Behaviour& b) {
    return !b.isDestroyed() && b.object().activeInHierarchy();
}

void Runtime::beginRoutine(Behaviour& owner, Routine routine) {
    // The frame number keeps resumeDue from resuming the routine in the frame it began. One begun
    // between frames carries the last frame's number and can resume in the next.
    routines_.add(std::move(routine), &owner, clock_.frame());
}

void Runtime::adopt(GameObject& object, std::unique_ptr<Behaviour> behaviour,
                    std::string_view className) {
    // Set before any hook runs, because begin() and find() reach the runtime through this pointer.
    behaviour->runtime_ = this;
    scene_.attach(object, std::move(behaviour), className);
}

void Runtime::create(Behaviour& behaviour) {
    if (behaviour.created_) return;
    // Raised before the call, so a nested create() from inside the hook does nothing.
    behaviour.created_ = true;
    behaviour.onCreate();
}

namespace {

// Holds a flag up for a scope, however the scope ends, and puts back what it was.
class FlagUp {
public:
    // std::exchange raises the flag and hands back the old value. In a nested scope that value is
    // true, so the inner end leaves the flag up and only the outermost one lowers it.
    explicit FlagUp(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
    ~FlagUp() { flag_ = before_; }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

// A frame clock that jumps back (a negative time) or hands over no number at all (NaN,
// infinity) is the host's fault; the game then sees a zero-length frame, so nothing moves backwards
// and no timer or position becomes NaN. Said once per run. Long frames are taken as they come.
float Runtime::usableFrameTime(float dt) {
    if (std::isfinite(dt) && dt >= 0.0f) return dt;
    if (!warnedFrameTime_) {
        warnedFrameTime_ = true;
        log_.warning("frame time " + std::to_string(dt) +
                     " s is not a finite number of seconds from 0 up; such frames run as "
                     "zero-length frames (said once)");
    }
    return 0.0f;
}

void Runtime::frame(float dt) {
    dt = usableFrameTime(dt);
    {
        // The scene is locked while the frame runs: a load asked for now waits for the frame's
        // end. The lock goes with the frame even when a hook throws.
        const FlagUp locked(inFrame_);
        runFrame(dt);
    }
    // Stands outside the scope above because loadScene defers while inFrame_ is up. If a hook
    // throws, this line is not reached and the request stays for the end of a later frame.
    if (pendingLoad_ && !inFrame_) performPendingLoad();
}

void Runtime::runFrame(float dt) {
    clock_.advance(dt);
    const std::uint64_t frameIndex = clock_.frame();
    ads_->deliverResults(dt);
    dispatchButtonClicks();

    // A reference, because hooks may append behaviours while the loops run. The loops index
    // instead of holding iterators, which a growing vector would invalidate. Entries are taken out
    // in flushDestroyed, which runs here after the last hook phase.
    const auto& behaviours = scene_.behaviours();
    std::size_t count = behaviours.size();
    // First-frame hooks, all before any frame hook of this frame.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        // An inactive behaviour keeps started_ false, so its first-frame hook waits for the first
        // frame that finds it active.
        if (!b->started_ && receivesHooks(*b)) {
            b->started_ = true;
            b->onFirstFrame();
        }
    }
    count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        // A behaviour appended during the first phase lies within the new count but has not had
        // its first-frame hook; started_ holds it back until the next frame.
        if (b->started_ && receivesHooks(*b)) b->onFrame();
    }
    routines_.resumeDue(frameIndex, dt);
    count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b->started_ && receivesHooks(*b)) b->onLateFrame();
    }
    // The scheduler holds bare owner pointers, so the callback drops a behaviour's routines just
    // before the behaviour is deleted.
    scene_.flushDestroyed(clock_.preciseTime(),
                          [this](Behaviour& b) { routines_.dropOwnedBy(&b); });
    findHoveredButton();
}

// After the hooks, which may have made a button pressable or not in this frame.
void Runtime::findHoveredButton() {
    // Cleared first, so each early way out leaves no button hovered.
    hovered_.reset();
    const std::optional<Vec2> at = input_.hover();
    if (!at) return;
    const GameObject* target = touchTargetAt(scene_, *at, screenSize_);
    const Button* button = target != nullptr ? target->get<Button>() : nullptr;
    if (button != nullptr && button->interactable) hovered_ = target->id();
}

// Joins the two halves of a click through pressed_: a touch that begins records the button under
// it, and the same touch must end over that same button while it is interactable. Going down on A
// and lifting on B fires neither; sliding off A and back before lifting still fires A.
void Runtime::dispatchButtonClicks() {
    for (const Touch& touch : input_.touches()) {
        if (touch.phase == TouchPhase::Began) {
            // Drops a record left under this touch id, so there is at most one per id.
            std::erase_if(pressed_, [&](const PressedButton& p) { return p.touchId == touch.id; });
            GameObject* target = touchTargetAt(scene_, touch.position, screenSize_);
            if (target == nullptr) continue;
            const Button* button = target->get<Button>();
            if (button != nullptr && button->interactable)
                pressed_.push_back({touch.id, target->id()});
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            auto it = std::find_if(pressed_.begin(), pressed_.end(),
                                   [&](const PressedButton& p) { return p.touchId == touch.id; });
            if (it == pressed_.end()) continue;
            // Copied out because erase invalidates the iterator. The record goes whatever follows,
            // so a cancelled touch or one lifted elsewhere leaves nothing behind.
            const ObjectId pressedId = it->button;
            pressed_.erase(it);
            if (touch.phase == TouchPhase::Cancelled) continue;
            GameObject* target = touchTargetAt(scene_, touch.position, screenSize_);
            if (target == nullptr || target->id() != pressedId) continue;
            Button* button = target->get<Button>();
            if (button == nullptr || !button->interactable) continue;
            // Handlers may add handlers or load scenes: call a copy, skip dead owners.
            const std::vector<ClickHandler> handlers = button->onClick;
            for (const ClickHandler& handler : handlers) {
                // An owner id that is not valid stands for no owner and lets the call through. A
                // valid one that get() no longer finds belongs to a destroyed object, perhaps
                // destroyed by an earlier handler in this list.
                if (handler.owner.valid() && scene_.get(handler.owner) == nullptr) continue;
                if (handler.call) handler.call();
            }
        }
    }
}

SceneLoad Runtime::loadScene(std::string_view name) {
    if (inFrame_) {
        // Replacing the scene under the running hooks would free what they stand on.
        log_.error("scene \"" + std::string(name) +
                   "\" was loaded during a frame; it is loaded when the frame ends");
        // One request is held at a time: if two scenes are asked for in a frame, the later one is
        // loaded.
        requestSceneLoad(name);
        return SceneLoad::Deferred;
    }
    lastLoadErrors_.clear();
    if (!isValidSceneName(name)) {
        lastLoadErrors_.push_back("scene name \"" + std::string(name) +
                                  "\" refused: only letters, digits and '_' are allowed");
    } else {
        const std::filesystem::path file = sceneFolder_ / (std::string(name) + ".json");
        SceneLoadResult result =
            sceneTexts_ ? loadSceneText(name, file.string()) : loadSceneFile(file, registry_);
        // Art is resolved before the current scene is touched. An error here empties the result,
        // which sends control to the refusal below while the old scene runs on.
        if (result.scene && art_) {
            result.errors = resolveArt(*result.scene, *art_, file.string());
            if (!result.errors.empty()) result.scene.reset();
        }
        if (result.scene) {
            // loadDescription copies this into sceneName_, so sceneName() reports the name that
            // was asked for, whatever the description held.
            result.scene->name = std::string(name);
            loadDescription(*result.scene);
            return SceneLoad::Loaded;
        }
        lastLoadErrors_ = std::move(result.errors);
    }
    for (const auto& error : lastLoadErrors_) log_.error(error);
    return SceneLoad::Refused;
}

SceneLoadResult Runtime::loadSceneText(std::string_view name, const std::string& label) const {
    for (const SceneText& text : *sceneTexts_) {
        if (text.name == name) return parseScene(text.json, label, registry_);
    }
    return {std::nullopt, {label + ": no such scene"}};
}

void Runtime::performPendingLoad() {
    // Moved out and cleared before the load. Clearing afterwards would wipe a request made by one
    // of the new scene's creation hooks, which now waits for the end of the next frame.
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    loadScene(name);
}

void Runtime::loadDescription(const SceneDescription& description) {
    if (sceneEnding_) sceneEnding_();
    // The old scene ends: its behaviours and their routines are gone before anything new starts.
    scene_.destroyAllButKept();
    // The call above only marks objects; this flush frees them and takes their names out of the
    // lookup before objects of the new scene are added.
    scene_.flushDestroyed(clock_.preciseTime(),
                          [this](Behaviour& b) { routines_.dropOwnedBy(&b); });
    // A finger still down across the load has no record any more, so lifting it clicks nothing.
    pressed_.clear();
    hovered_.reset();

    std::vector<GameObject*> made;
    made.reserve(description.objects.size());
    for (const ObjectData& data : description.objects) {
        // The parent is an index into description.objects, negative for a root. A parent must
        // stand before its children in the list, since made holds only the objects built so far.
        GameObject* parent =
            data.parent >= 0 ? made[static_cast<std::size_t>(data.parent)] : nullptr;
        GameObject& object = scene_.create(data.name, parent);
        object.setActive(data.active);
        if (data.keepAcrossLoads) object.keepAcrossLoads();
        object.localPosition = data.position;
        object.localRotation = data.rotation;
        object.localScale = data.scale;
        data.components.forEach([&object](const auto& slot) {
            if (slot) object.add(freshCopy(*slot));
        });
        made.push_back(&object);
    }
    // Hooks are put off until the end, so each creation hook finds the objects, fields and click
    // bindings of the whole scene in place.
    std::vector<Behaviour*> created;
    for (std::size_t i = 0; i < description.objects.size(); ++i) {
        for (const BehaviourData& data : description.objects[i].behaviours) {
            std::unique_ptr<Behaviour> behaviour = data.type->create();
            Behaviour& b = *behaviour;
            adopt(*made[i], std::move(behaviour), data.type->name);
            for (const FieldData& field : data.fields) {
                FieldValue value = std::visit(
                    [&](const auto& v) -> FieldValue {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, ObjectIndex>) {
                            // An object reference becomes a pointer: index 2 gives made[2]. The
                            // objects all exist by now, so a field may refer to one later in the
                            // list.
                            return made[static_cast<std::size_t>(v.index)];
                        } else {
                            return v;
                        }
                    },
                    field.value);
                field.field->set(b, value);
            }
            created.push_back(&b);
        }
    }
    // Click bindings call the named operation of the target's behaviour of that class.
    for (std::size_t i = 0; i < description.objects.size(); ++i) {
        Button* button = made[i]->get<Button>();
        if (button == nullptr) continue;
        for (const ClickData& click : description.objects[i].clicks) {
            GameObject* target = made[static_cast<std::size_t>(click.target)];
            Behaviour* behaviour = nullptr;
            // The loop runs to the end, so of several behaviours with this class name the last
            // attached is bound.
            for (const auto& b : target->behaviours()) {
                if (b->className() == click.type->name) behaviour = b.get();
            }
            if (behaviour == nullptr) continue;
            const OperationInfo* op = click.operation;
            // The lambda holds a bare behaviour pointer. The target's id goes along as owner, so
            // dispatchButtonClicks skips the call once the target is destroyed.
            button->onClick.push_back({target->id(), [behaviour, op] { op->call(*behaviour); }});
        }
    }
    // Name and count change before the creation hooks, which therefore already read the new
    // scene's values.
    sceneName_ = description.name;
    ++sceneLoads_;
    for (Behaviour* b : created) {
        if (!b->isDestroyed()) create(*b);
    }
    if (sceneLoaded_) sceneLoaded_(sceneName_);
}

// Copies parent before children and only collects the cloned behaviours in `created`; the caller
// runs their hooks once the whole tree stands.
GameObject& Runtime::copyTree(const GameObject& original, GameObject* parent,
                              std::vector<Behaviour*>& created) {
    GameObject& copy = scene_.create(original.name(), parent);
    copy.setActive(original.activeSelf());
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    original.components().forEach([&copy](const auto& slot) {
        if (slot) copy.add(freshCopy(*slot));
    });
    for (const auto& b : original.behaviours()) {
        const ClassInfo* info = registry_.find(b->className());
        if (info == nullptr) continue;  // behaviours made in code are not copied
        std::unique_ptr<Behaviour> clone = info->clone(*b);
        // Lowered whatever the clone took over from a running original; otherwise create() and the
        // first-frame phase would pass it by.
        clone->created_ = false;
        clone->started_ = false;
        Behaviour& ref = *clone;
        adopt(copy, std::move(clone), info->name);
        created.push_back(&ref);
    }
    for (const GameObject* child : original.children()) copyTree(*child, &copy, created);
    return copy;
}

GameObject& Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    std::vector<Behaviour*> created;
    GameObject& copy = copyTree(original, nullptr, created);
    // The copy is a root and is placed before the creation hooks, so they see its final position.
    // Its scale is the original's local one, without that of the original's parents.
    copy.setWorldPosition(position);
    copy.setWorldRotation(rotation);
    for (Behaviour* b : created) create(*b);
    return copy;
}

}  // namespace runtime
