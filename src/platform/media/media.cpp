/*
 * Each accessor returns the installed service if its static pointer is set and otherwise a
 * function-local desktop object, so an installed object must outlive its last use here or be
 * replaced first.
 */
#include "platform/media/media.h"

#include "platform/media/gallery.h"
#include "platform/media/media_pickers.h"
#include "platform/media/share_sheet.h"

namespace platform {

namespace {
Gallery *s_gallery = nullptr;
ShareSheet *s_share = nullptr;
MediaPickers *s_pickers = nullptr;

DesktopPickers &desktopPickers() {
    static DesktopPickers pickers;
    return pickers;
}
} // namespace

Gallery &Media::gallery() {
    static FolderGallery desktop;
    return s_gallery ? *s_gallery : desktop;
}

ShareSheet &Media::share() {
    static DesktopShare desktop;
    return s_share ? *s_share : desktop;
}

MediaPickers &Media::pickers() {
    return s_pickers ? *s_pickers : desktopPickers();
}

void Media::installGallery(Gallery *gallery) {
    s_gallery = gallery;
}
void Media::installShare(ShareSheet *share) {
    s_share = share;
}
void Media::installPickers(MediaPickers *pickers) {
    s_pickers = pickers;
}
// Goes to the desktop pickers even while others are installed, so they keep these screens for a
// later return to them.
void Media::setPickerScreens(PickerScreens *screens) {
    desktopPickers().setScreens(screens);
}

} // namespace platform
