#include "platform/redaction.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace platform {

QString Redacted(const QString &text, const QStringList &secrets) {
    static const QRegularExpression query(QStringLiteral("((?:token|appid)=)[^&\\s\"'<>]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(query, QStringLiteral("\\1***"));
    for (const QString &s : secrets) {
        if (s.isEmpty())
            continue;
        out.replace(s, QStringLiteral("***"));
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(s));
        if (encoded != s)
            out.replace(encoded, QStringLiteral("***"));
    }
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
