#include "platform/platform.h"

#include <QCoreApplication>

namespace platform {

Platform::Platform(Folders folders, bool phone) : m_folders(std::move(folders)), m_phone(phone) {
    m_folders.create();
    m_prefs = std::make_unique<PreferenceStore>(m_folders.persistentDataPath + QStringLiteral("/prefs.sqlite"));
    m_http = std::make_unique<HttpClient>();
    m_quit = [] { QCoreApplication::quit(); };
    s_instance = this;
}

Platform::~Platform() {
    if (s_instance == this)
        s_instance = nullptr;
}

void Platform::quit() const {
    if (m_quit)
        m_quit();
}

} // namespace platform
