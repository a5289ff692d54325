// All member definitions of the guide family, for assembly/guide_classes.cpp's instantiations and
// for tests that instantiate the family over stand-in partners. Include the partner classes'
// headers first.
#pragma once

#include "round/guide_advance_impl.hpp"
#include "round/guide_demo_impl.hpp"
#include "round/guide_hooks_impl.hpp"
#include "round/guide_path_impl.hpp"
