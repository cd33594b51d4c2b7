#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace platform {

class PreferenceStore;

// API keys and tokens. They live in the desktop's keyring (Secret Service, through QtKeychain) when
// one answers on the session bus, else in the preference store, whose file sits in the user's
// private data folder. Values never reach a log line: failures name the entry, not its value.
// VEXTORN_SECRETS=prefs forces the preference store (tests, kiosks).
class SecretStore {
public:
    enum class Backend { Keyring, Preferences };

    SecretStore(PreferenceStore &prefs, Backend backend);
    // The store the screens share, on the platform's preferences; built on first use.
    static SecretStore &shared();
    // Keyring when a Secret Service is registered on the session bus (and not forced off).
    static Backend probe();

    Backend backend() const { return m_backend; }
    // One line for a settings panel saying where keys are kept.
    QString whereText() const;

    // done gets the stored value, or nothing when none is stored. It may run before read returns.
    void read(const QString &name, std::function<void(std::optional<QString>)> done);
    // done gets whether the value is stored. An empty value removes the entry.
    void write(const QString &name, const QString &value, std::function<void(bool)> done = {});

    // The preference key of an entry under the fallback.
    static QString preferenceKey(const QString &name) { return QStringLiteral("Secret_") + name; }

private:
    std::optional<QString> readPreference(const QString &name) const;
    bool writePreference(const QString &name, const QString &value);
    PreferenceStore &m_prefs;
    Backend m_backend;
};

} // namespace platform
