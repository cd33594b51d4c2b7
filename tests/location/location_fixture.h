#pragma once

#include <QUrl>

#include "support/scene_harness.h"
#include "toolkit/scene_manager.h"

namespace location_test {

// Loads tests/location/fixtures/<file> as the active scene (added to the build list by file name).
inline bool loadFixture(testing_support::SceneHarness &h, const QString &file) {
    auto list = toolkit::SceneManager::buildList();
    if (toolkit::SceneManager::indexOf(file) < 0) {
        list.push_back({file, QUrl::fromLocalFile(QStringLiteral(LOCATION_FIXTURES_DIR "/") + file)});
        toolkit::SceneManager::setBuildList(list);
    }
    return h.load(file);
}

inline QString textOf(testing_support::SceneHarness &h, const char *name) {
    return h.property(QLatin1String(name), "text").toString();
}

} // namespace location_test
