#pragma once

namespace platform {

class Gallery;
class MediaPickers;
class PickerScreens;
class ShareSheet;

// The media services the screens use: the installed ones, else the desktop's (made on first use).
// Install hands over no ownership; null goes back to the desktop service.
class Media {
public:
    static Gallery &gallery();
    static ShareSheet &share();
    static MediaPickers &pickers();

    static void installGallery(Gallery *gallery);
    static void installShare(ShareSheet *share);
    static void installPickers(MediaPickers *pickers);
    // The screens the desktop pickers draw with.
    static void setPickerScreens(PickerScreens *screens);
};

} // namespace platform
