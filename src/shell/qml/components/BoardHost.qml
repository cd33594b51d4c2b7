import QtQuick
import Vextorn.Shell

// Hosts a to-do board from its own QML file (the to-do module's, reached by URL because that module
// builds on this one). A file that cannot be built is reported in the log as an error.
Loader {
    id: host

    readonly property Item board: item

    asynchronous: false
    onStatusChanged: if (status === Loader.Error) LoadFailure.report(host)
}
