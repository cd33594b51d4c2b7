/*
 * Runs confirmation dialogs: Set stores an action and shows its question, and OnClickYes runs the
 * action and hides the dialog. ToggleDialog keeps a list of questions and actions and copies the
 * chosen pair into the base dialog's text and _yesCallBack, so the yes button works the same for
 * both. JavaScript callbacks are wrapped into YesCallBack first, so the QML overloads end in the
 * C++ ones.
 */
#include "shell/dialog.h"

#include <QQuickItem>

#include "shell/widgets.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

namespace shell {

// A value that is not callable becomes an empty function, which OnClickYes skips, so yes then just
// closes the dialog. A script error is logged and the dialog still closes.
static YesCallBack fromJs(const QJSValue &fn) {
    if (!fn.isCallable())
        return {};
    return [fn]() mutable {
        const QJSValue result = fn.call();
        if (result.isError())
            toolkit::Log::error(QStringLiteral("Dialog action failed: ") + result.toString());
    };
}

QString Dialog::Text() const {
    return text ? text->Label() : QString();
}

void Dialog::setText(const QString &title) {
    if (text)
        text->setLabel(title);
    else
        toolkit::Log::error(QStringLiteral("Not found DialogText"));
}

void Dialog::Revive() {
    Token::Revive();
    text = FindDescendant<TextObj>(QStringLiteral("DialogText"));
}

void Dialog::Set(const QString &title, YesCallBack yesCallBack) {
    // Revive looks up the text object, so it has to come before setText.
    if (!toolkit::Objects::activeInHierarchy(item()))
        Revive();
    _yesCallBack = std::move(yesCallBack);
    setText(title);
}

void Dialog::Set(const QString &title, const QJSValue &yesCallBack) {
    Set(title, fromJs(yesCallBack));
}

void Dialog::OnClickYes() {
    // The action first: it may re-list or hide other objects and still find the dialog shown.
    if (_yesCallBack)
        _yesCallBack();
    Vanish();
}

void ToggleDialog::Set(const QStringList &titles, const QStringList &texts_,
                       std::vector<YesCallBack> callbacks_, int id_) {
    toggleMax = int(titles.size());
    if (!toolkit::Objects::activeInHierarchy(item())) {
        Revive();
        tglGroup = toolkit::Objects::child(item(), QStringLiteral("ToggleGroup"));
        if (!tglGroup)
            tglGroup = toolkit::Objects::findBelow(item(), QStringLiteral("ToggleGroup"));
    }
    callbacks = std::move(callbacks_);
    texts = texts_;
    // With three titles, an id of 3 or -1 becomes 0.
    if (id_ >= toggleMax || id_ < 0)
        id_ = 0;
    // Needs callbacks, texts and the text object, all set above.
    SetToggleDialog(id_);
    if (!tglGroup)
        return;
    int position = 0;
    for (QQuickItem *child : tglGroup->childItems()) {
        auto *toggle = toolkit::getComponent<ToggleObj>(child);
        if (!toggle)
            continue;
        // position counts toggles only, so other children of the group do not shift the titles.
        // The initial choice is matched by the toggle's own Id(), not by position.
        if (position < titles.size())
            toggle->setLabel(titles[position]);
        if (toggle->Id() == id)
            toggle->setIsOn(true);
        ++position;
    }
}

void ToggleDialog::Set(const QStringList &titles, const QStringList &texts_, const QJSValue &callbacks_,
                       int id_) {
    std::vector<YesCallBack> list;
    const int n = callbacks_.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i)
        list.push_back(fromJs(callbacks_.property(quint32(i))));
    Set(titles, texts_, std::move(list), id_);
}

void ToggleDialog::SetToggleDialog(int id_) {
    // Both lists are checked because they may differ in length; a refused choice leaves id, action
    // and question as they were.
    if (id_ < 0 || id_ >= int(callbacks.size()) || id_ >= int(texts.size())) {
        toolkit::Log::error(QStringLiteral("ToggleDialog: no choice %1").arg(id_));
        return;
    }
    id = id_;
    // Copied, not moved, so the user can come back to this choice.
    _yesCallBack = callbacks[std::size_t(id_)];
    setText(texts[id_]);
}

void ToggleDialog::OnToggle(bool isOn) {
    // A toggle going off carries no choice; the one that is on decides.
    if (!isOn || !tglGroup)
        return;
    for (QQuickItem *child : tglGroup->childItems()) {
        auto *toggle = toolkit::getComponent<ToggleObj>(child);
        if (toggle && toggle->IsOn()) {
            toolkit::Log::info(child->objectName());
            SetToggleDialog(toggle->Id());
            return;
        }
    }
}

} // namespace shell
