#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

class QJSEngine;
class QQmlEngine;

namespace shell {

// The app's one source of colour, and its type sizes and spacing. QML binds the named properties as
// the `AppTheme` singleton (`Shell.AppTheme.accent`); every colour reports a change through
// `changed`, so a new colour or scheme reaches every screen that is showing without a reload. The
// areas' own roles (shell::ThemeRoles: TodoTheme, NightTheme, WeatherTheme) follow its scheme.
//
// Changing colours from C++ (the to-do settings board's theme choice, for example):
//     auto *p = shell::Palette::instance();
//     p->setColor(shell::Palette::Accent, QColor("#ff7043"));   // one role; returns false for an
//     p->setColor(QStringLiteral("accent"), QColor("#ff7043")); // unknown role or invalid colour
//     p->reset();                                                // back to the scheme's colours
//     p->setDark(true);                                          // the dark scheme, every role
// A setter that changes nothing emits nothing. Colours carry alpha where a role is a veil or a shadow
// (#AARRGGBB, as Qt reads it).
class Palette : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON

    // The dark scheme is on: every role takes its dark colour.
    Q_PROPERTY(bool dark READ dark NOTIFY changed)

    // Page and header.
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor primaryLight READ primaryLight NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor accentPressed READ accentPressed NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor textSubtle READ textSubtle NOTIFY changed)
    Q_PROPERTY(QColor textOnPrimary READ textOnPrimary NOTIFY changed)
    Q_PROPERTY(QColor textOnPrimarySubtle READ textOnPrimarySubtle NOTIFY changed)
    Q_PROPERTY(QColor onTint READ onTint NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed) // text and icons on the accent colour
    Q_PROPERTY(QColor danger READ danger NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    // Veils and shadows.
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor shadowStrong READ shadowStrong NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor interstitialScrim READ interstitialScrim NOTIFY changed)
    Q_PROPERTY(QColor pickerScrim READ pickerScrim NOTIFY changed)
    // One tint per start-menu destination.
    Q_PROPERTY(QColor tintTodo READ tintTodo NOTIFY changed)
    Q_PROPERTY(QColor tintWorkItems READ tintWorkItems NOTIFY changed)
    Q_PROPERTY(QColor tintCrew READ tintCrew NOTIFY changed)
    Q_PROPERTY(QColor tintReport READ tintReport NOTIFY changed)
    Q_PROPERTY(QColor tintCompass READ tintCompass NOTIFY changed)
    Q_PROPERTY(QColor tintQuick READ tintQuick NOTIFY changed)
    Q_PROPERTY(QColor tintProgress READ tintProgress NOTIFY changed)
    Q_PROPERTY(QColor tintSleep READ tintSleep NOTIFY changed)
    // Work-item rows: the mark of an item without priority, a done item's fill, the two chips.
    Q_PROPERTY(QColor priorityNone READ priorityNone NOTIFY changed)
    Q_PROPERTY(QColor doneFill READ doneFill NOTIFY changed)
    Q_PROPERTY(QColor rowText READ rowText NOTIFY changed)
    Q_PROPERTY(QColor chipWork READ chipWork NOTIFY changed)
    Q_PROPERTY(QColor chipWorkText READ chipWorkText NOTIFY changed)
    Q_PROPERTY(QColor chipTag READ chipTag NOTIFY changed)
    Q_PROPERTY(QColor chipTagText READ chipTagText NOTIFY changed)
    // Camera screens: text and marks drawn over a live picture.
    Q_PROPERTY(QColor cameraBackground READ cameraBackground NOTIFY changed)
    Q_PROPERTY(QColor cameraBar READ cameraBar NOTIFY changed)
    Q_PROPERTY(QColor cameraPanel READ cameraPanel NOTIFY changed)
    Q_PROPERTY(QColor overlayChip READ overlayChip NOTIFY changed)
    Q_PROPERTY(QColor overlayLine READ overlayLine NOTIFY changed)
    Q_PROPERTY(QColor overlayText READ overlayText NOTIFY changed)
    Q_PROPERTY(QColor alertOnDark READ alertOnDark NOTIFY changed)
    Q_PROPERTY(QColor needleNorth READ needleNorth NOTIFY changed)
    // The location readout's light: red while the service is off, green while it delivers, amber
    // while fixes stop coming.
    Q_PROPERTY(QColor statusOff READ statusOff NOTIFY changed)
    Q_PROPERTY(QColor statusOn READ statusOn NOTIFY changed)
    Q_PROPERTY(QColor statusWaiting READ statusWaiting NOTIFY changed)
    Q_PROPERTY(QColor videoBackground READ videoBackground NOTIFY changed)
    // Nothing drawn: a control's fill while it is not pressed, an outline-only shape.
    Q_PROPERTY(QColor clear READ clear NOTIFY changed)

    // Type sizes and spacing, pixels.
    Q_PROPERTY(int fontTitle READ fontTitle CONSTANT)
    Q_PROPERTY(int fontHeading READ fontHeading CONSTANT)
    Q_PROPERTY(int fontBody READ fontBody CONSTANT)
    Q_PROPERTY(int fontCaption READ fontCaption CONSTANT)
    Q_PROPERTY(int spacing READ spacing CONSTANT)
    Q_PROPERTY(int spacingSmall READ spacingSmall CONSTANT)
    Q_PROPERTY(int radius READ radius CONSTANT)
    Q_PROPERTY(int touchTarget READ touchTarget CONSTANT) // the smallest pressable size
    Q_PROPERTY(int headerHeight READ headerHeight CONSTANT)
    // Lists and forms stop growing past this width and sit centred on a wide window.
    Q_PROPERTY(int contentMaxWidth READ contentMaxWidth CONSTANT)

