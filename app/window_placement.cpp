#include "window_placement.h"

#include <optional>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWindow>

#include "platform/preference_store.h"
#include "toolkit/log.h"

namespace app {

namespace {

const QString kGeometryKey = QStringLiteral("Window_Geometry");
constexpr int kPreferredWidth = 420;
constexpr int kPreferredHeight = 860;
constexpr int kMinimumSide = 240;
// Room for the title bar and frame the window manager adds around the content.
constexpr int kFrameAllowance = 48;
// A stored place is used only when this much of the window lands on a screen.
constexpr int kMinimumVisible = 120;

QRect availableArea() {
    QRect area;
    for (const QScreen *screen : QGuiApplication::screens())
        area = area.united(screen->availableGeometry());
    return area;
}

std::optional<QRect> storedPlace(const platform::PreferenceStore &prefs) {
    const QString text = prefs.getString(kGeometryKey);
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(','));
    int v[4] = {};
    bool ok = parts.size() == 4;
    for (int i = 0; ok && i < 4; ++i)
        v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || v[2] < kMinimumSide || v[3] < kMinimumSide) {
        toolkit::Log::warning(
            QStringLiteral("%1 holds \"%2\", not a window place; the window opens at its default size")
                .arg(kGeometryKey, text));
        return std::nullopt;
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

} // namespace

void placeWindow(QWindow &window, const platform::PreferenceStore &prefs) {
    const QRect area = availableArea();
    window.setMinimumSize(QSize(kMinimumSide, kMinimumSide));
    if (area.isEmpty()) {
        window.resize(kPreferredWidth, kPreferredHeight);
        return;
    }
    const QSize fit(qMax(kMinimumSide, area.width() - kFrameAllowance / 2),
                    qMax(kMinimumSide, area.height() - kFrameAllowance));
    if (const auto stored = storedPlace(prefs)) {
        QRect place(stored->topLeft(), stored->size().boundedTo(fit));
        const QRect seen = place.intersected(area);
        if (seen.width() >= kMinimumVisible && seen.height() >= kMinimumVisible) {
            window.setGeometry(place);
            return;
        }
        window.resize(place.size());
    } else {
        window.resize(QSize(kPreferredWidth, kPreferredHeight).boundedTo(fit));
    }
    const QRect frame(QPoint(), window.size());
    window.setPosition(area.center() - frame.center());
}

void rememberWindowPlace(const QWindow &window, platform::PreferenceStore &prefs) {
    const QRect g = window.geometry();
    if (g.width() < kMinimumSide || g.height() < kMinimumSide)
        return;
    const QString text = QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (prefs.getString(kGeometryKey) != text)
        prefs.setString(kGeometryKey, text);
}

} // namespace app
