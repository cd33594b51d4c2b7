/*
 * Writes lifecycle calls as "call:tag" lines, such as "Awake:a"; the per-frame calls are left out
 * unless logUpdates is set, so they do not swamp the others.
 */
#include "probe.h"

#include "toolkit/scene_manager.h"

// Static, so lines outlive the probes that wrote them.
QStringList Probe::journal;

QStringList Probe::entries(const QString &prefix) {
    QStringList out;
    for (const QString &line : journal)
        if (line.startsWith(prefix))
            out << line;
    return out;
}

void Probe::Awake() {
    journal << QStringLiteral("Awake:") + tag;
    if (keep)
        toolkit::SceneManager::DontDestroyOnLoad(item());
}

void Probe::Update() {
    if (logUpdates)
        journal << QStringLiteral("Update:") + tag;
}

void Probe::LateUpdate() {
    if (logUpdates)
        journal << QStringLiteral("LateUpdate:") + tag;
}

void Probe::OnGUI() {
    if (logUpdates)
        journal << QStringLiteral("OnGUI:") + tag;
}
