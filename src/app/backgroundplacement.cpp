/*
 * Computes where a background picture goes on the main window and in its small preview. The
 * functions keep no state: each takes sizes and returns a rectangle, and the preview and applied
 * placements share UsableArea as their measure.
 */
#include "app/backgroundplacement.h"

#include <algorithm>

namespace background {

namespace {

// Products of sizes can pass the int range for huge pictures; the results always fit again.
int scaled(long long value, long long times, long long by) { return int(value * times / by); }

// These sizes are used as divisors, so zero or negative ones are raised to 1: a window 80 wide
// would leave -20.
QSize atLeastOne(QSize s) { return {std::max(1, s.width()), std::max(1, s.height())}; }

}  // namespace

QSize UsableArea(QSize window) { return atLeastOne({window.width() - 100, window.height() - 20}); }

QRect CentredOnMainWindow(QSize window, QSize pictureSize) {
    // The extra 50 centres the picture in the area right of a 100 wide strip. A 1124 x 788 window
    // and an 800 x 600 picture give x = 324 / 2 + 50 = 212 and y = 168 / 2 = 84.
    return {(window.width() - pictureSize.width()) / 2 + 50, (window.height() - pictureSize.height() - 20) / 2,
            pictureSize.width(), pictureSize.height()};
}

QRect PreviewForChosenPicture(QSize window, QSize picture, QSize fields) {
    const QSize area = UsableArea(window);
    const int W = area.width(), H = area.height();
    const QSize p = atLeastOne(picture);
    const int pw = p.width(), ph = p.height();
    if (pw > W || ph > H) {
        if (pw / ph > W / H) {
            const int height = scaled(ph, kPreviewWidth, pw);
            return {0, (kPreviewHeight - height) / 2, kPreviewWidth, height};
        }
        const int width = scaled(pw, kPreviewHeight, ph);
        return {(kPreviewWidth - width) / 2, 0, width, kPreviewHeight};
    }
    const int w = fields.width(), h = fields.height();
    return {scaled(W - w, 257, W), scaled(H - h, 160, H), scaled(w, 320, H), scaled(h, 320, H)};
}

QRect PreviewFromFields(QSize window, QSize fields) {
    const QSize area = UsableArea(window);
    const int W = area.width(), H = area.height();
    const int w = fields.width(), h = fields.height();
    // Sizes shrink in proportion to the usable area: fields as large as the area fill the preview
    // at 0, 0, and half its width gives half of kPreviewWidth.
    return {scaled(W - w, 257, W), scaled(H - h, 160, H), scaled(w, kPreviewWidth, W), scaled(h, kPreviewHeight, H)};
}

QRect AppliedOnMainWindow(QSize window, QSize picture, QSize fields) {
    const QSize area = UsableArea(window);
    const int W = area.width(), H = area.height();
    const QSize p = atLeastOne(picture);
    const int pw = p.width(), ph = p.height();
    const int w = fields.width(), h = fields.height();
    // Fields that fit are used as typed, whatever the picture's own size; 800 x 600 in the window
    // above again lands at 212, 84.
    if (w <= W && h <= H) return {(W - w) / 2 + 100, (H - h) / 2, w, h};
    if (pw / ph > W / H) return {100, (H - h) / 2, W, scaled(W, ph, pw)};
    return {(W - w) / 2 + 100, 20, scaled(H, pw, ph), H};
}

}  // namespace background
