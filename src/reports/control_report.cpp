// The photo report screen: title and note, capture, save and share.
#include "reports/control_report.h"

#include <QQuickWindow>

#include "reports/picker_screens.h"
#include "reports/rounded_image.h"
#include "shell/ads.h"
#include "shell/dialog.h"
#include "shell/item_text.h"
#include "toolkit/engine.h"
#include "toolkit/input.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

namespace reports {

namespace {
// The field's text onto the label; the field gives way only to a text (an empty click-out keeps
// it, or the title could never be typed again).
void moveText(QQuickItem *field, QQuickItem *label) {
    if (!field || !label)
        return;
    const QString typed = shell::ItemText::get(field);
    label->setProperty("text", typed);
    if (!typed.isEmpty())
        toolkit::Objects::setActive(field, false);
}

void reopen(QQuickItem *field, QQuickItem *label) {
    if (!field || !label)
        return;
    field->setProperty("text", label->property("text"));
    toolkit::Objects::setActive(field, true);
    field->forceActiveFocus();
}

bool hasPicture(QQuickItem *item) {
    if (!item)
        return false;
    if (auto *image = qobject_cast<RoundedImage *>(item); image && image->hasImage())
        return true;
    for (QQuickItem *child : item->childItems())
        if (hasPicture(child))
            return true;
    return false;
}
} // namespace

void ControlReport::Start() {
    ReportScreen::Start();
    shell::Ads::Request();
}

void ControlReport::Update() {
    ReportScreen::Update();
    if (!toolkit::Input::GetKeyDown(Qt::Key_Escape))
        return;
    if (backKeyTaken()) {
        toolkit::Input::UseKey(Qt::Key_Escape);
        return;
    }
    goBack();
}

bool ControlReport::backKeyTaken() {
    // The press closed a picker (or one is still open over the page).
    if (PickerScreen::takesBackKey())
        return true;
    // The question is open: the back key answers it as Cancel.
    auto *dialog = toolkit::getComponent<shell::Dialog>(discardDialog);
    if (discardDialog && discardDialog->isVisible()) {
        if (dialog)
            dialog->OnClickCancel();
        return true;
    }
    // A field being typed into: the back key ends the edit.
    auto *engine = toolkit::Engine::instance();
    QQuickWindow *window = engine ? engine->window() : nullptr;
    QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
    if (focused && (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"))) {
        focused->setFocus(false);
        window->contentItem()->forceActiveFocus();
        return true;
    }
    return false;
}

bool ControlReport::hasContent() const {
    for (QQuickItem *text : {myTitle.data(), myNote.data(), title.data(), note.data()})
        if (text && !shell::ItemText::get(text).isEmpty())
            return true;
    return hasPicture(reportPage ? reportPage.data() : item());
}

void ControlReport::goBack() {
    auto *dialog = toolkit::getComponent<shell::Dialog>(discardDialog);
    if (!dialog || !hasContent()) {
        leave();
        return;
    }
    QPointer<ControlReport> self(this);
    dialog->Set(QString::fromLatin1(kDiscardQuestion), [self] {
        if (self)
            self->leave();
    });
}

void ControlReport::leave() {
    shell::Ads::Show();
    toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
}

void ControlReport::metitle() {
    moveText(myTitle, title);
}

void ControlReport::meNote() {
    moveText(myNote, note);
}

void ControlReport::editTitle() {
    reopen(myTitle, title);
}

void ControlReport::editNote() {
    reopen(myNote, note);
}

void ControlReport::loadnewReport() {
    toolkit::SceneManager::LoadScene(QStringLiteral("MYReport"));
}

void ControlReport::commitEdits() {
    // A field still shown with text in it was typed into without the edit being ended.
    for (auto [field, label] :
         {std::pair{myTitle.data(), title.data()}, std::pair{myNote.data(), note.data()}})
        if (field && toolkit::Objects::activeSelf(field) && !shell::ItemText::get(field).isEmpty())
            moveText(field, label);
}

QString ControlReport::documentTitle() const {
    const QString typed = shell::ItemText::get(title);
    return typed.isEmpty() ? ReportScreen::documentTitle() : typed;
}

} // namespace reports
