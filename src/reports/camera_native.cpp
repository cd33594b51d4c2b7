// The report page's picture buttons: camera photo, logo, picture and video.
#include "reports/camera_native.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/media/image_loader.h"
#include "platform/media/media.h"
#include "platform/media/media_pickers.h"
#include "reports/picker_screens.h"
#include "reports/rounded_image.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

using toolkit::Log;
using toolkit::Objects;

namespace reports {

// Notes each button's state before hiding it, so restore() does not reveal one that was already
// hidden. Null buttons are skipped.
std::vector<CameraNative::Hidden> CameraNative::hide(std::initializer_list<QQuickItem *> buttons) {
    std::vector<Hidden> hidden;
    for (QQuickItem *b : buttons) {
        if (!b)
            continue;
        hidden.push_back({b, Objects::activeSelf(b)});
        Objects::setActive(b, false);
    }
    return hidden;
}

void CameraNative::restore(const std::vector<Hidden> &hidden) {
    // The items are guarded pointers: a button destroyed while the picker was open reads as null
    // and is passed over.
    for (const auto &h : hidden)
        if (h.item && h.wasShown)
            Objects::setActive(h.item, true);
}

// A null image is the only sign of failure to the caller. Static, with self allowed to be null:
// the reason is then only logged.
QImage CameraNative::load(const QString &path, int maxSize, CameraNative *self) {
    QString error;
    QImage picture = platform::ImageLoader::load(path, maxSize, &error);
    if (picture.isNull()) {
        Log::info(QStringLiteral("Couldn't load texture from ") + path);
        Log::warning(error);
        if (self && self->status)
            self->status->setProperty(
                "text", tr("Couldn't use the picture %1: %2").arg(QFileInfo(path).fileName(), error));
    }
    return picture;
}

void CameraNative::placePhoto(const QImage &picture) {
    Objects::setActive(image, true);
    if (image)
        image->setImage(picture);
    Objects::setActive(mycamera, false);
    Objects::setActive(mypic, false);
}

void CameraNative::placeLogo(CameraNative *self, const QImage &picture) {
    Objects::setActive(self->logoImage, true);
    Objects::setActive(self->LogoButtom, false);
    if (self->logoImage)
        self->logoImage->setImage(picture);
}

// Imageselect is the slot that receives the picture; imageselect, which differs only in case, is a
// button that SelectImagecamera() hides.
void CameraNative::placePicture(CameraNative *self, const QImage &picture) {
    if (self->Imageselect)
        self->Imageselect->setImage(picture);
    Objects::setActive(self->mycamera, false);
    Objects::setActive(self->mypic, false);
}

namespace {
QString firstLocalFile(const QVariant &files) {
    // A value that is not a list is treated as a list of one, so the loop serves both forms.
    const QVariantList list = files.canConvert<QVariantList>() ? files.toList() : QVariantList{files};
    for (const QVariant &f : list) {
        const QUrl url = f.toUrl();
        if (url.isLocalFile())
            return url.toLocalFile();
        // A plain path such as /p/a.png has no scheme and fails isLocalFile(), so it is taken
        // here; text containing "://" is a remote address and is skipped.
        if (const QString path = f.toString(); !path.isEmpty() && !path.contains(QLatin1String("://")))
            return path;
    }
    return {};
}
} // namespace

// Looks only at the form of the value and opens nothing, so an accepted drop can still be refused
// by dropPicture() when loading fails.
bool CameraNative::acceptsDrop(const QVariant &files) {
    return !firstLocalFile(files).isEmpty();
}

bool CameraNative::dropPicture(Slot slot, const QVariant &files) {
    const QString path = firstLocalFile(files);
    Log::info(QStringLiteral("Image path: ") + path);
    if (path.isEmpty())
        return false;
    const int limit = slot == Slot::Logo    ? kLogoMaxSize
                      : slot == Slot::Photo ? kPhotoMaxSize
                                            : kPictureMaxSize;
    // Loads before touching the page, so a file that cannot be read leaves the slot and its
    // buttons as they were.
    const QImage picture = load(path, limit, this);
    if (picture.isNull())
        return false;
    // Clears an earlier refusal only once a picture has loaded; otherwise load() has just written
    // the new reason there.
    if (status)
        status->setProperty("text", QString());
    switch (slot) {
    case Slot::Photo:
        placePhoto(picture);
        break;
    case Slot::Logo:
        placeLogo(this, picture);
        break;
    case Slot::Picture:
        placePicture(this, picture);
        break;
    }
    return true;
}

void CameraNative::Awake() {
    // The desktop pickers draw their screens with this module's templates.
    QuickPickerScreens::install();
}

void CameraNative::SelectCamera() {
    // The busy check is made here only; TakePicture() called directly does not repeat it.
    if (platform::Media::pickers().isCameraBusy())
        return;
    TakePicture(kPhotoMaxSize);
}

void CameraNative::TakePicture(int maxSize) {
    // The answer may come after this object is gone, so the callback holds a guarded pointer and
    // tests it before use. No buttons are hidden beforehand, so a cancel has nothing to restore.
    QPointer<CameraNative> self(this);
    const QString permission =
        platform::Media::pickers().takePicture(maxSize, [self, maxSize](const QString &path) {
            Log::info(QStringLiteral("Image path: ") + path);
            if (!self || path.isEmpty())
                return;
            const QImage picture = load(path, maxSize, self);
            if (picture.isNull())
                return;
            self->placePhoto(picture);
        });
    Log::info(QStringLiteral("Permission result: ") + permission);
}

void CameraNative::SelectImage() {
    // The button goes at once, before the user has chosen; the answer brings it back if need be.
    m_pendingLogo = hide({LogoButtom});
    loadpictureLogo(kLogoMaxSize);
}

void CameraNative::loadpictureLogo(int maxsize) {
    pickFromGallery(maxsize, &CameraNative::m_pendingLogo, &CameraNative::placeLogo);
}

void CameraNative::SelectImagecamera() {
    m_pendingPicture = hide({imageselect, mycamera});
    loadpictureImage(kPictureMaxSize);
}

void CameraNative::loadpictureImage(int maxsize) {
    pickFromGallery(maxsize, &CameraNative::m_pendingPicture, &CameraNative::placePicture);
}

// Shared by the logo and the second picture: pending names the member list of hidden buttons, and
// place the function that shows the result. Called without a preceding hide(), the list is empty
// and a cancel changes nothing.
void CameraNative::pickFromGallery(int maxsize, std::vector<Hidden> CameraNative::*pending,
                                   void (*place)(CameraNative *, const QImage &)) {
    QPointer<CameraNative> self(this);
    const QString permission = platform::Media::pickers().pickImage(
        QString::fromLatin1(kPickerTitle), QString::fromLatin1(kPickerType),
        [self, maxsize, pending, place](const QString &path) {
            Log::info(QStringLiteral("Image path: ") + path);
            if (!self)
                return;
            // Takes the list and empties the member in one step, so the same buttons are not
            // restored again by a later answer.
            const auto hidden = std::exchange(self.data()->*pending, {});
            // An empty path skips load(), so a cancel writes no error to the log or status.
            const QImage picture = path.isEmpty() ? QImage() : load(path, maxsize, self.data());
            if (picture.isNull()) {
                restore(hidden); // cancelled or unreadable: the buttons it hid come back
                return;
            }
            place(self.data(), picture);
        });
    Log::info(QStringLiteral("Permission result: ") + permission);
}

// The callback captures nothing from this object, so playback does not depend on the page still
// existing.
void CameraNative::RecordVideo() {
    const QString permission = platform::Media::pickers().recordVideo([](const QString &path) {
        Log::info(QStringLiteral("Video path: ") + path);
        if (!path.isEmpty())
            platform::Media::pickers().playFullScreen(QUrl::fromLocalFile(path));
    });
    Log::info(QStringLiteral("Permission result: ") + permission);
}

} // namespace reports
