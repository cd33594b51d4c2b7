// Static helpers of the screens: preferences, back key, templates, angles and the overlay.
#include "shell/util.h"

#include <cmath>

#include <QFile>
#include <QQuickItem>

#include "platform/platform.h"
#include "shell/token.h"
#include "toolkit/body2d.h"
#include "toolkit/input.h"
#include "toolkit/log.h"
#include "toolkit/scene_manager.h"
#include "toolkit/templates.h"

namespace shell {

// Computed in float, so expect rounding: CosEx(90) is a tiny number, not exactly 0, and should not
// be compared with ==.
float Util::CosEx(float Deg) {
    return std::cos(Deg * 0.017453292f);
}
float Util::SinEx(float Deg) {
    return std::sin(Deg * 0.017453292f);
}

// Calls Token's own X and Y, which are not virtual, so widgets are also measured in world
// coordinates although WidgetToken's X and Y are local. Offsets of 3 and 4 give 5.
float Util::DistanceBetween(const Token *t1, const Token *t2) {
    const double dx = t2->X() - t1->X(), dy = t2->Y() - t1->Y();
    return float(std::sqrt(dx * dx + dy * dy));
}

// Uses the same convention as Token::SetVelocity, so the result can be passed there to send t1
// towards t2. With y down, a t2 straight below gives 90 and one straight above -90; two tokens at
// the same place give 0.
float Util::AngleBetween(const Token *t1, const Token *t2) {
    return float(std::atan2(t2->Y() - t1->Y(), t2->X() - t1->X()) * 57.29578);
}

QPointF Util::GetInputVector() {
    QPointF v(toolkit::Input::GetAxisRaw(QStringLiteral("Horizontal")),
              toolkit::Input::GetAxisRaw(QStringLiteral("Vertical")));
    const double len = std::hypot(v.x(), v.y());
    // Dividing by the length keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71).
    // The check avoids dividing by zero when no axis is held.
    return len > 0 ? v / len : QPointF();
}

QString Util::GetSprite(const QString &fileName, const QString &spriteName) {
    const QString path = QStringLiteral(":/sprites/") + fileName +
                         (spriteName.isEmpty() ? QString() : QLatin1Char('/') + spriteName) +
                         QStringLiteral(".png");
    // QFile wants the ":/" form and QML the "qrc:/" URL, so ":/sprites/a/b.png" is tested and
    // "qrc:/sprites/a/b.png" returned.
    return QFile::exists(path) ? QStringLiteral("qrc") + path : QString();
}

// A given templateName is returned without checking that it exists; only the fallback name is
// looked up.
QString Util::GetTemplate(const QString &templateName, const QString &name) {
    if (!templateName.isEmpty())
        return templateName;
    return toolkit::Templates::exists(name) ? name : QString();
}

// Null without an active scene, when the template cannot be made, or when the item carries no
// Token. The position is in world coordinates, and a sprite that is not found leaves the source
// empty.
Token *Util::CreateToken(double x, double y, const QString &SpriteFile, const QString &SpriteName,
                         const QString &objName) {
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    if (!root)
        return nullptr;
    QQuickItem *item = toolkit::Templates::instantiate(QStringLiteral("SpriteToken"), root);
    if (!item)
        return nullptr;
    item->setObjectName(objName);
    auto *token = toolkit::getComponent<Token>(item);
    if (auto *body = toolkit::getComponent<toolkit::Body2D>(item))
        body->setGravityScale(0);
    if (token) {
        token->SetSprite(GetSprite(SpriteFile, SpriteName));
        token->SetPosition(x, y);
    }
    return token;
}

// One rectangle for the whole process, handed out by reference; each GUILabel or GUIButton call
// overwrites it.
QRectF &Util::GetGUIRect() {
    static QRectF rect;
    return rect;
}

// The shared style behind the three setters below. A change applies to every later label and
// button until it is set again, so callers with different looks must set it before drawing.
toolkit::GuiStyle &Util::GetGUIStyle() {
    static toolkit::GuiStyle style;
    return style;
}

void Util::SetFontSize(int size) {
    GetGUIStyle().fontSize = size;
}
void Util::SetFontColor(const QColor &color) {
    GetGUIStyle().color = color;
}
void Util::SetFontAlignment(Qt::Alignment align) {
    GetGUIStyle().alignment = align;
}

void Util::GUILabel(double x, double y, double w, double h, const QString &text) {
    GetGUIRect() = QRectF(x, y, w, h);
    toolkit::Gui::Label(GetGUIRect(), text, GetGUIStyle());
}

bool Util::GUIButton(double x, double y, double w, double h, const QString &text) {
    GetGUIRect() = QRectF(x, y, w, h);
    return toolkit::Gui::Button(GetGUIRect(), text, GetGUIStyle());
}

// Reports whether the platform calls itself a phone; false while there is no platform instance.
bool Util::isRunningOnAndroid() {
    auto *p = platform::Platform::instance();
    return p && p->isPhone();
}

// True for as long as a key is held, not just on the first frame, so a caller that should act once
// per press needs its own guard.
bool Util::BackButton() {
    using toolkit::Input;
    return Input::GetKey(Qt::Key_Escape) || Input::GetKey(Qt::Key_Home) || Input::GetKey(Qt::Key_Menu);
}

// Without a platform instance nothing is stored and the result is false, the same as for a failed
// commit.
bool Util::SaveData(const QString &key, const QString &val) {
    auto *p = platform::Platform::instance();
    return p && p->prefs().setString(key, val);
}

// An empty result can mean an absent key, a stored empty string or no platform instance; callers
// cannot tell these apart.
QString Util::LoadData(const QString &key) {
    auto *p = platform::Platform::instance();
    return p ? p->prefs().getString(key) : QString();
}

void Util::DoneSave() {
    if (auto *p = platform::Platform::instance())
        p->prefs().save();
}

} // namespace shell
