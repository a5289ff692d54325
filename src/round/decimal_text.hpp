// Floats as text for the log: the shortest decimal that reads back as the same float ("0.9",
// "0.8500001"), so a logged hop time can be told apart from its neighbours.
#pragma once

#include <string>

namespace game {

std::string shortestDecimal(float value);

}  // namespace game
