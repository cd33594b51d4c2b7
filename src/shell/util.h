#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include "toolkit/gui.h"

namespace shell {

class Token;

// Small static helpers shared by the widgets, the pools and the screens.
class Util {
public:
    // Degrees in, via degrees x 0.017453292 to radians.
    static float CosEx(float Deg);
    static float SinEx(float Deg);
    // Between the world positions of two tokens, in pixels.
    static float DistanceBetween(const Token *t1, const Token *t2);
    // From t1 to t2, in degrees: atan2(dy, dx) x 57.29578.
    static float AngleBetween(const Token *t1, const Token *t2);
    // The raw "Horizontal" and "Vertical" axes as a unit vector (zero when neither is held).
    static QPointF GetInputVector();

    // The image resource ":/sprites/<fileName>[/<spriteName>].png" as a URL, or "" when absent.
    static QString GetSprite(const QString &fileName, const QString &spriteName = {});
    // template when given, else the template name when it exists, else "".
    static QString GetTemplate(const QString &templateName, const QString &name);
    // A new image object named objName with a 2D body (gravity factor 0) and a Token, at (x, y).
    static Token *CreateToken(double x, double y, const QString &SpriteFile, const QString &SpriteName,
                              const QString &objName);

    static QRectF &GetGUIRect();
    static toolkit::GuiStyle &GetGUIStyle();
    static void SetFontSize(int size);
    static void SetFontColor(const QColor &color);
    static void SetFontAlignment(Qt::Alignment align);
    static void GUILabel(double x, double y, double w, double h, const QString &text);
    static bool GUIButton(double x, double y, double w, double h, const QString &text);

    static bool isRunningOnAndroid();
    // The back key: escape (the phone's back button), home or menu held.
    static bool BackButton();

    // The preference store: store, read ("" when absent), and write everything to disk now.
    // SaveData is false when the value could not be committed (the store then keeps the old one).
    static bool SaveData(const QString &key, const QString &val);
    static QString LoadData(const QString &key);
    static void DoneSave();
};

} // namespace shell
