/*
 * Edits the orientation tag of a JPEG held in memory and gives the caller's array new bytes only
 * once the whole rewrite has succeeded.
 */
#include "exif_orientation.h"

#include <exiv2/exiv2.hpp>

namespace reports_test {

bool setExifOrientation(QByteArray &jpeg, int orientation) {
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(jpeg.constData()),
                                               long(jpeg.size()));
        image->readMetadata();
        image->exifData()["Exif.Image.Orientation"] = uint16_t(orientation);
        image->writeMetadata();
        Exiv2::BasicIo &io = image->io();
        // Opening starts at the beginning, so the read below takes in the whole file.
        io.open();
        const Exiv2::DataBuf data = io.read(long(io.size()));
        jpeg = QByteArray(reinterpret_cast<const char *>(data.pData_), data.size_);
        return true;
    } catch (const Exiv2::AnyError &) {
        return false;
    }
}

} // namespace reports_test
