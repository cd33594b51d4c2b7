#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Loads picture files for the screens with bounds a hostile or damaged file cannot get past: the
// size the decoder will allocate is checked before anything is decoded (for a GIF its canvas, not
// its first frame), and the decoder's allocation is capped. A picture larger than the asked longest
// side comes out reduced by whichever path is faster for its format: a JPEG is decoded straight at
// the reduced size (libjpeg scales while decoding, so a 48-megapixel photo never sits in memory
// whole), other formats are decoded whole within the bounds and then scaled.
class ImageLoader {
public:
    // Pictures whose header promises more pixels than this are refused (a decompression bomb).
    static constexpr qint64 kMaxPixels = 100'000'000; // 100 megapixels
    // Files larger than this are refused without being opened by a decoder.
    static constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024; // 256 MiB

    // The picture at path with its longest side at most maxSide pixels (aspect kept; maxSide <= 0
    // means no bound), or a null image with error saying why.
    static QImage load(const QString &path, int maxSide, QString *error = nullptr);
};

} // namespace platform
