// Device vibration. Hosts implement it; where there is none it falls back to a log line.
#pragma once

namespace runtime {

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate() = 0;
};

// Counts vibrations: the headless host's, and what tests look at.
class CountingVibration final : public Vibration {
public:
    void vibrate() override { ++count_; }
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace runtime
