#pragma once

#include <array>

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include "shell/display_settings.h"
#include "shell/token.h"
#include "toolkit/task.h"

namespace reminders {
class AndroidSamp;
}

namespace todo {

// The settings board ("BoardSetting"): keeps the display choices in the preference store and applies
// them (font size and colour of the note text and the on-screen log, the colour or mono theme of the
// to-do screen and its calendar, the background picture, the two log switches), and offers the
// maintenance actions (reload, erase all, upload all to-dos, test reminders).
class Setting : public shell::Token {
    Q_OBJECT
    // The theme pictures shown by "BackGround"; the shipped pictures unless set in the scene.
    Q_PROPERTY(QUrl mono_back MEMBER mono_back NOTIFY changed)
    Q_PROPERTY(QUrl default_back MEMBER default_back NOTIFY changed)
    // The reminder controller of the test buttons (a reminders::AndroidSamp). When the scene sets
    // none, the to-do screen's own is taken, or one is made on this board.
    Q_PROPERTY(QObject *androidObj READ androidObject WRITE setAndroidObject NOTIFY changed)
    // The font size entry (a text field).
    Q_PROPERTY(QQuickItem *inputField MEMBER _inputField NOTIFY changed)
    // For the board's own look.
    Q_PROPERTY(int theme READ themeValue NOTIFY stateChanged)
    Q_PROPERTY(int colorId READ colorIdValue NOTIFY stateChanged)
    Q_PROPERTY(int fontSize READ fontSizeValue NOTIFY stateChanged)
    Q_PROPERTY(QColor fontColor READ fontColorValue NOTIFY stateChanged)
    // The picture behind the board: the one "BackGround" shows, so that it shows through while the
    // board is half transparent.
    Q_PROPERTY(QUrl backPicture READ backPicture NOTIFY stateChanged)
    // The upload endpoint, http:// or https:// ("" when none is set).
    Q_PROPERTY(QString uploadUrl READ uploadUrl NOTIFY stateChanged)
    QML_ELEMENT

public:
    // Each stored value's key is "Todo_" followed by the name.
    enum class DataKeys : qint32 {
        BGid = 0,
        FontSize = 1,
        Color = 2,
        IsDebugLog = 3,
        IsNormalLog = 4,
        Theme = 5
    };
    enum class Theme : qint32 { color = 0, mono = 1 };
    Q_ENUM(Theme)

    // A colour as the palettes give it: r, g, b, a as floats where 1 is full. Components above 1
    // (the palettes have some) draw as 1.
    struct Rgba {
        double r, g, b, a = 1;
        QColor drawn() const;
    };

    explicit Setting(QObject *parent = nullptr);

    // The same storage as shell::DisplaySettings, which the on-screen log reads.
    static inline int &fontsize = shell::DisplaySettings::FontSize;      // pixels; 11 at process start
    static inline QColor &fontcolor = shell::DisplaySettings::FontColor; // white at process start
    static int FontSize() { return fontsize; }
    // Only a size greater than 0 is taken.
    static void SetFontSize(int size);
    static QColor FontColor() { return fontcolor; }

    static constexpr int color_nums = 7;
    static const std::array<Rgba, color_nums> font_colors;
    // What ApplyTheme paints with each entry: 0 calendar NormalDayColor; 1 font colour (fontcolor, the
    // "TextColor" sample, "TodoTextField", "DispDateTimeText", "SearchText", calendar FontColor and its
    // "EditDateTime" text); 2 not painted; 3 "SearchField" and calendar OutofRangeColor; 4 this board
    // and "TextInput"; 5 "BoardMain"; 6 calendar MyDayColor; 7 calendar TodayColor.
    static const std::array<Rgba, 8> style_default_colors;
    static const std::array<Rgba, 8> style_mono_colors;
    // The same entries in the app's dark scheme, which takes the place of either theme while it is on.
    static const std::array<Rgba, 8> style_dark_colors;
    static constexpr Rgba kDarkTodayPointed{0.12156863, 0.25882354, 0.08627451, 1}; // #1f4216
    static constexpr Rgba kScrollViewColor{0, 1, 0, 1};
    // The board while a new background is shown through it, and after (colour theme).
    static constexpr Rgba kSeeThrough{255, 255, 255, 0.5};
    static constexpr Rgba kOpaque{255, 255, 255, 1};
    static constexpr double kSeeThroughSeconds = 3.0;

