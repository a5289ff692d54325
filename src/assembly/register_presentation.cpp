/*
 * Adds the classes for sound, music, ads and visual touches to the registry it receives. They
 * share one list but are independent entries: registerClass finishes describing one type before
 * the next is added.
 */
#include "assembly/register_class.hpp"
#include "presentation/audio_script.hpp"
#include "presentation/banner_ads.hpp"
#include "presentation/button_sound.hpp"
#include "presentation/dropped_copies.hpp"
#include "presentation/floatingsphere.hpp"
#include "presentation/game_music_player.hpp"
#include "presentation/mirror_line_look.hpp"
#include "presentation/sound.hpp"
#include "runtime/registry.hpp"

namespace game {

void registerPresentationBehaviours(runtime::BehaviourRegistry& registry) {
    registerClass<Sound>(registry, "Sound");
    registerClass<GameMusicPlayer>(registry, "GameMusicPlayer");
    registerClass<AudioScript>(registry, "AudioScript");
    registerClass<Ads>(registry, "Ads");
    registerClass<floatingsphere>(registry, "floatingsphere");
    // Despite its plain name, this is registered like the others and so is part of what
    // gameRegistry() returns.
    registerClass<Test>(registry, "Test");
    registerClass<ButtonSound>(registry, "ButtonSound");
    registerClass<MirrorLineLook>(registry, "MirrorLineLook");
}

}  // namespace game
