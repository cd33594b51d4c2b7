#pragma once

#include <QString>

namespace Gravelmoor {

// The shortest text that reads back as the same number ("52.52", "-0.1278", "0"), in the C
// locale: how a float or double is written into a request's query.
QString ShortestText(double value);
QString ShortestText(float value);

} // namespace Gravelmoor
