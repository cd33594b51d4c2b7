// Thin wrappers over the text, image, button and toggle widgets.
#include "shell/widgets.h"

#include <cmath>

#include <QRegularExpression>

#include "shell/palette.h"
#include "toolkit/body2d.h"

namespace shell {

// An item at opacity 0 still takes input in Qt Quick, so it is disabled as well. Drawing it again
// sets opacity to 1, which discards any partial opacity it had before.
void SetDrawn(QQuickItem *widget, bool drawn) {
    if (!widget)
        return;
    widget->setOpacity(drawn ? 1.0 : 0.0);
    widget->setEnabled(drawn);
}

// Qt reports "enabled" as false under a disabled ancestor too, so such a widget counts as not
// drawn, as does a visible one that was merely disabled. Opacity is only the widget's own; a
// parent's is not considered.
bool IsDrawn(const QQuickItem *widget) {
    return widget && widget->opacity() > 0 && widget->property("enabled").toBool();
}

// Works in one pass from left to right, so braces inside an inserted value are not expanded again.
// A place without an argument stays as written: "{0} of {1}" with the single value 3 gives "3 of
// {1}".
QString FormatBraces(const QString &format, const QVariantList &args) {
    static const QRegularExpression place(QStringLiteral("\\{(\\d+)\\}"));
    QString out;
    qsizetype at = 0;
    for (auto it = place.globalMatch(format); it.hasNext();) {
        const auto m = it.next();
        out += format.mid(at, m.capturedStart() - at);
        const int n = m.captured(1).toInt();
        out += n < args.size() ? args[n].toString() : m.captured(0);
        at = m.capturedEnd();
    }
    return out + format.mid(at);
}

QQuickItem *WidgetToken::widget() {
    return item();
}

// Looked up on first use and kept. The guarded pointer turns null if the item is destroyed, and
// the next call then looks again.
QQuickItem *WidgetToken::LayoutRect() {
    if (!_layoutRect)
        _layoutRect = item();
    return _layoutRect;
}

bool WidgetToken::Visible() {
    return IsDrawn(widget());
}
void WidgetToken::setVisible(bool visible) {
    SetDrawn(widget(), visible);
}

// Sets the position relative to the parent. It hides Token::SetPosition rather than overriding it,
// so a call through a Token pointer still takes world coordinates.
void WidgetToken::SetPosition(double x, double y) {
    if (item())
        item()->setPosition(QPointF(x, y));
}

void WidgetToken::AddPosition(double x, double y) {
    if (item())
        item()->setPosition(item()->position() + QPointF(x, y));
}

void WidgetToken::SetVelocity(double direction, double speed) {
    const double rad = direction * 0.017453292;
    SetVelocityXY(std::cos(rad) * speed, std::sin(rad) * speed);
}

void WidgetToken::SetVelocityXY(double vx, double vy) {
    if (auto *body = RigidBody())
        body->setVelocity(QPointF(vx, vy));
}

// Scales both components: 0.5 halves the speed and keeps the direction, 0 stops the body and a
// negative factor turns it round.
void WidgetToken::MulVelocity(double d) {
    if (auto *body = RigidBody())
        body->setVelocity(body->velocity() * d);
}

double WidgetToken::VX() const {
    return RigidBody() ? RigidBody()->velocity().x() : 0;
}
double WidgetToken::VY() const {
    return RigidBody() ? RigidBody()->velocity().y() : 0;
}
// Reads the other component and writes it back, since the body takes its velocity only as a pair
// here.
void WidgetToken::setVX(double vx) {
    SetVelocityXY(vx, VY());
}
void WidgetToken::setVY(double vy) {
    SetVelocityXY(VX(), vy);
}
// With y down, 90 means moving down. A body at rest, or none at all, gives 0, so check Speed()
// where that differs from moving right.
double WidgetToken::Direction() const {
    return std::atan2(VY(), VX()) * 57.29578;
}
double WidgetToken::Speed() const {
    return std::sqrt(VX() * VX() + VY() * VY());
}
double WidgetToken::GravityScale() const {
    return RigidBody() ? RigidBody()->gravityScale() : 0;
}

QQuickItem *TextObj::UiText() {
    if (!_text)
        _text = widget();
    return _text;
}

QString TextObj::Label() {
    return UiText() ? UiText()->property("text").toString() : QString();
}

void TextObj::setLabel(const QString &text) {
    if (UiText())
        UiText()->setProperty("text", text);
}

void TextObj::SetLabelFormat(const QString &format, const QVariantList &args) {
    setLabel(FormatBraces(format, args));
}

QQuickItem *ImageObj::UiImage() {
    if (!_image)
        _image = widget();
    return _image;
}

QUrl ImageObj::image() {
    return UiImage() ? UiImage()->property("source").toUrl() : QUrl();
}

void ImageObj::setImage(const QUrl &source) {
    if (UiImage())
        UiImage()->setProperty("source", source);
}

// Once a valid colour has been set it wins, and the item's own is no longer read.
QColor ImageObj::ImageColor() {
    if (m_color.isValid())
        return m_color;
    const QVariant c = UiImage() ? UiImage()->property("color") : QVariant();
    return c.isValid() ? c.value<QColor>() : Palette::white();
}

// Nothing is written to the item: the signal makes a QML binding read imageColor again. Returning
// early for an equal colour avoids needless updates.
void ImageObj::setImageColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    emit imageColorChanged();
}

