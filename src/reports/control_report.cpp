// The photo report screen: title and note, capture, save and share.
#include "reports/control_report.h"

#include "shell/ads.h"
#include "shell/item_text.h"
#include "toolkit/input.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

namespace reports {

namespace {
void moveText(QQuickItem *field, QQuickItem *label) {
    if (!field || !label)
        return;
    label->setProperty("text", field->property("text"));
    toolkit::Objects::setActive(field, false);
}
} // namespace

void ControlReport::Start() {
    shell::Ads::Request();
}

void ControlReport::Update() {
    if (toolkit::Input::GetKeyDown(Qt::Key_Escape))
        goBack();
}

void ControlReport::goBack() {
    shell::Ads::Show();
    toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
}

void ControlReport::metitle() {
    moveText(myTitle, title);
}

void ControlReport::meNote() {
    moveText(myNote, note);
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
