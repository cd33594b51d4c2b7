#pragma once

#include <functional>
#include <memory>

#include "platform/folders.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"

namespace platform {

// The device and OS services the screens use, built once by the app (or a test) and reached
// through Platform::instance().
class Platform {
public:
    // readOnlyReason non-empty: this process must not write to the data folder (another app holds
    // it, or its lock cannot be written); the store opens read-only and the banner says why.
    // loadLater: key prefixes the preference store reads on first need (PreferenceStore).
    Platform(Folders folders, bool phone, QString readOnlyReason = {}, const QStringList &loadLater = {});
    ~Platform();

    static Platform *instance() { return s_instance; }

    const Folders &folders() const { return m_folders; }
    // Whether changes can be kept: false when the data folder (or the preference store in it)
    // cannot be written, the store then opened read-only with everything stored shown; or when the
    // store is not a database, which is then left untouched while the app runs on memory.
    bool dataWritable() const { return m_dataProblem.isEmpty(); }
    // Why not, "" when it can ("it is not a folder", "No space left on device", ...).
    QString dataProblem() const { return m_dataProblem; }
    // The one line the app shows over every scene while changes cannot be kept.
    QString dataProblemBanner() const;
    PreferenceStore &prefs() { return *m_prefs; }
    HttpClient &http() { return *m_http; }

    // Phone behaviour (persistent folder forms, on-screen keyboard, box sizes) or desktop.
    bool isPhone() const { return m_phone; }
    void setPhone(bool phone) { m_phone = phone; }

    // Ends the app; tests replace it to record the call.
    void quit() const;
    void setQuitHandler(std::function<void()> handler) { m_quit = std::move(handler); }

private:
    static inline Platform *s_instance = nullptr;
    Folders m_folders;
    bool m_phone;
    QString m_dataProblem;
    bool m_storeUnreadable = false;
    bool m_heldElsewhere = false; // read-only by the caller's reason
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<HttpClient> m_http;
    std::function<void()> m_quit;
};

} // namespace platform
