#pragma once

#include <vector>

#include <QPointF>
#include <QString>
#include <QStringList>

#include "workitems/item_list.h"

class QQuickItem;

namespace workitems {

// Shared by the two list screens and their rows. "World" positions are in the loaded scene's root
// coordinates (pixels, y down); pointer positions arrive from QML in window coordinates.

QQuickItem *worldRoot(const QQuickItem *near);
QPointF toWorld(const QQuickItem *near, QPointF windowPos);
QPointF worldPosition(const QQuickItem *item);
void setWorldPosition(QQuickItem *item, QPointF world);

// The file path of a list file: "Assets/Saves/<name>" on a Windows desktop, the persistent data
// folder followed by "/<name>" everywhere else.
QString listFilePath(const QString &fileName);

// A picker (ComboBox) shows exactly options; the selected entry is kept where it still exists.
void syncPicker(QQuickItem *picker, const QStringList &options);
QString pickerText(const QQuickItem *picker);

// A named object of the screen: below near's scene root first, else anywhere in the loaded scene.
QQuickItem *findOnScreen(const QQuickItem *near, const QString &name);

} // namespace workitems
