#include "platform/media/image_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>

namespace platform {

namespace {

QImage fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return {};
}

// What the decoder allocates is not always what the reader's size() says. A GIF is drawn on its
// logical screen (bytes 6-9 of the file, little-endian width and height), which the reader does
// not report: a 90-byte GIF with a 1 x 1 frame on a 10000 x 9999 screen decodes to 400 MB.
QSize decodedSize(const QString &path, const QByteArray &format, const QSize &reported) {
    if (format != "gif")
        return reported;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return reported;
    const QByteArray head = file.read(10);
    if (head.size() < 10 || !head.startsWith("GIF8"))
        return reported;
    const auto le16 = [&](int at) { return int(uchar(head[at])) | int(uchar(head[at + 1])) << 8; };
    return reported.expandedTo(QSize(le16(6), le16(8)));
}

// Whether the format's reader is faster scaling while it decodes than decoding whole and scaling
// after (measured in bench/reports): libjpeg scales in its transform, a 4000 x 3000 JPEG at 2048
// in about half the time of a whole decode; Qt's PNG reader claims the option but scales row by
// row, slower than a whole decode plus one smooth scale.
bool scalesWhileDecoding(const QByteArray &format) {
    return format == "jpeg" || format == "jpg";
}

// Qt's JPEG reader fills a cut-off file's missing part with grey and reports success; libjpeg says
// so only in a warning ("Premature end of JPEG file", "Corrupt JPEG data: premature end of data
// segment"). While it lives, those warnings are taken in and remembered instead of logged. Data
// after the picture's end (a phone's motion photo, a camera's trailer) is never read by the
// decoder and raises none.
class JpegWarnings {
public:
    JpegWarnings() {
        s_active = this;
        m_previous = qInstallMessageHandler(&JpegWarnings::handle);
    }
    ~JpegWarnings() {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    JpegWarnings(const JpegWarnings &) = delete;
    JpegWarnings &operator=(const JpegWarnings &) = delete;
    bool cutShort() const { return m_cutShort; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        JpegWarnings *self = s_active;
        if (self && context.category && qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0) {
            if (message.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
                self->m_cutShort = true;
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, message);
    }
    static inline JpegWarnings *s_active = nullptr;
    QtMessageHandler m_previous = nullptr;
    bool m_cutShort = false;
};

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
    const QByteArray format = reader.format();
    const QSize decoded = decodedSize(path, format, size);
    if (qint64(decoded.width()) * decoded.height() > kMaxPixels)
        return fail(error, QStringLiteral("%1 x %2 pixels is more than %3")
                               .arg(decoded.width())
                               .arg(decoded.height())
                               .arg(kMaxPixels));
    const bool reduce = maxSide > 0 && std::max(decoded.width(), decoded.height()) > maxSide;
    const bool jpeg = format == "jpeg" || format == "jpg";
    if (reduce && scalesWhileDecoding(format))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));

    QImage image;
    if (jpeg) {
        const JpegWarnings warnings;
        image = reader.read();
        if (!image.isNull() && warnings.cutShort())
            return fail(error, QStringLiteral("the JPEG data ends before the picture does"));
    } else {
        image = reader.read();
    }
    if (image.isNull())
        return fail(error, reader.errorString());
    if (maxSide > 0 && std::max(image.width(), image.height()) > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace platform
