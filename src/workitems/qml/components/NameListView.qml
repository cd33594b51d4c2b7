import QtQuick
import QtQuick.Controls
import Vextorn.Workitems as Workitems

// The name-only second work list of a list screen: rows are made for what is in view and handed on
// as the list scrolls. The first row stands `topGap` below the top of the content, and as much room
// is left below the last.
ListView {
    id: view

    property Workitems.WorkListScreen controller
    property real topGap: 0

    objectName: "NamesScroll"
    clip: true
    model: controller ? controller.secondModel : null
    reuseItems: true
    currentIndex: -1 // no row is held as the current one: every row goes as it scrolls away
    // Rows are made at once for what is in view and 300 px (five rows) either side, and none ahead of
    // time beyond that.
    cacheBuffer: 0
    displayMarginBeginning: 300
    displayMarginEnd: 300
    boundsBehavior: Flickable.StopAtBounds
    header: Item { width: 1; height: view.topGap }
    footer: Item { width: 1; height: view.topGap }
    delegate: Workitems.WorkNameRow { list: view.controller }

    ScrollIndicator.vertical: ScrollIndicator {}

    // The content holds the rows; found by name as the list's content area.
    Component.onCompleted: contentItem.objectName = "NamesContent"
}
