import QtQuick
import Vextorn.Toolkit as Toolkit
import Vextorn.Shell as Shell

// A bare image object with a 2D body, made by Util.CreateToken.
Image {
    Toolkit.Body2D { gravityScale: 0 }
    Shell.Token {}
}
