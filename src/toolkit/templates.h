#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;

namespace toolkit {

// Templates ("prefabs") by name: qml/prefabs/<Name>.qml of the modules that added their folder.
class Templates {
public:
    // A folder URL such as "qrc:/Vextorn/Todo/qml/prefabs/".
    static void addSearchPath(const QString &folderUrl);
    static bool exists(const QString &name);
    // A new object from the template under parent (its QObject parent too), or null with a log
    // error when the template is missing or fails to build.
    static QQuickItem *instantiate(const QString &name, QQuickItem *parent);
};

} // namespace toolkit
