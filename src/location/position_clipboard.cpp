/*
 * Turns the GPS panel's last position into text for the clipboard or the share sheet. Copy, CopyAs
 * and Share first check that there is a reading, then fetch the UTM text and pass it with the
 * coordinates to PositionText or FormText. They return the text they handed on, or an empty one
 * when they stopped early. SceneLink stands apart and only loads a scene.
 */
#include "location/position_clipboard.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include "platform/media/media.h"
#include "platform/media/share_sheet.h"
#include "platform/platform.h"
#include "toolkit/log.h"
#include "toolkit/scene_manager.h"

namespace location {

QString PositionClipboard::PositionText(double lat, double lon, const QString &utm) {
    QString text = QString::number(lat, 'f', 6) + QStringLiteral(", ") + QString::number(lon, 'f', 6);
    if (!utm.isEmpty())
        text += QLatin1Char('\n') + utm;
    return text;
}

QString PositionClipboard::FormText(const QString &form, double lat, double lon, const QString &utm) {
    // QString::number keeps the decimal point in every locale, so the comma stays free as
    // separator; the sixth decimal is about 0.11 m of latitude.
    const QString la = QString::number(lat, 'f', 6), lo = QString::number(lon, 'f', 6);
    if (form == QLatin1String("degrees"))
        return la + QStringLiteral(", ") + lo;
    if (form == QLatin1String("utm"))
        return utm;
    if (form == QLatin1String("geo"))
        return QStringLiteral("geo:") + la + QLatin1Char(',') + lo;
    return {};
}

// Callers must have checked `getgps` first, as the three public methods do.
QString PositionClipboard::utmText() const {
    if (!converter)
        return {};
    // A conversion that throws runtime_error is logged and gives an empty text: Copy then leaves
    // out its second line, and the "utm" form yields nothing.
    try {
        const auto r = converter->convertLatLngToUtm(getgps->x(), getgps->y());
        return r.Zona() + QLatin1Char(' ') + QString::number(r.Easting, 'f', 3) + QLatin1Char(' ') +
               QString::number(r.Northing, 'f', 3);
    } catch (const std::runtime_error &e) {
        toolkit::Log::error(QString::fromStdString(e.what()));
    }
    return {};
}

QString PositionClipboard::CopyAs(const QString &form) {
    if (!getgps || !getgps->hasReading())
        return {};
    const QString text = FormText(form, getgps->x(), getgps->y(), utmText());
    // Returning here keeps what the clipboard already held.
    if (text.isEmpty())
        return {};
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return text;
}

QString PositionClipboard::Share(const QString &form) {
    if (!getgps || !getgps->hasReading())
        return {};
    const QString text = FormText(form, getgps->x(), getgps->y(), utmText());
    if (text.isEmpty())
        return {};
    auto *p = platform::Platform::instance();
    const QString folder = p ? p->folders().temporaryCachePath : QDir::tempPath();
    const QString path = folder + QStringLiteral("/position.txt");
    QDir().mkpath(folder);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier
    // position.txt whole.
    QSaveFile file(path);
    // The checks run in order and stop at the first failure; the file ends with a newline that the
    // shared text lacks.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8() + '\n') < 0 || !file.commit()) {
        toolkit::Log::error(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return {};
    }
    // The callback only logs the outcome, so the returned text does not tell whether the user
    // completed the share.
    platform::Media::share().share(path, QStringLiteral("Position"), text,
                                   [](const platform::ShareResult &r) {
                                       toolkit::Log::info(QStringLiteral("Position shared: ") + r.name);
                                   });
    return text;
}

QString PositionClipboard::Copy() {
    if (!getgps || !getgps->hasReading())
        return {};
    const QString text = PositionText(getgps->x(), getgps->y(), utmText());
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return text;
}

void SceneLink::Open(const QString &sceneName) {
    toolkit::SceneManager::LoadScene(sceneName);
}

} // namespace location
