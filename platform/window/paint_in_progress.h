// Paints of windows in progress, during which Qt must not be asked to paint again (private to
// the layer; uses Qt).
#pragma once

namespace plat::detail {

// Marks a paint of a window as running for as long as it lives. Meanwhile Qt's requests
// to paint the layer's top-level windows (update requests, exposures) wait, and are made again
// once the last paint has ended: a nested paint would end the painter of the one in progress.
class PaintInProgress {
public:
    PaintInProgress();
    ~PaintInProgress();
    PaintInProgress(const PaintInProgress&) = delete;
    PaintInProgress& operator=(const PaintInProgress&) = delete;

    // Whether a paint runs now (pumping then delivers posted messages only).
    static bool Any();
};

}  // namespace plat::detail
