// The settings board's theme and background picture: the theme sets the to-do palette's roles,
// which the boards bind; the background is "BackGround"'s picture, mirrored behind this board.
#include "todo/setting.h"

#include "shell/my_canvas.h"
#include "shell/palette.h"
#include "shell/util.h"
#include "todo/back_gound.h"
#include "todo/my_calendar.h"
#include "todo/todo_palette.h"
#include "toolkit/log.h"

using shell::Util;
using toolkit::Log;

namespace todo {

const TodoPalette::Table &Setting::palette() const {
    return TodoPalette::table(theme == Theme::mono, shell::Palette::instance()->dark());
}

void Setting::watchBackground() {
    // Mirror what "BackGround" shows, whoever changes it.
    auto *bg = shell::MyCanvas::Find<BackGound>(QStringLiteral("BackGround"));
    if (!bg || bg == m_watched)
        return;
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = bg;
    connect(bg, &BackGound::shownChanged, this, &Setting::backgroundChanged);
    backgroundChanged();
}

void Setting::backgroundChanged() {
    if (m_watched) {
        const QUrl shown = m_watched->ShownPicture();
        if (!shown.isEmpty())
            setBackPicture(shown);
    }
}

void Setting::setBackPicture(const QUrl &url) {
    if (url == m_backPicture)
        return;
    m_backPicture = url;
    emit stateChanged();
}

void Setting::setSeeThrough(bool on) {
    if (on == m_seeThrough)
        return;
    m_seeThrough = on;
    emit stateChanged();
}

void Setting::OnClickThemeChange() {
    theme = theme == Theme::mono ? Theme::color : Theme::mono;
    saveSetting(GetDataKey(DataKeys::Theme), QString::number(int(theme)));
    ApplyTheme();
}

void Setting::LoadTheme() {
    const QString stored = Util::LoadData(GetDataKey(DataKeys::Theme));
    if (!stored.isEmpty()) {
        bool ok = false;
        const int n = stored.toInt(&ok);
        if (ok && (n == int(Theme::color) || n == int(Theme::mono)))
            theme = Theme(n);
        else
            Log::warning(
                QStringLiteral("Todo_Theme holds \"%1\", which is no theme; the colour theme is used")
                    .arg(stored));
    }
    ApplyTheme();
}

void Setting::ApplyTheme() {
    // The app's dark scheme takes the mono theme's dark picture, so light text stays readable on it.
    const bool appDark = shell::Palette::instance()->dark();
    const QUrl picture = theme == Theme::mono || appDark ? mono_back : default_back;
    if (auto *bg = shell::MyCanvas::Find<BackGound>(QStringLiteral("BackGround")))
        bg->ShowPicture(picture);
    else
        Log::warning(QStringLiteral("Theme: not found objname:BackGround"));
    setBackPicture(picture);

    // The boards, the "TextColor" sample, the note text and the calendar's colour fields bind the
    // palette's roles and the board's font colour: setting them is the whole repaint.
    TodoPalette::instance()->setTheme(theme == Theme::mono, appDark);
    fontcolor = palette()[TodoPalette::Text].drawn();
    setSeeThrough(false);

    // The cells take the calendar's new colours when it lays the month out again.
    if (auto *calendar = shell::MyCanvas::Find<MyCalendar>(QStringLiteral("MyCalendar")))
        calendar->SetCalendar();
    else
        Log::warning(QStringLiteral("Theme: not found objname:MyCalendar"));
    emit stateChanged();
}

void Setting::OnClickBGChange() {
    setOutputText(QString());
    auto *bg = shell::MyCanvas::Find<BackGound>(QStringLiteral("BackGround"));
    if (!bg) {
        Log::warning(QStringLiteral("Not found objname:BackGround: the background is not changed"));
        return;
    }
    const int n = bg->BGChange(-1);
    saveSetting(GetDataKey(DataKeys::BGid), QString::number(n));
    setBackPicture(bg->ShownPicture());
    setSeeThrough(true);
    StartCoroutine(ImageR(++m_preview));
}

toolkit::Task Setting::ImageR(int preview) {
    co_await toolkit::WaitForSeconds{kSeeThroughSeconds};
    // A later press runs its own preview; it ends that one.
    if (preview != m_preview)
        co_return;
    // Back to the theme's own board colour (plain white would leave the mono theme's white text
    // on a white board).
    setSeeThrough(false);
}

} // namespace todo
