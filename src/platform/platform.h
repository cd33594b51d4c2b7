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
    Platform(Folders folders, bool phone);
    ~Platform();

    static Platform *instance() { return s_instance; }

    const Folders &folders() const { return m_folders; }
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
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<HttpClient> m_http;
    std::function<void()> m_quit;
};

} // namespace platform
