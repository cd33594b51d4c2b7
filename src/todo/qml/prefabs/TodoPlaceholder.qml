import QtQuick

// Keeps the module's QML side in place until the to-do screens move in.
Item {}