    // "Todo_FontSize" for FontSize, …
    static QString GetDataKey(DataKeys key);
    // The preference key of the upload endpoint (no default), and the environment variable read
    // when the key is not set.
    static constexpr const char *kUploadUrlKey = "Todo_UploadUrl";
    static constexpr const char *kUploadUrlEnv = "VEXTORN_TODO_UPLOAD_URL";

    QUrl mono_back;
    QUrl default_back;
    QPointer<QQuickItem> outputText;    // "outputText"
    QPointer<QQuickItem> _debugToggle;  // "IsDebugLog"
    QPointer<QQuickItem> _normalToggle; // "NormalToggle"
    QPointer<QQuickItem> _inputField;   // the font size entry
    QPointer<reminders::AndroidSamp> androidObj;
    QPointer<QQuickItem> _fontColorChgText; // "TextColor"
    QPointer<QQuickItem> _dp_notify_id;     // "DropdownId"
    int color_id = 0;
    Theme theme = Theme::color;

    // Board actions.
    Q_INVOKABLE void OnClickGoMain();
    // The back key's action on this board: the same as the back button.
    Q_INVOKABLE void OnClickBack() { OnClickGoMain(); }
    Q_INVOKABLE void OnClickDataDelete();
    Q_INVOKABLE void OnClickReload();
    Q_INVOKABLE void OnClickBGChange();
    Q_INVOKABLE void OnChangeDebugToggle(bool is_init);
    Q_INVOKABLE void OnChangeNormalLog(bool is_init);
    Q_INVOKABLE void OnChangeFontSize();
    Q_INVOKABLE void OnClickFontColorChange() { ChangeColor(color_id + 1); }
    Q_INVOKABLE void OnClickThemeChange();
    Q_INVOKABLE void OnClickNotifySet();
    Q_INVOKABLE void OnClickNotifyReset();
    Q_INVOKABLE void OnClickSendData();
    // Stores an http:// or https:// address as the upload endpoint ("" removes it); false, with a
    // line in the result text, for anything else.
    Q_INVOKABLE bool SetUploadUrl(const QString &url);

    void LoadTheme();
    void ApplyTheme();
    // An id outside 0 … 6 is taken as 0.
    void ChangeColor(int id);
    void deleteData();
    toolkit::Task ImageR(int preview);

    const std::array<Rgba, 8> &palette() const;
    // The stored endpoint, else the environment's, else "".
    static QString uploadUrl();

    QObject *androidObject() const;
    void setAndroidObject(QObject *o);
    int themeValue() const { return int(theme); }
    int colorIdValue() const { return color_id; }
    int fontSizeValue() const { return fontsize; }
    QColor fontColorValue() const { return fontcolor; }
    QUrl backPicture() const { return m_backPicture; }

signals:
    void changed();
    void stateChanged();

protected:
    void Awake() override;
    void Start() override;

private slots:
    void backgroundChanged();

private:
    void ApplyLogSwitch(DataKeys key, bool &flag, QQuickItem *toggle, bool is_init);
    void watchBackground();
    QPointer<QQuickItem> m_watched;
    void findWidgets();
    void findReminderController();
    void setOutputText(const QString &text);
    // Util::SaveData, saying "Not saved" in the output text when the store refused the write.
    bool saveSetting(const QString &key, const QString &value);
    void paintSelf(const Rgba &c);
    void setBackPicture(const QUrl &url);
    int m_preview = 0; // numbers the see-through previews; only the latest one ends the preview
    QUrl m_backPicture;
    bool m_appliedDark = false; // the app's scheme the board's colours were last applied for
    QColor m_sceneTodayMyColor; // the calendar's own colour for today when pointed
};

} // namespace todo
