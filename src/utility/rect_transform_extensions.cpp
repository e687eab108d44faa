/*
 * Writes one coordinate of a corner offset, reading the other back so that it is kept.
 */
#include "utility/rect_transform_extensions.h"

sb::UiRect& RectTransformExtensions::Left(sb::UiRect& rt, float x) {
    rt.SetOffsetMin({x, rt.OffsetMin().y});
    return rt;
}

sb::UiRect& RectTransformExtensions::Right(sb::UiRect& rt, float x) {
    // Offsets grow rightwards, so an inset of 10 is stored as -10.
    rt.SetOffsetMax({-x, rt.OffsetMax().y});
    return rt;
}

sb::UiRect& RectTransformExtensions::Bottom(sb::UiRect& rt, float y) {
    rt.SetOffsetMin({rt.OffsetMin().x, y});
    return rt;
}

sb::UiRect& RectTransformExtensions::Top(sb::UiRect& rt, float y) {
    rt.SetOffsetMax({rt.OffsetMax().x, -y});
    return rt;
}
