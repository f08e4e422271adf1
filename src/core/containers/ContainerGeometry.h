#pragma once

// The arithmetic of a container's layout, folding and shrinking, apart from any widget so that
// it can be checked as tables. Lengths are twips; colours Windows colour values.

#include <QtGlobal>
#include <limits>
#include <optional>

namespace containers {

inline constexpr double FoldedHeight = 350;
// The inner area's place in the body.
inline constexpr double InnerAreaLeft = 30;
inline constexpr double InnerAreaTop = 30;
inline constexpr double ShrunkWidth = 700;
inline constexpr double ShrunkHeight = 950;
inline constexpr double TitleRowTop = 30; // picShrink's Top while the title row is at the top
// The title row at the top of an inner area: all that a folded container's inner area shows.
inline constexpr double TitleRowHeight = FoldedHeight - 30;

// The run-time's rounding of a length to a Long: halves to even.
qint32 roundLong(double v);

// Each channel 40 lighter, at most 255.
qint32 Lighten(qint32 Colr);

// The inner controls laid out from the size of Group(i). Sizes never go below 0: a container
// narrower than its title row simply shows less.
struct InnerLayout {
    double titleWidth;  // lblName, groupName
    double foldLeft;    // chkFold, chkUnfold
    double pinLeft;     // picPinNote, picPin
    double borderWidth; // grpBorder
    double borderHeight;
    double noteWidth; // txtNote
    double noteHeight;
    double listWidth; // the headline list of an RSS container
    double listHeight;
};
InnerLayout innerLayout(double groupWidth, double groupHeight);

// Tops of the title row: at the top, or at the bottom of a container groupHeight high.
struct TitleRow {
    double buttonsTop; // chkFold, groupName, picPinNote, picPin, picCopy1, picCopy2, picShrink
    double nameTop;    // lblName
    double noteTop;    // txtNote
};
TitleRow titleRow(bool atBottom, double groupHeight);

// Top of an RSS container's last-update line inside grpBorder.
double lastUpdateTop(bool titleAtTop, double borderHeight);

// Unfolding a container whose folded title bar lies at `top`.
struct UnfoldPlan {
    bool Flipped;                 // it opens upward, title row at the bottom
    std::optional<qint32> OldTop; // the rest Top to keep, when flipped
    double top;                   // Top once open
};
UnfoldPlan unfoldPlan(double top, qint32 oldHeight, double parentHeight);

// Expanding a tile at (left, top) to its full size inside its parent.
struct ExpandPlan {
    bool MovedLeft;
    bool Flipped;
    std::optional<qint32> OldLeft; // the rest position to keep, when pushed
    std::optional<qint32> OldTop;
    double left, top; // where the open container lies
};
// A push toward the top of the parent (lowestTop: see pushedTop).
ExpandPlan expandPlan(double left, double top, qint32 oldWidth, qint32 oldHeight,
                      double parentWidth, double parentHeight,
                      double lowestTop = -std::numeric_limits<double>::infinity());

// Where a container pushed up to `pushed` to fit its parent stops: never above lowestTop (for a
// nested container its parent's title row, which it would cover), unless it lay above it already.
double pushedTop(double pushed, double before, double lowestTop);

// Where a tile rests: its rest Left, never left of its parent.
double shrunkLeft(qint32 oldLeft);

} // namespace containers
