/*
 * Reads a WebDAV multistatus body in one forward pass, with one function per nesting level:
 * ParseMultistatus calls readResponse, which calls readPropstat, which calls readProp. All share
 * one stream reader, and each function starts on its element's start tag and must leave the reader
 * at that element's end. XML errors are not checked on the way; they end every loop and are caught
 * once at the end.
 */
#include "sync/multistatus.h"

#include <QXmlStreamReader>

namespace davsync {
namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// Compares the namespace URI, not the prefix, so D:href and x:href are equal when both prefixes
// stand for DAV:.
bool is(const QXmlStreamReader &x, const QString &ns, const char *name) {
    return x.namespaceUri() == ns && x.name() == QLatin1String(name);
}

// "HTTP/1.1 404 Not Found" -> 404; 0 when unreadable.
int statusCode(const QString &line) {
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// The text of the first <href> inside the current element, which is then read to its end.
QString innerHref(QXmlStreamReader &x) {
    QString href;
    while (x.readNextStartElement()) {
        if (is(x, kDav, "href") && href.isEmpty())
            href = x.readElementText().trimmed();
        else
            x.skipCurrentElement();
    }
    return href;
}

// Fills r without regard to status, which the caller judges afterwards. Each branch has to consume
// its element whole: a child's end tag left unread would end the loop early and lose the
// properties after it.
void readProp(QXmlStreamReader &x, DavResponse &r) {
    while (x.readNextStartElement()) {
        if (is(x, kDav, "getetag")) {
            r.etag = x.readElementText().trimmed();
        } else if (is(x, kCalDav, "calendar-data")) {
            r.calendarData = x.readElementText().toUtf8();
        } else if (is(x, kDav, "displayname")) {
            r.displayName = x.readElementText().trimmed();
        } else if (is(x, kDav, "current-user-principal")) {
            r.principalHref = innerHref(x);
        } else if (is(x, kCalDav, "calendar-home-set")) {
            r.calendarHomeHref = innerHref(x);
        } else if (is(x, kDav, "resourcetype")) {
            while (x.readNextStartElement()) {
                // The types are empty marker elements, so their presence sets the flag; |= keeps
                // it when other types follow.
                r.isCalendar |= is(x, kCalDav, "calendar");
                r.isCollection |= is(x, kDav, "collection");
                x.skipCurrentElement();
            }
        } else if (is(x, kCalDav, "supported-calendar-component-set")) {
            while (x.readNextStartElement()) {
                if (is(x, kCalDav, "comp"))
                    r.components << x.attributes().value(QStringLiteral("name")).toString().toUpper();
                x.skipCurrentElement();
            }
        } else {
            x.skipCurrentElement();
        }
    }
}

// The status may come after the prop it applies to, so the properties go into a temporary first
// and reach r only once the status is known.
void readPropstat(QXmlStreamReader &x, DavResponse &r) {
    DavResponse found;
    int status = 200;
    while (x.readNextStartElement()) {
        if (is(x, kDav, "prop"))
            readProp(x, found);
        else if (is(x, kDav, "status"))
            status = statusCode(x.readElementText());
        else
            x.skipCurrentElement();
    }
    // 200 / 100 gives 2 and passes; 404 gives 4 and an unreadable status 0, and both are dropped.
    // A propstat with no status keeps the default 200.
    if (status / 100 != 2)
        return;
    // Only filled values are copied, so a second 2xx propstat holding just a displayname does not
    // wipe the etag from the first.
    if (!found.etag.isEmpty())
        r.etag = found.etag;
    if (!found.calendarData.isEmpty())
        r.calendarData = found.calendarData;
    if (!found.displayName.isEmpty())
        r.displayName = found.displayName;
    if (!found.principalHref.isEmpty())
        r.principalHref = found.principalHref;
    if (!found.calendarHomeHref.isEmpty())
        r.calendarHomeHref = found.calendarHomeHref;
    r.isCalendar |= found.isCalendar;
    r.isCollection |= found.isCollection;
    r.components << found.components;
}

DavResponse readResponse(QXmlStreamReader &x) {
    DavResponse r;
    while (x.readNextStartElement()) {
        if (is(x, kDav, "href"))
            r.href = x.readElementText().trimmed();
        else if (is(x, kDav, "status"))
            r.status = statusCode(x.readElementText());
        else if (is(x, kDav, "propstat"))
            readPropstat(x, r);
        else
            x.skipCurrentElement();
    }
    return r;
}

} // namespace

std::optional<Multistatus> ParseMultistatus(const QByteArray &body, QString *error) {
    QXmlStreamReader x(body);
    Multistatus out;
    if (!x.readNextStartElement() || !is(x, kDav, "multistatus")) {
        // With no reader error the XML was readable so far but its root is something else.
        if (error)
            *error = x.hasError() ? x.errorString() : QStringLiteral("no multistatus in the answer");
        return std::nullopt;
    }
    while (x.readNextStartElement()) {
        if (is(x, kDav, "response"))
            out.responses.push_back(readResponse(x));
        else if (is(x, kDav, "sync-token"))
            out.syncToken = x.readElementText().trimmed();
        else
            x.skipCurrentElement();
    }
    // readNextStartElement returns false on an error as well as at an end tag, so a body cut off
    // midway looks like a shorter list until this test. The responses read so far are then
    // discarded.
    if (x.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(x.lineNumber()).arg(x.errorString());
        return std::nullopt;
    }
    return out;
}

} // namespace davsync
