// Position and time in photo metadata (EXIF and XMP), written and read with exiv2.
#include "platform/media/photo_metadata.h"

#include <cmath>
#include <mutex>

#include <exiv2/exiv2.hpp>

namespace platform {

namespace {

// Initializes exiv2's XMP toolkit exactly once, even when several threads arrive together.
// write(), read() and xmpPacket() each call this before they touch XMP.
void initXmp() {
    static std::once_flag once;
    std::call_once(once, [] { Exiv2::XmpParser::initialize(); });
}

QString fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return why;
}

// Degrees, minutes and seconds as EXIF's three rationals; seconds to 1/1000.
std::string exifDms(double degrees) {
    // The sign is dropped here and must be stored by the caller in the matching Ref tag. For
    // 52.52: d = 52, 0.52 * 60 = 31.2 gives m = 31, and 0.2 * 60 * 1000 gives 12000, so the text
    // is "52/1 31/1 12000/1000".
    const double a = std::abs(degrees);
    const int d = int(a);
    const int m = int((a - d) * 60);
    const long s = std::lround(((a - d) * 60 - m) * 60 * 1000);
    return std::to_string(d) + "/1 " + std::to_string(m) + "/1 " + std::to_string(s) + "/1000";
}

// Reverse of exifDms(), without a sign: 52/1, 31/1 and 12000/1000 add up as 52 + 31/60 + 12/3600 =
// 52.52. Fewer than three parts are accepted and further ones ignored.
double fromExifDms(const Exiv2::Value &v) {
    double out = 0, scale = 1;
    for (long i = 0; i < v.count() && i < 3; ++i, scale *= 60) {
        const Exiv2::Rational r = v.toRational(i);
        // A part with a zero denominator adds nothing, but the scale still advances, so the parts
        // after it keep their weight.
        if (r.second != 0)
            out += double(r.first) / r.second / scale;
    }
    return out;
}

// Rounds to the nearest step of 1/denominator: 35.25 with 100 becomes "3525/100", so the altitude
// and accuracy written with it are kept to the centimetre.
std::string rational(double value, int denominator) {
    return std::to_string(std::lround(value * denominator)) + "/" + std::to_string(denominator);
}

std::optional<double> fromRational(const Exiv2::Value &v) {
    const Exiv2::Rational r = v.toRational(0);
    if (r.second == 0)
        return std::nullopt;
    return double(r.first) / r.second;
}

std::string utf8(const QString &s) {
    return s.toStdString();
}

// Shared by write() and xmpPacket(), so a picture and a PDF carry the same properties. Fields the
// stamp lacks are left untouched, which keeps values the picture already had.
void fillXmp(Exiv2::XmpData &xmp, const PhotoStamp &stamp) {
    if (stamp.time.isValid()) {
        // Qt's ISO text leaves the offset out for a plain local time. Converting to a fixed offset
        // first keeps the same clock time and adds it, as in "2024-03-09T10:15:00+01:00".
        const std::string iso =
            utf8(stamp.time.toOffsetFromUtc(stamp.time.offsetFromUtc()).toString(Qt::ISODate));
        xmp["Xmp.xmp.CreateDate"] = iso;
        xmp["Xmp.exif.DateTimeOriginal"] = iso;
        xmp["Xmp.photoshop.DateCreated"] = iso;
    }
    // dc:title is a language alternative in XMP, so the text is prefixed with the language it
    // belongs to; x-default is the entry read() gets back.
    if (!stamp.title.isEmpty())
        xmp["Xmp.dc.title"] = "lang=\"x-default\" " + utf8(stamp.title);
    if (const auto &p = stamp.place) {
        xmp["Xmp.exif.GPSVersionID"] = "2.3.0.0";
        xmp["Xmp.exif.GPSMapDatum"] = "WGS-84";
        xmp["Xmp.exif.GPSLatitude"] = utf8(PhotoMetadata::xmpCoordinate(p->latitude, true));
        xmp["Xmp.exif.GPSLongitude"] = utf8(PhotoMetadata::xmpCoordinate(p->longitude, false));
        if (p->altitude) {
            // The value is stored without a sign and the Ref tells the side of sea level: -3.5 m
            // becomes Ref "1" with "350/100".
            xmp["Xmp.exif.GPSAltitudeRef"] = *p->altitude < 0 ? "1" : "0";
            xmp["Xmp.exif.GPSAltitude"] = rational(std::abs(*p->altitude), 100);
        }
        if (p->accuracy)
            xmp["Xmp.exif.GPSHPositioningError"] = rational(*p->accuracy, 100);
    }
}

void fillExif(Exiv2::ExifData &exif, const PhotoStamp &stamp) {
    if (stamp.time.isValid()) {
        // EXIF dates use colons and have no room for a zone, so the local clock time goes here and
        // its offset into OffsetTimeOriginal below.
        exif["Exif.Photo.DateTimeOriginal"] =
            utf8(stamp.time.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")));
        exif["Exif.Image.DateTime"] = utf8(stamp.time.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")));
        const int offset = stamp.time.offsetFromUtc() / 60; // minutes east of UTC
        // The sign is taken from the whole offset, because dividing -30 minutes by 60 gives 0 and
        // would lose it. An offset of -210 gives "-", 210 / 60 = 3 and 210 % 60 = 30, hence
        // "-03:30".
        const QString zone = QStringLiteral("%1%2:%3")
                                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                 .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                                 .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
        exif["Exif.Photo.OffsetTimeOriginal"] = utf8(zone);
    }
    if (!stamp.title.isEmpty())
        exif["Exif.Image.ImageDescription"] = utf8(stamp.title);
    if (const auto &p = stamp.place) {
        // The explicit type makes exiv2 parse the text as four single bytes. The AutoPtr keeps
        // ownership, since add() stores its own copy.
        Exiv2::Value::AutoPtr version = Exiv2::Value::create(Exiv2::unsignedByte);
        version->read("2 3 0 0");
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSVersionID"), version.get());
        exif["Exif.GPSInfo.GPSMapDatum"] = "WGS-84";
        // The hemisphere letter holds the sign that exifDms() drops, so the Ref and the value must
        // be written together.
        exif["Exif.GPSInfo.GPSLatitudeRef"] = p->latitude < 0 ? "S" : "N";
        exif["Exif.GPSInfo.GPSLatitude"] = Exiv2::URationalValue();
        exif["Exif.GPSInfo.GPSLatitude"].setValue(exifDms(p->latitude));
        exif["Exif.GPSInfo.GPSLongitudeRef"] = p->longitude < 0 ? "W" : "E";
        exif["Exif.GPSInfo.GPSLongitude"].setValue(exifDms(p->longitude));
        if (p->altitude) {
            Exiv2::Value::AutoPtr ref = Exiv2::Value::create(Exiv2::unsignedByte);
            ref->read(*p->altitude < 0 ? "1" : "0");
            exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSAltitudeRef"), ref.get());
            exif["Exif.GPSInfo.GPSAltitude"].setValue(rational(std::abs(*p->altitude), 100));
        }
        if (p->accuracy)
            exif["Exif.GPSInfo.GPSHPositioningError"].setValue(rational(*p->accuracy, 100));
        if (stamp.time.isValid()) {
            // The GPS stamps are in UTC, unlike DateTimeOriginal. Date and time must both come
            // from the converted value: 00:30 on 10 March at +01:00 is 23:30 on 9 March.
            const QDateTime utc = stamp.time.toUTC();
            exif["Exif.GPSInfo.GPSDateStamp"] = utf8(utc.toString(QStringLiteral("yyyy:MM:dd")));
            exif["Exif.GPSInfo.GPSTimeStamp"].setValue(QStringLiteral("%1/1 %2/1 %3/1")
                                                           .arg(utc.time().hour())
                                                           .arg(utc.time().minute())
                                                           .arg(utc.time().second())
                                                           .toStdString());
        }
    }
}

// "52,31.2N" → 52.52; NaN when it is not of that form.
double fromXmpCoordinate(const std::string &text) {
    const QString s = QString::fromStdString(text).trimmed();
    if (s.size() < 3)
        return NAN;
    // The last character gives the direction, in either case; what stands before it is split at
    // the commas.
    const QChar dir = s.back().toUpper();
    const QStringList parts = s.chopped(1).split(QLatin1Char(','));
    bool ok = false;
    double out = parts.value(0).toDouble(&ok);
    if (!ok)
        return NAN;
    // Each further part weighs 60 times less, so the form with separate seconds works too:
    // "52,31,12N" is 52 + 31/60 + 12/3600 = 52.52.
    for (int i = 1, scale = 60; i < parts.size(); ++i, scale *= 60)
        out += parts[i].toDouble() / scale;
    return dir == QLatin1Char('S') || dir == QLatin1Char('W') ? -out : out;
}

} // namespace

// The direction comes from the sign of the full value, not of the whole degrees: -0.5 has d = 0
// and still gives "0,30.00000000S".
QString PhotoMetadata::xmpCoordinate(double degrees, bool latitude) {
    const double a = std::abs(degrees);
    const int d = int(a);
    const QChar dir = latitude ? (degrees < 0 ? QLatin1Char('S') : QLatin1Char('N'))
                               : (degrees < 0 ? QLatin1Char('W') : QLatin1Char('E'));
    return QStringLiteral("%1,%2%3").arg(d).arg((a - d) * 60, 0, 'f', 8).arg(dir);
}

bool PhotoMetadata::write(QByteArray &bytes, const PhotoStamp &stamp, QString *error) {
    initXmp();
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                               long(bytes.size()));
        if (!image.get()) {
            fail(error, QStringLiteral("exiv2 does not know this kind of picture"));
            return false;
        }
        // Existing metadata is loaded first, so that writing it back keeps the tags the stamp does
        // not set.
        image->readMetadata();
        fillExif(image->exifData(), stamp);
        fillXmp(image->xmpData(), stamp);
        image->writeMetadata();
        // writeMetadata() has updated exiv2's in-memory copy of the picture, not the caller's
        // array, so the result is read back from there as a whole.
        Exiv2::BasicIo &io = image->io();
        io.open();
        const Exiv2::DataBuf data = io.read(long(io.size()));
        io.close();
        // Assigned only after each exiv2 step has succeeded; an exception on the way leaves the
        // caller's picture as it was.
        bytes = QByteArray(reinterpret_cast<const char *>(data.pData_), data.size_);
        return true;
    } catch (const Exiv2::AnyError &e) {
        fail(error, QStringLiteral("exiv2: %1").arg(QString::fromStdString(e.what())));
        return false;
    }
}

