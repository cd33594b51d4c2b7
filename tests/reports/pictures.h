#pragma once

#include <cstdint>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

namespace reports_test {

// Picture files for the loader: real ones written by Qt, and damaged or hostile ones made by hand.
inline QByteArray encode(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A picture with a gradient, so that encoders cannot squeeze it to nothing.
inline QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xff));
    return image;
}

inline QString writePicture(const QString &path, int width, int height, const char *format = "PNG") {
    return writeFile(path, encode(gradient(width, height), format)) ? path : QString();
}

inline std::uint32_t crc32(const QByteArray &data) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header claims width x height pixels: what a decompression bomb looks like to
// a reader before it starts decoding.
inline QByteArray pngClaiming(int width, int height) {
    QByteArray png = encode(gradient(8, 8), "PNG");
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width, height, ...
    qToBigEndian<quint32>(quint32(width), png.data() + 16);
    qToBigEndian<quint32>(quint32(height), png.data() + 20);
    const quint32 crc = crc32(png.mid(12, 4 + 13));
    qToBigEndian<quint32>(crc, png.data() + 29);
    return png;
}

} // namespace reports_test
