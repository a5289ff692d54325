#include "runtime/art_names.hpp"

#include "runtime/scene_json_values.hpp"

namespace runtime {

namespace {

std::string quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

std::vector<std::string> missingArt(const SceneDescription& scene, const ArtNames& art,
                                    std::string_view fileLabel) {
    std::vector<std::string> errors;
    const auto refuse = [&](const ObjectData& object, const std::string& where,
                            std::string_view kind, std::string_view name) {
        errors.push_back(std::string(fileLabel) + ": object " + quote(object.name) + ": " + where +
                         ": no " + std::string(kind) + " named " + quote(name));
    };
    for (const ObjectData& object : scene.objects) {
        // An image without a sprite is a plain rectangle in its colour.
        const auto& image = object.components.slot<Image>();
        const auto& particles = object.components.slot<ParticleEffect>();
        if (image && !image->sprite.empty() && !art.sprites.contains(image->sprite)) {
            refuse(object, JsonValueReader::at("component \"image\"", "sprite"), "sprite",
                   image->sprite);
        }
        if (particles && !art.particleLooks.contains(particles->look)) {
            refuse(object, JsonValueReader::at("component \"particles\"", "look"), "particle look",
                   particles->look);
        }
        for (const BehaviourData& behaviour : object.behaviours) {
            for (const FieldData& field : behaviour.fields) {
                const auto* sprite = std::get_if<Sprite>(&field.value);
                if (sprite == nullptr || sprite->name.empty() || art.sprites.contains(sprite->name))
                    continue;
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
