#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>

// Every test program runs headless with the app's style and software drawing.
int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vextorn-tests"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
