#pragma once

#include "themes/themefiles.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QSet>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace platform {
class Desktop;
class Prompter;
} // namespace platform
namespace store {
class Settings;
}

namespace themes::ui {

// The theme editor: a working copy of the theme's Fonts.txt shown as font,
// size and colour controls, the nine section colours and the theme's
// pictures. "Apply and Close" (also Enter and Escape) writes the 30 lines
// back. A line the file held that did not read keeps its text unless its
// control was changed: the editor never writes a built-in value over a line
// of the user's just because it could not read it.
class TModThemeForm final : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The window's colour choice for a section, its colour-list save and
        // open; each stores the colours in the settings row.
        std::function<void(int section)> chooseSectionColour;
        std::function<void()> saveColourList;
        std::function<void()> openColourList;
        // Stores nine colours as the section colours and applies them.
        std::function<void(const SectionColours&)> storeColours;
        // Shows title-bar and tab fonts on the window at once.
        std::function<void(const FontSettings&)> previewFonts;
        // Applies the default theme and then the theme in use again.
        std::function<void()> reapplyTheme;
        // Opens a picture for editing.
        std::function<void(const QString& path)> editPicture;
        // The focus colouring of the window's fields, for the font controls.
        std::function<void(QWidget*)> watchField;
    };
    // What the window shows now and the editor starts from.
    struct Shown
    {
        GridStyle style = GridStyle::Colorate;
        bool border = true;
        bool defaultColours = true;
    };
    TModThemeForm(QString themeFolder, QString themeName, store::Settings& settings,
                  platform::Prompter& prompter, platform::Desktop& desktop, Hooks hooks,
                  Shown shown, QWidget* parent = nullptr);

    // The lines "Apply and Close" writes, from the controls.
    QStringList editedLines() const;
    void applyAndClose();
    void resetColours();
    void resetFonts();
    void refreshPictures();

    // Escape applies and closes, as the button does.
    void reject() override;

private:
    void buildFontRows(QWidget* parent);
    void loadWorkingCopy(const QStringList& fileLines);
    void setControls();
    void fontsChanged(int line);
    void pickTextColour(int line);
    void styleChosen();
    void copySectionColours();
    void writeSectionColours();
    void showPicture();
    SectionColours sectionColours() const;
    FontSettings controlled() const;
    void paintColourControls();

    QString m_folder;
    store::Settings& m_settings;
    platform::Prompter& m_prompter;
    platform::Desktop& m_desktop;
    Hooks m_hooks;
    Shown m_shown;
    bool m_closing = false;

    // The settings as read, the lines the file held that did not read and
    // were not changed since.
    FontSettings m_fonts;
    QStringList m_fileLines;
    QSet<int> m_keptLines;
    bool m_loading = false;

    QComboBox* m_titleFont = nullptr;
    QSpinBox* m_titleSize = nullptr;
    QFrame* m_titleColour = nullptr;
    QComboBox* m_tabFont = nullptr;
    QSpinBox* m_tabSize = nullptr;
    QFrame* m_tabColour = nullptr;
    QComboBox* m_gridFont = nullptr;
    QSpinBox* m_gridSize = nullptr;
    QFrame* m_gridColour = nullptr;
    QPushButton* m_torment = nullptr;
    QPushButton* m_autoDelete = nullptr;
    QPushButton* m_suspend = nullptr;
    QComboBox* m_style = nullptr;
    QCheckBox* m_border = nullptr;
    QCheckBox* m_defaultColours = nullptr;
    std::array<QFrame*, SectionCount> m_panels{};
    std::array<QLabel*, 3> m_previews{};
    std::array<int, 3> m_previewStep{};
    QPushButton* m_resetColours = nullptr;
    QPushButton* m_resetFonts = nullptr;
    QListWidget* m_pictures = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_modifyPicture = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace themes::ui
