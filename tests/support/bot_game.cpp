/*
 * Drives a headless host frame by frame with the bot choosing the taps, until the bot stops
 * running or the frame cap is reached.
 */
#include "support/bot_game.hpp"

#include "bot/autoplayer.hpp"

namespace testing_support {

std::set<std::string> playGameWithRevive(hosts::HeadlessHost& host,
                                         const std::function<void()>& afterFrame) {
    game::bot::BotOptions options;
    options.rounds = 3;
    options.after = game::bot::After::Revive;
    game::bot::Autoplayer bot(options);
    std::set<std::string> scenes;
    const auto tap = [&host](runtime::Vec2 p) { host.tap(p); };
    // At most 7200 frames, so a bot that never finishes still returns the scenes seen so far.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        if (bot.think(host.runtime(), tap) != game::bot::Autoplayer::Status::Running) break;
        host.step();
        scenes.insert(host.runtime().sceneName());
        afterFrame();
    }
    return scenes;
}

}  // namespace testing_support
