#pragma once

#include <array>

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include "shell/display_settings.h"
#include "shell/token.h"
#include "todo/todo_palette.h"
#include "toolkit/task.h"

namespace reminders {
class AndroidSamp;
}

namespace todo {

class BackGound;

// The settings board ("BoardSetting"): keeps the display choices in the preference store and applies
// them (font size and colour of the note text and the on-screen log, the colour or mono theme of the
// to-do screen and its calendar, the background picture, the two log switches), and offers the
// maintenance actions (reload, erase all, upload all to-dos, test reminders).
//
// The theme colours nothing by name: ApplyTheme sets the roles of TodoPalette, which the boards and
// the calendar bind, and refreshes the calendar. setting.cpp holds the board's life cycle, its text
// and log settings; setting_theme.cpp the theme and the background; setting_maintenance.cpp the
// maintenance actions.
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
    // A new background is being shown through the board (for kSeeThroughSeconds after the press).
    Q_PROPERTY(bool seeThrough READ seeThrough NOTIFY stateChanged)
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

    using Rgba = TodoPalette::Rgba;

    explicit Setting(QObject *parent = nullptr);

    // The same storage as shell::DisplaySettings, which the on-screen log reads.
    static inline int &fontsize = shell::DisplaySettings::FontSize;      // pixels; 11 at process start
    static inline QColor &fontcolor = shell::DisplaySettings::FontColor; // white at process start
    static int FontSize() { return fontsize; }
    // Only a size greater than 0 is taken.
    static void SetFontSize(int size);
    static QColor FontColor() { return fontcolor; }

    // The font colours and the two theme palettes (with the dark scheme's) are TodoPalette's tables.
    static constexpr int color_nums = 7;
    static inline const std::array<Rgba, color_nums> &font_colors = TodoPalette::kFontColors;
    static inline const TodoPalette::Table &style_default_colors = TodoPalette::kColourTheme;
    static inline const TodoPalette::Table &style_mono_colors = TodoPalette::kMonoTheme;
    static inline const TodoPalette::Table &style_dark_colors = TodoPalette::kDarkTheme;
    static constexpr Rgba kDarkTodayPointed = TodoPalette::kDarkTodayPointed;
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

    const TodoPalette::Table &palette() const;
    // The stored endpoint, else the environment's, else "".
    static QString uploadUrl();

    QObject *androidObject() const;
    void setAndroidObject(QObject *o);
    int themeValue() const { return int(theme); }
    int colorIdValue() const { return color_id; }
    int fontSizeValue() const { return fontsize; }
    QColor fontColorValue() const { return fontcolor; }
    QUrl backPicture() const { return m_backPicture; }
    bool seeThrough() const { return m_seeThrough; }

signals:
    void changed();
    void stateChanged();

protected:
    void Awake() override;
    void Start() override;

private:
    void backgroundChanged();
    void ApplyLogSwitch(DataKeys key, bool &flag, QQuickItem *toggle, bool is_init);
    void watchBackground();
    QPointer<BackGound> m_watched; // "BackGround", whose picture the board mirrors
    void findWidgets();
    void findReminderController();
    void setOutputText(const QString &text);
    // Util::SaveData, saying "Not saved" in the output text when the store refused the write.
    bool saveSetting(const QString &key, const QString &value);
    void setBackPicture(const QUrl &url);
    void setSeeThrough(bool on);
    // The test reminder of the id chosen in "DropdownId": set or withdrawn.
    void testReminder(void (reminders::AndroidSamp::*action)(int));
    int m_preview = 0; // numbers the see-through previews; only the latest one ends the preview
    QUrl m_backPicture;
    bool m_seeThrough = false;
    bool m_appliedDark = false; // the app's scheme the board's colours were last applied for
};

} // namespace todo
