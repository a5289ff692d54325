/*
 * Runs construction and restart through one path, rebuilding the host from kept options over one
 * data folder.
 */
#include "scenarios/game_fixture.hpp"

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "roster/roster.hpp"

namespace scenarios {

GameFixture::GameFixture(hosts::HeadlessOptions options) : options_(options) {
    options_.sceneFolder = MIRRORSTEP_SCENE_DIR;
    options_.dataDir = data_.path();
    options_.settingTypes = game::keys::storedTypes();
    restartProgram();
}

void GameFixture::restartProgram() {
    // Destroyed first, since plain assignment would build the new host while the old one still
    // lived on the same folder.
    host_.reset();
    resetClassWideValues();
    host_ = std::make_unique<hosts::HeadlessHost>(game::gameRegistry(), options_);
    host_->runtime().log().capture();
}

void GameFixture::resetClassWideValues() {
    game::resetClassWideValues();
}

}  // namespace scenarios
