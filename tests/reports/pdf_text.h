#pragma once

#include <map>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

namespace reports_test {

// Just enough of a PDF reader to check what a written report holds: its pages, its image objects
// and the text its pages draw (glyph codes of the content streams mapped back to characters through
// the fonts' ToUnicode tables).
class PdfText {
public:
    explicit PdfText(const QByteArray &pdf) {
        qsizetype at = 0;
        while ((at = pdf.indexOf("stream", at)) >= 0) {
            const qsizetype dictStart = pdf.lastIndexOf("<<", at);
            const QByteArray dict = pdf.mid(dictStart, at - dictStart);
            qsizetype start = at + 6;
            if (pdf.mid(start, 2) == "\r\n")
                start += 2;
            else if (pdf.at(start) == '\n')
                start += 1;
            const qsizetype end = pdf.indexOf("endstream", start);
            if (end < 0)
                break;
            QByteArray data = pdf.mid(start, end - start);
            if (dict.contains("/FlateDecode"))
                data = inflate(data);
            m_streams.push_back(data);
            at = end + 9;
        }
        for (const QByteArray &s : m_streams)
            if (s.contains("beginbfchar") || s.contains("beginbfrange"))
                readCMap(s);
        m_pages = int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                      pdf.count("/Type /Page>") + pdf.count("/Type /Page "));
        m_images = int(pdf.count("/Subtype /Image"));
    }

    int pages() const { return m_pages; }
    int images() const { return m_images; }

    // The characters of every hex string shown between BT and ET, in order.
    QString text() const {
        QString out;
        static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
        for (const QByteArray &s : m_streams) {
            if (!s.contains("BT"))
                continue;
            auto it = hex.globalMatch(QString::fromLatin1(s));
            while (it.hasNext()) {
                const QString digits = it.next().captured(1);
                for (int i = 0; i + 4 <= digits.size(); i += 4) {
                    const auto found = m_map.find(digits.mid(i, 4).toUInt(nullptr, 16));
                    if (found != m_map.end())
                        out += found->second;
                }
            }
        }
        return out;
    }

private:
    static QByteArray inflate(const QByteArray &zlib) {
        // qUncompress wants the expected size first; it grows its buffer when that is too small.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(zlib.size() * 8 + 1024), sized.data());
        return qUncompress(sized + zlib);
    }
    static QString utf16(const QString &hexDigits) {
        QString s;
        for (int i = 0; i + 4 <= hexDigits.size(); i += 4)
            s += QChar(char16_t(hexDigits.mid(i, 4).toUInt(nullptr, 16)));
        return s;
    }
    void readCMap(const QByteArray &cmap) {
        const QString text = QString::fromLatin1(cmap);
        static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]+)>"));
        static const QRegularExpression range(
            QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]+)>"));
        // <lo> <hi> [<u1> <u2> ...]: one text per code.
        static const QRegularExpression listed(
            QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression hexString(QStringLiteral("<([0-9A-Fa-f]+)>"));
        auto lists = listed.globalMatch(text);
        while (lists.hasNext()) {
            const auto m = lists.next();
            uint g = m.captured(1).toUInt(nullptr, 16);
            auto items = hexString.globalMatch(m.captured(3));
            while (items.hasNext())
                m_map[g++] = utf16(items.next().captured(1));
        }
        QString plain = text;
        plain.remove(listed);
        auto ranges = range.globalMatch(plain);
        while (ranges.hasNext()) {
            const auto m = ranges.next();
            const uint lo = m.captured(1).toUInt(nullptr, 16), hi = m.captured(2).toUInt(nullptr, 16);
            const QString first = utf16(m.captured(3));
            for (uint g = lo; g <= hi && !first.isEmpty(); ++g)
                m_map[g] = QString(first.left(first.size() - 1)) + QChar(char16_t(first.back().unicode() + (g - lo)));
        }
        for (const char *section : {"beginbfchar"}) {
            qsizetype at = 0;
            while ((at = cmap.indexOf(section, at)) >= 0) {
                const qsizetype end = cmap.indexOf("endbfchar", at);
                auto pairs = pair.globalMatch(QString::fromLatin1(cmap.mid(at, end - at)));
                while (pairs.hasNext()) {
                    const auto m = pairs.next();
                    m_map[m.captured(1).toUInt(nullptr, 16)] = utf16(m.captured(2));
                }
                at = end;
            }
        }
    }

    std::vector<QByteArray> m_streams;
    std::map<uint, QString> m_map;
    int m_pages = 0;
    int m_images = 0;
};

} // namespace reports_test
