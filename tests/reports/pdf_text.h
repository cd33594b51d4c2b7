/*
 * Reads a PDF held in memory so that tests can count its pages and images and search its text. The
 * constructor does all the parsing: it first stores every object it finds by number, then walks
 * them to count and to build one code-to-text table per font name. text() later replays the stored
 * content streams against those tables. Parsing relies on plain pattern matching, so it expects
 * objects of generation 0 and text shown as hex strings of four digits per glyph.
 */
#pragma once

#include <map>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

namespace reports_test {

// Just enough of a PDF reader to check what a written report holds: its pages, its image objects
// and the text its pages draw (the glyph codes of the content streams mapped back to characters
// through each font's ToUnicode table).
class PdfText {
public:
    explicit PdfText(const QByteArray &pdf) {
        // Latin-1 turns each byte into exactly one character, so a match position in this string
        // is also a byte offset in pdf. A UTF-8 conversion would shift the offsets after the first
        // binary byte.
        const QString all = QString::fromLatin1(pdf);
        static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj\\b"));
        auto objects = object.globalMatch(all);
        while (objects.hasNext()) {
            const auto m = objects.next();
            const qsizetype start = m.capturedEnd();
            const qsizetype end = pdf.indexOf("endobj", start);
            // An object without its "endobj" ends the scan; the objects stored before it still
            // count.
            if (end < 0)
                break;
            Object o;
            QByteArray body = pdf.mid(start, end - start);
            const qsizetype streamAt = body.indexOf("stream");
            o.dict = QString::fromLatin1(streamAt >= 0 ? body.left(streamAt) : body);
            if (streamAt >= 0) {
                // 6 is the length of "stream". The line end after the keyword, CR LF or LF alone,
                // is not part of the data and would spoil the zlib header if it were left in.
                qsizetype s = streamAt + 6;
                if (body.mid(s, 2) == "\r\n")
                    s += 2;
                else if (body.at(s) == '\n')
                    s += 1;
                QByteArray data = body.mid(s, body.lastIndexOf("endstream") - s);
                o.stream = o.dict.contains(QLatin1String("/FlateDecode")) ? inflate(data) : data;
            }
            // When an object number occurs twice, the later one replaces the earlier.
            m_objects[m.captured(1).toInt()] = o;
        }
        static const QRegularExpression pageType(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
        static const QRegularExpression fontRef(QStringLiteral("/(F\\d+)\\s+(\\d+) 0 R"));
        static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode\\s+(\\d+) 0 R"));
        // This needs a second pass because a reference may point to an object further on in the
        // file. The chain is resource name, font object, ToUnicode object: "/F7 12 0 R" leads to
        // object 12, whose "/ToUnicode 15 0 R" leads to the stream that becomes m_fonts["F7"].
        for (const auto &[id, o] : m_objects) {
            if (pageType.match(o.dict).hasMatch())
                ++m_pages;
            if (o.dict.contains(QLatin1String("/Subtype /Image")))
                ++m_images;
            auto refs = fontRef.globalMatch(o.dict);
            while (refs.hasNext()) {
                const auto r = refs.next();
                const auto font = m_objects.find(r.captured(2).toInt());
                if (font == m_objects.end())
                    continue;
                if (const auto u = toUnicode.match(font->second.dict); u.hasMatch())
                    m_fonts[r.captured(1)] = readCMap(m_objects[u.captured(1).toInt()].stream);
            }
        }
    }

    int pages() const { return m_pages; }
    int images() const { return m_images; }

    // The characters every text object shows, in the order drawn; ligatures (the font's "fi") are
    // given back as their letters.
    QString text() const {
        QString out;
        // Group 1 is set when a font is selected ("/F7 12 Tf"), group 2 for a hex string of glyph
        // codes. Matching both in one pattern keeps them in stream order, so each string is read
        // with the font chosen before it.
        static const QRegularExpression token(QStringLiteral("/(F\\d+)\\s+[\\d.]+\\s+Tf|<([0-9A-Fa-f]+)>"));
        for (const auto &[id, o] : m_objects) {
            if (!o.stream.contains("BT"))
                continue;
            // Stays null until a known font is selected. Strings met while it is null add nothing,
            // and neither do codes missing from the font's table.
            const std::map<uint, QString> *font = nullptr;
            auto it = token.globalMatch(QString::fromLatin1(o.stream));
            while (it.hasNext()) {
                const auto m = it.next();
                if (!m.captured(1).isEmpty()) {
                    const auto f = m_fonts.find(m.captured(1));
                    font = f == m_fonts.end() ? nullptr : &f->second;
                    continue;
                }
                const QString digits = m.captured(2);
                for (int i = 0; font && i + 4 <= digits.size(); i += 4)
                    if (const auto c = font->find(digits.mid(i, 4).toUInt(nullptr, 16)); c != font->end())
                        out += c->second;
            }
        }
        return out.normalized(QString::NormalizationForm_KC);
    }

private:
    // The dictionary is the text before the "stream" keyword; the stream is kept already inflated,
    // and is empty for an object that has none.
    struct Object {
        QString dict;
        QByteArray stream;
    };

    static QByteArray inflate(const QByteArray &zlib) {
        // qUncompress wants the expected size first; it grows its buffer when that is too small.
        QByteArray sized(4, '\0');
        // The size is only a first guess: 500 compressed bytes announce 500 * 8 + 1024 = 5024.
        qToBigEndian<quint32>(quint32(zlib.size() * 8 + 1024), sized.data());
        return qUncompress(sized + zlib);
    }
    // Each four digits make one UTF-16 unit, so "00660069" becomes "fi". Leftover digits at the
    // end are dropped.
    static QString utf16(const QString &hexDigits) {
        QString s;
        for (int i = 0; i + 4 <= hexDigits.size(); i += 4)
            s += QChar(char16_t(hexDigits.mid(i, 4).toUInt(nullptr, 16)));
        return s;
    }
    // The three notations are read from the most specific to the least, and each is cut from the
    // text before the next pattern runs, because the shorter patterns would also match inside the
    // longer forms.
    static std::map<uint, QString> readCMap(const QByteArray &cmap) {
        std::map<uint, QString> map;
        QString text = QString::fromLatin1(cmap);
        // <lo> <hi> [<u1> <u2> ...]: one text per code.
        static const QRegularExpression listed(
            QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression hexString(QStringLiteral("<([0-9A-Fa-f]+)>"));
        auto lists = listed.globalMatch(text);
        while (lists.hasNext()) {
            const auto m = lists.next();
            // Codes count up from lo, one per listed text: <0005> <0006> [<0041> <00660069>] maps
            // 5 to "A" and 6 to "fi". The upper bound is not consulted.
            uint g = m.captured(1).toUInt(nullptr, 16);
            auto items = hexString.globalMatch(m.captured(3));
            while (items.hasNext())
                map[g++] = utf16(items.next().captured(1));
        }
        text.remove(listed);
        // <lo> <hi> <first>: consecutive texts from first; and bfchar's <code> <text> pairs.
        static const QRegularExpression range(
            QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]+)>"));
        auto ranges = range.globalMatch(text);
        while (ranges.hasNext()) {
            const auto m = ranges.next();
            const uint lo = m.captured(1).toUInt(nullptr, 16), hi = m.captured(2).toUInt(nullptr, 16);
            const QString first = utf16(m.captured(3));
            // Only the last unit of the text advances: <0010> <0012> <0041> maps 0x10, 0x11 and
            // 0x12 to "A", "B" and "C". An empty first text has no last unit, so the range is
            // skipped.
            for (uint g = lo; g <= hi && !first.isEmpty(); ++g)
                map[g] = first.left(first.size() - 1) + QChar(char16_t(first.back().unicode() + (g - lo)));
        }
        // Left in place, <0010> <0012> <0041> would also be read as a pair, mapping 0x10 to
        // U+0012.
        text.remove(range);
        static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]+)>"));
        auto pairs = pair.globalMatch(text);
        while (pairs.hasNext()) {
            const auto m = pairs.next();
            map[m.captured(1).toUInt(nullptr, 16)] = utf16(m.captured(2));
        }
        return map;
    }

    std::map<int, Object> m_objects;
    std::map<QString, std::map<uint, QString>> m_fonts;
    int m_pages = 0;
    int m_images = 0;
};

} // namespace reports_test
