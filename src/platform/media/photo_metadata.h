#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform {

// Where and when a picture was made, as photo and GIS tools read it from EXIF and XMP.
struct PhotoStamp {
    struct Place {
        double latitude = 0;            // degrees, north positive (WGS 84)
        double longitude = 0;           // degrees, east positive
        std::optional<double> altitude; // metres above mean sea level
        std::optional<double> accuracy; // horizontal, metres
    };
    QDateTime time; // local wall-clock time with its UTC offset
    std::optional<Place> place;
    QString title;
};

// Photo metadata through exiv2: the stamp written into an encoded picture (PNG or JPEG) as EXIF
// (date, offset, GPS) and XMP (xmp:CreateDate, exif:GPS…, dc:title), and read back.
class PhotoMetadata {
public:
    // Adds the stamp to the encoded picture in bytes; false with error set (bytes unchanged) when
    // exiv2 cannot read or write it.
    static bool write(QByteArray &bytes, const PhotoStamp &stamp, QString *error = nullptr);
    // The stamp found in an encoded picture; nothing when it holds none or cannot be read.
    static std::optional<PhotoStamp> read(const QByteArray &bytes, QString *error = nullptr);
    // The stamp as a whole XMP packet (for a PDF's document metadata), with the creator tool.
    static QByteArray xmpPacket(const PhotoStamp &stamp, const QString &creatorTool);

    // "52,31.20000000N": the XMP form of a GPS coordinate (degrees, decimal minutes, direction).
    static QString xmpCoordinate(double degrees, bool latitude);
};

} // namespace platform
