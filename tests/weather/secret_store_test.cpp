/*
 * Checks the preference-backed form of SecretStore: an entry written through one store is read by
 * another opened later on the same file, and writing an empty value removes it. The results are
 * checked right after each call, so this backend has to run its callbacks before read or write
 * returns.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/preference_store.h"
#include "platform/secrets/secret_store.h"
#include "support/qt_printers.h"

using platform::PreferenceStore;
using platform::SecretStore;

TEST(SecretStore, FallbackKeepsEntriesInThePreferenceStoreAcrossARestart) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.sqlite"));
    {
        PreferenceStore prefs(file);
        SecretStore secrets(prefs, SecretStore::Backend::Preferences);
        // Starts with a value so that the check below fails if the callback is not run or does not
        // report an absent entry.
        std::optional<QString> got = QStringLiteral("sentinel");
        secrets.read(QStringLiteral("Weather_APP_ID"), [&](std::optional<QString> v) { got = v; });
        EXPECT_FALSE(got.has_value()); // nothing stored yet
        bool stored = false;
        secrets.write(QStringLiteral("Weather_APP_ID"), QStringLiteral("abc123"),
                      [&](bool ok) { stored = ok; });
        EXPECT_TRUE(stored);
    }
    PreferenceStore prefs(file);
    SecretStore secrets(prefs, SecretStore::Backend::Preferences);
    std::optional<QString> got;
    secrets.read(QStringLiteral("Weather_APP_ID"), [&](std::optional<QString> v) { got = v; });
    EXPECT_EQ(got, QStringLiteral("abc123"));
    // An empty value removes the entry.
    secrets.write(QStringLiteral("Weather_APP_ID"), QString());
    EXPECT_FALSE(prefs.hasKey(SecretStore::preferenceKey(QStringLiteral("Weather_APP_ID"))));
    EXPECT_FALSE(secrets.whereText().isEmpty());
}

TEST(SecretStore, ForcedOffTheKeyringByTheEnvironment) {
    qputenv("VEXTORN_SECRETS", "prefs");
    EXPECT_EQ(SecretStore::probe(), SecretStore::Backend::Preferences);
}
