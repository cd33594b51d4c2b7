#pragma once

#include <QUrl>

#include "support/scene_harness.h"
#include "toolkit/scene_manager.h"

namespace shell_test {

// Loads tests/shell/fixtures/<file> as the active scene (added to the build list under its file name).
inline bool loadFixture(testing_support::SceneHarness &h, const QString &file) {
    auto list = toolkit::SceneManager::buildList();
    if (toolkit::SceneManager::indexOf(file) < 0) {
        list.push_back({file, QUrl::fromLocalFile(QStringLiteral(SHELL_FIXTURES_DIR "/") + file)});
        toolkit::SceneManager::setBuildList(list);
    }
    return h.load(file);
}

inline QString fixtureFolderUrl(const QString &sub) {
    return QUrl::fromLocalFile(QStringLiteral(SHELL_FIXTURES_DIR "/") + sub + QLatin1Char('/')).toString();
}

} // namespace shell_test
