/*
 * Turns the sprite and particle-look names of a scene into indices into the front-end's lists,
 * writing them into the scene in place. A name that is not found gets kNoArt and adds a message,
 * and the walk goes on, so one call reports them all.
 */
#include "runtime/art_names.hpp"

#include <algorithm>

#include "runtime/scene_description.hpp"
#include "runtime/scene_json_values.hpp"

namespace runtime {

namespace {

std::string quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

// The first match wins, so a name listed twice gets the lower index: in the list a, b, b the name
// b gives 1.
ArtId artId(const std::vector<std::string>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? kNoArt : static_cast<ArtId>(it - names.begin());
}

std::vector<std::string> resolveArt(SceneDescription& scene, const ArtNames& art,
                                    std::string_view fileLabel) {
    std::vector<std::string> errors;
    const auto refuse = [&](const ObjectData& object, const std::string& where,
                            std::string_view kind, std::string_view name) {
        errors.push_back(std::string(fileLabel) + ": object " + quote(object.name) + ": " + where +
                         ": no " + std::string(kind) + " named " + quote(name));
    };
    for (ObjectData& object : scene.objects) {
        // An image without a sprite is a plain rectangle in its colour.
        auto& image = object.components.slot<Image>();
        auto& particles = object.components.slot<ParticleEffect>();
        if (image && !image->sprite.name.empty()) {
            image->sprite.id = artId(art.sprites, image->sprite.name);
            if (image->sprite.id == kNoArt) {
                refuse(object, JsonValueReader::at("component \"image\"", "sprite"), "sprite",
                       image->sprite.name);
            }
        }
        // Unlike an image's sprite, an empty look name is not let through: it is looked up like
        // any other and refused if the list lacks it.
        if (particles) {
            particles->look.id = artId(art.particleLooks, particles->look.name);
            if (particles->look.id == kNoArt) {
                refuse(object, JsonValueReader::at("component \"particles\"", "look"),
                       "particle look", particles->look.name);
            }
        }
        for (BehaviourData& behaviour : object.behaviours) {
            for (FieldData& field : behaviour.fields) {
                // Only fields whose value holds a Sprite are resolved; get_if gives null for other
                // types. The pointer reaches into the scene's own value, so setting the id changes
                // the scene.
                auto* sprite = std::get_if<Sprite>(&field.value);
                if (sprite == nullptr || sprite->name.empty()) continue;
                sprite->id = artId(art.sprites, sprite->name);
                if (sprite->id != kNoArt) continue;
                refuse(object,
                       JsonValueReader::at("behaviour " + quote(behaviour.type->name),
                                           field.field->name),
                       "sprite", sprite->name);
            }
        }
    }
    return errors;
}

}  // namespace runtime
