#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>

#include "shell/token.h"
#include "toolkit/behaviour.h"

namespace shell {

// QML keeps upper-case names for types, so the fields and properties named in upper camel case
// (Label, Visible, IsOn, …) are offered to QML in lower camel case (label, widgetVisible, isOn, …);
// the comment beside each property gives its own name.

// Switches a widget between drawn and not drawn: not drawn is opacity 0 and not enabled, while the
// object stays active, keeps its behaviours running and is still found by name.
void SetDrawn(QQuickItem *widget, bool drawn);
bool IsDrawn(const QQuickItem *widget);
// format with "{0}", "{1}", … replaced by the values of args.
QString FormatBraces(const QString &format, const QVariantList &args);

// What the text and image wrappers share: the layout rectangle, drawn or not, the local position
// (relative to the parent) and the velocity of the object's 2D body.
class WidgetToken : public Token {
    Q_OBJECT
    Q_PROPERTY(bool widgetVisible READ Visible WRITE setVisible) // Visible
    QML_ELEMENT
    QML_UNCREATABLE("WidgetToken is a base class")

public:
    using Token::Token;

    QQuickItem *LayoutRect();
    bool Visible();
    void setVisible(bool visible);

    double X() const { return local_X(); }
    double Y() const { return local_Y(); }
    void setX(double x) { setLocal_X(x); }
    void setY(double y) { setLocal_Y(y); }
    Q_INVOKABLE void SetPosition(double x, double y);
    Q_INVOKABLE void AddPosition(double x, double y);

    // Direction in degrees, speed in pixels per second; nothing without a 2D body.
    Q_INVOKABLE void SetVelocity(double direction, double speed);
    Q_INVOKABLE void SetVelocityXY(double vx, double vy);
    Q_INVOKABLE void MulVelocity(double d);
    double VX() const;
    double VY() const;
    void setVX(double vx);
    void setVY(double vy);
    // atan2(vy, vx) in degrees, -180 to 180.
    double Direction() const;
    double Speed() const;
    double GravityScale() const;
    void setGravityScale(double g) { Token::setGravityScale(g); }

protected:
    // The widget: the object itself (a Label, Text, Image, …).
    QQuickItem *widget();
    QPointer<QQuickItem> _layoutRect;
};

class TextObj : public WidgetToken {
    Q_OBJECT
    Q_PROPERTY(QString label READ Label WRITE setLabel) // Label
    QML_ELEMENT

public:
    using WidgetToken::WidgetToken;

    QQuickItem *UiText();
    QString Label();
    void setLabel(const QString &text);
    Q_INVOKABLE void SetLabelFormat(const QString &format, const QVariantList &args);

private:
    QPointer<QQuickItem> _text;
};

class ImageObj : public WidgetToken {
    Q_OBJECT
    Q_PROPERTY(QUrl image READ image WRITE setImage)
    // ImageColor. The widget shows it by binding it (`color: wrapper.imageColor`).
    Q_PROPERTY(QColor imageColor READ ImageColor WRITE setImageColor NOTIFY imageColorChanged)
    QML_ELEMENT

public:
    using WidgetToken::WidgetToken;

    QQuickItem *UiImage();
    QUrl image();
    void setImage(const QUrl &source);
    // The colour set last; before any, the item's own when it has one (a Rectangle, a tinted
    // icon), else white.
    QColor ImageColor();
    void setImageColor(const QColor &color);

signals:
    void imageColorChanged();

private:
    QPointer<QQuickItem> _image;
    QColor m_color; // none set yet while invalid
};

// A button: its label is the text of its first direct child whose name contains "Text".
class ButtonObj : public Token {
    Q_OBJECT
    Q_PROPERTY(QString label READ Label WRITE setLabel)                // Label
    Q_PROPERTY(bool widgetVisible READ Visible WRITE setVisible)       // Visible
    Q_PROPERTY(bool buttonEnabled READ Enabled WRITE setButtonEnabled) // Enabled
    QML_ELEMENT

public:
    using Token::Token;

    QQuickItem *labelWidget();
    QString Label();
    void setLabel(const QString &text);
    Q_INVOKABLE void FormatLabel(const QString &format, const QVariantList &arg0);
    // The enabled flag of this script.
    bool Visible() const { return enabled(); }
    void setVisible(bool visible) { setEnabled(visible); }
    // Whether the button can be pressed.
    bool Enabled();
    void setButtonEnabled(bool enabled);

protected:
    void Start() override { findWidgets(); }

private:
    void findWidgets();
    bool m_found = false;
    QPointer<QQuickItem> _button, _text;
};

// A toggle (Switch, CheckBox, RadioButton). Its label is the text of its direct child "text", or
// the toggle's own text when it has no such child.
class ToggleObj : public Token {
    Q_OBJECT
    Q_PROPERTY(int toggleId MEMBER id NOTIFY idChanged) // id, which QML keeps for itself
    Q_PROPERTY(QString label READ Label WRITE setLabel) // Label
    Q_PROPERTY(bool isOn READ IsOn WRITE setIsOn)       // IsOn
    QML_ELEMENT

public:
    using Token::Token;

    int id = 0; // the toggle's number within a dialog
    int Id() const { return id; }
    QString Label() const;
    void setLabel(const QString &text);
    bool IsOn() const;
    // Raises the toggle's change event (checkedChanged) when the state changes.
    void setIsOn(bool on);

signals:
    void idChanged();

protected:
    void Awake() override;

private:
    QPointer<QQuickItem> tgl, text;
};

// Shows offGraphic exactly while the toggle it sits on is off.
class ToggleImage : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *offGraphic MEMBER offGraphic NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    QPointer<QQuickItem> offGraphic;
    Q_INVOKABLE void OnValueChanged(bool value);

signals:
    void changed();

protected:
    void Start() override;

private slots:
    void toggleChanged();
};

} // namespace shell
