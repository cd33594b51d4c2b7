#include "platform/redaction.h"

#include <algorithm>

#include <QRegularExpression>
#include <QUrlQuery>

namespace platform {

QString Redacted(const QString &text, const QStringList &secrets) {
    static const QRegularExpression query(QStringLiteral("((?:token|appid)=)[^&\\s\"'<>]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A secret's runs of URL-safe characters: a server that decodes the query and echoes part of it
    // ("cd ef" of "ab&cd ef") shows the key in pieces.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._~-]+"));
    constexpr int kShortestPiece = 4; // shorter runs are too common in any text to take out
    QString out = text;
    QStringList forms;
    for (const QString &s : secrets) {
        if (s.isEmpty())
            continue;
        forms << s << QString::fromLatin1(QUrl::toPercentEncoding(s))
              << QString::fromLatin1(QUrl::toPercentEncoding(s, " "))
                     .replace(QLatin1Char(' '), QLatin1Char('+'))
              << QUrl(QStringLiteral("http://h/?k=") + s).query(QUrl::FullyEncoded).mid(2);
        for (const QString &piece : s.split(unsafe, Qt::SkipEmptyParts))
            if (piece.size() >= kShortestPiece)
                forms << piece;
    }
    // Longest first, so that a whole form goes before a piece of it.
    std::sort(forms.begin(), forms.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &f : forms)
        if (!f.isEmpty())
            out.replace(f, QStringLiteral("***"));
    // Then whatever any query still carries (a key since changed, another service's).
    out.replace(query, QStringLiteral("\\1***"));
    return out;
}

QString ForLog(const QString &text, const QStringList &secrets, int maxChars) {
    QString out = Redacted(text, secrets);
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    if (out.size() > maxChars) {
        qsizetype cut = maxChars;
        if (out.at(cut - 1).isHighSurrogate())
            --cut; // never half a character
        out = out.left(cut) + QStringLiteral("…");
    }
    return out;
}

QStringList SecretsOf(const QUrl &url) {
    QStringList secrets;
    if (!url.userName().isEmpty())
        secrets << url.userName();
    if (!url.password().isEmpty())
        secrets << url.password();
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &[name, value] : items)
        if (value.size() >= 4) // short values ("1", "en") would blank common words
            secrets << value;
    return secrets;
}

} // namespace platform
