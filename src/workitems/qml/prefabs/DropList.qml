import QtQuick
import Vextorn.Workitems as Workitems

// A vertical list that takes dragged entries (DragEntry) where they are dropped.
Column {
    width: 240

    Workitems.UIDrop {}
}