public:
    // One entry per property above, in the same order.
    enum Role {
        Primary,
        PrimaryLight,
        Accent,
        AccentPressed,
        Background,
        Surface,
        Divider,
        Text,
        TextSubtle,
        TextOnPrimary,
        TextOnPrimarySubtle,
        OnTint,
        OnAccent,
        Danger,
        Warning,
        Success,
        Shadow,
        ShadowStrong,
        Outline,
        Scrim,
        InterstitialScrim,
        PickerScrim,
        TintTodo,
        TintWorkItems,
        TintCrew,
        TintReport,
        TintCompass,
        TintQuick,
        TintProgress,
        TintSleep,
        PriorityNone,
        DoneFill,
        RowText,
        ChipWork,
        ChipWorkText,
        ChipTag,
        ChipTagText,
        CameraBackground,
        CameraBar,
        CameraPanel,
        OverlayChip,
        OverlayLine,
        OverlayText,
        AlertOnDark,
        NeedleNorth,
        StatusOff,
        StatusOn,
        StatusWaiting,
        VideoBackground,
        Clear,
        RoleCount
    };
    Q_ENUM(Role)

    // The process-wide palette; QML engines share it and never own it.
    static Palette *instance();
    static Palette *create(QQmlEngine *, QJSEngine *);

    // The shipped colour of a role in the light scheme, and in the dark one.
    static QColor defaultColor(Role role);
    static QColor darkColor(Role role);
    // Plain white, the same in every scheme: an image drawn untinted, and the settings' font colour
    // before the settings board applies its theme.
    static QColor white();
    // The role whose property is named `name` ("accent", "tintSleep"), or RoleCount when none is.
    static Role roleNamed(const QString &name);

    QColor color(Role role) const;
    Q_INVOKABLE bool setColor(shell::Palette::Role role, const QColor &color);
    Q_INVOKABLE bool setColor(const QString &role, const QColor &color);
    Q_INVOKABLE void reset();
    // The surface of a tinted tile while it is pressed: the tint at 10 % over the surface.
    Q_INVOKABLE QColor pressedTint(const QColor &tint) const;
    bool dark() const { return m_dark; }
    // Switches every role to the scheme's shipped colour (a role set by setColor is reset too).
    void setDark(bool dark);

    static int fontTitle() { return 22; }
    static int fontHeading() { return 17; }
    static int fontBody() { return 15; }
    static int fontCaption() { return 13; }
    static int spacing() { return 16; }
    static int spacingSmall() { return 8; }
    static int radius() { return 14; }
    static int touchTarget() { return 48; }
    static int headerHeight() { return 56; }
    static int contentMaxWidth() { return 880; }

