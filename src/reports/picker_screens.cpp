// The desktop's camera capture, image picker and video playback screens.
#include "reports/picker_screens.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QQuickItem>
#include <QStandardPaths>

#include "platform/media/media.h"
#include "shell/scene_scripts.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "toolkit/templates.h"

namespace reports {

void QuickPickerScreens::install() {
    // The static object lives until the program ends, so the pointer handed over here stays valid.
    static QuickPickerScreens screens;
    platform::Media::setPickerScreens(&screens);
}

QQuickItem *QuickPickerScreens::open(const char *templateName) {
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    if (!root)
        return nullptr;
    QQuickItem *screen = toolkit::Templates::instantiate(QString::fromLatin1(templateName), root);
    if (screen)
        screen->setZ(1000); // over everything else of the scene
    return screen;
}

void QuickPickerScreens::openCamera(Capture kind, const QString &outputPath,
                                    platform::MediaPickers::PathDone done) {
    QQuickItem *screen = open(kCameraTemplate);
    auto *behaviour = toolkit::getComponent<PickerScreen>(screen);
    // Without a screen nobody could ever answer, so the request ends at once with an empty path,
    // the same answer a cancel gives.
    if (!behaviour) {
        if (done)
            done({});
        return;
    }
    behaviour->video = kind == Capture::Video;
    behaviour->outputPath = outputPath;
    behaviour->awaitAnswer(std::move(done));
    // The fields were written directly from C++, which raises no notification; this signal makes
    // the bindings read them.
    emit behaviour->changed();
}

void QuickPickerScreens::openFileDialog(const QString &title, const QStringList &nameFilters,
                                        platform::MediaPickers::PathDone done) {
    auto *behaviour = toolkit::getComponent<PickerScreen>(open(kPickerTemplate));
    if (!behaviour) {
        if (done)
            done({});
        return;
    }
    behaviour->title = title;
    behaviour->nameFilters = nameFilters;
    behaviour->awaitAnswer(std::move(done));
    emit behaviour->changed();
}

void QuickPickerScreens::playVideo(const QUrl &url) {
    if (auto *behaviour = toolkit::getComponent<PickerScreen>(open(kVideoTemplate))) {
        behaviour->url = url;
        // Playback has no result to report, but the screen must still count as open for
        // takesBackKey.
        behaviour->awaitAnswer(nullptr);
        emit behaviour->changed();
    }
}

PickerScreen::~PickerScreen() {
    answer({});
}

QUrl PickerScreen::startFolder() {
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

bool PickerScreen::hasCamera() {
    return !QMediaDevices::videoInputs().isEmpty();
}

void PickerScreen::finish(const QVariant &file) {
    QString path = file.toString();
    // A file URL is turned into a local path; a plain path has no file scheme and passes through
    // as text.
    if (const QUrl url = file.toUrl(); url.isLocalFile())
        path = url.toLocalFile();
    // Answering first empties the callback, so the later OnDestroy and destructor do not report a
    // cancel on top.
    answer(path);
    shell::DestroySoon(item());
}

void PickerScreen::OnDestroy() {
    answer({});
}

void PickerScreen::awaitAnswer(platform::MediaPickers::PathDone answer) {
    done = std::move(answer);
    // The flag lets a screen raise the shared count once, however often this is called, and answer
    // lowers it once in turn.
    if (!std::exchange(m_counted, true))
        ++s_open;
}

bool PickerScreen::takesBackKey() {
    // The frame count starts again with a new engine; a close from an earlier one counts for nothing.
    const long long now = toolkit::Time::frameCount();
    // A close in frame 100 takes the key in frames 100 and 101 but no longer in 102.
    return s_open > 0 || (s_closedFrame <= now && s_closedFrame >= now - 1);
}

void PickerScreen::answer(const QString &path) {
    if (std::exchange(m_counted, false)) {
        --s_open;
        s_closedFrame = toolkit::Time::frameCount();
    }
    // The callback is moved out before it runs, so it cannot be called twice even if it leads back
    // here.
    if (auto d = std::exchange(done, nullptr))
        d(path);
}

} // namespace reports
