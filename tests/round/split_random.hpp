// A generator for guide tests: tile draws and orientation draws (the only [0, 2) draws) come from
// two queues a test fills; once a queue is empty its draws come from a seeded generator. Every
// draw's range is recorded, so a test can pin the order and the ranges of the guide's draws.
#pragma once

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <vector>

#include "runtime/random.hpp"

namespace round_testing {

struct Tile {
    int x;
    int z;
};

class SplitRandom final : public runtime::Random {
public:
    using Draw = runtime::ScriptedRandom::Draw;

    // Tiles are drawn x first, then z.
    void queueTiles(std::initializer_list<Tile> tiles) {
        for (const Tile& t : tiles) {
            tiles_.push_back(t.x);
            tiles_.push_back(t.z);
        }
    }
    void queueOrientations(std::initializer_list<int> values) {
        orientations_.insert(orientations_.end(), values);
    }

    int range(int a, int b) override {
        draws_.push_back({a, b});
        std::deque<int>& queue = (a == 0 && b == 2) ? orientations_ : tiles_;
        if (queue.empty()) return seeded_.range(a, b);
        const int v = queue.front();
        queue.pop_front();
        if (v < a || v >= b) outOfRange_ = true;
        return std::clamp(v, a, std::max(a, b - 1));
    }
    float value() override { return seeded_.value(); }

    const std::vector<Draw>& draws() const { return draws_; }
    std::size_t pendingTiles() const { return tiles_.size() / 2; }
    bool outOfRange() const { return outOfRange_; }

private:
    runtime::SeededRandom seeded_{7u};
    std::deque<int> tiles_;
    std::deque<int> orientations_;
    std::vector<Draw> draws_;
    bool outOfRange_ = false;
};

}  // namespace round_testing
