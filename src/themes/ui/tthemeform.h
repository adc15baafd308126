#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace platform {
class Desktop;
class Prompter;
} // namespace platform
namespace store {
class Settings;
}

namespace themes::ui {

// The theme chooser: the theme folders with a preview, Apply, Import,
// Delete, rebuilding the default theme and the theme's own alarm sound.
// Every change of folders goes through the theme-name rules, so nothing
// outside the themes folder is written or deleted.
class TThemeForm final : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The theme in use.
        std::function<QString()> currentName;
        // Makes `name` the theme in use and dresses the window with it.
        std::function<void(const QString& name)> apply;
        std::function<void(const QString& path)> playSound;
        // The default theme was deleted to be rebuilt: the program ends.
        std::function<void()> endProgram;
    };
    TThemeForm(QString themesFolder, store::Settings& settings, platform::Prompter& prompter,
               platform::Desktop& desktop, Hooks hooks, unsigned frameColour,
               const QColor& titleColour, QWidget* parent = nullptr);

    // The list as the folder holds it now, the current theme selected.
    void refreshList();
    void select(const QString& name);
    QString selectedName() const { return m_selected; }

    void applySelected();
    void importTheme();
    void deleteSelected();
    void restoreDefault();
    void playThemeSound();
    void openThemeFolder();

private:
    void selectionChanged();
    void togglePreviewFit();
    void showPreview();
    QString selectedFolder() const;

    QString m_themesFolder;
    store::Settings& m_settings;
    platform::Prompter& m_prompter;
    platform::Desktop& m_desktop;
    Hooks m_hooks;
    QString m_selected;
    QImage m_previewPicture;
    bool m_previewFit = false;

    QListWidget* m_list = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_name = nullptr;
    QScrollArea* m_previewArea = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_noPreview = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_sound = nullptr;
};

} // namespace themes::ui
