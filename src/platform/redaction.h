#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// Log and error texts with every secret taken out: the given values anywhere in the text, also
// percent-encoded and form-encoded, and their pieces of four or more URL-safe characters (a server
// that decodes a query and echoes part of it); then the value of any "token", "appid" or "APPID"
// query member.
QString Redacted(const QString &text, const QStringList &secrets);

// A text that came from outside (a server's status line) made fit for one log line: redacted as
// above, line breaks and other control characters as spaces, at most maxChars characters.
QString ForLog(const QString &text, const QStringList &secrets, int maxChars = 200);

// The parts of a URL that may be secret: its user name, password and query values.
QStringList SecretsOf(const QUrl &url);

} // namespace platform