#define VEXTORN_PALETTE_GETTER(name, role)                                                                   \
    QColor name() const {                                                                                    \
        return m_colors[role];                                                                               \
    }
    VEXTORN_PALETTE_GETTER(primary, Primary)
    VEXTORN_PALETTE_GETTER(primaryLight, PrimaryLight)
    VEXTORN_PALETTE_GETTER(accent, Accent)
    VEXTORN_PALETTE_GETTER(accentPressed, AccentPressed)
    VEXTORN_PALETTE_GETTER(background, Background)
    VEXTORN_PALETTE_GETTER(surface, Surface)
    VEXTORN_PALETTE_GETTER(divider, Divider)
    VEXTORN_PALETTE_GETTER(text, Text)
    VEXTORN_PALETTE_GETTER(textSubtle, TextSubtle)
    VEXTORN_PALETTE_GETTER(textOnPrimary, TextOnPrimary)
    VEXTORN_PALETTE_GETTER(textOnPrimarySubtle, TextOnPrimarySubtle)
    VEXTORN_PALETTE_GETTER(onTint, OnTint)
    VEXTORN_PALETTE_GETTER(onAccent, OnAccent)
    VEXTORN_PALETTE_GETTER(danger, Danger)
    VEXTORN_PALETTE_GETTER(warning, Warning)
    VEXTORN_PALETTE_GETTER(success, Success)
    VEXTORN_PALETTE_GETTER(shadow, Shadow)
    VEXTORN_PALETTE_GETTER(shadowStrong, ShadowStrong)
    VEXTORN_PALETTE_GETTER(outline, Outline)
    VEXTORN_PALETTE_GETTER(scrim, Scrim)
    VEXTORN_PALETTE_GETTER(interstitialScrim, InterstitialScrim)
    VEXTORN_PALETTE_GETTER(pickerScrim, PickerScrim)
    VEXTORN_PALETTE_GETTER(tintTodo, TintTodo)
    VEXTORN_PALETTE_GETTER(tintWorkItems, TintWorkItems)
    VEXTORN_PALETTE_GETTER(tintCrew, TintCrew)
    VEXTORN_PALETTE_GETTER(tintReport, TintReport)
    VEXTORN_PALETTE_GETTER(tintCompass, TintCompass)
    VEXTORN_PALETTE_GETTER(tintQuick, TintQuick)
    VEXTORN_PALETTE_GETTER(tintProgress, TintProgress)
    VEXTORN_PALETTE_GETTER(tintSleep, TintSleep)
    VEXTORN_PALETTE_GETTER(priorityNone, PriorityNone)
    VEXTORN_PALETTE_GETTER(doneFill, DoneFill)
    VEXTORN_PALETTE_GETTER(rowText, RowText)
    VEXTORN_PALETTE_GETTER(chipWork, ChipWork)
    VEXTORN_PALETTE_GETTER(chipWorkText, ChipWorkText)
    VEXTORN_PALETTE_GETTER(chipTag, ChipTag)
    VEXTORN_PALETTE_GETTER(chipTagText, ChipTagText)
    VEXTORN_PALETTE_GETTER(cameraBackground, CameraBackground)
    VEXTORN_PALETTE_GETTER(cameraBar, CameraBar)
    VEXTORN_PALETTE_GETTER(cameraPanel, CameraPanel)
    VEXTORN_PALETTE_GETTER(overlayChip, OverlayChip)
    VEXTORN_PALETTE_GETTER(overlayLine, OverlayLine)
    VEXTORN_PALETTE_GETTER(overlayText, OverlayText)
    VEXTORN_PALETTE_GETTER(alertOnDark, AlertOnDark)
    VEXTORN_PALETTE_GETTER(needleNorth, NeedleNorth)
    VEXTORN_PALETTE_GETTER(statusOff, StatusOff)
    VEXTORN_PALETTE_GETTER(statusOn, StatusOn)
    VEXTORN_PALETTE_GETTER(statusWaiting, StatusWaiting)
    VEXTORN_PALETTE_GETTER(videoBackground, VideoBackground)
    VEXTORN_PALETTE_GETTER(clear, Clear)
#undef VEXTORN_PALETTE_GETTER

signals:
    void changed();

private:
    Palette();

    std::array<QColor, RoleCount> m_colors;
    bool m_dark = false;
};

} // namespace shell
