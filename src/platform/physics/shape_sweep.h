#pragma once

// Shapes moving during a step: where two of them first touch on the way, found by advancing no
// further than the gap between them allows, so that no move is too quick or too thin to notice.

#include "platform/physics/shape.h"

namespace sb {

/// The shape `t` of the way (0 to 1) from `before` to `after`: the centre straight along, the rotation
/// turning evenly. Sizes are those of `after`.
WorldShape ShapeBetween(const WorldShape& before, const WorldShape& after, float t);

/// Half the shape's least thickness.
float HalfThickness(const WorldShape& s);

/// How far any point of the shape moves on its way from `before` to `after`, at most.
float FarthestMove(const WorldShape& before, const WorldShape& after);

/// True when the shapes touch at some moment while each moves from its `before` to its `after`
/// placement (both at once, as ShapeBetween moves them); `t` receives the first such moment, from 0 to
/// 1. Touching counts to within a tenth of a millimetre.
bool FirstTouchAlong(const WorldShape& beforeA, const WorldShape& afterA, const WorldShape& beforeB,
                     const WorldShape& afterB, float& t);

/// ShapesMeetAlong for shapes already known apart at the end of their moves.
bool ShapesMetBeforeTheEnd(const WorldShape& beforeA, const WorldShape& afterA, const WorldShape& beforeB,
                           const WorldShape& afterB);

}  // namespace sb
