/*
 * Each secret lives either in the desktop keyring, reached through asynchronous QtKeychain jobs,
 * or in the preference store; the backend given at construction decides which for the object's
 * lifetime. On preferences, read and write call back before they return; on the keyring they start
 * a job and call back from its finished signal. The preference store also stands behind the
 * keyring: a failed job falls through to it, and a successful keyring write clears the copy there,
 * so that a later fallback read cannot bring back an old value.
 */
#include "platform/secrets/secret_store.h"

#include <memory>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <qt6keychain/keychain.h>

#include "platform/platform.h"
#include "platform/preference_store.h"
#include "toolkit/log.h"

namespace platform {
namespace {
const QString kService = QStringLiteral("vextorn");
}

SecretStore::SecretStore(PreferenceStore &prefs, Backend backend) : m_prefs(prefs), m_backend(backend) {}

SecretStore &SecretStore::shared() {
    static std::unique_ptr<SecretStore> store;
    // The preference store the current object was built on. A SecretStore holds only a reference
    // to it, so when the platform's store has another address the object is replaced and the
    // keyring probed again. The old object ends there, so fetch shared() anew rather than keep its
    // result.
    static PreferenceStore *on = nullptr;
    PreferenceStore &prefs = Platform::instance()->prefs();
    if (!store || on != &prefs) { // a new platform (a test's restart) gets a new store
        store = std::make_unique<SecretStore>(prefs, probe());
        on = &prefs;
    }
    return *store;
}

SecretStore::Backend SecretStore::probe() {
    if (qEnvironmentVariable("VEXTORN_SECRETS") == QLatin1String("prefs"))
        return Backend::Preferences;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Backend::Preferences;
    // Only a running service: activating one could block on a keyring prompt.
    const auto reply = bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
    // An invalid reply (the query itself failed) counts like an unregistered service.
    return reply.isValid() && reply.value() ? Backend::Keyring : Backend::Preferences;
}

QString SecretStore::whereText() const {
    return m_backend == Backend::Keyring
               ? QStringLiteral("Keys are kept in the desktop keyring.")
               : QStringLiteral("No keyring answered: keys are kept in the app's private settings file.");
}

std::optional<QString> SecretStore::readPreference(const QString &name) const {
    const QString key = preferenceKey(name);
    // Tested first, so that an absent key gives nothing while a key holding an empty text gives an
    // empty string.
    if (!m_prefs.hasKey(key))
        return std::nullopt;
    return m_prefs.getString(key);
}

bool SecretStore::writePreference(const QString &name, const QString &value) {
    const QString key = preferenceKey(name);
    // An empty value removes the key; one that is already absent counts as success, so a removal
    // can be repeated.
    if (value.isEmpty())
        return !m_prefs.hasKey(key) || m_prefs.deleteKey(key);
    return m_prefs.setString(key, value);
}

void SecretStore::read(const QString &name, std::function<void(std::optional<QString>)> done) {
    if (m_backend == Backend::Preferences) {
        done(readPreference(name));
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(kService);
    // The job deletes itself after finished, so nothing here keeps or frees the pointer.
    job->setAutoDelete(true);
    job->setKey(name);
    QObject::connect(job, &QKeychain::Job::finished, [this, name, done = std::move(done)](QKeychain::Job *j) {
        auto *r = static_cast<QKeychain::ReadPasswordJob *>(j);
        if (r->error() == QKeychain::NoError) {
            done(r->textData());
            return;
        }
        // An entry that was never stored is an ordinary answer and gets no warning; both cases go
        // on to the preference store.
        if (r->error() != QKeychain::EntryNotFound)
            toolkit::Log::warning(
                QStringLiteral("Keyring: cannot read %1 (%2); using the app's settings file.")
                    .arg(name, r->errorString()));
        done(readPreference(name)); // a value kept there before a keyring appeared
    });
    job->start();
}

void SecretStore::write(const QString &name, const QString &value, std::function<void(bool)> done) {
    if (m_backend == Backend::Preferences) {
        const bool ok = writePreference(name, value);
        if (done)
            done(ok);
        return;
    }
    QKeychain::Job *job = nullptr;
    // An empty value becomes a delete job, so no blank entry is written to the keyring.
    if (value.isEmpty()) {
        auto *d = new QKeychain::DeletePasswordJob(kService);
        d->setKey(name);
        job = d;
    } else {
        auto *w = new QKeychain::WritePasswordJob(kService);
        w->setKey(name);
        w->setTextData(value);
        job = w;
    }
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, [this, name, value, done](QKeychain::Job *j) {
        // Deleting an entry that is not there reaches the wanted state and counts as success.
        bool ok =
            j->error() == QKeychain::NoError || (value.isEmpty() && j->error() == QKeychain::EntryNotFound);
        if (ok) {
            writePreference(name, QString()); // no copy left behind in the settings file
        } else {
            toolkit::Log::warning(
                QStringLiteral("Keyring: cannot store %1 (%2); keeping it in the app's settings file.")
                    .arg(name, j->errorString()));
            // For a value to be stored, the result is now that of the settings file: done can get
            // true although the keyring refused.
            ok = writePreference(name, value);
        }
        if (done)
            done(ok);
    });
    job->start();
}

} // namespace platform
