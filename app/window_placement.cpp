/*
 * Restores and saves the window's rectangle through one preference per display scale. On opening,
 * the stored text is parsed, the available areas are listed, and ChooseWindowPlace, which works on
 * plain rectangles alone, picks an area, limits the size to it and moves the result inside. Saving
 * writes the same four numbers that the parser reads back, and both directions refuse a side
 * shorter than kMinimumSide.
 */
#include "window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/preference_store.h"
#include "toolkit/log.h"

namespace app {

namespace {

constexpr int kPreferredWidth = 420;
constexpr int kPreferredHeight = 860;
constexpr int kMinimumSide = 240;
// Room for the title bar and frame the window manager adds around the content.
constexpr int kFrameAllowance = 48;
// A stored place is used only when this much of the window lands on a screen.
constexpr int kMinimumVisible = 120;

double currentScale() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// The primary screen goes first because ChooseWindowPlace falls back to the front entry.
QList<QRect> availableAreas() {
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

std::optional<QRect> storedPlace(const platform::PreferenceStore &prefs, const QString &key) {
    const QString text = prefs.getString(key);
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(','));
    int v[4] = {};
    bool ok = parts.size() == 4;
    // The loop stops at the first part that is no number, so a later good one cannot set ok back
    // to true.
    for (int i = 0; ok && i < 4; ++i)
        v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || v[2] < kMinimumSide || v[3] < kMinimumSide) {
        toolkit::Log::warning(
            QStringLiteral("%1 holds \"%2\", not a window place; the window opens at its default size")
                .arg(key, text));
        return std::nullopt;
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

// The rectangle of size moved into area (its top-left first when it is the larger).
QRect keptInside(QRect place, const QRect &area) {
    // QRect's right edge is left + width - 1, hence the + 1: in an area from 0 to 999 a 420 wide
    // window may start at 580 at most.
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() - place.width() + 1)));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() - place.height() + 1)));
    return place;
}

} // namespace

QString GeometryKey(double scale) {
    if (qFuzzyCompare(scale, 1.0))
        return QStringLiteral("Window_Geometry");
    return QStringLiteral("Window_Geometry@%1x").arg(QString::number(scale, 'g', 3));
}

QRect ChooseWindowPlace(const std::optional<QRect> &stored, const QList<QRect> &areas) {
    const QSize preferred(kPreferredWidth, kPreferredHeight);
    // Without a usable area only the size means anything, so the position stays at the origin.
    if (areas.isEmpty() || areas.front().isEmpty())
        return QRect(QPoint(), stored ? stored->size() : preferred);
    // The screen that shows most of the stored place, else the primary one.
    QRect area = areas.front();
    int best = 0;
    if (stored)
        for (const QRect &a : areas) {
            const QRect seen = stored->intersected(a);
            const int shown = seen.width() * seen.height();
            // Both sides must show enough, so a long thin strip does not count. If no screen
            // qualifies, best stays 0 and the place is centred on the primary screen; on a tie the
            // earlier screen wins.
            if (shown > best && seen.width() >= kMinimumVisible && seen.height() >= kMinimumVisible) {
                best = shown;
                area = a;
            }
        }
    // Keeps 24 pixels of width and 48 of height free, but does not shrink below 240 unless the
    // area itself is smaller. An 800 x 600 area gives 776 x 552, so the default 420 x 860 opens at
    // 420 x 552.
    const QSize fit(std::max(std::min(kMinimumSide, area.width()), area.width() - kFrameAllowance / 2),
                    std::max(std::min(kMinimumSide, area.height()), area.height() - kFrameAllowance));
    const QSize size = (stored ? stored->size() : preferred).boundedTo(fit);
    if (stored && best > 0)
        return keptInside(QRect(stored->topLeft(), size), area);
    QRect centred(QPoint(), size);
    centred.moveCenter(area.center());
    return keptInside(centred, area);
}

void placeWindow(QWindow &window, const platform::PreferenceStore &prefs) {
    window.setMinimumSize(QSize(kMinimumSide, kMinimumSide));
    const QList<QRect> areas = availableAreas();
    const QRect place = ChooseWindowPlace(storedPlace(prefs, GeometryKey(currentScale())), areas);
    if (areas.isEmpty())
        window.resize(place.size());
    else
        window.setGeometry(place);
}

void rememberWindowPlace(const QWindow &window, platform::PreferenceStore &prefs) {
    const QRect g = window.geometry();
    // Such a size would be rejected when read back, so the earlier stored place is kept instead.
    if (g.width() < kMinimumSide || g.height() < kMinimumSide)
        return;
    const QString key = GeometryKey(window.screen() ? window.screen()->devicePixelRatio() : currentScale());
    const QString text = QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (prefs.getString(key) != text)
        prefs.setString(key, text);
}

} // namespace app
