#pragma once
#include <QRect>
#include <QSize>

// Where the background picture goes: on the main window, and on the 515 by 320 preview panel of the
// background window, which stands for the main window's usable area (its width less 100 by its height
// less 20). Pure arithmetic; every division truncates towards zero.
//
// Sizes: `window` is the main window's size, `picture` the picture's own size, `fields` the width and
// height typed in the background window. A usable area that would be empty (a window narrower than 101 or
// lower than 21 pixels) is taken as 1 by 1, so nothing here divides by zero; a picture size is never 0 for
// a picture that loaded, and is taken as at least 1 as well.
namespace background {

inline constexpr int kPreviewWidth = 515;
inline constexpr int kPreviewHeight = 320;

// The main window's usable area: window width - 100 by window height - 20, at least 1 by 1.
QSize UsableArea(QSize window);

// The picture centred on the main window with its stored size: left (window width - w) div 2 + 50, top
// (window height - h - 20) div 2. Used at login and whenever the main window is resized.
QRect CentredOnMainWindow(QSize window, QSize pictureSize);

// The preview right after a picture is chosen. A picture larger than the usable area in either direction
// is fitted into the panel by its proportions (full width when it is wider in proportion than the area,
// full height otherwise, centred the other way); a smaller one is placed from the size fields.
QRect PreviewForChosenPicture(QSize window, QSize picture, QSize fields);

// The preview placed from the size fields after a key is released in one of them: the fields' share of the
// usable area, mapped onto the panel.
QRect PreviewFromFields(QSize window, QSize fields);

// The picture on the main window when the choice is applied: centred with the fields' size when it fits the
// usable area, otherwise as wide as the area (or as high, by the picture's proportions).
QRect AppliedOnMainWindow(QSize window, QSize picture, QSize fields);

}  // namespace background
