// Random numbers for behaviours: an integer in [a, b) and a float in [0, 1].
// SeededRandom gives the same sequence for the same seed on every platform; ScriptedRandom hands
// out values a test queued, and records what was asked, so tests can pin the order of draws.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace runtime {

class Random {
public:
    virtual ~Random() = default;
    // Uniform integer n with a <= n < b; a when b <= a.
    virtual int range(int a, int b) = 0;
    // Uniform float in [0, 1].
    virtual float value() = 0;
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed = 5489u) : engine_(seed) {}
    int range(int a, int b) override;
    float value() override;

private:
    std::mt19937 engine_;  // fixed algorithm: the same numbers with every standard library
};

class ScriptedRandom final : public Random {
public:
    struct Draw {
        int a;
        int b;
        friend bool operator==(const Draw&, const Draw&) = default;
    };

    void queueInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void queueFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
    // Once the queue is empty, integer draws return a, and float draws 0.
    int range(int a, int b) override;
    float value() override;

    const std::vector<Draw>& draws() const { return draws_; }
    std::size_t pendingInts() const { return ints_.size(); }
    // True when a queued value fell outside its draw's range (it is clamped into it).
    bool outOfRange() const { return outOfRange_; }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    std::vector<Draw> draws_;
    bool outOfRange_ = false;
};

}  // namespace runtime
