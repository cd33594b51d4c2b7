#include "platform/media/image_loader.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {
QImage fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return {};
}
} // namespace

QImage ImageLoader::load(const QString &path, int maxSide, QString *error) {
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(error, QStringLiteral("no such file"));
    if (info.size() > kMaxFileBytes)
        return fail(error, QStringLiteral("file of %1 bytes is larger than %2").arg(info.size()).arg(kMaxFileBytes));

    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Megabytes the decoder may allocate: the largest accepted picture at 4 bytes a pixel.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return fail(error, reader.errorString());
    if (qint64(size.width()) * size.height() > kMaxPixels)
        return fail(error, QStringLiteral("%1 x %2 pixels is more than %3").arg(size.width()).arg(size.height()).arg(kMaxPixels));
    if (maxSide > 0 && std::max(size.width(), size.height()) > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));

    QImage image = reader.read();
    if (image.isNull())
        return fail(error, reader.errorString());
    return image;
}

} // namespace platform
