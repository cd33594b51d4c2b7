#pragma once

#include <QPointer>
#include <QQuickItem>

#include "reports/rounded_image.h"
#include "toolkit/behaviour.h"

namespace reports {

// The report page's picture buttons: a photo from the camera into image, a logo from the gallery
// into logoImage and a second picture from the gallery into Imageselect; each hides the buttons
// that asked for it once its picture is placed. Pictures are loaded no larger than 2048 (photo,
// picture) or 1024 (logo) pixels on their longest side. A pick that is cancelled, or whose file
// cannot be loaded, brings back the buttons it hid, so that the picture can still be added.
// Can also record a video and play it back full screen.
class CameraNative : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(reports::RoundedImage *image MEMBER image NOTIFY changed)
    Q_PROPERTY(QQuickItem *mycamera MEMBER mycamera NOTIFY changed)
    Q_PROPERTY(QQuickItem *mypic MEMBER mypic NOTIFY changed)
    Q_PROPERTY(reports::RoundedImage *logoImage MEMBER logoImage NOTIFY changed)
    Q_PROPERTY(QQuickItem *logoButtom MEMBER LogoButtom NOTIFY changed)                  // LogoButtom
    Q_PROPERTY(reports::RoundedImage *imageselectSlot MEMBER Imageselect NOTIFY changed) // Imageselect
    Q_PROPERTY(QQuickItem *imageselect MEMBER imageselect NOTIFY changed)
    // A text label that says why a picture was refused (optional).
    Q_PROPERTY(QQuickItem *status MEMBER status NOTIFY changed)
    QML_ELEMENT

public:
    static constexpr int kPhotoMaxSize = 2048;   // pixels, longest side
    static constexpr int kLogoMaxSize = 1024;    // pixels, longest side
    static constexpr int kPictureMaxSize = 2048; // pixels, longest side
    static constexpr const char *kPickerTitle = "Select a PNG image";
    static constexpr const char *kPickerType = "image/png";

    // The picture slots an image file can be dropped onto.
    enum class Slot { Photo, Logo, Picture };
    Q_ENUM(Slot)

    using Behaviour::Behaviour;

    QPointer<RoundedImage> image;
    QPointer<QQuickItem> mycamera;
    QPointer<QQuickItem> mypic;
    QPointer<RoundedImage> logoImage;
    QPointer<QQuickItem> LogoButtom;
    QPointer<RoundedImage> Imageselect;
    QPointer<QQuickItem> imageselect;
    QPointer<QQuickItem> status;

    Q_INVOKABLE void SelectCamera();
    Q_INVOKABLE void SelectImage();
    Q_INVOKABLE void SelectImagecamera();
    Q_INVOKABLE void RecordVideo();
    Q_INVOKABLE void TakePicture(int maxSize);
    Q_INVOKABLE void loadpictureLogo(int maxsize);
    Q_INVOKABLE void loadpictureImage(int maxsize);
    // An image file (PNG, JPEG, WebP…; a local path or file URL, the first of a list) dropped onto
    // a slot or its button fills that slot as its pick would, at the slot's size limit.
    Q_INVOKABLE bool dropPicture(reports::CameraNative::Slot slot, const QVariant &files);
    // Whether a drag carries a local file (what a drop area accepts).
    Q_INVOKABLE static bool acceptsDrop(const QVariant &files);

signals:
    void changed();

protected:
    void Awake() override;

private:
    // Buttons hidden by a pick, with whether each was shown before, to bring back on a cancel.
    struct Hidden {
        QPointer<QQuickItem> item;
        bool wasShown = false;
    };
    static std::vector<Hidden> hide(std::initializer_list<QQuickItem *> buttons);
    static void restore(const std::vector<Hidden> &hidden);
    // The picture at path no larger than maxSize, or null after logging why and saying so on
    // self's status.
    static QImage load(const QString &path, int maxSize, CameraNative *self);
    void placePhoto(const QImage &picture);
    static void placeLogo(CameraNative *self, const QImage &picture);
    static void placePicture(CameraNative *self, const QImage &picture);
    // A gallery pick of a picture no larger than maxsize: place puts it on the page; a cancel or
    // a picture that cannot be loaded brings back the buttons held in *pending.
    void pickFromGallery(int maxsize, std::vector<Hidden> CameraNative::*pending,
                         void (*place)(CameraNative *, const QImage &));
    std::vector<Hidden> m_pendingLogo, m_pendingPicture;
};

} // namespace reports
