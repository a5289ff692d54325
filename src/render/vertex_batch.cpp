/*
 * Collects quads in a fixed store and groups them into runs of one shape for drawing. QuadBatch
 * writes four vertices per quad, with the shape in the first parameter, which QuadRuns reads back.
 * build moves a quad into an earlier run only when no later run holds something it overlaps, so
 * what covers what stays the same. It returns an index list when quads have to be reordered, and
 * null when the batch's own order serves.
 */
#include "render/vertex_batch.hpp"

#include <algorithm>

namespace render {

void QuadBatch::add(const std::array<runtime::Vec3, 4>& corners, runtime::Vec2 uv0,
                    runtime::Vec2 uv1, Premultiplied colour, float shape, float p1, float p2,
                    float p3) {
    // A full batch drops the quad and only counts it; the store does not grow, and quads already
    // in it are untouched.
    if (quads_ * 4 + 4 > vertices_.size()) {
        ++dropped_;
        return;
    }
    // Corners run around the quad, starting at uv0 with uv1 opposite; addRect passes its positions
    // in the same order.
    const runtime::Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    QuadVertex* v = vertices_.data() + quads_ * 4;
    for (int i = 0; i < 4; ++i) {
        v[i] = QuadVertex{{corners[i].x, corners[i].y, corners[i].z},
                          {uvs[i].x, uvs[i].y},
                          {colour.r, colour.g, colour.b, colour.a},
                          {shape, p1, p2, p3}};
    }
    ++quads_;
}

void QuadBatch::addRect(runtime::Vec2 min, runtime::Vec2 max, runtime::Vec2 uv0, runtime::Vec2 uv1,
                        Premultiplied colour, float shape, float p1, float p2, float p3) {
    add({runtime::Vec3(min.x, min.y, 0.0f), runtime::Vec3(max.x, min.y, 0.0f),
         runtime::Vec3(max.x, max.y, 0.0f), runtime::Vec3(min.x, max.y, 0.0f)},
        uv0, uv1, colour, shape, p1, p2, p3);
}

bool QuadRuns::Area::overlaps(const Bounds& b) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (boxes[i].overlaps(b)) return true;
    }
    return false;
}

// Into a box it touches (the glyphs of a word, the slices of a panel), else a box of its own;
// when there is no room, into the last box.
void QuadRuns::Area::add(const Bounds& b) {
    // `into == count` means that no box was found yet. The comparisons include equality, so boxes
    // 0..10 and 10..20 merge into 0..20.
    std::size_t into = count;
    for (std::size_t i = 0; i < count && into == count; ++i) {
        const Bounds& o = boxes[i];
        if (b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1) into = i;
    }
    if (into == count) {
        if (count < kBoxes) {
            boxes[count++] = b;
            return;
        }
        into = count - 1;
    }
    Bounds& u = boxes[into];
    // The union may cover ground no quad touches. That can only report extra overlaps, which costs
    // a run but never breaks the order.
    u = {std::min(u.x0, b.x0), std::min(u.y0, b.y0), std::max(u.x1, b.x1), std::max(u.y1, b.y1)};
}

// Runs in the batch's own order, split where the shape changes; none when there are too many.
void QuadRuns::inOrder(const QuadBatch& batch) {
    runCount_ = 0;
    const QuadVertex* v = batch.data();
    for (std::size_t q = 0; q < batch.quads(); ++q) {
        const float shape = v[q * 4].params[0];
        if (runCount_ > 0 && runs_[runCount_ - 1].shape == shape) {
            ++runs_[runCount_ - 1].count;
            continue;
        }
        if (runCount_ == kMaxRuns) {
            // Runs made so far are thrown away, as a partial list would leave out the remaining
            // quads.
            runCount_ = 0;
            return;
        }
        runs_[runCount_++] = Run{shape, q, 1};
    }
}

const std::uint16_t* QuadRuns::build(const QuadBatch& batch, bool onScreen) {
    const QuadVertex* in = batch.data();
    const std::size_t quads = batch.quads();
    runCount_ = 0;
    // The overlap test below looks at x and y alone, so it suits only quads lying flat on the
    // screen.
    if (!onScreen) {
        inOrder(batch);
        return nullptr;
    }
    bool ordered = true;  // every quad in a run after (or in) the previous quad's
    for (std::size_t q = 0; q < quads; ++q) {
        const QuadVertex* corners = in + q * 4;
        Bounds b{corners[0].position[0], corners[0].position[1], corners[0].position[0],
                 corners[0].position[1]};
        for (int i = 1; i < 4; ++i) {
            b.x0 = std::min(b.x0, corners[i].position[0]);
            b.y0 = std::min(b.y0, corners[i].position[1]);
            b.x1 = std::max(b.x1, corners[i].position[0]);
            b.y1 = std::max(b.y1, corners[i].position[1]);
        }
        const float shape = corners[0].params[0];
        // After the last run it overlaps, in the first run of its shape from there on.
        std::size_t from = 0;
        for (std::size_t r = runCount_; r-- > 0;) {
            if (areas_[r].overlaps(b)) {
                from = r;
                break;
            }
        }
        // With sprite A, text B and sprite C, C joins A's run if it is clear of B. If it overlaps
        // B, the search starts at B's run and C opens a third.
        std::size_t run = from;
        while (run < runCount_ && runs_[run].shape != shape) ++run;
        if (run == runCount_) {
            if (runCount_ == kMaxRuns) {
                // inOrder starts over from no runs, so nothing from the unfinished grouping
                // remains.
                inOrder(batch);
                return nullptr;
            }
            runs_[runCount_] = Run{shape, 0, 0};
            areas_[runCount_++].count = 0;
        }
        areas_[run].add(b);
        ++runs_[run].count;
        runOf_[q] = static_cast<std::uint8_t>(run);
        // Run numbers 0, 0, 1 need no index list; 0, 1, 0 do.
        ordered = ordered && (q == 0 || runOf_[q - 1] <= run);
    }
    // `first` counts quads, not indices: runs of 2 and 3 quads start at 0 and 2.
    std::size_t next = 0;
    for (std::size_t r = 0; r < runCount_; ++r) {
        runs_[r].first = next;
        next += runs_[r].count;
    }
    if (ordered) return nullptr;
    // Each run's quads in the batch's order.
    std::array<std::size_t, kMaxRuns> filled{};
    for (std::size_t q = 0; q < quads; ++q) {
        const Run& run = runs_[runOf_[q]];
        const std::size_t to = run.first + filled[runOf_[q]]++;
        // Vertex numbers must fit in 16 bits, which limits a batch to 16384 quads.
        const auto b = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* six = &indices_[to * 6];
        // Two triangles, 0 1 2 and 2 3 0, share the quad's diagonal.
        six[0] = b, six[1] = static_cast<std::uint16_t>(b + 1);
        six[2] = six[3] = static_cast<std::uint16_t>(b + 2);
        six[4] = static_cast<std::uint16_t>(b + 3), six[5] = b;
    }
    return indices_.data();
}

}  // namespace render
