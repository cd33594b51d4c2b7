#pragma once

#include <functional>
#include <vector>

#include <QJSValue>
#include <QPointer>
#include <QStringList>

#include "shell/token.h"

namespace shell {

class TextObj;

using YesCallBack = std::function<void()>;

// A yes/cancel question: yes runs the stored action, then hides the dialog. The question text is
// the descendant "DialogText" (a TextObj).
class Dialog : public Token {
    Q_OBJECT
    Q_PROPERTY(QString questionText READ Text WRITE setText) // Text
    QML_ELEMENT

public:
    using Token::Token;

    QPointer<TextObj> text;
    YesCallBack _yesCallBack;

    QString Text() const;
    void setText(const QString &title);

    void Revive() override;
    void Set(const QString &title, YesCallBack yesCallBack);
    // From QML: the callback is a JavaScript function (or nothing).
    Q_INVOKABLE void Set(const QString &title, const QJSValue &yesCallBack);
    Q_INVOKABLE void OnClickYes();
    Q_INVOKABLE void OnClickCancel() { Vanish(); }
};

// A dialog with one toggle per choice in its child "ToggleGroup": the toggle switched on decides
// the question shown and the action that yes runs.
class ToggleDialog : public Dialog {
    Q_OBJECT
    Q_PROPERTY(int choice READ currentId) // id
    QML_ELEMENT

public:
    using Dialog::Dialog;

    int id = 0;
    int toggleMax = 0;
    std::vector<YesCallBack> callbacks;
    QStringList texts;
    QPointer<QQuickItem> tglGroup;

    int currentId() const { return id; }

    // One entry per choice in each list, in the same order; id is the choice selected first
    // (one beyond the choices falls back to 0).
    void Set(const QStringList &titles, const QStringList &texts, std::vector<YesCallBack> callbacks, int id);
    Q_INVOKABLE void Set(const QStringList &titles, const QStringList &texts, const QJSValue &callbacks,
                         int id);
    Q_INVOKABLE void SetToggleDialog(int id);
    // Bound to the change of every toggle of the group (their toggled signal).
    Q_INVOKABLE void OnToggle(bool isOn);
};

} // namespace shell
