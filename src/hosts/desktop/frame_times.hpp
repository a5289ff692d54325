// Frame costs the window host records for its report: the first frame's time from start, and
// the median, 99th percentile and draw calls of the frames after it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hosts::desktop {

class FrameTimes {
public:
    FrameTimes() { costs_.reserve(1 << 16); }
    void firstFrameShown(double msSinceStart) {
        firstFrameMs_ = msSinceStart;
        firstShown_ = true;
    }
    bool firstFrameShownYet() const { return firstShown_; }
    void add(double costMs, int drawCalls) {
        if (costs_.size() < costs_.capacity()) costs_.push_back(costMs);
        drawCallsMax_ = std::max(drawCallsMax_, drawCalls);
        ++frames_;
    }
    std::uint64_t frames() const { return frames_; }
    double firstFrameMs() const { return firstFrameMs_; }
    int drawCallsMax() const { return drawCallsMax_; }
    double percentile(double p) const {
        if (costs_.empty()) return 0.0;
        std::vector<double> sorted = costs_;
        std::sort(sorted.begin(), sorted.end());
        const auto index =
            static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(index, sorted.size() - 1)];
    }

private:
    std::vector<double> costs_;
    std::uint64_t frames_ = 0;
    double firstFrameMs_ = 0.0;
    bool firstShown_ = false;
    int drawCallsMax_ = 0;
};

}  // namespace hosts::desktop