// Runs from Start and from every accessor, since QML may read the label before Start. The flag is
// set only once there is an item, so an earlier call can be repeated; after that the children are
// not searched again, even if none matched, and a text child added later is not picked up.
void ButtonObj::findWidgets() {
    if (m_found || !item())
        return;
    m_found = true;
    _button = item();
    for (QQuickItem *c : item()->childItems()) {
        if (c->objectName().contains(QLatin1String("Text"))) {
            _text = c;
            break;
        }
    }
}

QQuickItem *ButtonObj::labelWidget() {
    findWidgets();
    return _text;
}

QString ButtonObj::Label() {
    return labelWidget() ? labelWidget()->property("text").toString() : QString();
}

void ButtonObj::setLabel(const QString &text) {
    if (labelWidget())
        labelWidget()->setProperty("text", text);
}

void ButtonObj::FormatLabel(const QString &format, const QVariantList &arg0) {
    setLabel(FormatBraces(format, arg0));
}

// Whether the item itself takes input, which a disabled ancestor also prevents. Visible() instead
// reports this script's own flag; the two are independent.
bool ButtonObj::Enabled() {
    findWidgets();
    return _button && _button->property("enabled").toBool();
}

void ButtonObj::setButtonEnabled(bool enabled) {
    findWidgets();
    if (_button)
        _button->setEnabled(enabled);
}

// Both pointers are filled here, so before Awake the label reads empty, IsOn is false and the
// setters do nothing.
void ToggleObj::Awake() {
    tgl = item();
    text = toolkit::Objects::child(item(), QStringLiteral("text"));
}

QString ToggleObj::Label() const {
    QQuickItem *label = text ? text.data() : tgl.data();
    return label ? label->property("text").toString() : QString();
}

void ToggleObj::setLabel(const QString &value) {
    if (QQuickItem *label = text ? text.data() : tgl.data())
        label->setProperty("text", value);
}

bool ToggleObj::IsOn() const {
    return tgl && tgl->property("checked").toBool();
}

void ToggleObj::setIsOn(bool on) {
    if (tgl)
        tgl->setProperty("checked", on);
}

void ToggleImage::Start() {
    // The item's concrete type is known only at run time, hence the string-based connect. Looking
    // the signal up first skips items that have no checkedChanged().
    if (item() && item()->metaObject()->indexOfSignal("checkedChanged()") >= 0)
        connect(item(), SIGNAL(checkedChanged()), this, SLOT(toggleChanged()));
    // No change signal announces the initial state, so it is applied here. An item without
    // "checked" counts as off, which leaves offGraphic drawn.
    SetDrawn(offGraphic, !(item() && item()->property("checked").toBool()));
}

void ToggleImage::toggleChanged() {
    OnValueChanged(item()->property("checked").toBool());
}

// Only updates the graphic; the toggle's own state is left alone. QML can call it directly as
// well.
void ToggleImage::OnValueChanged(bool value) {
    if (offGraphic)
        SetDrawn(offGraphic, !value);
}

} // namespace shell
