#pragma once

#include <QString>

class QObject;
class QQuickItem;

namespace shell {

// The text of a widget a behaviour holds (a Label, Text, TextField or TextArea): the one place that
// reads and writes the "text" property by name. Behaviours that need a widget's text by the screen's
// object names go through here; everything else binds plain properties in QML.
class ItemText {
public:
    // "" for a null item or one without a text property.
    static QString get(const QObject *item);
    // Writes only a changed text (so bindings and edit handlers see no needless change); false for
    // a null item or when the text was already so.
    static bool set(QObject *item, const QString &text);
    // The text of the object named `name` below root (inactive ones included); "" when none is.
    static QString below(QQuickItem *root, const QString &name);
    static bool setBelow(QQuickItem *root, const QString &name, const QString &text);
};

} // namespace shell
