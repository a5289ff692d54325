// Vibration on the desktop: there is no motor, so each call is one information line in the log.
#pragma once

#include "platform/log.hpp"
#include "platform/vibration.hpp"

namespace hosts::desktop {

class LogVibration final : public platform::Vibration {
public:
    explicit LogVibration(platform::Log& log) : log_(log) {}
    void vibrate() override { log_.info("vibrate (no vibration motor on this device)"); }

private:
    platform::Log& log_;
};

}  // namespace hosts::desktop