// Time and title are taken from XMP alone; the position comes from EXIF, with XMP as the fallback.
// A picture without a stamp is no failure: it returns nothing and leaves error untouched.
std::optional<PhotoStamp> PhotoMetadata::read(const QByteArray &bytes, QString *error) {
    initXmp();
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                               long(bytes.size()));
        if (!image.get())
            return std::nullopt;
        image->readMetadata();
        const Exiv2::XmpData &xmp = image->xmpData();
        const Exiv2::ExifData &exif = image->exifData();
        PhotoStamp stamp;
        // Tells a picture holding none of the looked-for keys from one holding at least one, since
        // an empty PhotoStamp is not returned.
        bool any = false;
        if (auto it = xmp.findKey(Exiv2::XmpKey("Xmp.xmp.CreateDate")); it != xmp.end()) {
            stamp.time = QDateTime::fromString(QString::fromStdString(it->toString()), Qt::ISODate);
            any = true;
        }
        if (auto it = xmp.findKey(Exiv2::XmpKey("Xmp.dc.title")); it != xmp.end()) {
            // toString(0) yields the default-language text alone; the plain toString() would put
            // the lang="x-default" prefix in front of it.
            stamp.title = QString::fromStdString(it->toString(0));
            any = true;
        }
        auto lat = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"));
        auto lon = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"));
        // Half a position is of no use: unless both coordinates are there, the XMP pair is tried
        // instead.
        if (lat != exif.end() && lon != exif.end()) {
            PhotoStamp::Place place;
            place.latitude = fromExifDms(lat->value());
            place.longitude = fromExifDms(lon->value());
            // A missing Ref reads as an empty string, which leaves the value positive: north, east
            // or above sea level.
            auto ref = [&](const char *key) {
                auto it = exif.findKey(Exiv2::ExifKey(key));
                return it == exif.end() ? std::string() : it->toString();
            };
            if (ref("Exif.GPSInfo.GPSLatitudeRef") == "S")
                place.latitude = -place.latitude;
            if (ref("Exif.GPSInfo.GPSLongitudeRef") == "W")
                place.longitude = -place.longitude;
            // An altitude with a zero denominator stays unset rather than becoming 0, which would
            // be a real height.
            if (auto it = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSAltitude")); it != exif.end())
                if (auto alt = fromRational(it->value()))
                    place.altitude = ref("Exif.GPSInfo.GPSAltitudeRef") == "1" ? -*alt : *alt;
            if (auto it = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSHPositioningError")); it != exif.end())
                place.accuracy = fromRational(it->value());
            stamp.place = place;
            any = true;
        } else {
            // Only the coordinates are taken on this path; altitude and accuracy stay unset.
            auto xlat = xmp.findKey(Exiv2::XmpKey("Xmp.exif.GPSLatitude"));
            auto xlon = xmp.findKey(Exiv2::XmpKey("Xmp.exif.GPSLongitude"));
            if (xlat != xmp.end() && xlon != xmp.end()) {
                PhotoStamp::Place place;
                place.latitude = fromXmpCoordinate(xlat->toString());
                place.longitude = fromXmpCoordinate(xlon->toString());
                stamp.place = place;
                any = true;
            }
        }
        if (!any)
            return std::nullopt;
        return stamp;
    } catch (const Exiv2::AnyError &e) {
        fail(error, QStringLiteral("exiv2: %1").arg(QString::fromStdString(e.what())));
        return std::nullopt;
    }
}

QByteArray PhotoMetadata::xmpPacket(const PhotoStamp &stamp, const QString &creatorTool) {
    initXmp();
    Exiv2::XmpData xmp;
    fillXmp(xmp, stamp);
    // The same name goes into the general XMP property and the one meant for PDF documents.
    if (!creatorTool.isEmpty()) {
        xmp["Xmp.xmp.CreatorTool"] = utf8(creatorTool);
        xmp["Xmp.pdf.Producer"] = utf8(creatorTool);
    }
    std::string packet;
    // A nonzero result means the encoding failed; the caller then gets an empty array.
    if (Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::useCompactFormat) != 0)
        return {};
    return QByteArray::fromStdString(packet);
}

} // namespace platform
