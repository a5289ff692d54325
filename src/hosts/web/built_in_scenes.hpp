// The scenes the browser build carries in the program (written from scenes/*.json by
// scripts/embed_scenes.py at build time): the page needs no file system and no separate download
// for them.
#pragma once

#include <span>

#include "runtime/scene_loader.hpp"

namespace hosts::web {

std::span<const runtime::SceneText> builtInScenes();

}  // namespace hosts::web
