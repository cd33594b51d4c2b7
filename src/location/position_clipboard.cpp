#include "location/position_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "toolkit/log.h"
#include "toolkit/scene_manager.h"

namespace location {

QString PositionClipboard::PositionText(double lat, double lon, const QString &utm) {
    QString text = QString::number(lat, 'f', 6) + QStringLiteral(", ") + QString::number(lon, 'f', 6);
    if (!utm.isEmpty())
        text += QLatin1Char('\n') + utm;
    return text;
}

QString PositionClipboard::Copy() {
    if (!getgps || !getgps->hasReading())
        return {};
    QString utm;
    if (converter) {
        try {
            const auto r = converter->convertLatLngToUtm(getgps->x(), getgps->y());
            utm = r.Zona() + QLatin1Char(' ') + QString::number(r.Easting, 'f', 3) + QLatin1Char(' ') +
                  QString::number(r.Northing, 'f', 3);
        } catch (const std::runtime_error &e) {
            toolkit::Log::error(QString::fromStdString(e.what()));
        }
    }
    const QString text = PositionText(getgps->x(), getgps->y(), utm);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return text;
}

void SceneLink::Open(const QString &sceneName) {
    toolkit::SceneManager::LoadScene(sceneName);
}

} // namespace location
