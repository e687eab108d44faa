/*
 * Checks the level's dressing piece by piece and hands each problem to the sink, going on after
 * most of them so that one pass can report several. PieceProblems looks at one piece alone: first
 * the values all kinds share, then those of its kind, then its distance from the road.
 * AddDressingProblems keeps the counts that span pieces. The layout is not changed, and a layout
 * without problems never calls the sink.
 */
#include "content/dressing_layout_problems.h"

#include <cmath>
#include <string>

#include "content/dressing_prefab.h"
#include "content/layout_text.h"

using LayoutText::Number;
using LayoutText::PositionProblem;
using LayoutText::Text;

namespace {

bool Finite(float v) { return std::isfinite(v); }

const char* KindText(DressingKind kind) {
    switch (kind) {
        case DressingKind::SpinningBlade: return "spinning blade";
        case DressingKind::PopIn: return "pop-in";
        case DressingKind::NightLight: return "night light";
        case DressingKind::Backdrop: return "backdrop";
    }
    // Reached when the layout holds a number that is none of the enum's kinds; the caller reports
    // it.
    return nullptr;
}

bool IsPopInShape(DressingShape shape) {
    return shape == DressingShape::Bush || shape == DressingShape::Rock || shape == DressingShape::Tree ||
           shape == DressingShape::Flower;
}

bool IsBackdropShape(DressingShape shape) {
    return shape == DressingShape::Hills || shape == DressingShape::Peaks || shape == DressingShape::City ||
           shape == DressingShape::Dunes;
}

// How far across the ground `at` lies from the path's nearest point.
float AcrossFromPath(const sb::SplineCurve& path, sb::Vec3 at) {
    const sb::Vec3 nearest = path.PointAt(path.NearestDistance(at));
    // Height is left out: a piece 3 units off in x, 4 in z and 10 up counts as 5 across, so
    // raising it does not take it off the road.
    return std::sqrt((at.x - nearest.x) * (at.x - nearest.x) + (at.z - nearest.z) * (at.z - nearest.z));
}

void PieceProblems(const DressingLayout& piece, const sb::SplineCurve* path, const std::string& entry,
                   const LayoutProblemSink& problem) {
    const char* kind = KindText(piece.kind);
    // Nothing more can be checked without a kind: the messages below begin with its name and the
    // switch chooses by it.
    if (!kind) {
        problem(entry, "kind " + std::to_string(static_cast<int>(piece.kind)) +
                           " is not a dressing (0 spinning blade, 1 pop-in, 2 night light, 3 backdrop)");
        return;
    }
    const std::string what = kind;
    // `placed` and `sized` remember whether position and scale can be used, since the road check
    // at the end reckons with both.
    bool placed = true;
    if (const std::string why = PositionProblem(piece.position); !why.empty()) {
        problem(entry, what + " position " + Text(piece.position) + why);
        placed = false;
    }
    if (!Finite(piece.yaw)) problem(entry, what + " facing " + Number(piece.yaw) + " degrees is not a number");
    const bool sized = Finite(piece.scale) && piece.scale >= kSmallestDressing && piece.scale <= kBiggestDressing;
    if (!sized)
        problem(entry, what + " scale " + LayoutText::Exact(piece.scale) + ": from " +
                           LayoutText::Exact(kSmallestDressing) + " to " + LayoutText::Exact(kBiggestDressing));
    // The test is written as "not within 0 to 1" so that a NaN, which fails every comparison, is
    // reported too.
    for (float channel : {piece.color.r, piece.color.g, piece.color.b, piece.color.a})
        if (!(channel >= 0 && channel <= 1)) {
            problem(entry, what + " colour (" + Number(piece.color.r) + ", " + Number(piece.color.g) + ", " +
                               Number(piece.color.b) + ", " + Number(piece.color.a) + "): each channel from 0 to 1");
            // The message already shows all four channels, so one report a piece is enough.
            break;
        }

    switch (piece.kind) {
        case DressingKind::SpinningBlade:
            // The sign gives the direction, so -720 passes as 720 does; zero is refused.
            if (!Finite(piece.speed) || piece.speed == 0 || std::fabs(piece.speed) > kFastestBlade)
                problem(entry, what + " speed " + Number(piece.speed) + " degrees a second: a blade turns, at most " +
                                   Number(kFastestBlade) + " either way, or the eye cannot follow it");
            break;
        case DressingKind::PopIn:
            if (!IsPopInShape(piece.shape))
                problem(entry, what + " shape " + std::to_string(static_cast<int>(piece.shape)) +
                                   " is not a pop-in's (bush, rock, tree or flower)");
            if (!Finite(piece.delay) || piece.delay < 0 || piece.delay > kLongestPopInDelay)
                problem(entry, what + " delay " + Number(piece.delay) + " s: from 0 to " + Number(kLongestPopInDelay) +
                                   " s after its level wakes");
            break;
        case DressingKind::Backdrop:
            if (!IsBackdropShape(piece.shape))
                problem(entry, what + " shape " + std::to_string(static_cast<int>(piece.shape)) +
                                   " is not a backdrop's (hills, peaks, city or dunes)");
            break;
        // A lamp has no values of its own to check here; how many there are is counted in
        // AddDressingProblems.
        case DressingKind::NightLight: break;
    }

    // What stands beside the road must keep off it: drawn over the runner, it would hide it.
    if (piece.kind == DressingKind::Backdrop || !placed || !sized || !path) return;
    const float across = AcrossFromPath(*path, piece.position);
    const float reach = DressingReach(piece);
    // Half the road plus the piece's own reach: 2.4 / 2 + 0.8 means a piece that reaches 0.8 must
    // stand at least 2.0 from the path.
    const float clear = kRoadWidth / 2 + reach;
    if (across < clear)
        problem(entry, what + " at " + Text(piece.position) + " stands " + Number(across) +
                           " units from the path and reaches " + Number(reach) +
                           " across: it would stand on the road (at least " + Number(clear) +
                           " from the path) and hide the runner");
}

}  // namespace

void AddDressingProblems(const LevelLayout& layout, const sb::SplineCurve* path, const LayoutProblemSink& problem) {
    int backdrops = 0, lamps = 0;
    for (size_t i = 0; i < layout.dressing.size(); ++i) {
        const DressingLayout& piece = layout.dressing[i];
        // Entries are counted from 1, so dressing[0] is reported as "dressing 1".
        const std::string entry = "dressing " + std::to_string(i + 1);
        PieceProblems(piece, path, entry, problem);
        // The count rises only for a backdrop, as the kind is tested first. Comparing with exactly
        // 2 reports the excess once, at the second backdrop; a third adds no message.
        if (piece.kind == DressingKind::Backdrop && ++backdrops == 2)
            problem(entry, "a second backdrop: a level has at most one far silhouette");
        // Works the same way: with four allowed, the fifth lamp is reported and a sixth is not. A
        // lamp counts even when PieceProblems found something wrong with it.
        if (piece.kind == DressingKind::NightLight && ++lamps == kMostNightLights + 1)
            problem(entry, "night light " + std::to_string(lamps) + ": a level lights at most " +
                               std::to_string(kMostNightLights) + " lamps");
    }
}
