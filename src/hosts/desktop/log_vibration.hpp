// Vibration on the desktop: there is no motor, so each call is one information line in the log.
#pragma once

#include "runtime/log.hpp"
#include "runtime/vibration.hpp"

namespace hosts::desktop {

class LogVibration final : public runtime::Vibration {
public:
    explicit LogVibration(runtime::Log& log) : log_(log) {}
    void vibrate() override { log_.info("vibrate (no vibration motor on this device)"); }

private:
    runtime::Log& log_;
};

}  // namespace hosts::desktop
