#include "platform/media/image_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {
QImage fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return {};
}
// Qt's JPEG reader fills a truncated file's missing part with grey and reports success. A whole JPEG
// has its end-of-image marker (FF D9) after the last start-of-scan (FF DA); entropy-coded data
// never holds FF D9, as every FF byte in it is stuffed with 00. Data after the end (a camera's
// trailer) is no fault.
bool jpegIsWhole(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const qsizetype scan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    const qsizetype end = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    return scan >= 0 && end > scan;
}
} // namespace

QImage ImageLoader::load(const QString &path, int maxSide, QString *error) {
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(error, QStringLiteral("no such file"));
    if (info.size() > kMaxFileBytes)
        return fail(error,
                    QStringLiteral("file of %1 bytes is larger than %2").arg(info.size()).arg(kMaxFileBytes));

    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Megabytes the decoder may allocate: the largest accepted picture at 4 bytes a pixel.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return fail(error, reader.errorString());
    if (qint64(size.width()) * size.height() > kMaxPixels)
        return fail(error, QStringLiteral("%1 x %2 pixels is more than %3")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(kMaxPixels));
    if (maxSide > 0 && std::max(size.width(), size.height()) > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));

    const QByteArray format = reader.format();
    if ((format == "jpeg" || format == "jpg") && !jpegIsWhole(path))
        return fail(error, QStringLiteral("the JPEG data ends before the picture does"));

    QImage image = reader.read();
    if (image.isNull())
        return fail(error, reader.errorString());
    return image;
}

} // namespace platform
