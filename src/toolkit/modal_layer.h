#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace toolkit {

// Makes the item it is declared in a modal layer (a dialog, a picker) while that item is shown:
// the keyboard focus moves into it and Tab stays inside it, Escape goes to the topmost open layer
// (closeRequested) and never reaches the screen's back key, and the focus returns where it was when
// the layer hides. Layers stack in the order they open.
class ModalLayer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // The control that takes the focus when the layer opens; the first one of the layer when unset.
    Q_PROPERTY(QQuickItem *initialFocus MEMBER m_initialFocus NOTIFY initialFocusChanged)
    QML_ELEMENT

public:
    explicit ModalLayer(QObject *parent = nullptr);
    ~ModalLayer() override;

    QQuickItem *layer() const { return m_layer; }
    bool isOpen() const { return m_open; }

    // The topmost open layer, or null.
    static ModalLayer *top();
    static int openCount() { return int(s_open.size()); }

    // Key handling for the window (called by its input filter before the event is delivered).
    // True when the layer took the event: Escape closes the topmost layer, Tab and Backtab move the
    // focus within it.
    static bool handleKey(QQuickWindow *window, int key, Qt::KeyboardModifiers modifiers, bool press);
    // Moves the focus to the next (or previous) control inside the layer, wrapping round.
    void moveFocus(bool forward);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void openChanged();
    void initialFocusChanged();
    void closeRequested();

private:
    void update();
    void setOpen(bool open);
    bool contains(QQuickItem *item) const;
    QQuickItem *firstFocusable() const;

    static inline std::vector<ModalLayer *> s_open;
    QPointer<QQuickItem> m_layer;
    QPointer<QQuickItem> m_initialFocus;
    QPointer<QQuickItem> m_focusBefore;
    bool m_open = false;
};

// For QML: whether any modal layer is open, so that a screen's shortcuts rest while one is.
class ModalState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool anyOpen READ anyOpen NOTIFY anyOpenChanged)
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ModalState(QObject *parent = nullptr);
    ~ModalState() override;
    bool anyOpen() const { return ModalLayer::openCount() > 0; }
    static void notifyAll();

signals:
    void anyOpenChanged();

private:
    static inline std::vector<ModalState *> s_all;
};

} // namespace toolkit
