#pragma once

#include <QByteArray>

namespace reports_test {

// Writes EXIF Orientation (1-8) into an encoded JPEG, as a camera does; false when exiv2 cannot.
bool setExifOrientation(QByteArray &jpeg, int orientation);

} // namespace reports_test
