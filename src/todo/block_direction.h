#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace todo {

// Gives each paragraph of a text editor's document the direction of its own first strong character,
// so that an Arabic paragraph under an English first line reads right to left from the right edge
// (a text edit alone takes one direction for the whole document from its first strong character).
// The text is never changed. A fix after an edit joins that edit's undo step, so undo and redo count
// the same steps as without it; a fix of a freshly set text leaves no undo step.
class BlockDirection : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);

    // The direction of text's first strong character (outside directional isolates), or
    // Qt::LayoutDirectionAuto when it has none.
    static Qt::LayoutDirection DirectionOf(const QString &text);
    // Sets the direction of every block touching positions from..to (characters) from its own
    // text; a block without a strong character takes the document's. Returns whether any changed.
    static bool Apply(QTextDocument *doc, int from, int to);

signals:
    void documentChanged();

private:
    void attach();
    void onContentsChange(int position, int charsRemoved, int charsAdded);

    QPointer<QQuickTextDocument> m_document;
    QPointer<QTextDocument> m_text;
    bool m_applying = false;
};

} // namespace todo
