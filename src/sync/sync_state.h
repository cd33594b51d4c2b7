#pragma once

#include <vector>

#include <QString>

#include "platform/preference_store.h"

namespace davsync {

// What sync keeps per to-do, in keys of its own beside the to-do's ("Sync_Uid_id7", ...): the
// resource's UID, href and ETag, its last iCalendar text (so other clients' properties survive a
// write) and the fingerprint of the to-do at the last sync (a different one is a change waiting).
struct SyncLink {
    QString uid;
    QString href;
    QString etag;
    QString base;
    QString seen;
    bool onServer() const { return !href.isEmpty(); }
};

// A to-do deleted here whose resource is still on the server: "Sync_Gone_" + UID holds the href and
// the ETag it had, until the delete has gone out.
struct Tombstone {
    QString uid;
    QString href;
    QString etag;
};

class SyncState {
public:
    // The account and sync settings.
    static inline const QString kServerUrl = QStringLiteral("Sync_ServerUrl");
    static inline const QString kUser = QStringLiteral("Sync_User");
    static inline const QString kCalendar = QStringLiteral("Sync_Calendar"); // the task list's URL
    static inline const QString kToken = QStringLiteral("Sync_Token");       // RFC 6578 sync token
    static inline const QString kLastSync = QStringLiteral("Sync_LastSync"); // UTC, ISO 8601
    static inline const QString kPasswordSecret = QStringLiteral("Sync_Password");

    static QString Key(const char *field, int id);
    static SyncLink LinkOf(const platform::PreferenceStore &prefs, int id);
    static void SetLink(platform::PreferenceStore::Batch &batch, int id, const SyncLink &link);
    static void ClearLink(platform::PreferenceStore::Batch &batch, int id);

    static std::vector<Tombstone> Tombstones(const platform::PreferenceStore &prefs);
    static QString TombstoneKey(const QString &uid) { return QStringLiteral("Sync_Gone_") + uid; }

    // Makes the to-do store's delete take a to-do's sync keys with it and, for one that is on the
    // server, leave a tombstone. While suppressed (a delete that came from the server) no
    // tombstone is left.
    static void InstallDeleteHook();
    static inline bool suppressTombstones = false;
};

} // namespace davsync
