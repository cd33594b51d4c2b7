/*
 * Builds the folders, preference store and HTTP client that the app shares, and works out whether
 * changes can be kept. The constructor settles that question once; the banner text is then chosen
 * from the flags it left.
 */
#include "platform/platform.h"

#include <QCoreApplication>

#include "toolkit/log.h"

namespace platform {

Platform::Platform(Folders folders, bool phone, QString readOnlyReason, const QStringList &loadLater)
    : m_folders(std::move(folders)), m_phone(phone) {
    m_heldElsewhere = !readOnlyReason.isEmpty();
    if (m_heldElsewhere) {
        m_dataProblem = readOnlyReason; // nothing is made or probed there either
    } else {
        m_folders.create();
        m_dataProblem = Folders::writeProblem(m_folders.persistentDataPath);
    }
    // The folder check has to come first, because any problem found there makes the store open
    // read-only.
    m_prefs = std::make_unique<PreferenceStore>(
        m_folders.persistentDataPath + QStringLiteral("/prefs.sqlite"),
        m_dataProblem.isEmpty() ? PreferenceStore::Access::ReadWrite : PreferenceStore::Access::ReadOnly,
        loadLater);
    // Both store checks run only while no earlier problem is known, so the first cause found is
    // the one reported.
    if (m_dataProblem.isEmpty() && m_prefs->isReadOnly())
        m_dataProblem = QStringLiteral("its preference store is read-only");
    // Not a database: left untouched, and what is set now lives only until quit.
    m_storeUnreadable = m_dataProblem.isEmpty() && !m_prefs->isPersistent();
    if (m_storeUnreadable)
        m_dataProblem = QStringLiteral("its preference store cannot be read");
    if (!m_dataProblem.isEmpty())
        toolkit::Log::warning(QStringLiteral("%1 (%2)").arg(dataProblemBanner(), m_dataProblem));
    m_http = std::make_unique<HttpClient>();
    m_quit = [] { QCoreApplication::quit(); };
    s_instance = this;
}

Platform::~Platform() {
    if (s_instance == this)
        s_instance = nullptr;
}

// Meaningful only while dataProblem() is not empty: with neither flag set it falls through to the
// text for an unwritable folder.
QString Platform::dataProblemBanner() const {
    if (m_heldElsewhere)
        return QStringLiteral("The data folder %1 is opened read-only: %2. Changes will not be kept")
            .arg(m_folders.persistentDataPath, m_dataProblem);
    if (m_storeUnreadable)
        return QStringLiteral("The preference store %1/prefs.sqlite cannot be read: changes will not be kept")
            .arg(m_folders.persistentDataPath);
    return QStringLiteral("The data folder %1 cannot be written: changes will not be kept")
        .arg(m_folders.persistentDataPath);
}

// An empty handler set through setQuitHandler() makes this do nothing.
void Platform::quit() const {
    if (m_quit)
        m_quit();
}

} // namespace platform
