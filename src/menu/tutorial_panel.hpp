// The tutorial panel's two states, shared by the behaviour that opens it and the one that
// closes it. Open: panel image shown, exit button pressable, menu sphere hidden; closed: the
// reverse. Only those three things are switched; a missing one is left alone.
#pragma once

#include "runtime/refs.hpp"

namespace game {

void setTutorialOpen(const runtime::ObjectRef& panel,
                     const runtime::ComponentRef<runtime::Button>& exitButton,
                     const runtime::ObjectRef& sphere, bool open);

}  // namespace game
