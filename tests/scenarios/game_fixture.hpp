// The real game on the headless host: the scene files of scenes/, every game class, a fresh
// data folder, the log captured, and the class-wide values back at their program-start values.
#pragma once

#include <memory>

#include "bot/autoplayer.hpp"
#include "hosts/headless/headless_host.hpp"
#include "support/temp_dir.hpp"

namespace scenarios {

class GameFixture {
public:
    explicit GameFixture(hosts::HeadlessOptions options = {});

    hosts::HeadlessHost& host() { return *host_; }
    runtime::Runtime& runtime() { return host_->runtime(); }
    runtime::TestAds& ads() { return dynamic_cast<runtime::TestAds&>(runtime().ads()); }
    const testing_support::TempDir& dataDir() const { return data_; }

    // Lets the autoplayer play until it stops, `until` holds, or `maxFrames` ran.
    template <class Until>
    game::bot::Autoplayer::Status play(game::bot::Autoplayer& bot, Until until,
                                       int maxFrames = 2'000'000) {
        const auto tap = [this](runtime::Vec2 p) { host_->tap(p); };
        for (int i = 0; i < maxFrames; ++i) {
            if (until()) return game::bot::Autoplayer::Status::Running;
            const auto status = bot.think(runtime(), tap);
            if (status != game::bot::Autoplayer::Status::Running) return status;
            host_->step();
        }
        return game::bot::Autoplayer::Status::Stuck;
    }
    game::bot::Autoplayer::Status playToEnd(game::bot::Autoplayer& bot) {
        return play(bot, [] { return false; });
    }

    // A new host over the same data folder, as after quitting and starting the program again.
    void restartProgram();
    // Class-wide values as at program start.
    static void resetClassWideValues();

private:
    hosts::HeadlessOptions options_;
    testing_support::TempDir data_;
    std::unique_ptr<hosts::HeadlessHost> host_;
};

}  // namespace scenarios
