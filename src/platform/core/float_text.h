#pragma once

#include <string>

namespace sb {

/// A float as a label shows it. Whole values have no decimal point ("1500", "-1501", and 0 for -0
/// too); beyond 2^24 they are the shortest digits that read back, filled out with zeros. Other
/// values take the shortest "%g" form that reads back as the same float ("0.1", "1500.5",
/// "1e-05"). Not a number is "NaN", the infinities "inf" and "-inf".
std::string FloatText(float value);

}  // namespace sb
